// Finding the windows of the program under test: its dialog by process and caption, and
// the pop-ups (message boxes, the About box) that a window owns.
#pragma once

#include <windows.h>

#include <string>

namespace ui {

// The visible top-level window of `processId` with exactly this caption, or null.
HWND FindProcessWindow(DWORD processId, const std::wstring& caption);
HWND WaitForProcessWindow(DWORD processId, const std::wstring& caption);

// A visible dialog-class (#32770) window owned by `owner`, or null.
HWND FindOwnedDialog(HWND owner);
HWND WaitForOwnedDialog(HWND owner);
bool WaitUntilGone(HWND window);

std::wstring ClassNameOf(HWND window);

}  // namespace ui
