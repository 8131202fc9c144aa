#include "decimal_to_double.h"

#include "double_rounding.h"
#include "shifted_decimal.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace {

using namespace decimal_detail;

// Long numbers are first read from this many digits, as two bounds.
constexpr std::size_t kBoundDigits = 19;

// The leading significant digits of a long number: value = (significand + a fraction below
// one unit, nonzero when `truncated`) * 10^exponent10.
struct SmallDecimal {
    std::uint64_t significand = 0; // the first digits without leading zeros, as an integer
    int significantDigits = 0;
    std::size_t droppedDigits = 0; // digits after the first kMaxSmallDigits significant ones
    bool truncated = false;        // some dropped digit is not zero
};

// The first kMaxSmallDigits significant digits, counting what follows them.
template <typename Char>
void AccumulateLeadingDigits(std::basic_string_view<Char> digits, SmallDecimal& small)
{
    std::size_t i = 0;
    for (; i < digits.size() && small.significantDigits < kMaxSmallDigits; ++i) {
        const auto digit = static_cast<std::uint64_t>(digits[i] - '0');
        if (small.significantDigits == 0 && digit == 0) continue;
        small.significand = small.significand * 10 + digit;
        ++small.significantDigits;
    }
    small.droppedDigits += digits.size() - i;
    for (; i < digits.size() && !small.truncated; ++i) small.truncated = digits[i] != '0';
}

// The value when the significand and the power of ten are both exact doubles.
std::optional<double> ExactQuotientOrProduct(std::uint64_t significand, std::int64_t exponent10)
{
    if (significand > kLargestExactInteger) return std::nullopt;
    const auto value = static_cast<double>(significand);
    if (exponent10 >= 0 && exponent10 <= kLargestExactPowerOfTen) {
        return value * kExactPowersOfTen[exponent10];
    }
    if (exponent10 < 0 && exponent10 >= -kLargestExactPowerOfTen) {
        return value / kExactPowersOfTen[-exponent10];
    }
    return std::nullopt;
}

template <typename Char>
std::optional<double> FastValue(const CoordinateText<Char>& number)
{
    if (number.longDigits) return std::nullopt;
    if (number.significand == 0) return 0.0;
    const std::int64_t exponent10 =
        number.exponent - static_cast<std::int64_t>(number.fractionDigits.size());
    return ExactQuotientOrProduct(number.significand, exponent10);
}

#ifdef __SIZEOF_INT128__
using Uint128 = unsigned __int128;

// Beyond these decimal exponents a significand below 10^19 no longer fits the 128-bit
// arithmetic below with enough bits to spare.
constexpr std::int64_t kLargestWideExponent = 19;
constexpr std::int64_t kSmallestWideExponent = -21;

Uint128 PowerOfTen(std::int64_t exponent)
{
    Uint128 power = 1;
    for (std::int64_t i = 0; i < exponent; ++i) power *= 10;
    return power;
}

// significand * 10^exponent10 rounded to the nearest double, ties to even, for a nonzero
// significand and kSmallestWideExponent <= exponent10 <= kLargestWideExponent. The
// conversion of a 128-bit integer rounds correctly; a quotient keeps at least 55
// significant bits, so that its last bit can stand for a nonzero remainder.
double WideValue(std::uint64_t significand, std::int64_t exponent10)
{
    if (exponent10 >= 0) return static_cast<double>(significand * PowerOfTen(exponent10));
    const int shift = 64 + __builtin_clzll(significand);
    const Uint128 numerator = static_cast<Uint128>(significand) << (shift - 64) << 64;
    const Uint128 divisor = PowerOfTen(-exponent10);
    const Uint128 quotient = numerator / divisor;
    const bool inexact = quotient * divisor != numerator;
    return std::ldexp(static_cast<double>(quotient | static_cast<Uint128>(inexact)), -shift);
}

// Long numbers of moderate size: their first nineteen digits give a lower and an upper
// bound, and when both round to the same double, so does the number.
template <typename Char>
std::optional<double> BoundedValue(const CoordinateText<Char>& number)
{
    SmallDecimal small;
    AccumulateLeadingDigits(number.integerDigits, small);
    AccumulateLeadingDigits(number.fractionDigits, small);
    if (small.significand == 0) return std::nullopt;
    const auto fraction = static_cast<std::int64_t>(number.fractionDigits.size());
    const std::int64_t exponent10 =
        number.exponent - fraction + static_cast<std::int64_t>(small.droppedDigits);
    if (exponent10 > kLargestWideExponent || exponent10 < kSmallestWideExponent) return std::nullopt;
    const double lower = WideValue(small.significand, exponent10);
    if (!small.truncated || lower == WideValue(small.significand + 1, exponent10)) return lower;
    return std::nullopt;
}
#else
template <typename Char>
std::optional<double> BoundedValue(const CoordinateText<Char>&)
{
    return std::nullopt;
}
#endif

// The first kBoundDigits digits give a lower bound, the same plus one unit in their last
// place an upper bound; rounding is monotonic, so when both bounds round to the same
// double, so does the number. Only numbers very near a halfway point need all digits.
template <typename Char>
double ExactValue(const CoordinateText<Char>& number)
{
    ShiftedDecimal lower(number, kBoundDigits);
    if (!lower.Truncated()) return lower.ToDouble();
    ShiftedDecimal upper = lower;
    lower.DropTruncation();
    upper.DropTruncation();
    upper.AddUnitInLastPlace();
    const double lowerValue = lower.ToDouble();
    if (lowerValue == upper.ToDouble()) return lowerValue;
    return ShiftedDecimal(number, ShiftedDecimal::kMaxDigits).ToDouble();
}

} // namespace

template <typename Char>
double DecimalMagnitude(const CoordinateText<Char>& number)
{
    std::optional<double> value = FastValue(number);
    if (!value) value = BoundedValue(number);
    return value ? *value : ExactValue(number);
}

template <typename Char>
double DecimalMagnitudeOfParts(std::basic_string_view<Char> integerDigits,
                               std::basic_string_view<Char> fractionDigits, std::int64_t exponent)
{
    CoordinateText<Char> number;
    number.hasDigits = true;
    number.integerDigits = integerDigits;
    number.fractionDigits = fractionDigits;
    number.exponent = exponent;
    const std::size_t digits = integerDigits.size() + fractionDigits.size();
    number.longDigits = digits > static_cast<std::size_t>(kMaxSmallDigits);
    if (!number.longDigits) {
        number.digitCount = static_cast<int>(digits);
        for (const Char c : integerDigits) number.significand = number.significand * 10 + static_cast<std::uint64_t>(c - '0');
        for (const Char c : fractionDigits) number.significand = number.significand * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return DecimalMagnitude(number);
}

template double DecimalMagnitude(const CoordinateText<char>&);
template double DecimalMagnitude(const CoordinateText<char16_t>&);
template double DecimalMagnitudeOfParts(std::string_view, std::string_view, std::int64_t);
template double DecimalMagnitudeOfParts(std::u16string_view, std::u16string_view, std::int64_t);
