/*
 * Turns text into a reading: the value, the scan's end and whether digits were found. Both
 * encodings go through one inlined template, so they share the same scan and rounding.
 */
#include "angle.h"
#include "angle_kernel.h"
#include "coordinate_text.h"
#include "decimal_to_double.h"

namespace {

template <typename Char>
[[gnu::always_inline]] inline CoordinateReading Read(std::basic_string_view<Char> text)
{
    const CoordinateText<Char> number = ScanCoordinateText(text);
    // Text without digits also yields the value 0, so hasDigits is what tells it from a written
    // zero.
    return {DecimalToDouble(number), number.end, number.hasDigits};
}

} // namespace

CoordinateReading ReadCoordinate(std::string_view utf8) { return Read(utf8); }

void ReadCoordinates(const std::string_view* texts, std::size_t count, CoordinateReading* readings)
{
    for (std::size_t i = 0; i < count; ++i) readings[i] = Read(texts[i]);
}

CoordinateReading ReadCoordinate(std::u16string_view utf16) { return Read(utf16); }

double ParseCoordinate(std::u16string_view text) { return ReadCoordinate(text).value; }

bool IsBlank(std::string_view utf8)
{
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const std::size_t space = SpaceLength(utf8, pos);
        if (space == 0) return false;
        pos += space;
    }
    // Empty text skips the loop and counts as blank.
    return true;
}
