// Exact decimal-to-binary conversion for the numbers that the fast paths leave: any count
// of digits, any exponent. The number is kept as decimal digits and scaled by powers of two
// until its binary exponent and 53 significant bits are known.
#pragma once

#include "coordinate_text.h"

#include <array>
#include <cstddef>
#include <cstdint>

class ShiftedDecimal {
public:
    // Enough digits to round every double correctly: the exact decimal of a value halfway
    // between two doubles has at most 767 significant digits, and `truncated_` records
    // whether any nonzero digit was dropped beyond those kept.
    static constexpr std::size_t kMaxDigits = 800;

    // The magnitude of `number`, from at most `digitLimit` significant digits (at most
    // kMaxDigits); its sign is left to the caller.
    template <typename Char>
    ShiftedDecimal(const CoordinateText<Char>& number, std::size_t digitLimit);

    // Whether a nonzero digit beyond the kept ones was dropped.
    bool Truncated() const { return truncated_; }

    // For bounds of a truncated number: exactly the kept digits, and those digits plus one
    // unit in the last kept place.
    void DropTruncation() { truncated_ = false; }
    void AddUnitInLastPlace();

    // Rounded to the nearest double, ties to even.
    double ToDouble();

private:
    // Room for the digits that a left shift by up to kMaxShift bits adds in front.
    static constexpr std::size_t kCarryRoom = 19;
    static constexpr unsigned kMaxShift = 60;

    template <typename Char>
    void AppendDigits(std::basic_string_view<Char> digits, std::size_t digitLimit);
    void TrimTrailingZeros();
    void Shift(int bits); // multiplies by 2^bits
    void ShiftLeft(unsigned bits);
    void ShiftRight(unsigned bits);
    std::uint64_t RoundedInteger() const;
    bool RoundsUpAt(std::int64_t position) const;

    // The value is 0.d1 d2 d3 ... * 10^decimalPoint_, with d1 nonzero when count_ > 0.
    std::array<std::uint8_t, kMaxDigits + kCarryRoom> digits_;
    std::size_t count_ = 0;
    std::size_t digitLimit_;
    std::int64_t decimalPoint_ = 0;
    bool truncated_ = false;
};
