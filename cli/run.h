// korvath-angle's behaviour, apart from the platform: the entry point hands over the
// arguments as UTF-16 texts and a Host that reaches the standard streams and files.
#pragma once

#include "byte_streams.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Host {
public:
    virtual ~Host() = default;
    virtual ByteSource& StandardInput() = 0;
    // Both take UTF-8.
    virtual ByteSink& StandardOutput() = 0;
    virtual ByteSink& StandardError() = 0;
    // Opens the file that argument `index` names, for reading; null when it cannot be opened,
    // with the system's reason in `failureReason`.
    virtual std::unique_ptr<ByteSource> OpenArgumentFile(std::size_t index, std::string& failureReason) = 0;
};

// Exit status: 0 success; 1 a refusal, or some CSV line refused or malformed; 2 a usage
// error, an input that cannot be read, or output that cannot be written.
enum ExitStatus : int { kExitSuccess = 0, kExitRefused = 1, kExitUsage = 2 };

// `arguments` leaves out the program's name.
int RunKorvathAngle(const std::vector<std::u16string>& arguments, Host& host);

// The help for someone who started the program without a command line, from a file manager:
// what the program is and how to use it, in Korean and in English (UTF-8).
std::string_view StartedAloneHelp();
