#include "cstring.h"

#include "resources.h"

CString::CString(const wchar_t* text)
{
    if (text != nullptr) m_text = text;
}

CString::CString(const wchar_t* text, int length) : m_text(text, static_cast<size_t>(length)) {}

CString& CString::operator=(const wchar_t* text)
{
    if (text == nullptr) {
        m_text.clear();
    } else {
        m_text = text;
    }
    return *this;
}

BOOL CString::LoadString(UINT id)
{
    // With a zero buffer size LoadStringW hands out a pointer into the resource itself,
    // so no buffer needs guessing.
    const wchar_t* resourceText = nullptr;
    int length = ::LoadStringW(AfxGetResourceHandle(), id, reinterpret_cast<LPWSTR>(&resourceText), 0);
    if (length <= 0 || resourceText == nullptr) {
        m_text.clear();
        return FALSE;
    }
    m_text.assign(resourceText, static_cast<size_t>(length));
    return TRUE;
}
