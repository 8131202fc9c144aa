// The value of a scanned decimal number, rounded exactly to the nearest double.
#pragma once

#include "coordinate_text.h"

#include <cstdint>

// The magnitude of a number with digits, for any number (out of line: long numbers and
// those beyond the exact powers of ten).
template <typename Char>
double DecimalMagnitude(const CoordinateText<Char>& number);

// DecimalMagnitude of the number with these digits and written exponent. For callers whose
// scanned number lives in registers: passing the number itself out of line would put it in
// memory on every call, the short numbers' too.
template <typename Char>
double DecimalMagnitudeOfParts(std::basic_string_view<Char> integerDigits,
                               std::basic_string_view<Char> fractionDigits, std::int64_t exponent);

namespace decimal_detail {

// Integers up to 2^53 and powers of ten up to 10^22 are exact doubles, so one multiplication
// or division of the two rounds correctly.
inline constexpr std::uint64_t kLargestExactInteger = std::uint64_t{1} << 53;
inline constexpr std::int64_t kLargestExactPowerOfTen = 22;
inline constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                               1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

} // namespace decimal_detail

// The magnitude of `number`, which has digits, when one exact operation gives it: true with
// `magnitude` set, false for DecimalMagnitude to find it. Inline: the usual short numbers.
template <typename Char>
[[gnu::always_inline]] inline bool ShortDecimalMagnitude(const CoordinateText<Char>& number, double& magnitude)
{
    using namespace decimal_detail;
    const std::int64_t exponent10 =
        number.exponent - static_cast<std::int64_t>(number.fractionDigits.size());
    if (number.longDigits || number.significand > kLargestExactInteger ||
        exponent10 < -kLargestExactPowerOfTen || exponent10 > kLargestExactPowerOfTen) {
        return false;
    }
    // Below 2^53 the signed conversion is exact as well, and one instruction everywhere.
    const auto value = static_cast<double>(static_cast<std::int64_t>(number.significand));
    magnitude = exponent10 >= 0 ? value * kExactPowersOfTen[exponent10]
                                : value / kExactPowersOfTen[-exponent10];
    return true;
}

// Ties round to even; beyond the double range the result is +-infinity, below it the
// nearest subnormal or a zero of the number's sign. A text without digits gives +0.
template <typename Char>
[[gnu::always_inline]] inline double DecimalToDouble(const CoordinateText<Char>& number)
{
    if (!number.hasDigits) return 0.0;
    double magnitude;
    if (!ShortDecimalMagnitude(number, magnitude)) {
        magnitude = DecimalMagnitudeOfParts(number.integerDigits, number.fractionDigits, number.exponent);
    }
    return number.negative ? -magnitude : magnitude;
}
