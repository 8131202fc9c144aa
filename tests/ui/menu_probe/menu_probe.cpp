// A hook library that the UI tests load into the program under test: a window's system menu
// can only be read from inside the process that owns the window. On the probe message it
// describes the system menu of the window the message was posted to, one item per line
// ("type id text", type and id in hex), and sends the text back in WM_COPYDATA to the window
// named in the message's wParam.
#include <windows.h>

#include <string>

#include "menu_probe.h"

namespace {

std::wstring Hex(UINT value)
{
    wchar_t digits[16];
    wsprintfW(digits, L"%X", value);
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

void Report(HWND window, HWND receiver)
{
    std::wstring description;
    HMENU menu = GetSystemMenu(window, FALSE);
    const int count = menu ? GetMenuItemCount(menu) : 0;
    for (int i = 0; i < count; ++i) description += DescribeItem(menu, i);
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
        Report(message->hwnd, reinterpret_cast<HWND>(message->wParam));
    }
    return CallNextHookEx(nullptr, code, removal, lParam);
}
