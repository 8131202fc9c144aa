// The calculation speaks std::u16string, the dialogs CString: both are UTF-16.
#pragma once

#include "framework.h"

#include <string>
#include <string_view>

inline std::u16string ToU16(const CString& text)
{
    std::wstring_view wide = text.View();
    return std::u16string(wide.begin(), wide.end());
}

inline CString FromU16(std::u16string_view text)
{
    CString wide;
    wchar_t* out = wide.GetBufferSetLength(static_cast<int>(text.size()));
    for (char16_t unit : text) *out++ = static_cast<wchar_t>(unit);
    return wide;
}
