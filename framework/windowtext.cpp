#include "windowtext.h"

#include <string>

namespace {
constexpr size_t kLongestComparedText = 255;
}

CString ReadWindowText(HWND window)
{
    int length = ::GetWindowTextLengthW(window);
    if (length <= 0) return CString();
    std::wstring buffer(static_cast<size_t>(length) + 1, L'\0');
    int copied = ::GetWindowTextW(window, buffer.data(), length + 1);
    return CString(buffer.data(), copied > 0 ? copied : 0);
}

bool KeepsShownText(std::wstring_view shown, std::wstring_view field)
{
    return field.size() <= kLongestComparedText && shown == field;
}

void SetWindowTextIfChanged(HWND window, const CString& text)
{
    if (KeepsShownText(ReadWindowText(window).View(), text.View())) return;
    ::SetWindowTextW(window, text);
}
