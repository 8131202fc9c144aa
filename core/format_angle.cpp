// "%6.2f Degree" written out here rather than by printf: printf rounds a value exactly
// halfway between two hundredths to even, this rounds it up (away from zero).
//
// Contract beyond the angles 0 to 180: a negative value gets a minus sign before its
// magnitude, -0.0 and values that round to zero included (" -0.00 Degree"), as printf shows
// them; infinities read "   inf Degree" and "  -inf Degree", and a value that is not a
// number "   NaN Degree". Wider numbers are not cut: 1e308 prints all 309 digits.
#include "angle.h"
#include "angle_kernel.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

constexpr std::size_t kFieldWidth = 6;
constexpr char kUnit[] = " Degree";
constexpr std::size_t kUnitLength = sizeof kUnit - 1;
constexpr int kSignificandBits = 52;
constexpr int kExponentBias = 1023;
constexpr int kHundredthsBits = 61; // 100 * 2^53 < 2^61
constexpr std::uint64_t kLimbBase = 1'000'000'000;
constexpr int kLimbDigits = 9;
// The largest double is below 2^1024 < 10^309: 35 limbs of nine digits.
constexpr std::size_t kMaxLimbs = 35;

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

// "00", "01", ... "99": two digits in one step.
struct TwoDigitTable {
    char digits[200];
    constexpr TwoDigitTable() : digits()
    {
        for (std::size_t i = 0; i < 100; ++i) {
            digits[2 * i] = static_cast<char>('0' + i / 10);
            digits[2 * i + 1] = static_cast<char>('0' + i % 10);
        }
    }
};
constexpr TwoDigitTable kTwoDigits;

char* WriteTwoDigits(std::uint64_t value, char* out)
{
    std::memcpy(out, kTwoDigits.digits + 2 * value, 2);
    return out + 2;
}

char* WriteText(std::string_view text, char* out)
{
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

// The decimal digits of `value`, exactly `width` of them when given (with leading zeros).
char* WriteDecimal(std::uint64_t value, char* out, int width = 0)
{
    int length = 1;
    for (std::uint64_t rest = value / 10; rest > 0; rest /= 10) ++length;
    if (length < width) length = width;
    char* const end = out + length;
    for (char* at = end; at != out; value /= 10) *--at = static_cast<char>('0' + value % 10);
    return end;
}

// The integer part of an angle: below 1000, as every angle of two vectors is, by the table.
char* WriteWholeDegrees(std::uint64_t value, char* out)
{
    if (value >= 1000) return WriteDecimal(value, out);
    if (value >= 100) *out++ = static_cast<char>('0' + value / 100);
    if (value >= 10) return WriteTwoDigits(value % 100, out);
    *out = static_cast<char>('0' + value);
    return out + 1;
}

// The digits of significand * 2^exponent for exponent >= 0: limbs of nine decimal digits,
// least significant first, doubled 28 bits at a time.
char* WriteIntegerDigits(std::uint64_t significand, int exponent, char* out)
{
    std::array<std::uint64_t, kMaxLimbs> limbs{};
    std::size_t count = 0;
    for (std::uint64_t rest = significand; rest > 0; rest /= kLimbBase) limbs[count++] = rest % kLimbBase;
    if (count == 0) count = 1;
    while (exponent > 0) {
        const int step = exponent < 28 ? exponent : 28;
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint64_t n = (limbs[i] << step) + carry;
            limbs[i] = n % kLimbBase;
            carry = n / kLimbBase;
        }
        for (; carry > 0; carry /= kLimbBase) limbs[count++] = carry % kLimbBase;
        exponent -= step;
    }
    out = WriteDecimal(limbs[count - 1], out);
    for (std::size_t i = count - 1; i-- > 0;) out = WriteDecimal(limbs[i], out, kLimbDigits);
    return out;
}

// The magnitude with exactly two decimals, the exact binary value rounded half up.
char* WriteFixedTwoDecimals(const BinaryValue& value, char* out)
{
    if (value.exponent >= 0) return WriteText(".00", WriteIntegerDigits(value.significand, value.exponent, out));
    const std::uint64_t scaled = value.significand * 100;
    const int dropped = -value.exponent;
    std::uint64_t hundredths = 0;
    if (dropped < kHundredthsBits) {
        hundredths = scaled >> dropped;
        const std::uint64_t remainder = scaled & ((std::uint64_t{1} << dropped) - 1);
        if (remainder >= (std::uint64_t{1} << (dropped - 1))) ++hundredths;
    }
    out = WriteWholeDegrees(hundredths / 100, out);
    *out++ = '.';
    return WriteTwoDigits(hundredths % 100, out);
}

} // namespace

char* WriteAngleNumber(double degrees, char* out)
{
    if (degrees != degrees) return WriteText("NaN", out);
    const BinaryValue value = Decompose(degrees);
    if (value.negative) *out++ = '-';
    if (degrees - degrees != 0) return WriteText("inf", out);
    return WriteFixedTwoDecimals(value, out);
}

char* WriteAngleText(double degrees, char* out)
{
    char* end = WriteAngleNumber(degrees, out);
    const auto length = static_cast<std::size_t>(end - out);
    if (length < kFieldWidth) {
        const std::size_t padding = kFieldWidth - length;
        std::memmove(out + padding, out, length);
        std::memset(out, ' ', padding);
        end = out + kFieldWidth;
    }
    return WriteText({kUnit, kUnitLength}, end);
}

std::u16string FormatAngle(double degrees)
{
    char text[kAngleTextCapacity];
    const char* const end = WriteAngleText(degrees, text);
    return std::u16string(static_cast<const char*>(text), end);
}
