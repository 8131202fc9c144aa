// CString: an owned UTF-16 text, as the dialogs keep their fields.
#pragma once

#include "winsys.h"

#include <string>
#include <string_view>

class CString {
public:
    CString() = default;
    CString(const wchar_t* text);
    CString(const wchar_t* text, int length);

    CString& operator=(const wchar_t* text);

    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    const wchar_t* GetString() const { return m_text.c_str(); }
    operator const wchar_t*() const { return m_text.c_str(); }
    std::wstring_view View() const { return m_text; }

    // Loads string `id` of the program's own string table; empty when it is missing or
    // empty. Nonzero when the string has text.
    BOOL LoadString(UINT id);

private:
    std::wstring m_text;
};
