// The angle between two pipe runs, from the six coordinate texts of the main dialog.
// Pure functions: no state, no input or output, no exceptions.
#pragma once

#include <string>
#include <string_view>

// What CalculateAngle gives back: exactly one of the two texts is set.
struct AngleResult {
    bool accepted;                 // true when an angle was computed and formatted
    std::u16string resultText;     // when accepted: the result box's text, e.g. u" 60.88 Degree"
    std::u16string refusalMessage; // when refused: the message for the user
};

// The value of a coordinate text: leading white space skipped, then the longest leading
// decimal number ([+-] digits [. digits] [eEdD [+-] digits]) rounded exactly to the nearest
// double, ties to even. Overflow gives +-infinity, underflow the nearest subnormal or 0.
// A text without such a number gives +0. Any UTF-16 text, of any length, is safe.
double ParseCoordinate(std::u16string_view text);

// "%6.2f Degree" of degrees, with the binary value rounded exactly to hundredths and a
// value exactly halfway rounding up (away from zero). 13 characters for every angle from 0
// to 180; u"   NaN Degree" for a value that is not a number. Beyond that range, as printf
// shows it: a minus sign for negative values (u" -0.00 Degree" for -0.0), u"   inf Degree"
// and u"  -inf Degree", and wide numbers in full, never cut.
std::u16string FormatAngle(double degrees);

// The angle between vector 1 (x1, y1, z1) and vector 2 (x2, y2, z2) as the result box shows
// it, or the refusal when either vector is shorter than 1. A cosine that rounding carries
// just past 1 or -1 counts as 1 or -1; finite coordinates too large to square give the angle
// of the vectors scaled down; an infinite coordinate gives the accepted u"   NaN Degree".
AngleResult CalculateAngle(std::u16string_view x1, std::u16string_view y1, std::u16string_view z1,
                           std::u16string_view x2, std::u16string_view y2, std::u16string_view z2);
