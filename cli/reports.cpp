/*
 * Builds each message as one string and hands it to the host's error stream in a single Write, so
 * a line's prefix, text and end stay together.
 */
#include "reports.h"

#include "utf8.h"

void WriteError(std::string_view message, Host& host)
{
    std::string line = "korvath-angle: ";
    line.append(message);
    line.push_back('\n');
    host.StandardError().Write(line);
}

int ReportWriteFailure(Host& host)
{
    WriteError("cannot write output: " + host.StandardOutput().FailureReason(), host);
    return kExitUsage;
}

void ReportUnreadable(const std::vector<std::u16string>& arguments, std::optional<std::size_t> inputFile,
                      std::string_view reason, Host& host)
{
    std::string message = "cannot read ";
    if (inputFile) {
        // The argument is UTF-16, while the error stream takes UTF-8.
        AppendUtf8FromUtf16(arguments[*inputFile], message);
    } else {
        message += "standard input";
    }
    message += ": ";
    message += reason;
    WriteError(message, host);
}
