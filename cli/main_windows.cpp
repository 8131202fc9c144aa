// Entry point on Windows: UTF-16 arguments through wmain. Pipes and files carry UTF-8 bytes
// as they are; a real console gets and gives UTF-16 through the console functions, so that
// no code page stands between the program and what the user sees or types.
#include "run.h"
#include "utf8.h"

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cwchar>
#include <string>

namespace {

constexpr std::size_t kLargestTransfer = std::size_t{1} << 30;

DWORD TransferSize(std::size_t size)
{
    return static_cast<DWORD>(std::min(size, kLargestTransfer));
}

bool IsConsole(HANDLE handle)
{
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != 0;
}

// The system's text for an error code, in UTF-8, with the code itself.
std::string ErrorText(DWORD error)
{
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string reason;
    if (length > 0) {
        std::u16string message(text, text + length);
        while (!message.empty() && (message.back() == u'\n' || message.back() == u'\r' ||
                                    message.back() == u' ' || message.back() == u'.')) {
            message.pop_back();
        }
        AppendUtf8FromUtf16(message, reason);
        reason += " ";
    }
    if (text != nullptr) LocalFree(text);
    return reason + "(error " + std::to_string(error) + ")";
}

class HandleSource : public ByteSource {
public:
    explicit HandleSource(HANDLE handle) : handle_(handle) {}

    std::size_t Read(char* buffer, std::size_t capacity) override
    {
        DWORD count = 0;
        if (ReadFile(handle_, buffer, TransferSize(capacity), &count, nullptr)) return count;
        // The writer closing its end of a pipe is the pipe's normal end.
        if (GetLastError() != ERROR_BROKEN_PIPE) error_ = GetLastError();
        return 0;
    }

    bool Failed() const override { return error_ != ERROR_SUCCESS; }
    std::string FailureReason() const override { return ErrorText(error_); }

protected:
    HANDLE handle_;

private:
    DWORD error_ = ERROR_SUCCESS;
};

class OpenedFile : public HandleSource {
public:
    explicit OpenedFile(HANDLE handle) : HandleSource(handle) {}
    OpenedFile(const OpenedFile&) = delete;
    OpenedFile& operator=(const OpenedFile&) = delete;
    ~OpenedFile() override { CloseHandle(handle_); }
};

// Typed input: UTF-16 from the console, handed on as UTF-8. A line that starts with Ctrl+Z
// ends the input, as elsewhere on the console.
class ConsoleSource : public ByteSource {
public:
    explicit ConsoleSource(HANDLE handle) : handle_(handle) {}

    std::size_t Read(char* buffer, std::size_t capacity) override
    {
        while (pending_.empty()) {
            if (!ReadConsoleText()) return 0;
        }
        const std::size_t count = std::min(capacity, pending_.size());
        std::copy_n(pending_.data(), count, buffer);
        pending_.erase(0, count);
        return count;
    }

    bool Failed() const override { return error_ != ERROR_SUCCESS; }
    std::string FailureReason() const override { return ErrorText(error_); }
    bool Interactive() const override { return true; }

private:
    bool ReadConsoleText()
    {
        constexpr DWORD kChunk = 4096;
        std::wstring typed(kChunk, L'\0');
        DWORD count = 0;
        if (!ReadConsoleW(handle_, typed.data(), kChunk, &count, nullptr)) {
            error_ = GetLastError();
            return false;
        }
        if (count == 0 || typed[0] == L'\x1A') return false;
        // A surrogate pair split between two reads is joined before it is converted.
        std::u16string text;
        if (highSurrogate_ != 0) text.push_back(highSurrogate_);
        text.append(typed.begin(), typed.begin() + static_cast<std::ptrdiff_t>(count));
        highSurrogate_ = 0;
        if (text.back() >= 0xD800 && text.back() <= 0xDBFF) {
            highSurrogate_ = text.back();
            text.pop_back();
        }
        AppendUtf8FromUtf16(text, pending_);
        return true;
    }

    HANDLE handle_;
    std::string pending_;
    char16_t highSurrogate_ = 0;
    DWORD error_ = ERROR_SUCCESS;
};

class HandleSink : public ByteSink {
public:
    explicit HandleSink(HANDLE handle) : handle_(handle) {}

