/*
 * Calculates the angle between two vectors from six texts with the C library's conversions:
 * ParseWithWcstod reads the numbers and FormatWithSwprintf writes the angle. An empty result means
 * that one of the vectors is shorter than 1.
 */
#include "straightforward_angle.h"

#include <cmath>
#include <cwchar>

namespace {

double ParseWithWcstod(std::u16string_view text)
{
    // wcstod needs a terminated string, which a view does not promise, so the text is copied.
    const std::wstring wide(text.begin(), text.end());
    return std::wcstod(wide.c_str(), nullptr);
}

std::u16string FormatWithSwprintf(double degrees)
{
    std::wstring buffer(32, L'\0');
    const int length = std::swprintf(buffer.data(), buffer.size(), L"%6.2f Degree", degrees);
    // The count leaves out the terminator, so the buffer shrinks to the text itself; a negative
    // count, the sign of failure, gives an empty text.
    buffer.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    return std::u16string(buffer.begin(), buffer.end());
}

} // namespace

std::u16string StraightforwardAngle(std::u16string_view x1, std::u16string_view y1,
                                    std::u16string_view z1, std::u16string_view x2,
                                    std::u16string_view y2, std::u16string_view z2)
{
    const double vx1 = ParseWithWcstod(x1), vy1 = ParseWithWcstod(y1), vz1 = ParseWithWcstod(z1);
    const double vx2 = ParseWithWcstod(x2), vy2 = ParseWithWcstod(y2), vz2 = ParseWithWcstod(z2);
    const double m1 = std::sqrt((vy1 * vy1 + vx1 * vx1) + vz1 * vz1);
    const double m2 = std::sqrt((vy2 * vy2 + vx2 * vx2) + vz2 * vz2);
    if (m1 < 1.0 || m2 < 1.0) return u"";
    const double ratio = ((vy2 * vy1 + vx2 * vx1) + vz2 * vz1) / (m1 * m2);
    return FormatWithSwprintf((std::acos(ratio) / 3.14159265359) * 180.0);
}
