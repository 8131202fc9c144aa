// The grammar of a coordinate text: where its leading decimal number is and what parts it
// has. No arithmetic happens here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// The leading decimal number of a coordinate text, as it stands in the text.
struct CoordinateText {
    bool hasDigits = false;               // false: the text holds no number and counts as +0
    bool negative = false;
    std::u16string_view integerDigits;    // the digits before the point, possibly empty
    std::u16string_view fractionDigits;   // the digits after the point, possibly empty
    std::int64_t exponent = 0;            // the written exponent, saturated at +-kExponentLimit
    std::size_t end = 0;                  // where the number ends in the text; 0 without one
};

// Written exponents beyond this magnitude count as this magnitude. No text that fits in
// memory has enough digits to bring such a number back into the double range.
constexpr std::int64_t kExponentLimit = 1'000'000'000'000'000;

bool IsLeadingSpace(char16_t c);
bool IsAsciiDigit(char16_t c);

CoordinateText ScanCoordinateText(std::u16string_view text);
