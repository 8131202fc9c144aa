// Finding the windows of the program under test: its dialog by process and caption, and
// the pop-ups (message boxes, the About box) that a window owns.
#pragma once

#include "wait.h"

#include <windows.h>

#include <string>

namespace ui {

// The visible top-level window of `processId` with exactly this caption, or null.
HWND FindProcessWindow(DWORD processId, const std::wstring& caption);
HWND WaitForProcessWindow(DWORD processId, const std::wstring& caption);
// Any visible top-level window of `processId`, or null.
HWND FindAnyProcessWindow(DWORD processId);

// A visible dialog-class (#32770) window owned by `owner`, or null.
HWND FindOwnedDialog(HWND owner);
HWND WaitForOwnedDialog(HWND owner);
// True once `window` is destroyed or hidden; false if it is still shown after `timeoutMs`.
bool WaitUntilGone(HWND window, DWORD timeoutMs = kWaitTimeoutMs);

std::wstring ClassNameOf(HWND window);

}  // namespace ui
