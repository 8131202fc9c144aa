// "%6.2f Degree" written out here rather than by printf: printf rounds a value exactly
// halfway between two hundredths to even, this rounds it up (away from zero).
//
// Contract beyond the angles 0 to 180: a negative value gets a minus sign before its
// magnitude, -0.0 and values that round to zero included (" -0.00 Degree"), as printf shows
// them; infinities read "   inf Degree" and "  -inf Degree", and a value that is not a
// number "   NaN Degree". Wider numbers are not cut: 1e308 prints all 309 digits.
#include "angle.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kFieldWidth = 6;
constexpr char16_t kUnit[] = u" Degree";
constexpr int kSignificandBits = 52;
constexpr int kExponentBias = 1023;
constexpr int kHundredthsBits = 61; // 100 * 2^53 < 2^61

// A finite double's magnitude as significand * 2^exponent, significand below 2^53.
struct BinaryValue {
    std::uint64_t significand;
    int exponent;
    bool negative;
};

BinaryValue Decompose(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const auto biased = static_cast<int>((bits >> kSignificandBits) & 0x7FF);
    std::uint64_t significand = bits & ((std::uint64_t{1} << kSignificandBits) - 1);
    if (biased != 0) significand |= std::uint64_t{1} << kSignificandBits;
    const int exponent = (biased != 0 ? biased : 1) - kExponentBias - kSignificandBits;
    return {significand, exponent, (bits >> 63) != 0};
}

void AppendDecimal(std::u16string& text, std::uint64_t value)
{
    char16_t reversed[20];
    std::size_t length = 0;
    do {
        reversed[length++] = static_cast<char16_t>(u'0' + value % 10);
        value /= 10;
    } while (value > 0);
    while (length > 0) text.push_back(reversed[--length]);
}

// The digits of significand * 2^exponent for exponent >= 0: limbs of nine decimal digits,
// least significant first, doubled 28 bits at a time.
std::u16string IntegerDigits(std::uint64_t significand, int exponent)
{
    constexpr std::uint64_t kLimbBase = 1'000'000'000;
    std::vector<std::uint64_t> limbs;
    for (std::uint64_t rest = significand; rest > 0; rest /= kLimbBase) limbs.push_back(rest % kLimbBase);
    if (limbs.empty()) limbs.push_back(0);
    while (exponent > 0) {
        const int step = exponent < 28 ? exponent : 28;
        std::uint64_t carry = 0;
        for (std::uint64_t& limb : limbs) {
            const std::uint64_t n = (limb << step) + carry;
            limb = n % kLimbBase;
            carry = n / kLimbBase;
        }
        for (; carry > 0; carry /= kLimbBase) limbs.push_back(carry % kLimbBase);
        exponent -= step;
    }
    std::u16string digits;
    AppendDecimal(digits, limbs.back());
    for (std::size_t i = limbs.size() - 1; i-- > 0;) {
        std::u16string limb;
        AppendDecimal(limb, limbs[i]);
        digits.append(9 - limb.size(), u'0');
        digits += limb;
    }
    return digits;
}

// The magnitude with exactly two decimals, the exact binary value rounded half up.
std::u16string FixedTwoDecimals(const BinaryValue& value)
{
    if (value.exponent >= 0) return IntegerDigits(value.significand, value.exponent) + u".00";
    const std::uint64_t scaled = value.significand * 100;
    const int dropped = -value.exponent;
    std::uint64_t hundredths = 0;
    if (dropped < kHundredthsBits) {
        hundredths = scaled >> dropped;
        const std::uint64_t remainder = scaled & ((std::uint64_t{1} << dropped) - 1);
        if (remainder >= (std::uint64_t{1} << (dropped - 1))) ++hundredths;
    }
    std::u16string text;
    AppendDecimal(text, hundredths / 100);
    text.push_back(u'.');
    text.push_back(static_cast<char16_t>(u'0' + hundredths % 100 / 10));
    text.push_back(static_cast<char16_t>(u'0' + hundredths % 10));
    return text;
}

std::u16string NumberField(double degrees)
{
    if (degrees != degrees) return u"NaN";
    const BinaryValue value = Decompose(degrees);
    const std::u16string magnitude =
        degrees - degrees != 0 ? std::u16string(u"inf") : FixedTwoDecimals(value);
    return value.negative ? u"-" + magnitude : magnitude;
}

} // namespace

std::u16string FormatAngle(double degrees)
{
    const std::u16string number = NumberField(degrees);
    std::u16string text;
    if (number.size() < kFieldWidth) text.assign(kFieldWidth - number.size(), u' ');
    text += number;
    text += kUnit;
    return text;
}
