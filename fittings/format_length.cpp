// Lengths rounded half-up from the exact value. A finite double is significand * 2^exponent,
// so value * numerator / denominator rounded half up is
//   floor((2 * significand * numerator * 2^exponent + denominator) / (2 * denominator)),
// a quotient of integers that this file works out exactly, in limbs of 32 bits. Dividing by
// 25.4 is multiplying by 5 / 127: no rounded quotient ever decides a tie.
#include "fittings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace fittings {
namespace {

constexpr int kSignificandBits = 52;
constexpr int kExponentBias = 1023;
constexpr std::uint64_t kAllBits = ~std::uint64_t{0};
constexpr std::uint32_t kSixteenthsPerInch = 16;
// 1 mm = 5 / 127 in.
constexpr std::uint32_t kInchNumerator = 5;
constexpr std::uint32_t kInchDenominator = 127;
constexpr std::uint32_t kPowersOfTen[] = {1, 10, 100, 1'000, 10'000, 100'000, 1'000'000,
                                          10'000'000, 100'000'000, 1'000'000'000};

// A natural number, least significant limb first.
class Natural {
public:
    explicit Natural(std::uint64_t value)
    {
        for (; value != 0; value >>= 32) limbs_.push_back(static_cast<std::uint32_t>(value));
    }

    void MultiplyBy(std::uint32_t factor)
    {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : limbs_) {
            carry += std::uint64_t{limb} * factor;
            limb = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
        if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
    }

    void Add(const Natural& other)
    {
        if (limbs_.size() < other.limbs_.size()) limbs_.resize(other.limbs_.size(), 0);
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            carry += limbs_[i];
            if (i < other.limbs_.size()) carry += other.limbs_[i];
            limbs_[i] = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
        if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
    }

    void ShiftLeft(unsigned bits)
    {
        limbs_.insert(limbs_.begin(), bits / 32, 0);
        ShiftWithinLimbs(bits % 32, true);
    }

    void ShiftRight(unsigned bits)
    {
        const std::size_t whole = bits / 32;
        if (whole >= limbs_.size()) {
            limbs_.clear();
            return;
        }
        limbs_.erase(limbs_.begin(), limbs_.begin() + static_cast<std::ptrdiff_t>(whole));
        ShiftWithinLimbs(bits % 32, false);
    }

    // Divides in place; returns the remainder.
    std::uint32_t DivideBy(std::uint32_t divisor)
    {
        std::uint64_t remainder = 0;
        for (std::size_t i = limbs_.size(); i-- > 0;) {
            const std::uint64_t current = (remainder << 32) | limbs_[i];
            limbs_[i] = static_cast<std::uint32_t>(current / divisor);
            remainder = current % divisor;
        }
        Trim();
        return static_cast<std::uint32_t>(remainder);
    }

    bool IsZero() const { return limbs_.empty(); }

    std::string DecimalDigits() const
    {
        if (IsZero()) return "0";
        Natural rest = *this;
        std::string reversed;
        while (!rest.IsZero()) {
            std::uint32_t chunk = rest.DivideBy(kPowersOfTen[9]);
            for (int i = 0; i < 9 && (chunk != 0 || !rest.IsZero()); ++i, chunk /= 10) {
                reversed.push_back(static_cast<char>('0' + chunk % 10));
            }
        }
        return {reversed.rbegin(), reversed.rend()};
    }

private:
    void ShiftWithinLimbs(unsigned bits, bool left)
    {
        if (bits == 0) return;
        if (left) {
            std::uint32_t carry = 0;
            for (std::uint32_t& limb : limbs_) {
                const std::uint32_t next = limb >> (32 - bits);
                limb = (limb << bits) | carry;
                carry = next;
            }
            if (carry != 0) limbs_.push_back(carry);
        } else {
            for (std::size_t i = 0; i < limbs_.size(); ++i) {
                const std::uint32_t high = i + 1 < limbs_.size() ? limbs_[i + 1] << (32 - bits) : 0;
                limbs_[i] = (limbs_[i] >> bits) | high;
            }
            Trim();
        }
    }

    void Trim()
    {
        while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
    }

    std::vector<std::uint32_t> limbs_;
};

// |value| * numerator / denominator rounded half up, for a finite value.
Natural RoundedScaled(double value, std::uint32_t numerator, std::uint32_t denominator)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const auto biased = static_cast<int>((bits >> kSignificandBits) & 0x7FF);
    std::uint64_t significand = bits & ((std::uint64_t{1} << kSignificandBits) - 1);
    if (biased != 0) significand |= std::uint64_t{1} << kSignificandBits;
    const int exponent = (biased != 0 ? biased : 1) - kExponentBias - kSignificandBits;

    // 2 * significand * numerator * 2^max(exponent, 0) + denominator * 2^max(-exponent, 0),
    // over 2 * denominator * 2^max(-exponent, 0).
    Natural twice(significand);
    twice.MultiplyBy(numerator);
    twice.ShiftLeft(static_cast<unsigned>(exponent > 0 ? exponent + 1 : 1));
    const unsigned dropped = exponent < 0 ? static_cast<unsigned>(-exponent) : 0;
    Natural half(denominator);
    half.ShiftLeft(dropped);
    twice.Add(half);
    twice.ShiftRight(dropped + 1);
    twice.DivideBy(denominator);
    return twice;
}

// |value| * multiplier rounded half up into `rounded`, for a finite value, when the product
// of the significand (its trailing zero bits dropped) and `multiplier` fits in 64 bits:
// shifting that product right by the exponent and adding the last bit shifted out is
// rounding half up exactly. False, with `rounded` untouched, when it does not fit.
[[gnu::always_inline]] inline bool RoundedScaledIn64Bits(double value, std::uint64_t multiplier, std::uint64_t& rounded)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const auto biased = static_cast<int>((bits >> kSignificandBits) & 0x7FF);
    std::uint64_t significand = bits & ((std::uint64_t{1} << kSignificandBits) - 1);
    if (biased != 0) significand |= std::uint64_t{1} << kSignificandBits;
    int exponent = (biased != 0 ? biased : 1) - kExponentBias - kSignificandBits;
    if (significand == 0) {
        rounded = 0;
        return true;
    }
    const auto trailingZeros = static_cast<unsigned>(__builtin_ctzll(significand));  // below 53
    significand >>= trailingZeros;
    exponent += static_cast<int>(trailingZeros);
    if (significand > kAllBits / multiplier) return false;
    const std::uint64_t product = significand * multiplier;
    if (exponent >= 0) {
        if (exponent >= 64 || product > (kAllBits >> exponent)) return false;
        rounded = product << exponent;
        return true;
    }
    const auto shift = static_cast<unsigned>(-exponent);
    if (shift > 64) {
        rounded = 0;  // product < 2^64 <= 2^(shift - 1): below one half
    } else if (shift == 64) {
        rounded = product >> 63;
    } else {
        rounded = (product >> shift) + ((product >> (shift - 1)) & 1);
    }
    return true;
}

