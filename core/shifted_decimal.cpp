#include "shifted_decimal.h"

#include <cstring>

namespace {

// IEEE 754 double: 52 stored significand bits, exponents -1022 to 1023.
constexpr int kSignificandBits = 52;
constexpr int kMinExponent = -1022;
constexpr int kMaxExponent = 1023;
constexpr int kExponentBias = 1023;

// Beyond these decimal exponents the value is certainly infinite or rounds to zero.
constexpr std::int64_t kOverflowDecimalPoint = 310;
constexpr std::int64_t kUnderflowDecimalPoint = -330;

// For a decimal point at -k (k < 19): the largest shift by which a value below 10^-k stays
// below 1; for k = 0 a value below 0.5 stays below 1. The right shifts use the same table.
constexpr unsigned kShiftForDecimalPoint[] = {1,  3,  6,  9,  13, 16, 19, 23, 26, 29,
                                              33, 36, 39, 43, 46, 49, 53, 56, 59};
constexpr std::int64_t kShiftTableSize = 19;

unsigned ShiftFor(std::int64_t decimalPointMagnitude)
{
    return decimalPointMagnitude < kShiftTableSize
               ? kShiftForDecimalPoint[decimalPointMagnitude]
               : 60;
}

double FromBits(std::uint64_t bits)
{
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

double Infinity() { return FromBits(std::uint64_t{0x7FF} << kSignificandBits); }

} // namespace

template <typename Char>
ShiftedDecimal::ShiftedDecimal(const CoordinateText<Char>& number, std::size_t digitLimit)
    : digitLimit_(digitLimit < kMaxDigits ? digitLimit : kMaxDigits)
{
    // The point sits after the integer digits; leading zeros move it as they are dropped.
    decimalPoint_ = static_cast<std::int64_t>(number.integerDigits.size()) + number.exponent;
    AppendDigits(number.integerDigits, digitLimit_);
    AppendDigits(number.fractionDigits, digitLimit_);
    TrimTrailingZeros();
}

template <typename Char>
void ShiftedDecimal::AppendDigits(std::basic_string_view<Char> digits, std::size_t digitLimit)
{
    std::size_t i = 0;
    if (count_ == 0) {
        while (i < digits.size() && digits[i] == '0') ++i;
        decimalPoint_ -= static_cast<std::int64_t>(i);
    }
    const std::size_t room = digitLimit - count_;
    const std::size_t end = i + (digits.size() - i < room ? digits.size() - i : room);
    for (; i < end; ++i) digits_[count_++] = static_cast<std::uint8_t>(digits[i] - '0');
    for (; i < digits.size() && !truncated_; ++i) truncated_ = digits[i] != '0';
}

void ShiftedDecimal::AddUnitInLastPlace()
{
    while (count_ < digitLimit_) digits_[count_++] = 0;
    std::size_t i = count_;
    while (i > 0 && digits_[i - 1] == 9) digits_[--i] = 0;
    if (i > 0) {
        ++digits_[i - 1];
    } else {
        // 99...9 became 100...0.
        digits_[0] = 1;
        ++decimalPoint_;
    }
    TrimTrailingZeros();
}

void ShiftedDecimal::TrimTrailingZeros()
{
    while (count_ > 0 && digits_[count_ - 1] == 0) --count_;
    if (count_ == 0) decimalPoint_ = 0;
}

void ShiftedDecimal::Shift(int bits)
{
    while (bits > 0) {
        const unsigned step = bits > static_cast<int>(kMaxShift) ? kMaxShift : static_cast<unsigned>(bits);
        ShiftLeft(step);
        bits -= static_cast<int>(step);
    }
    while (bits < 0) {
        const unsigned step = -bits > static_cast<int>(kMaxShift) ? kMaxShift : static_cast<unsigned>(-bits);
        ShiftRight(step);
        bits += static_cast<int>(step);
    }
}

// Multiplies by 2^bits, bits <= kMaxShift: from the last digit to the first, each digit's
// product lands kCarryRoom places further right, and the final carry fills in before it.
void ShiftedDecimal::ShiftLeft(unsigned bits)
{
    std::uint64_t carry = 0;
    for (std::size_t i = count_; i-- > 0;) {
        const std::uint64_t n = (std::uint64_t{digits_[i]} << bits) + carry;
        carry = n / 10;
        digits_[i + kCarryRoom] = static_cast<std::uint8_t>(n - carry * 10);
    }
    std::size_t start = kCarryRoom;
    while (carry > 0) {
        const std::uint64_t quotient = carry / 10;
        digits_[--start] = static_cast<std::uint8_t>(carry - quotient * 10);
        carry = quotient;
    }
    const std::size_t added = kCarryRoom - start;
    std::size_t total = count_ + added;
    std::memmove(digits_.data(), digits_.data() + start, total);
    decimalPoint_ += static_cast<std::int64_t>(added);
    for (std::size_t i = kMaxDigits; i < total; ++i) {
        if (digits_[i] != 0) truncated_ = true;
    }
    if (total > kMaxDigits) total = kMaxDigits;
    count_ = total;
    TrimTrailingZeros();
}

// Divides by 2^bits, bits <= kMaxShift, by long division from the first digit.
void ShiftedDecimal::ShiftRight(unsigned bits)
{
    const std::uint64_t mask = (std::uint64_t{1} << bits) - 1;
    std::size_t read = 0;
    std::uint64_t n = 0;
    while ((n >> bits) == 0) {
        if (read < count_) {
            n = n * 10 + digits_[read];
        } else if (n == 0) {
            count_ = 0;
            decimalPoint_ = 0;
            return;
        } else {
            n *= 10;
        }
        ++read;
    }
    decimalPoint_ -= static_cast<std::int64_t>(read) - 1;
    std::size_t written = 0;
    for (; read < count_; ++read) {
        digits_[written++] = static_cast<std::uint8_t>(n >> bits);
        n = (n & mask) * 10 + digits_[read];
    }
    while (n > 0) {
        const auto digit = static_cast<std::uint8_t>(n >> bits);
        if (written < kMaxDigits) {
            digits_[written++] = digit;
        } else if (digit != 0) {
            truncated_ = true;
        }
        n = (n & mask) * 10;
    }
    count_ = written;
    TrimTrailingZeros();
}

bool ShiftedDecimal::RoundsUpAt(std::int64_t position) const
{
    if (position < 0 || position >= static_cast<std::int64_t>(count_)) return false;
    const auto at = static_cast<std::size_t>(position);
    if (digits_[at] == 5 && at + 1 == count_) {
        // Exactly halfway, unless dropped digits make it a little more: ties to even.
        if (truncated_) return true;
        return at > 0 && digits_[at - 1] % 2 == 1;
    }
    return digits_[at] >= 5;
}

// The value rounded to an integer; the value is below 2^54 here.
std::uint64_t ShiftedDecimal::RoundedInteger() const
{
    std::uint64_t n = 0;
    std::int64_t i = 0;
    for (; i < decimalPoint_ && i < static_cast<std::int64_t>(count_); ++i) {
        n = n * 10 + digits_[static_cast<std::size_t>(i)];
    }
    for (; i < decimalPoint_; ++i) n *= 10;
    if (RoundsUpAt(decimalPoint_)) ++n;
    return n;
}

double ShiftedDecimal::ToDouble()
{
    if (count_ == 0) return 0.0;
    if (decimalPoint_ > kOverflowDecimalPoint) return Infinity();
    if (decimalPoint_ < kUnderflowDecimalPoint) return 0.0;

    // Scale into [0.5, 1), counting the binary exponent.
    int exponent = 0;
    while (decimalPoint_ > 0) {
        const unsigned bits = ShiftFor(decimalPoint_);
        ShiftRight(bits);
        exponent += static_cast<int>(bits);
    }
    while (decimalPoint_ < 0 || (decimalPoint_ == 0 && digits_[0] < 5)) {
        const unsigned bits = ShiftFor(-decimalPoint_);
        ShiftLeft(bits);
        exponent -= static_cast<int>(bits);
    }
    // From [0.5, 1) * 2^exponent to [1, 2) * 2^(exponent - 1).
    --exponent;
    if (exponent < kMinExponent) {
        // Subnormal: keep the smallest exponent and fewer significant bits.
        Shift(exponent - kMinExponent);
        exponent = kMinExponent;
    }
    if (exponent > kMaxExponent) return Infinity();

    Shift(kSignificandBits + 1);
    std::uint64_t significand = RoundedInteger();
    if (significand == std::uint64_t{2} << kSignificandBits) {
        // Rounding carried into a new bit.
        significand >>= 1;
        ++exponent;
        if (exponent > kMaxExponent) return Infinity();
    }
    const std::uint64_t hiddenBit = std::uint64_t{1} << kSignificandBits;
    const int biased = (significand & hiddenBit) ? exponent + kExponentBias : 0;
    return FromBits((significand & (hiddenBit - 1)) |
                    (static_cast<std::uint64_t>(biased) << kSignificandBits));
}

template ShiftedDecimal::ShiftedDecimal(const CoordinateText<char>&, std::size_t);
template ShiftedDecimal::ShiftedDecimal(const CoordinateText<char16_t>&, std::size_t);
