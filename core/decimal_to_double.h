// The value of a scanned decimal number, rounded exactly to the nearest double.
#pragma once

#include "coordinate_text.h"

#include <cstdint>

// The magnitude of a number with digits, for any number (out of line: long numbers and
// those beyond the exact powers of ten).
template <typename Char>
double DecimalMagnitude(const CoordinateText<Char>& number);

namespace decimal_detail {

// Integers up to 2^53 and powers of ten up to 10^22 are exact doubles, so one multiplication
// or division of the two rounds correctly.
inline constexpr std::uint64_t kLargestExactInteger = std::uint64_t{1} << 53;
inline constexpr std::int64_t kLargestExactPowerOfTen = 22;
inline constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                               1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

} // namespace decimal_detail

// Ties round to even; beyond the double range the result is +-infinity, below it the
// nearest subnormal or a zero of the number's sign. A text without digits gives +0.
// Inline for the usual short numbers, whose conversion is one exact operation.
template <typename Char>
double DecimalToDouble(const CoordinateText<Char>& number)
{
    using namespace decimal_detail;
    if (!number.hasDigits) return 0.0;
    double magnitude;
    const std::int64_t exponent10 =
        number.exponent - static_cast<std::int64_t>(number.fractionDigits.size());
    if (!number.longDigits && number.significand <= kLargestExactInteger &&
        exponent10 >= -kLargestExactPowerOfTen && exponent10 <= kLargestExactPowerOfTen) {
        const auto value = static_cast<double>(number.significand);
        magnitude = exponent10 >= 0 ? value * kExactPowersOfTen[exponent10]
                                    : value / kExactPowersOfTen[-exponent10];
    } else {
        magnitude = DecimalMagnitude(number);
    }
    return number.negative ? -magnitude : magnitude;
}
