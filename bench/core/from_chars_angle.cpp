/*
 * Calculates the angle between two vectors given as six UTF-16 texts and returns it in the same
 * AngleResult as CalculateAngle. Each text passes through ParseWithFromChars, the numbers through
 * the length check and the arc cosine, and the angle through FormatWithToChars. Nothing is kept
 * between calls.
 */
#include "from_chars_angle.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

// White space as the dialog skips it, ASCII and no-break space; std::from_chars skips none
// and takes no plus sign.
double ParseWithFromChars(std::u16string_view text)
{
    const std::string bytes(text.begin(), text.end());
    std::size_t at = 0;
    while (at < bytes.size() && (bytes[at] == ' ' || (bytes[at] >= '\t' && bytes[at] <= '\r'))) ++at;
    if (at < bytes.size() && bytes[at] == '+') ++at;
    double value = 0.0;
    // A text without a number leaves value at 0.
    std::from_chars(bytes.data() + at, bytes.data() + bytes.size(), value);
    return value;
}

std::u16string FormatWithToChars(double degrees)
{
    char digits[400];
    const std::to_chars_result end =
        std::to_chars(digits, digits + sizeof digits, degrees, std::chars_format::fixed, 2);
    const auto length = static_cast<std::size_t>(end.ptr - digits);
    // Pads to six characters as %6.2f does: 60.88 has five and gets one space, 180.00 has six and
    // gets none.
    std::u16string text(length < 6 ? 6 - length : 0, u' ');
    text.append(digits, end.ptr);
    text += u" Degree";
    return text;
}

} // namespace

AngleResult FromCharsAngle(std::u16string_view x1, std::u16string_view y1, std::u16string_view z1,
                           std::u16string_view x2, std::u16string_view y2, std::u16string_view z2)
{
    const double vx1 = ParseWithFromChars(x1), vy1 = ParseWithFromChars(y1), vz1 = ParseWithFromChars(z1);
    const double vx2 = ParseWithFromChars(x2), vy2 = ParseWithFromChars(y2), vz2 = ParseWithFromChars(z2);
    const double m1 = std::sqrt((vy1 * vy1 + vx1 * vx1) + vz1 * vz1);
    const double m2 = std::sqrt((vy2 * vy2 + vx2 * vx2) + vz2 * vz2);
    if (m1 < 1.0 || m2 < 1.0) return {false, u"", u"벡터1/벡터2의 값이 입력되지 않았습니다."};
    double ratio = ((vy2 * vy1 + vx2 * vx1) + vz2 * vz1) / (m1 * m2);
    // Rounding can carry the ratio of parallel vectors just outside -1 to 1, where acos would give
    // NaN.
    ratio = ratio > 1.0 ? 1.0 : ratio < -1.0 ? -1.0 : ratio;
    return {true, FormatWithToChars((std::acos(ratio) / 3.14159265359) * 180.0), u""};
}
