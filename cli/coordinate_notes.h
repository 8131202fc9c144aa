// What korvath-angle says about a coordinate text that is more than one number: --strict
// refuses it, and otherwise a note says what was read of it. Both modes, one pair and
// --csv, word it the same way.
#pragma once

#include "angle_kernel.h"
#include "field_splitter.h"

#include <cmath>
#include <string>
#include <string_view>

inline constexpr std::string_view kCoordinateNames[kFieldCount] = {"X1", "Y1", "Z1", "X2", "Y2", "Z2"};

// True when `text` holds one number and white space around it, nothing else: what --strict
// asks of every coordinate.
inline bool IsOneNumber(std::string_view text, const CoordinateReading& reading)
{
    return reading.hasNumber && IsBlank(text.substr(reading.numberEnd));
}

// True when the reading leaves out something of `text` besides white space ("1,9", "12mm",
// "abc"): worth a note. A blank text reads as 0 without one.
inline bool ReadsPartly(std::string_view text, const CoordinateReading& reading)
{
    return !IsOneNumber(text, reading) && !IsBlank(text);
}

// Appends the note for a text that ReadsPartly: `X1 "1,9" read as 1`, the number as it
// stands in the text, 0 without one.
void AppendReadNote(std::string_view name, std::string_view text, const CoordinateReading& reading,
                    std::string& out);

// True when an accepted result of the calculation is no angle: not a finite number. A
// coordinate beyond the range of a double (1e400) reads as infinite, and the calculation gives
// NaN for an infinite coordinate (angle.h).
inline bool IsOutOfRange(double degrees) { return !std::isfinite(degrees); }
