// Numbers as most PCF writers put coordinates down, read a run of digits at a step: an
// optional minus, one to seven digits, a point and one to seven digits. Such a number's digits
// as an integer and the power of ten below them are both exact doubles, so their quotient is
// the decimal value rounded once, as a reader of any decimal rounds it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace pcf {

// Powers of ten that a double holds exactly.
inline constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                               1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

inline constexpr std::uint64_t kPowersOfTenBelow9[] = {1,       10,        100,        1'000,      10'000,
                                                       100'000, 1'000'000, 10'000'000, 100'000'000};

inline constexpr std::uint64_t kByteOnes = 0x0101010101010101;

// The eight bytes at `at` as a little-endian machine loads them: the first in the low bits.
inline std::uint64_t LoadLittleEndian(const char* at)
{
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    word = __builtin_bswap64(word);
#endif
    return word;
}

// The value of eight digit values (0 to 9), one a byte, the first byte the most significant:
// pairs, then fours, then all eight, by multiplications whose partial sums stay in their lanes.
inline std::uint64_t EightDigitsValue(std::uint64_t digitValues)
{
    constexpr std::uint64_t kLowBytesOfHalves = 0x000000FF000000FF;
    constexpr std::uint64_t kHundredAndMillion = 100 + (std::uint64_t{1'000'000} << 32);
    constexpr std::uint64_t kOneAndTenThousand = 1 + (std::uint64_t{10'000} << 32);
    const std::uint64_t pairs = digitValues * 10 + (digitValues >> 8);
    return (((pairs & kLowBytesOfHalves) * kHundredAndMillion) +
            (((pairs >> 16) & kLowBytesOfHalves) * kOneAndTenThousand)) >> 32;
}

// The high bit of each byte of `word` that is no ASCII digit: one whose high bit adding 0x46
// or subtracting 0x30 sets, exactly so for the first such byte (carries and borrows go only
// from a byte that is no digit to the ones after it).
inline std::uint64_t NoDigitMarks(std::uint64_t word)
{
    return ((word + kByteOnes * 0x46) | (word - kByteOnes * 0x30)) & (kByteOnes * 0x80);
}

// The length (0 to 8) of the run of ASCII digits that the eight bytes of `word` start with.
inline std::size_t DigitRun(std::uint64_t word)
{
    const std::uint64_t noDigit = NoDigitMarks(word);
    return noDigit == 0 ? 8 : static_cast<std::size_t>(__builtin_ctzll(noDigit)) / 8;
}

// The value of the first `run` (1 to 8) digits of `word`: their digit values moved to the top,
// zeros (leading zeros) below them.
inline std::uint64_t RunValue(std::uint64_t word, std::size_t run)
{
    return EightDigitsValue((word - kByteOnes * 0x30) << (8 * (8 - run)));
}

// The length of the run of digits that `word` starts with when it is below 8; 7 for a run of
// 8, whose eighth digit then stands where the run must end.
inline std::size_t ShortDigitRun(std::uint64_t word)
{
    return static_cast<std::size_t>(__builtin_ctzll(NoDigitMarks(word) | std::uint64_t{1} << 63)) / 8;
}

// `magnitude` (not below +0) with the sign bit set when `negative`: a sign put in without a
// branch, which signs that change from one coordinate to the next would mispredict.
inline double WithSign(double magnitude, bool negative)
{
    std::uint64_t bits;
    std::memcpy(&bits, &magnitude, sizeof bits);
    bits |= std::uint64_t{negative} << 63;
    std::memcpy(&magnitude, &bits, sizeof bits);
    return magnitude;
}

// The bytes that ScanShortDecimal may look at: a minus and two eight-byte loads.
inline constexpr std::size_t kShortDecimalRoom = 2 * sizeof(std::uint64_t) + 1;

// Reads the number at `at`, which has kShortDecimalRoom bytes, into `value` when it is of the
// short form and a byte that `isBlank` holds a blank follows it, and returns where it ends;
// null for anything else.
template <typename IsBlank>
[[gnu::always_inline]] inline const char* ScanShortDecimal(const char* at, double& value, IsBlank isBlank)
{
    const bool negative = *at == '-';
    at += negative ? 1 : 0;
    const std::uint64_t whole = LoadLittleEndian(at);
    const std::size_t wholeRun = ShortDigitRun(whole);
    if (wholeRun == 0 || at[wholeRun] != '.') return nullptr;
    const char* const fractionStart = at + wholeRun + 1;
    const std::uint64_t fraction = LoadLittleEndian(fractionStart);
    const std::size_t fractionRun = ShortDigitRun(fraction);
    if (fractionRun == 0 || !isBlank(fractionStart[fractionRun])) return nullptr;
    const std::uint64_t digits =
        RunValue(whole, wholeRun) * kPowersOfTenBelow9[fractionRun] + RunValue(fraction, fractionRun);
    // Below 10^14: converted as a signed number, in one step.
    const double magnitude = static_cast<double>(static_cast<std::int64_t>(digits)) / kExactPowersOfTen[fractionRun];
    value = WithSign(magnitude, negative);
    return fractionStart + fractionRun;
}

}  // namespace pcf
