// The calculation's lower layer: pure functions on numbers and on the caller's own memory,
// for callers that read 8-bit text or keep their own buffers. The functions of angle.h are
// built on these. Nothing here allocates, throws or keeps state.
#pragma once

#include <cstddef>
#include <string_view>

// A coordinate text read: its value and where its number ends.
struct CoordinateReading {
    double value;           // as ParseCoordinate gives it; +0 without a number
    std::size_t numberEnd;  // the offset just past the number in the text; 0 without one
    bool hasNumber;         // false: the text holds no leading number
};

// The coordinate in UTF-8 text (ASCII included), read exactly as ParseCoordinate reads the
// same text in UTF-16: the same white space (U+00A0 as C2 A0, U+3000 as E3 80 80, ...)
// skipped, then the longest leading decimal number. Bytes that are not well-formed UTF-8
// end the white space or the number, as U+FFFD would. Any bytes, of any length, are safe.
CoordinateReading ReadCoordinate(std::string_view utf8);

// ReadCoordinate of `count` UTF-8 texts into `readings`: one call for a line's six fields.
void ReadCoordinates(const std::string_view* texts, std::size_t count, CoordinateReading* readings);

// The same for UTF-16 text; ReadCoordinate(u).value is ParseCoordinate(u).
CoordinateReading ReadCoordinate(std::u16string_view utf16);

// True when `utf8` holds nothing but the white space that ReadCoordinate skips.
bool IsBlank(std::string_view utf8);

// The angle of two vectors as a number: accepted with the angle in degrees, or refused
// (degrees 0) when either vector is shorter than 1. The same arithmetic as CalculateAngle.
struct AngleValue {
    bool accepted;
    double degrees;
};
AngleValue AngleBetween(double x1, double y1, double z1, double x2, double y2, double z2);

// The angle of two vectors of any length: refused (degrees 0) only when a vector is zero,
// every component +0 or -0. Vectors of length 1 or more get AngleBetween's degrees bit for
// bit; shorter ones the same arithmetic, or, below 2^-500 where squares would lose digits,
// that of both vectors scaled to a largest component of 1 (the scaling AngleBetween applies
// to vectors beyond the double range). For geometry, where a short leg is a real length.
AngleValue AngleBetweenAnyLength(double x1, double y1, double z1, double x2, double y2, double z2);

// Room that the writers below need at `out`: the longest text either writes (a double's
// 309 integer digits with sign, point, two decimals and " Degree").
inline constexpr std::size_t kAngleTextCapacity = 330;

// "%.2f" of `degrees` with the binary value rounded exactly to hundredths and a value
// exactly halfway rounding up, as FormatAngle shows the number: "60.88", "-0.00", "NaN",
// "inf", "-inf". Writes at `out` (kAngleTextCapacity bytes) and returns the end.
char* WriteAngleNumber(double degrees, char* out);

// FormatAngle's text, " 60.88 Degree", as bytes at `out` (kAngleTextCapacity bytes);
// returns the end.
char* WriteAngleText(double degrees, char* out);
