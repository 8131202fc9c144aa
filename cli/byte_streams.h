// Where the program's bytes come from and go to: standard streams and files, which the
// platform's entry point provides.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Reads up to `capacity` bytes into `buffer`; 0 at the end of the input or on an error.
    virtual std::size_t Read(char* buffer, std::size_t capacity) = 0;
    // True when a Read ended the input because of an error rather than its end.
    virtual bool Failed() const = 0;
    // Why reading failed, in the system's words.
    virtual std::string FailureReason() const { return "read failed"; }
    // True when a person types the input as the program runs, on a console: each line is
    // answered before the next is read.
    virtual bool Interactive() const { return false; }
};

class ByteSink {
public:
    virtual ~ByteSink() = default;
    // Writes all of `bytes`; false when they could not be written.
    virtual bool Write(std::string_view bytes) = 0;
    // Why the last Write failed, in the system's words.
    virtual std::string FailureReason() const { return "write failed"; }
};
