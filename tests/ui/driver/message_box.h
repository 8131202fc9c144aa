// What a message box shows, read from its child windows.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace ui {

struct MessageBoxView {
    std::wstring caption;
    std::wstring text;
    HWND iconControl = nullptr;
    std::vector<std::wstring> buttons;  // visible buttons, in child order
};

MessageBoxView ReadMessageBox(HWND box);
// Closes a box or dialog with its own button `id`, as a click would.
void PressDialogButton(HWND box, int id);

// True when the icon control shows the same picture as the system icon `systemIcon`
// (IDI_EXCLAMATION, IDI_HAND...).
bool ShowsSystemIcon(HWND iconControl, LPCWSTR systemIcon);

}  // namespace ui
