// Polling with short sleeps: the program under test runs in another process, so the
// driver waits for a visible state instead of for a fixed time.
#pragma once

#include <windows.h>

namespace ui {

constexpr DWORD kWaitTimeoutMs = 15000;

// Handles whatever the system sends to this thread's windows (Wine gives every thread
// that uses the window manager a hidden window, and broadcasts to it), so that the program
// under test never waits for the driver.
inline void PumpMessages()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

template <class Condition>
bool WaitUntil(Condition done, DWORD timeoutMs = kWaitTimeoutMs)
{
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (;;) {
        if (done()) return true;
        if (GetTickCount64() >= deadline) return false;
        PumpMessages();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

}  // namespace ui
