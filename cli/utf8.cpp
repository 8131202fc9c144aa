/*
 * Converts text between UTF-8 and UTF-16, whole or in chunks. Ill-formed input is no error: U+FFFD
 * takes its place and decoding goes on. The UTF-8 decoders write into memory sized beforehand at
 * one unit a byte. Utf16Decoder keeps an odd byte and a high surrogate between Decode calls, so
 * Finish has to follow the last chunk.
 */
#include "utf8.h"

#include "byte_blocks.h"

namespace {

constexpr char16_t kReplacement = 0xFFFD;

struct LeadByte {
    int continuationCount;      // bytes that follow the lead byte; -1 for a byte that leads nothing
    unsigned char secondLow;    // range allowed for the byte after the lead; it excludes
    unsigned char secondHigh;   // overlong forms, surrogates and values above U+10FFFF
};

// ED is tested before the range E1 to EF that contains it, because its second byte stops at 9F: ED
// A0 80 would be the surrogate D800. C0 and C1 could only start overlong forms and lead nothing.
LeadByte ClassifyLead(unsigned char lead)
{
    if (lead >= 0xC2 && lead <= 0xDF) return {1, 0x80, 0xBF};
    if (lead == 0xE0) return {2, 0xA0, 0xBF};
    if (lead == 0xED) return {2, 0x80, 0x9F};
    if (lead >= 0xE1 && lead <= 0xEF) return {2, 0x80, 0xBF};
    if (lead == 0xF0) return {3, 0x90, 0xBF};
    if (lead >= 0xF1 && lead <= 0xF3) return {3, 0x80, 0xBF};
    if (lead == 0xF4) return {3, 0x80, 0x8F};
    return {-1, 0, 0};
}

// Writes the UTF-16 units of `codePoint` at `out`; returns the position after them.
char16_t* PutCodePoint(char32_t codePoint, char16_t* out)
{
    if (codePoint < 0x10000) {
        *out++ = static_cast<char16_t>(codePoint);
        return out;
    }
    // U+1F600 leaves F600: the upper ten bits, 3D, give D83D, and the lower ten, 200, give DE00.
    codePoint -= 0x10000;
    *out++ = static_cast<char16_t>(0xD800 + (codePoint >> 10));
    *out++ = static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF));
    return out;
}

// Decodes the multi-byte sequence at utf8[index] into `out`, which advances. Returns how
// many bytes it used, which for an ill-formed sequence is its maximal subpart (at least one
// byte). No sequence gives more UTF-16 units than it has bytes.
std::size_t DecodeSequence(std::string_view utf8, std::size_t index, char16_t*& out)
{
    const auto lead = static_cast<unsigned char>(utf8[index]);
    const LeadByte kind = ClassifyLead(lead);
    if (kind.continuationCount < 0) {
        *out++ = kReplacement;
        return 1;
    }
    // The mask keeps the lead's payload: five, four or three bits for one, two or three
    // continuations. E2 82 AC gives 2, then 82, then 20AC.
    char32_t codePoint = lead & (0x3F >> kind.continuationCount);
    for (int i = 1; i <= kind.continuationCount; ++i) {
        const std::size_t at = index + static_cast<std::size_t>(i);
        if (at >= utf8.size()) {
            *out++ = kReplacement;
            return at - index;
        }
        const auto byte = static_cast<unsigned char>(utf8[at]);
        const unsigned char low = i == 1 ? kind.secondLow : 0x80;
        const unsigned char high = i == 1 ? kind.secondHigh : 0xBF;
        if (byte < low || byte > high) {
            *out++ = kReplacement;
            // The byte that broke the sequence is not consumed, so it is decoded afresh: E2 41
            // gives U+FFFD and then A.
            return at - index;
        }
        codePoint = (codePoint << 6) | (byte & 0x3Fu);
    }
    out = PutCodePoint(codePoint, out);
    return static_cast<std::size_t>(kind.continuationCount) + 1;
}

// Does not test for surrogates; callers replace unpaired ones first.
void AppendUtf8CodePoint(char32_t codePoint, std::string& out)
{
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

} // namespace

// `out` needs room for utf8.size() units. No terminator is written; the returned end gives the
// length.
char16_t* DecodeUtf8(std::string_view utf8, char16_t* out)
{
    std::size_t index = 0;
    while (index < utf8.size()) {
        const auto byte = static_cast<unsigned char>(utf8[index]);
        if (byte < 0x80) {
            *out++ = byte;
            ++index;
        } else {
            index += DecodeSequence(utf8, index, out);
        }
    }
    return out;
}

void AppendUtf16FromUtf8(std::string_view utf8, std::u16string& out)
{
    const std::size_t start = out.size();
    // Makes room for the worst case, one unit a byte, and trims afterwards. The write pointer is
    // taken after this call because resizing may move the buffer.
    out.resize(start + utf8.size());
    const char16_t* end = DecodeUtf8(utf8, out.data() + start);
    out.resize(static_cast<std::size_t>(end - out.data()));
}

std::u16string Utf16FromUtf8(std::string_view utf8)
{
    std::u16string text;
    AppendUtf16FromUtf8(utf8, text);
    return text;
}

bool IsAscii(std::string_view text)
{
    for (std::size_t at = 0; at < text.size(); at += kBlockBytes) {
        if (HasNonAsciiByte(LoadBlock(text, at))) return false;
    }
    return true;
}

