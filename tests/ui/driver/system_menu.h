// Reads what only the owning process can see of another process's window, through the menu
// probe library: its system menu and its icons.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace ui {

struct MenuItem {
    UINT type = 0;  // MFT_ flags
    UINT id = 0;
    std::wstring text;
};

// The items of `window`'s system menu in order; empty when it could not be read.
std::vector<MenuItem> ReadSystemMenu(HWND window, const std::wstring& probeLibrary);

struct WindowIcons {
    ULONG_PTR bigIcon = 0;    // WM_GETICON ICON_BIG
    ULONG_PTR smallIcon = 0;  // WM_GETICON ICON_SMALL
    ULONG_PTR dragIcon = 0;   // WM_QUERYDRAGICON
};

// `window`'s icons as the window itself answers for them; all zero when they could not be read.
WindowIcons ReadWindowIcons(HWND window, const std::wstring& probeLibrary);

}  // namespace ui