    // A reader that closed its pipe fails the write (ERROR_NO_DATA) like any other failure.
    bool Write(std::string_view bytes) override
    {
        while (!bytes.empty()) {
            DWORD count = 0;
            if (!WriteFile(handle_, bytes.data(), TransferSize(bytes.size()), &count, nullptr)) {
                error_ = GetLastError();
                return false;
            }
            if (count == 0) {
                error_ = ERROR_WRITE_FAULT;
                return false;
            }
            bytes.remove_prefix(count);
        }
        return true;
    }

    std::string FailureReason() const override { return ErrorText(error_); }

private:
    HANDLE handle_;
    DWORD error_ = ERROR_SUCCESS;
};

// UTF-8 in, UTF-16 to the console; a character split between two writes waits for its rest.
class ConsoleSink : public ByteSink {
public:
    explicit ConsoleSink(HANDLE handle) : handle_(handle) {}

    bool Write(std::string_view bytes) override
    {
        unfinished_.append(bytes);
        const std::size_t complete = CompleteUtf8Prefix(unfinished_);
        const std::u16string text =
            Utf16FromUtf8(std::string_view(unfinished_).substr(0, complete));
        unfinished_.erase(0, complete);
        const std::wstring wide(text.begin(), text.end());
        std::size_t written = 0;
        while (written < wide.size()) {
            DWORD count = 0;
            if (!WriteConsoleW(handle_, wide.data() + written, TransferSize(wide.size() - written),
                               &count, nullptr)) {
                error_ = GetLastError();
                return false;
            }
            if (count == 0) {
                error_ = ERROR_WRITE_FAULT;
                return false;
            }
            written += count;
        }
        return true;
    }

    std::string FailureReason() const override { return ErrorText(error_); }

private:
    HANDLE handle_;
    std::string unfinished_;
    DWORD error_ = ERROR_SUCCESS;
};

std::unique_ptr<ByteSource> MakeSource(HANDLE handle)
{
    if (IsConsole(handle)) return std::make_unique<ConsoleSource>(handle);
    return std::make_unique<HandleSource>(handle);
}

std::unique_ptr<ByteSink> MakeSink(HANDLE handle)
{
    if (IsConsole(handle)) return std::make_unique<ConsoleSink>(handle);
    return std::make_unique<HandleSink>(handle);
}

class WindowsHost : public Host {
public:
    explicit WindowsHost(wchar_t** argv) : argv_(argv) {}

    ByteSource& StandardInput() override { return *input_; }
    ByteSink& StandardOutput() override { return *output_; }
    ByteSink& StandardError() override { return *error_; }

    std::unique_ptr<ByteSource> OpenArgumentFile(std::size_t index, std::string& failureReason) override
    {
        const HANDLE file = CreateFileW(argv_[index + 1], GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            failureReason = ErrorText(GetLastError());
            return nullptr;
        }
        return std::make_unique<OpenedFile>(file);
    }

private:
    wchar_t** argv_;
    std::unique_ptr<ByteSource> input_ = MakeSource(GetStdHandle(STD_INPUT_HANDLE));
    std::unique_ptr<ByteSink> output_ = MakeSink(GetStdHandle(STD_OUTPUT_HANDLE));
    std::unique_ptr<ByteSink> error_ = MakeSink(GetStdHandle(STD_ERROR_HANDLE));
};

// True when the program was started with a console of its own that it shares with no other
// process, as when it is double-clicked in Explorer: the console window closes as soon as
// the program ends. (Started from a command prompt, the prompt's shell shares the console.)
bool StartedAlone()
{
    DWORD processes[2];
    return IsConsole(GetStdHandle(STD_INPUT_HANDLE)) && IsConsole(GetStdHandle(STD_OUTPUT_HANDLE)) &&
           GetConsoleProcessList(processes, 2) == 1;
}

// The help, and the console kept open until the reader presses a key.
int ShowHelpUntilAKey(Host& host)
{
    host.StandardOutput().Write(std::string(StartedAloneHelp()) +
                                "\n아무 키나 누르면 창이 닫힙니다. Press any key to close this window.\n");
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    FlushConsoleInputBuffer(input);
    INPUT_RECORD record;
    DWORD count = 0;
    while (ReadConsoleInputW(input, &record, 1, &count) && count == 1) {
        if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown) break;
    }
    return 0;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    std::vector<std::u16string> arguments;
    for (int i = 1; i < argc; ++i) {
        const wchar_t* argument = argv[i];
        arguments.emplace_back(argument, argument + std::wcslen(argument));
    }
    WindowsHost host(argv);
    if (arguments.empty() && StartedAlone()) return ShowHelpUntilAKey(host);
    return RunKorvathAngle(arguments, host);
}
