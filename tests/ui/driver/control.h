// Reading and driving the controls of another process's window through messages that the
// system carries across processes.
#pragma once

#include <windows.h>

#include <string>

namespace ui {

std::wstring TextOf(HWND window);
void SetTextOf(HWND window, const std::wstring& text);

// Presses a button and returns once its handler has run (use only when no modal box opens).
void Click(HWND button);
// Presses a button without waiting: for a press that opens a modal box.
void PostClick(HWND button);

struct Selection {
    DWORD start;
    DWORD end;
    bool operator==(const Selection& other) const
    {
        return start == other.start && end == other.end;
    }
};
Selection SelectionOf(HWND edit);
void Select(HWND edit, Selection selection);

}  // namespace ui
