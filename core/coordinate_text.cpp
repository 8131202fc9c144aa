/*
 * Tells the scan in coordinate_text.h how far to step over white space; a length of 0 ends its
 * skipping loop. Both overloads read the unit at `pos` unchecked, so `pos` must be below the
 * text's size.
 */
#include "coordinate_text.h"

std::size_t SpaceLength(std::u16string_view text, std::size_t pos)
{
    const char16_t c = text[pos];
    // The bool converts to the length: 1 on a match, else 0.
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
    // The remaining candidates take three bytes: a text ending in E3 80 gives 0 here, before
    // byte(2) could read past its end.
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

