// The grammar of a coordinate text: where its leading decimal number is and what parts it
// has, in UTF-16 or in UTF-8. No arithmetic happens here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// The leading decimal number of a coordinate text, as it stands in the text.
template <typename Char>
struct CoordinateText {
    bool hasDigits = false;                      // false: the text holds no number and counts as +0
    bool negative = false;
    std::basic_string_view<Char> integerDigits;  // the digits before the point, possibly empty
    std::basic_string_view<Char> fractionDigits; // the digits after the point, possibly empty
    std::int64_t exponent = 0;                   // the written exponent, saturated at +-kExponentLimit
    std::size_t end = 0;                         // where the number ends in the text; 0 without one
    // The digits as an integer, when there are at most kMaxSmallDigits of them, leading
    // zeros included; `longDigits` when there are more.
    std::uint64_t significand = 0;
    int digitCount = 0;
    bool longDigits = false;
};

constexpr int kMaxSmallDigits = 19; // every 19-digit number fits in 64 bits

// Written exponents beyond this magnitude count as this magnitude. No text that fits in
// memory has enough digits to bring such a number back into the double range.
constexpr std::int64_t kExponentLimit = 1'000'000'000'000'000;

// The length of the white space character at `pos`, 0 when none stands there. UTF-16: one
// unit of Unicode's White_Space up to U+00FF except U+0085, or one of U+1680, U+2000 to
// U+200A, U+2028, U+2029, U+202F, U+205F, U+3000. UTF-8: the same characters' bytes.
std::size_t SpaceLength(std::u16string_view text, std::size_t pos);
std::size_t SpaceLength(std::string_view utf8, std::size_t pos);

