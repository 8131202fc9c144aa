/*
 * Reads a window's text at its full length and skips writes that would change nothing.
 */
#include "windowtext.h"

namespace {
constexpr size_t kLongestComparedText = 255;
}

CString ReadWindowText(HWND window)
{
    int length = ::GetWindowTextLengthW(window);
    if (length <= 0) return CString();
    CString text;
    int copied = ::GetWindowTextW(window, text.GetBufferSetLength(length), length + 1);
    // The reported length may exceed the real text, so the string is cut to what was copied; a
    // failed read gives an empty string.
    text.Truncate(copied > 0 ? copied : 0);
    return text;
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
