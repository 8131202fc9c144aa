#include "coordinate_text.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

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
unsigned DigitMask(const char* at)
{
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    // '0'..'9' move to the lowest ten signed values; every other byte lies above them.
    const __m128i shifted = _mm_sub_epi8(bytes, _mm_set1_epi8(static_cast<char>('0' + 0x80)));
    return static_cast<unsigned>(
        _mm_movemask_epi8(_mm_cmplt_epi8(shifted, _mm_set1_epi8(static_cast<char>(-0x80 + 10)))));
}

unsigned DigitMask(const char16_t* at)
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

// Reads the exponent part that starts with the letter at `pos`; leaves `exponent` alone
// when no digit follows the letter and its optional sign. Returns where the number ends.
template <typename Char>
std::size_t ScanExponent(std::basic_string_view<Char> text, std::size_t pos, std::int64_t& exponent)
{
    const std::size_t numberEnd = pos;
    if (pos >= text.size() || !IsExponentLetter(text[pos])) return numberEnd;
    ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    if (pos >= text.size() || !IsDigit(text[pos])) return numberEnd;
    std::int64_t value = 0;
    for (; pos < text.size() && IsDigit(text[pos]); ++pos) {
        if (value < kExponentLimit) value = value * 10 + (text[pos] - '0');
    }
    if (value > kExponentLimit) value = kExponentLimit;
    exponent = negative ? -value : value;
    return pos;
}

template <typename Char>
CoordinateText<Char> Scan(std::basic_string_view<Char> text)
{
    CoordinateText<Char> number;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t space = SpaceLength(text, pos);
        if (space == 0) break;
        pos += space;
    }
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        number.negative = text[pos] == '-';
        ++pos;
    }
    std::size_t end = SkipDigits(text, pos);
    number.integerDigits = text.substr(pos, end - pos);
    pos = end;
    if (pos < text.size() && text[pos] == '.') {
        end = SkipDigits(text, pos + 1);
        number.fractionDigits = text.substr(pos + 1, end - pos - 1);
        pos = end;
    }
    number.hasDigits = !number.integerDigits.empty() || !number.fractionDigits.empty();
    if (!number.hasDigits) return CoordinateText<Char>{};
    number.end = ScanExponent(text, pos, number.exponent);
    return number;
}

} // namespace

std::size_t SpaceLength(std::u16string_view text, std::size_t pos)
{
    const char16_t c = text[pos];
    if (c <= 0xFF) return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0xA0;
    return c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 ||
           c == 0x202F || c == 0x205F || c == 0x3000;
}

std::size_t SpaceLength(std::string_view utf8, std::size_t pos)
{
    const auto byte = [utf8, pos](std::size_t i) { return static_cast<unsigned char>(utf8[pos + i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return (lead >= 0x09 && lead <= 0x0D) || lead == 0x20;
    const std::size_t available = utf8.size() - pos;
    if (lead == 0xC2) return available >= 2 && byte(1) == 0xA0 ? 2 : 0;  // U+00A0
    if (available < 3) return 0;
    const unsigned char second = byte(1);
    const unsigned char third = byte(2);
    switch (lead) {
    case 0xE1:  // U+1680
        return second == 0x9A && third == 0x80 ? 3 : 0;
    case 0xE2:  // U+2000..U+200A, U+2028, U+2029, U+202F; U+205F
        if (second == 0x80) {
            return (third >= 0x80 && third <= 0x8A) || third == 0xA8 || third == 0xA9 || third == 0xAF ? 3 : 0;
        }
        return second == 0x81 && third == 0x9F ? 3 : 0;
    case 0xE3:  // U+3000
        return second == 0x80 && third == 0x80 ? 3 : 0;
    default:
        return 0;
    }
}

CoordinateText<char16_t> ScanCoordinateText(std::u16string_view text) { return Scan(text); }

CoordinateText<char> ScanCoordinateText(std::string_view utf8) { return Scan(utf8); }