// The input must be pure ASCII: the short loop converts through char, which may be signed, while
// the blocks extend with zeros, so other bytes could differ between them.
char16_t* WidenAscii(std::string_view ascii, char16_t* out)
{
    // A block store writes sixteen units and would run past the end of a shorter text.
    if (ascii.size() < kBlockBytes) {
        for (const char c : ascii) *out++ = static_cast<char16_t>(c);
        return out;
    }
    // Sixteen bytes become sixteen units; the last block may rewrite units already written,
    // with the same values.
    const __m128i zero = _mm_setzero_si128();
    for (std::size_t at = 0; at < ascii.size(); at += kBlockBytes) {
        const Block block = LoadBlock(ascii, at);
        // `skipped` is how far the last block was moved back. For 20 bytes, the block at 16 moves
        // back 12 and writes units 4 to 19.
        char16_t* units = out + at - static_cast<std::size_t>(block.skipped);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(units), _mm_unpacklo_epi8(block.bytes, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(units + 8), _mm_unpackhi_epi8(block.bytes, zero));
    }
    return out + ascii.size();
}

void AppendUtf8FromUtf16(std::u16string_view utf16, std::string& out)
{
    // Results and most texts are plain ASCII: those units are narrowed in one go.
    std::size_t asciiLength = 0;
    while (asciiLength < utf16.size() && utf16[asciiLength] < 0x80) ++asciiLength;
    const std::size_t start = out.size();
    out.resize(start + asciiLength);
    for (std::size_t i = 0; i < asciiLength; ++i) out[start + i] = static_cast<char>(utf16[i]);

    for (std::size_t i = asciiLength; i < utf16.size(); ++i) {
        const char16_t unit = utf16[i];
        if (unit < 0x80) {
            out.push_back(static_cast<char>(unit));
        } else if (IsHighSurrogate(unit) && i + 1 < utf16.size() && IsLowSurrogate(utf16[i + 1])) {
            const char32_t high = unit - 0xD800u;
            const char32_t low = utf16[i + 1] - 0xDC00u;
            AppendUtf8CodePoint(0x10000 + (high << 10) + low, out);
            // The low surrogate was used with its high one and must not be read again.
            ++i;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            AppendUtf8CodePoint(kReplacement, out);
        } else {
            AppendUtf8CodePoint(unit, out);
        }
    }
}

// Finds the nearest byte that is no continuation and asks whether its sequence needs more bytes
// than follow it. For 61 E2 82, E2 needs two and has one, so the prefix is 1 byte. Ill-formed
// endings count as complete.
std::size_t CompleteUtf8Prefix(std::string_view utf8)
{
    // A sequence is at most four bytes: only the last three can belong to an unfinished one.
    const std::size_t lookBack = utf8.size() < 3 ? utf8.size() : 3;
    for (std::size_t back = 1; back <= lookBack; ++back) {
        const std::size_t at = utf8.size() - back;
        const auto byte = static_cast<unsigned char>(utf8[at]);
        if ((byte & 0xC0) != 0x80) {
            const int continuations = ClassifyLead(byte).continuationCount;
            return continuations >= static_cast<int>(back) ? at : utf8.size();
        }
    }
    return utf8.size();
}

void Utf16Decoder::Decode(std::string_view bytes, std::string& out)
{
    std::size_t at = 0;
    // Joins the byte kept from the last chunk with the first of this one. An empty chunk leaves it
    // waiting.
    if (haveByte_ && !bytes.empty()) {
        const auto second = static_cast<unsigned char>(bytes[0]);
        DecodeUnit(static_cast<char16_t>(bigEndian_ ? byte_ << 8 | second : second << 8 | byte_), out);
        haveByte_ = false;
        at = 1;
    }
    for (; at + 1 < bytes.size(); at += 2) {
        const auto first = static_cast<unsigned char>(bytes[at]);
        const auto second = static_cast<unsigned char>(bytes[at + 1]);
        DecodeUnit(static_cast<char16_t>(bigEndian_ ? first << 8 | second : second << 8 | first), out);
    }
    if (at < bytes.size()) {
        byte_ = static_cast<unsigned char>(bytes[at]);
        haveByte_ = true;
    }
}

// 0 can mean "none waiting", as no high surrogate is 0. After replacing an unpaired one, the new
// unit is still handled: D83D 0041 gives U+FFFD and A.
void Utf16Decoder::DecodeUnit(char16_t unit, std::string& out)
{
    if (highSurrogate_ != 0) {
        if (IsLowSurrogate(unit)) {
            AppendUtf8CodePoint(0x10000 + ((highSurrogate_ - 0xD800u) << 10) + (unit - 0xDC00u), out);
            highSurrogate_ = 0;
            return;
        }
        AppendUtf8CodePoint(kReplacement, out);
        highSurrogate_ = 0;
    }
    if (IsHighSurrogate(unit)) {
        highSurrogate_ = unit;
    } else {
        AppendUtf8CodePoint(IsLowSurrogate(unit) ? kReplacement : unit, out);
    }
}

// A waiting surrogate came before a waiting byte, so it is replaced first; both together give two
// U+FFFD.
void Utf16Decoder::Finish(std::string& out)
{
    if (highSurrogate_ != 0) AppendUtf8CodePoint(kReplacement, out);
    if (haveByte_) AppendUtf8CodePoint(kReplacement, out);
    highSurrogate_ = 0;
    haveByte_ = false;
}
