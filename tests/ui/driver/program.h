// A Windows program started by the driver; ended by force if a test leaves it running.
#pragma once

#include <windows.h>

#include <string>

namespace ui {

class Program {
public:
    // Starts `executable` with `arguments` after its quoted path on the command line.
    explicit Program(const std::wstring& executable, const std::wstring& arguments = L"");
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool Started() const { return process_.hProcess != nullptr; }
    DWORD ProcessId() const { return process_.dwProcessId; }
    HANDLE Handle() const { return process_.hProcess; }
    bool HasExited() const;
    bool WaitForExit(DWORD timeoutMs);
    // The process's exit code; STILL_ACTIVE while it runs.
    DWORD ExitCode() const;

private:
    PROCESS_INFORMATION process_{};
};

// The Windows form of a path handed over from the build system.
std::wstring WindowsPath(const std::string& path);

}  // namespace ui
