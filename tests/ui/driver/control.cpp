/*
 * Wraps the window messages that read and drive a control; the sent ones return after the target
 * has handled them, while PostClick returns at once.
 */
#include "control.h"

namespace ui {

std::wstring TextOf(HWND window)
{
    const LRESULT length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    // The buffer size counts the terminating null but the returned length does not, so resizing to
    // it drops the terminator.
    const LRESULT copied = SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(text.size()),
                                        reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(copied));
    return text;
}

void SetTextOf(HWND window, const std::wstring& text)
{
    SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void Click(HWND button)
{
    SendMessageW(button, BM_CLICK, 0, 0);
}

void PostClick(HWND button)
{
    PostMessageW(button, BM_CLICK, 0, 0);
}

Selection SelectionOf(HWND edit)
{
    // The result packs start and end into 16 bits each: 0x00050002 gives {2, 5}.
    const auto packed = static_cast<DWORD>(SendMessageW(edit, EM_GETSEL, 0, 0));
    return {LOWORD(packed), HIWORD(packed)};
}

void Select(HWND edit, Selection selection)
{
    SendMessageW(edit, EM_SETSEL, selection.start, static_cast<LPARAM>(selection.end));
}

}  // namespace ui
