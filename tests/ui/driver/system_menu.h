// Reads the system menu of another process's window through the menu probe library.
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

}  // namespace ui
