#include "message_box.h"

#include "control.h"
#include "picture.h"
#include "wait.h"
#include "window_search.h"

namespace ui {
namespace {

constexpr DWORD kPaintTimeoutMs = 3000;

std::vector<HWND> ChildrenOf(HWND parent)
{
    std::vector<HWND> children;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        children.push_back(child);
    }
    return children;
}

bool IsIconStatic(HWND window)
{
    return (GetWindowLongPtrW(window, GWL_STYLE) & SS_TYPEMASK) == SS_ICON;
}

void ReadChild(HWND child, MessageBoxView& view)
{
    const std::wstring kind = ClassNameOf(child);
    if (_wcsicmp(kind.c_str(), L"Button") == 0) {
        view.buttons.push_back(TextOf(child));
    } else if (_wcsicmp(kind.c_str(), L"Static") == 0) {
        if (IsIconStatic(child)) {
            view.iconControl = child;
        } else {
            view.text += TextOf(child);
        }
    }
}

// What the screen shows in the top-left `size` x `size` square of a window's client area.
std::vector<DWORD> ShownPixels(HWND window, int size)
{
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    return Picture(size, [&](HDC dc) {
        HDC screen = GetDC(nullptr);
        BitBlt(dc, 0, 0, size, size, screen, origin.x, origin.y, SRCCOPY);
        ReleaseDC(nullptr, screen);
    });
}

// `icon` drawn the way a static control draws it, on the given background.
std::vector<DWORD> DrawnPixels(HICON icon, DWORD background, int size)
{
    return Picture(size, [&](HDC dc) {
        HBRUSH brush = CreateSolidBrush(RGB(GetBValue(background), GetGValue(background),
                                            GetRValue(background)));
        RECT all{0, 0, size, size};
        FillRect(dc, &all, brush);
        DeleteObject(brush);
        DrawIconEx(dc, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
    });
}

}  // namespace

MessageBoxView ReadMessageBox(HWND box)
{
    MessageBoxView view;
    view.caption = TextOf(box);
    for (HWND child : ChildrenOf(box)) {
        if (IsWindowVisible(child)) ReadChild(child, view);
    }
    return view;
}

void PressDialogButton(HWND box, int id)
{
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(box, id)));
}

// Icon handles of another process cannot be drawn here, so the comparison is by what the
// screen shows: the control's pixels against the system icon drawn on the same background.
// A box that has just appeared may not be painted yet, hence the wait.
bool ShowsSystemIcon(HWND iconControl, LPCWSTR systemIcon)
{
    const int size = GetSystemMetrics(SM_CXICON);
    const HICON expected = LoadIconW(nullptr, systemIcon);
    return WaitUntil(
        [&] {
            const std::vector<DWORD> shown = ShownPixels(iconControl, size);
            return shown == DrawnPixels(expected, shown.front(), size);
        },
        kPaintTimeoutMs);
}

}  // namespace ui
