#include "decimal_to_double.h"

#include "double_rounding.h"
#include "shifted_decimal.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace {

// Integers up to 2^53 and powers of ten up to 10^22 are exact doubles, so one multiplication
// or division of the two rounds correctly.
constexpr std::uint64_t kLargestExactInteger = std::uint64_t{1} << 53;
constexpr int kLargestExactPowerOfTen = 22;
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kMaxSmallDigits = 19; // every 19-digit number fits in 64 bits
// Long numbers are first read from this many digits, as two bounds.
constexpr std::size_t kBoundDigits = 19;

struct SmallDecimal {
    std::uint64_t significand = 0; // the digits without leading zeros, as an integer
    int significantDigits = 0;
};

// Adds the digits to `small`; false when there are more than kMaxSmallDigits digits
// after the leading zeros.
bool AccumulateDigits(std::u16string_view digits, SmallDecimal& small)
{
    for (char16_t c : digits) {
        const auto digit = static_cast<std::uint64_t>(c - u'0');
        if (small.significantDigits == 0 && digit == 0) continue;
        if (small.significantDigits == kMaxSmallDigits) return false;
        small.significand = small.significand * 10 + digit;
        ++small.significantDigits;
    }
    return true;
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

std::optional<double> FastValue(const CoordinateText& number)
{
    SmallDecimal small;
    if (!AccumulateDigits(number.integerDigits, small) ||
        !AccumulateDigits(number.fractionDigits, small)) {
        return std::nullopt;
    }
    if (small.significand == 0) return 0.0;
    const std::int64_t exponent10 =
        number.exponent - static_cast<std::int64_t>(number.fractionDigits.size());
    return ExactQuotientOrProduct(small.significand, exponent10);
}

// The first kBoundDigits digits give a lower bound, the same plus one unit in their last
// place an upper bound; rounding is monotonic, so when both bounds round to the same
// double, so does the number. Only numbers very near a halfway point need all digits.
double ExactValue(const CoordinateText& number)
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

double DecimalToDouble(const CoordinateText& number)
{
    if (!number.hasDigits) return 0.0;
    const std::optional<double> fast = FastValue(number);
    const double magnitude = fast ? *fast : ExactValue(number);
    return number.negative ? -magnitude : magnitude;
}
