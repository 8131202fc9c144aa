// The grammar of a coordinate text: where its leading decimal number is and what parts it
// has, in UTF-16 or in UTF-8. No arithmetic happens here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// The leading decimal number of a coordinate text, as it stands in the text.
template <typename Char>
struct CoordinateText {
    bool hasDigits = false;                      // false: the text holds no number and counts as +0
    bool negative = false;
    std::basic_string_view<Char> integerDigits;  // the digits before the point, possibly empty
    std::basic_string_view<Char> fractionDigits; // the digits after the point, possibly empty
    std::int64_t exponent = 0;                   // the written exponent, saturated at +-kExponentLimit
    std::size_t end = 0;                         // where the number ends in the text; 0 without one
};

// Written exponents beyond this magnitude count as this magnitude. No text that fits in
// memory has enough digits to bring such a number back into the double range.
constexpr std::int64_t kExponentLimit = 1'000'000'000'000'000;

// The length of the white space character at `pos`, 0 when none stands there. UTF-16: one
// unit of Unicode's White_Space up to U+00FF except U+0085, or one of U+1680, U+2000 to
// U+200A, U+2028, U+2029, U+202F, U+205F, U+3000. UTF-8: the same characters' bytes.
std::size_t SpaceLength(std::u16string_view text, std::size_t pos);
std::size_t SpaceLength(std::string_view utf8, std::size_t pos);

CoordinateText<char16_t> ScanCoordinateText(std::u16string_view text);
CoordinateText<char> ScanCoordinateText(std::string_view utf8);