// The scan itself, inline: callers convert in the same breath, and most numbers are short.
namespace coordinate_text_detail {

template <typename Char>
bool IsDigit(Char c)
{
    return static_cast<unsigned>(static_cast<int>(c) - '0') < 10u;
}

template <typename Char>
bool IsExponentLetter(Char c)
{
    return c == 'e' || c == 'E' || c == 'd' || c == 'D';
}

#ifdef __SSE2__
// One bit for each digit among the sixteen bytes at `at`: bit i for byte i (UTF-8) or two
// bits for unit i (UTF-16).
inline unsigned DigitMask(const char* at)
{
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    // '0'..'9' move to the lowest ten signed values; every other byte lies above them.
    const __m128i shifted = _mm_sub_epi8(bytes, _mm_set1_epi8(static_cast<char>('0' + 0x80)));
    return static_cast<unsigned>(
        _mm_movemask_epi8(_mm_cmplt_epi8(shifted, _mm_set1_epi8(static_cast<char>(-0x80 + 10)))));
}

inline unsigned DigitMask(const char16_t* at)
{
    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i shifted = _mm_sub_epi16(units, _mm_set1_epi16(static_cast<short>('0' + 0x8000)));
    return static_cast<unsigned>(_mm_movemask_epi8(
        _mm_cmplt_epi16(shifted, _mm_set1_epi16(static_cast<short>(-0x8000 + 10)))));
}
#endif

// Long runs of digits, as in numbers of a thousand characters, go sixteen bytes at a time.
template <typename Char>
std::size_t SkipDigits(std::basic_string_view<Char> text, std::size_t pos)
{
#ifdef __SSE2__
    constexpr std::size_t kUnitsPerBlock = 16 / sizeof(Char);
    while (text.size() - pos >= kUnitsPerBlock) {
        const unsigned nonDigits = ~DigitMask(text.data() + pos) & 0xFFFFu;
        if (nonDigits != 0) return pos + static_cast<std::size_t>(__builtin_ctz(nonDigits)) / sizeof(Char);
        pos += kUnitsPerBlock;
    }
#endif
    while (pos < text.size() && IsDigit(text[pos])) ++pos;
    return pos;
}

// Skips the digits at `pos`, adding them to the number's significand while it has room for
// them; returns where they end. `kTextFits`: the whole text is no longer than
// kMaxSmallDigits, so that every digit in it has room (most coordinates), and the scan need
// not count the room.
template <bool kTextFits, typename Char>
[[gnu::always_inline]] inline std::size_t ScanDigits(std::basic_string_view<Char> text, std::size_t pos, CoordinateText<Char>& number)
{
    if constexpr (kTextFits) {
        std::uint64_t significand = number.significand;
        std::size_t at = pos;
        for (; at < text.size(); ++at) {
            const auto digit = static_cast<unsigned>(static_cast<int>(text[at]) - '0');
            if (digit >= 10u) break;
            significand = significand * 10 + digit;
        }
        number.significand = significand;
        number.digitCount += static_cast<int>(at - pos);
        return at;
    }
    const std::size_t room = static_cast<std::size_t>(kMaxSmallDigits - number.digitCount);
    const std::size_t last = text.size() - pos < room ? text.size() : pos + room;
    std::uint64_t significand = number.significand;
    std::size_t at = pos;
    for (; at < last; ++at) {
        const auto digit = static_cast<unsigned>(static_cast<int>(text[at]) - '0');
        if (digit >= 10u) break;
        significand = significand * 10 + digit;
    }
    number.significand = significand;
    number.digitCount += static_cast<int>(at - pos);
    if (at == last && at < text.size() && IsDigit(text[at])) {
        number.longDigits = true;
        at = SkipDigits(text, at);
    }
    return at;
}

template <typename Char>
std::basic_string_view<Char> Between(std::basic_string_view<Char> text, std::size_t begin, std::size_t end)
{
    return {text.data() + begin, end - begin};
}

// An exponent part as written: where the number ends and the exponent's value.
struct ExponentPart {
    std::size_t end;
    std::int64_t exponent;
};

// Reads the exponent part that starts with the letter at `pos`: no exponent (0) and the
// number ending at `pos` when no digit follows the letter and its optional sign. Returned as
// values, so that the caller's number need not live in memory.
template <typename Char>
ExponentPart ScanExponent(std::basic_string_view<Char> text, std::size_t pos)
{
    const ExponentPart none{pos, 0};
    if (pos >= text.size() || !IsExponentLetter(text[pos])) return none;
    ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    if (pos >= text.size() || !IsDigit(text[pos])) return none;
    std::int64_t value = 0;
    for (; pos < text.size() && IsDigit(text[pos]); ++pos) {
        if (value < kExponentLimit) value = value * 10 + (text[pos] - '0');
    }
    if (value > kExponentLimit) value = kExponentLimit;
    return {pos, negative ? -value : value};
}

template <bool kTextFits, typename Char>
[[gnu::always_inline]] inline CoordinateText<Char> ScanLeadingNumber(std::basic_string_view<Char> text)
{
    CoordinateText<Char> number;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Visible ASCII, the usual start of a number, is no white space.
        if (text[pos] > ' ' && text[pos] < 0x7F) break;
        const std::size_t space = SpaceLength(text, pos);
        if (space == 0) break;
        pos += space;
    }
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        number.negative = text[pos] == '-';
        ++pos;
    }
    std::size_t end = ScanDigits<kTextFits>(text, pos, number);
    number.integerDigits = Between(text, pos, end);
    pos = end;
    if (pos < text.size() && text[pos] == '.') {
        end = ScanDigits<kTextFits>(text, pos + 1, number);
        number.fractionDigits = Between(text, pos + 1, end);
        pos = end;
    }
    number.hasDigits = !number.integerDigits.empty() || !number.fractionDigits.empty();
    if (!number.hasDigits) return CoordinateText<Char>{};
    number.end = pos;
    if (pos < text.size() && IsExponentLetter(text[pos])) {
        const ExponentPart exponent = ScanExponent(text, pos);
        number.end = exponent.end;
        number.exponent = exponent.exponent;
    }
    return number;
}

} // namespace coordinate_text_detail

// The page's WebAssembly module keeps one scan for all texts: there its size on the wire
// counts for more than a few instructions a number.
#if defined(__wasm__)
inline constexpr bool kScanFittingTextsApart = false;
#else
inline constexpr bool kScanFittingTextsApart = true;
#endif

// The leading number of a UTF-16 or UTF-8 text. Inlined into the conversion, which keeps
// the scanned parts in registers.
template <typename Char>
[[gnu::always_inline]] inline CoordinateText<Char> ScanCoordinateText(std::basic_string_view<Char> text)
{
    using namespace coordinate_text_detail;
    if (kScanFittingTextsApart && text.size() <= static_cast<std::size_t>(kMaxSmallDigits)) {
        return ScanLeadingNumber<true>(text);
    }
    return ScanLeadingNumber<false>(text);
}
