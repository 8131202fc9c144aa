#include "coordinate_text.h"

#include <cstddef>

bool IsLeadingSpace(char16_t c)
{
    if (c <= 0xFF) {
        return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0xA0;
    }
    // Unicode's White_Space characters above U+00FF.
    return c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 ||
           c == 0x202F || c == 0x205F || c == 0x3000;
}

bool IsAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

namespace {

bool IsExponentLetter(char16_t c) { return c == u'e' || c == u'E' || c == u'd' || c == u'D'; }

std::size_t SkipDigits(std::u16string_view text, std::size_t pos)
{
    while (pos < text.size() && IsAsciiDigit(text[pos])) ++pos;
    return pos;
}

// Reads the exponent part that starts with the letter at `pos`; leaves `exponent` alone
// when no digit follows the letter and its optional sign. Returns where the number ends.
std::size_t ScanExponent(std::u16string_view text, std::size_t pos, std::int64_t& exponent)
{
    const std::size_t numberEnd = pos;
    if (pos >= text.size() || !IsExponentLetter(text[pos])) return numberEnd;
    ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-')) {
        negative = text[pos] == u'-';
        ++pos;
    }
    if (pos >= text.size() || !IsAsciiDigit(text[pos])) return numberEnd;
    std::int64_t value = 0;
    for (; pos < text.size() && IsAsciiDigit(text[pos]); ++pos) {
        if (value < kExponentLimit) value = value * 10 + (text[pos] - u'0');
    }
    if (value > kExponentLimit) value = kExponentLimit;
    exponent = negative ? -value : value;
    return pos;
}

} // namespace

CoordinateText ScanCoordinateText(std::u16string_view text)
{
    CoordinateText number;
    std::size_t pos = 0;
    while (pos < text.size() && IsLeadingSpace(text[pos])) ++pos;
    if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-')) {
        number.negative = text[pos] == u'-';
        ++pos;
    }
    std::size_t end = SkipDigits(text, pos);
    number.integerDigits = text.substr(pos, end - pos);
    pos = end;
    if (pos < text.size() && text[pos] == u'.') {
        end = SkipDigits(text, pos + 1);
        number.fractionDigits = text.substr(pos + 1, end - pos - 1);
        pos = end;
    }
    number.hasDigits = !number.integerDigits.empty() || !number.fractionDigits.empty();
    if (!number.hasDigits) return CoordinateText{};
    number.end = ScanExponent(text, pos, number.exponent);
    return number;
}
