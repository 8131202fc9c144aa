// Conversions between the UTF-8 of files, pipes and Linux command lines and the UTF-16 texts
// of the calculation. Any byte sequence is safe: what is not well-formed becomes U+FFFD.
#pragma once

#include <string>
#include <string_view>

// Appends the UTF-16 form of `utf8` to `out`. Each maximal ill-formed subpart (a stray
// continuation byte, a truncated or overlong sequence, a surrogate, a value above U+10FFFF)
// becomes one U+FFFD.
void AppendUtf16FromUtf8(std::string_view utf8, std::u16string& out);

std::u16string Utf16FromUtf8(std::string_view utf8);

// The same conversion into memory the caller provides, room for utf8.size() units (no
// sequence gives more units than it has bytes). Returns the end of what was written.
char16_t* DecodeUtf8(std::string_view utf8, char16_t* out);

// True when every byte of `text` is below 0x80: its UTF-16 form then has one unit per byte,
// at the same offsets.
bool IsAscii(std::string_view text);

// DecodeUtf8 for text that IsAscii: each byte becomes one unit.
char16_t* WidenAscii(std::string_view ascii, char16_t* out);

// Appends the UTF-8 form of `utf16` to `out`; an unpaired surrogate becomes U+FFFD.
void AppendUtf8FromUtf16(std::u16string_view utf16, std::string& out);

// The length of the longest prefix of `utf8` that does not end inside a multi-byte sequence
// still waiting for bytes: what a writer that converts piecewise can convert now.
std::size_t CompleteUtf8Prefix(std::string_view utf8);

// UTF-16 bytes in either byte order to UTF-8, piece by piece: a code unit or a surrogate pair
// split between two pieces waits for its rest. An unpaired surrogate, and an odd byte at the
// end, become U+FFFD.
class Utf16Decoder {
public:
    explicit Utf16Decoder(bool bigEndian) : bigEndian_(bigEndian) {}

    // Appends the UTF-8 form of what `bytes` completes to `out`.
    void Decode(std::string_view bytes, std::string& out);
    // Appends what is still waiting, at the end of the input.
    void Finish(std::string& out);

private:
    void DecodeUnit(char16_t unit, std::string& out);

    bool bigEndian_;
    bool haveByte_ = false;
    unsigned char byte_ = 0;      // the first byte of a unit whose second is still to come
    char16_t highSurrogate_ = 0;  // a high surrogate whose low one is still to come; 0: none
};
