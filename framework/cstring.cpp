/*
 * Keeps a heap buffer that is null until text or a buffer is first needed. Assign replaces the
 * text and Reserve grows the storage. The capacity leaves out the terminating zero, and a non-null
 * buffer stays terminated at `m_length`.
 */
#include "cstring.h"

#include "resources.h"

#include <cstdlib>
#include <cwchar>
#include <utility>

CString::CString(const wchar_t* text)
{
    if (text != nullptr) Assign(text, std::wcslen(text));
}

CString::CString(std::wstring_view text)
{
    Assign(text.data(), text.size());
}

CString::CString(const wchar_t* text, int length)
{
    Assign(text, static_cast<size_t>(length));
}

CString::CString(const CString& other)
{
    Assign(other.m_data, other.m_length);
}

CString::CString(CString&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)),
      m_length(std::exchange(other.m_length, 0)),
      m_capacity(std::exchange(other.m_capacity, 0))
{
}

CString::~CString()
{
    std::free(m_data);
}

CString& CString::operator=(const CString& other)
{
    if (this != &other) Assign(other.m_data, other.m_length);
    return *this;
}

CString& CString::operator=(CString&& other) noexcept
{
    if (this != &other) {
        // Frees the old text before taking over the other's buffer; the self-test above keeps that
        // from being the same one. The source is left empty but usable.
        std::free(m_data);
        m_data = std::exchange(other.m_data, nullptr);
        m_length = std::exchange(other.m_length, 0);
        m_capacity = std::exchange(other.m_capacity, 0);
    }
    return *this;
}

CString& CString::operator=(const wchar_t* text)
{
    Assign(text, text != nullptr ? std::wcslen(text) : 0);
    return *this;
}

CString& CString::operator+=(std::wstring_view text)
{
    size_t oldLength = m_length;
    Reserve(oldLength + text.size());
    std::wmemcpy(m_data + oldLength, text.data(), text.size());
    m_length = oldLength + text.size();
    m_data[m_length] = L'\0';
    return *this;
}

wchar_t* CString::GetBufferSetLength(int length)
{
    // Any part beyond the old text is uninitialised until the caller fills it.
    Reserve(static_cast<size_t>(length));
    m_length = static_cast<size_t>(length);
    m_data[m_length] = L'\0';
    return m_data;
}

void CString::Truncate(int length)
{
    // Only ever shortens; a negative or longer length leaves the text alone.
    if (length < 0 || static_cast<size_t>(length) >= m_length) return;
    m_length = static_cast<size_t>(length);
    m_data[m_length] = L'\0';
}

BOOL CString::LoadString(UINT id)
{
    // With a zero buffer size LoadStringW hands out a pointer into the resource itself,
    // so no buffer needs guessing.
    const wchar_t* resourceText = nullptr;
    int length = ::LoadStringW(AfxGetResourceHandle(), id, reinterpret_cast<LPWSTR>(&resourceText), 0);
    if (length <= 0 || resourceText == nullptr) {
        Assign(nullptr, 0);
        return FALSE;
    }
    // The resource text is counted, not zero-terminated, so the returned length must be used.
    Assign(resourceText, static_cast<size_t>(length));
    return TRUE;
}

// `text` may point into this string itself.
void CString::Assign(const wchar_t* text, size_t length)
{
    // Returns before reading `text`, which may be null here; the storage is kept for reuse.
    if (length == 0) {
        m_length = 0;
        if (m_data != nullptr) m_data[0] = L'\0';
        return;
    }
    if (length > m_capacity) {
        // Growing in place could free the memory `text` points into, so the copy is made in new
        // storage first.
        CString copy;
        copy.Reserve(length);
        std::wmemcpy(copy.m_data, text, length);
        copy.m_length = length;
        copy.m_data[length] = L'\0';
        *this = std::move(copy);
        return;
    }
    // The ranges may overlap when `text` lies inside this buffer, hence a move rather than a copy.
    std::wmemmove(m_data, text, length);
    m_length = length;
    m_data[length] = L'\0';
}

// Grows the storage to hold `length` characters and a zero, keeping the text.
void CString::Reserve(size_t length)
{
    // The null test makes even a request for 0 characters allocate room for the zero that callers
    // write.
    if (length <= m_capacity && m_data != nullptr) return;
    // At least doubles, so repeated appends seldom reallocate: from capacity 10, a request for 11
    // gives 20 and one for 50 gives 50.
    size_t capacity = length > 2 * m_capacity ? length : 2 * m_capacity;
    void* grown = std::realloc(m_data, (capacity + 1) * sizeof(wchar_t));
    if (grown == nullptr) std::abort();
    m_data = static_cast<wchar_t*>(grown);
    m_capacity = capacity;
    if (m_length == 0) m_data[0] = L'\0';
}
