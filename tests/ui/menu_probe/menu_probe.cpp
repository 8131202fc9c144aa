// A hook library that the UI tests load into the program under test: a window's system menu
// can only be read from inside the process that owns the window, and Wine carries neither
// WM_GETICON nor WM_QUERYDRAGICON across processes. On the probe message it describes what
// the message's lParam asks for (menu_probe.h) of the window the message was posted to, and
// sends the text back in WM_COPYDATA to the window named in the message's wParam.
#include <windows.h>

#include <string>

#include "menu_probe.h"

namespace {

std::wstring Hex(ULONG_PTR value)
{
    std::wstring digits;
    do {
        digits.insert(digits.begin(), L"0123456789ABCDEF"[value % 16]);
        value /= 16;
    } while (value != 0);
    return digits;
}

std::wstring DescribeItem(HMENU menu, int position)
{
    MENUITEMINFOW item{};
    item.cbSize = sizeof item;
    item.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING;
    GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &item);
    std::wstring text(item.cch + 1, L'\0');
    item.dwTypeData = text.data();
    item.cch = static_cast<UINT>(text.size());
    GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &item);
    text.resize(item.cch);
    return Hex(item.fType) + L" " + Hex(item.wID) + L" " + text + L"\n";
}

std::wstring DescribeSystemMenu(HWND window)
{
    std::wstring description;
    HMENU menu = GetSystemMenu(window, FALSE);
    const int count = menu ? GetMenuItemCount(menu) : 0;
    for (int i = 0; i < count; ++i) description += DescribeItem(menu, i);
    return description;
}

std::wstring DescribeWindowIcons(HWND window)
{
    const auto bigIcon = static_cast<ULONG_PTR>(SendMessageW(window, WM_GETICON, ICON_BIG, 0));
    const auto smallIcon = static_cast<ULONG_PTR>(SendMessageW(window, WM_GETICON, ICON_SMALL, 0));
    const auto dragIcon = static_cast<ULONG_PTR>(SendMessageW(window, WM_QUERYDRAGICON, 0, 0));
    return Hex(bigIcon) + L" " + Hex(smallIcon) + L" " + Hex(dragIcon) + L"\n";
}

void Report(HWND window, HWND receiver, LPARAM question)
{
    std::wstring description =
        question == kProbeWindowIcons ? DescribeWindowIcons(window) : DescribeSystemMenu(window);
    COPYDATASTRUCT copy{};
    copy.dwData = kMenuProbeTag;
    copy.cbData = static_cast<DWORD>(description.size() * sizeof(wchar_t));
    copy.lpData = description.data();
    SendMessageW(receiver, WM_COPYDATA, reinterpret_cast<WPARAM>(window),
                 reinterpret_cast<LPARAM>(&copy));
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK MenuProbeHook(int code, WPARAM removal, LPARAM lParam)
{
    const MSG* message = reinterpret_cast<const MSG*>(lParam);
    if (code == HC_ACTION && removal == PM_REMOVE &&
        message->message == RegisterWindowMessageW(kMenuProbeMessage)) {
        Report(message->hwnd, reinterpret_cast<HWND>(message->wParam), message->lParam);
    }
    return CallNextHookEx(nullptr, code, removal, lParam);
}
