// Saves what the screen shows of a window (frame included) as a 24-bit BMP file.
#pragma once

#include <windows.h>

#include <string>

namespace ui {

bool SaveWindowImage(HWND window, const std::wstring& bmpPath);

}  // namespace ui