// "inf", "-inf", "NaN" for a value that is not finite; empty for a finite one.
std::string NonFinite(double value)
{
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    return {};
}

// A minus sign for a negative value that does not round to 0.
std::string Signed(double value, bool roundsToZero, std::string text)
{
    if (value < 0 && !roundsToZero) text.insert(text.begin(), '-');
    return text;
}

// The decimal `digits` with the last `places` of them after a point (a 0 before it at least),
// a minus sign first when `negative`.
std::string PointedDecimal(std::string_view digits, std::size_t places, bool negative)
{
    std::string text(negative ? 1 : 0, '-');
    if (digits.size() <= places) text.append(places + 1 - digits.size(), '0');
    text.append(digits);
    if (places > 0) text.insert(text.size() - places, 1, '.');
    return text;
}

std::size_t DecimalLength(std::uint64_t value)
{
    std::size_t length = 1;
    for (; value >= 10; value /= 10) ++length;
    return length;
}

// PointedDecimal of the digits of `digits`, appended to `out` digit by digit.
void AppendPointedDecimal(std::uint64_t digits, std::size_t places, bool negative, std::string& out)
{
    const std::size_t length = std::max(DecimalLength(digits), places + 1);
    const std::size_t start = out.size();
    out.resize(start + (negative ? 1 : 0) + length + (places > 0 ? 1 : 0));
    char* at = &out.back();
    for (std::size_t i = 0; i < length; ++i, digits /= 10) {
        if (i == places && places > 0) *at-- = '.';
        *at-- = static_cast<char>('0' + digits % 10);
    }
    if (negative) out[start] = '-';
}

