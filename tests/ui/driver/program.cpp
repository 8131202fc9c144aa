/*
 * Starts a program, watches it through its process handle and ends it with the object that started
 * it. The constructor fills `process_`, and a null process handle there marks a failed start,
 * which the destructor checks before touching anything. WaitForExit polls HasExited, so this
 * thread's messages are still handled while it waits.
 */
#include "program.h"

#include "host_path.h"
#include "wait.h"

#include <vector>

namespace ui {

Program::Program(const std::wstring& executable, const std::wstring& arguments)
{
    std::wstring commandLine = L"\"" + executable + L"\"";
    if (!arguments.empty()) commandLine += L" " + arguments;
    // CreateProcessW may write into the command line buffer, so it gets its own terminated,
    // writable copy.
    std::vector<wchar_t> writable(commandLine.begin(), commandLine.end());
    writable.push_back(L'\0');
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (!CreateProcessW(executable.c_str(), writable.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process_)) {
        process_ = {};
    }
}

Program::~Program()
{
    if (!Started()) return;
    if (!HasExited()) {
        TerminateProcess(process_.hProcess, 1);
        // Termination completes asynchronously; waiting here means the process has ended before
        // its handles are closed.
        WaitForSingleObject(process_.hProcess, INFINITE);
    }
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
}

bool Program::HasExited() const
{
    return WaitForSingleObject(process_.hProcess, 0) == WAIT_OBJECT_0;
}

bool Program::WaitForExit(DWORD timeoutMs)
{
    return WaitUntil([this] { return HasExited(); }, timeoutMs);
}

DWORD Program::ExitCode() const
{
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(process_.hProcess, &code);
    return code;
}

std::wstring WindowsPath(const std::string& path)
{
    const std::string host = HostPath(path);
    const int length = MultiByteToWideChar(CP_UTF8, 0, host.c_str(), -1, nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, host.c_str(), -1, wide.data(), length);
    // The counted length includes the terminator, so "abc" gives 4 and is cut back to 3.
    wide.resize(static_cast<size_t>(length - 1));
    return wide;
}

}  // namespace ui
