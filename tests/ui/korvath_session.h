// One run of Korvath.exe with its main dialog found: the fixture of the UI tests.
#pragma once

#include "control.h"
#include "program.h"

#include <windows.h>

#include <string>

namespace ui {

extern const wchar_t kMainCaption[];
extern const wchar_t kAppName[];
extern const wchar_t kAboutCaption[];
extern const wchar_t kDefaultResult[];

// Korvath.exe of this build tree, as a Windows path.
std::wstring KorvathExe();

class KorvathSession {
public:
    explicit KorvathSession(const std::wstring& executable = KorvathExe(),
                            const std::wstring& arguments = L"");

    bool Ready() const { return dialog_ != nullptr; }
    HWND Dialog() const { return dialog_; }
    HWND Control(int id) const { return GetDlgItem(dialog_, id); }
    std::wstring Text(int id) const { return TextOf(Control(id)); }
    void SetText(int id, const std::wstring& text) const { SetTextOf(Control(id), text); }
    void SetVector1(const std::wstring& x, const std::wstring& y, const std::wstring& z) const;

    // Presses "Angle Calculation" and returns once the press has been handled; false when
    // it did not return in time (a modal box is open).
    bool Calculate() const;
    // The visible dialog-class pop-up owned by the main dialog, waited for; null if none.
    HWND WaitForPopup() const;
    // Posts the system command `command` to the main dialog and returns the About box that
    // it opened, or null once the command has been handled without opening one.
    HWND OpenAboutBox(WPARAM command) const;
    bool Ended() { return program_.WaitForExit(kExitTimeoutMs); }
    bool Running() const { return !program_.HasExited(); }
    // STILL_ACTIVE while it runs; Korvath.exe ends with 0 however it is closed.
    DWORD ExitCode() const { return program_.ExitCode(); }
    // Waits until every message posted to the main dialog so far has been handled.
    bool Settle() const;

private:
    static constexpr DWORD kExitTimeoutMs = 15000;
    Program program_;
    HWND dialog_ = nullptr;
};

}  // namespace ui