// `value` * numerator / denominator rounded half up to `decimals` decimals, appended to
// `out`: most lengths in mm by 64-bit integers alone.
void AppendScaled(double value, std::uint32_t numerator, std::uint32_t denominator, int decimals, std::string& out)
{
    if (!std::isfinite(value)) {
        out += NonFinite(value);
        return;
    }
    const auto places = static_cast<std::size_t>(decimals);
    const std::uint32_t multiplier = numerator * kPowersOfTen[places];
    std::uint64_t small;
    if (denominator == 1 && RoundedScaledIn64Bits(value, multiplier, small)) {
        AppendPointedDecimal(small, places, value < 0 && small != 0, out);
        return;
    }
    const Natural scaled = RoundedScaled(value, multiplier, denominator);
    out += PointedDecimal(scaled.DecimalDigits(), places, value < 0 && !scaled.IsZero());
}

std::string FormatScaled(double value, std::uint32_t numerator, std::uint32_t denominator, int decimals)
{
    std::string text;
    AppendScaled(value, numerator, denominator, decimals, text);
    return text;
}

} // namespace

std::string FormatDecimals(double value, int decimals)
{
    if (decimals < 0) decimals = 0;
    if (decimals > 9) decimals = 9;
    return FormatScaled(value, 1, 1, decimals);
}

std::string FormatMillimetres(double mm) { return FormatScaled(mm, 1, 1, 1); }

std::string FormatInches(double mm) { return FormatScaled(mm, kInchNumerator, kInchDenominator, 3); }

void AppendMillimetres(double mm, std::string& out) { AppendScaled(mm, 1, 1, 1, out); }

bool MillimetreTenths(double mm, std::uint64_t& tenths, bool& negative)
{
    // Below 2^48 the double nearest |mm| x 10 is within 2^-6 of it: its fraction decides the
    // rounding as the exact product's does, unless it lies within 1/16 of one half.
    const double scaled = std::fabs(mm) * 10;
    if (scaled < 0x1p48) {
        // Signed: a double converts to and from it in one step each.
        const auto whole = static_cast<std::int64_t>(scaled);
        const double fraction = scaled - static_cast<double>(whole);
        if (fraction < 0.4375 || fraction > 0.5625) {
            tenths = static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
            negative = mm < 0 && tenths != 0;
            return true;
        }
    }
    if (!std::isfinite(mm) || !RoundedScaledIn64Bits(mm, 10, tenths)) return false;
    negative = mm < 0 && tenths != 0;
    return true;
}

void AppendInches(double mm, std::string& out) { AppendScaled(mm, kInchNumerator, kInchDenominator, 3, out); }

std::string FormatSixteenths(double mm)
{
    if (!std::isfinite(mm)) return NonFinite(mm);
    Natural inches = RoundedScaled(mm, kInchNumerator * kSixteenthsPerInch, kInchDenominator);
    const bool roundsToZero = inches.IsZero();
    std::uint32_t sixteenths = inches.DivideBy(kSixteenthsPerInch);
    std::uint32_t parts = kSixteenthsPerInch;
    while (sixteenths != 0 && sixteenths % 2 == 0) {
        sixteenths /= 2;
        parts /= 2;
    }
    const std::string fraction = std::to_string(sixteenths) + "/" + std::to_string(parts);
    std::string text;
    if (sixteenths == 0) {
        text = inches.DecimalDigits();
    } else if (inches.IsZero()) {
        text = fraction;
    } else {
        text = inches.DecimalDigits() + "-" + fraction;
    }
    return Signed(mm, roundsToZero, text);
}

} // namespace fittings
