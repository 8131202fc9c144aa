// CString: an owned UTF-16 text, as the dialogs keep their fields. Memory comes straight
// from the C runtime's heap; running out of it ends the program.
#pragma once

#include "winsys.h"

#include <cstddef>
#include <string_view>

class CString {
public:
    CString() = default;
    // Texts convert to CString implicitly, as the dialogs' code expects of a text field.
    // cppcheck-suppress noExplicitConstructor
    CString(const wchar_t* text);
    // cppcheck-suppress noExplicitConstructor
    CString(std::wstring_view text);
    CString(const wchar_t* text, int length);
    CString(const CString& other);
    CString(CString&& other) noexcept;
    ~CString();

    CString& operator=(const CString& other);
    CString& operator=(CString&& other) noexcept;
    CString& operator=(const wchar_t* text);
    CString& operator+=(std::wstring_view text);

    int GetLength() const { return static_cast<int>(m_length); }
    bool IsEmpty() const { return m_length == 0; }
    const wchar_t* GetString() const { return m_data != nullptr ? m_data : L""; }
    operator const wchar_t*() const { return GetString(); }
    std::wstring_view View() const { return {GetString(), m_length}; }

    // Room for `length` characters and a terminating zero, to be filled by the caller; then
    // Truncate to what was filled.
    wchar_t* GetBufferSetLength(int length);
    void Truncate(int length);

    // Loads string `id` of the program's own string table; empty when it is missing or
    // empty. Nonzero when the string has text.
    BOOL LoadString(UINT id);

private:
    void Assign(const wchar_t* text, size_t length);
    void Reserve(size_t length);

    wchar_t* m_data = nullptr;
    size_t m_length = 0;
    size_t m_capacity = 0;
};
