/*
 * Centres a dialog on its owner or on the monitor's work area, treating the horizontal and
 * vertical axes alike.
 */
#include "placement.h"

namespace {

LONG CenterOneAxis(LONG size, LONG refStart, LONG refEnd, LONG workStart, LONG workEnd)
{
    LONG start = refStart + (refEnd - refStart - size) / 2;
    // The start edge is checked last, so it stays visible when the window is larger than the work
    // area. With size 200, reference 900 to 1000 and work area 0 to 1000, start is 850, then 800.
    if (start + size > workEnd) start = workEnd - size;
    if (start < workStart) start = workStart;
    return start;
}

RECT WorkAreaOf(HWND window)
{
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    ::GetMonitorInfoW(::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info);
    return info.rcWork;
}

}  // namespace

POINT CenteredPosition(const RECT& window, const RECT& reference, const RECT& workArea)
{
    return {CenterOneAxis(window.right - window.left, reference.left, reference.right, workArea.left, workArea.right),
            CenterOneAxis(window.bottom - window.top, reference.top, reference.bottom, workArea.top, workArea.bottom)};
}

void CenterDialog(HWND dialog)
{
    HWND owner = ::GetWindow(dialog, GW_OWNER);
    RECT workArea = WorkAreaOf(owner != nullptr ? owner : dialog);
    RECT reference = workArea;
    // A minimised owner's rectangle lies off screen, so the work area stays the reference.
    if (owner != nullptr && !::IsIconic(owner)) ::GetWindowRect(owner, &reference);
    RECT window;
    ::GetWindowRect(dialog, &window);
    POINT position = CenteredPosition(window, reference, workArea);
    ::SetWindowPos(dialog, nullptr, position.x, position.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
