// Reading and writing a window's text without fixed-size buffers.
#pragma once

#include "cstring.h"

#include <string_view>

CString ReadWindowText(HWND window);

// The load rule of the data exchange: a short text that the control already shows is left
// alone, so the control sends no change notification and keeps its caret and selection.
// Longer texts are always written.
bool KeepsShownText(std::wstring_view shown, std::wstring_view field);

void SetWindowTextIfChanged(HWND window, const CString& text);
