// The value of a scanned decimal number, rounded exactly to the nearest double.
#pragma once

#include "coordinate_text.h"

// Ties round to even; beyond the double range the result is +-infinity, below it the
// nearest subnormal or a zero of the number's sign. A text without digits gives +0.
template <typename Char>
double DecimalToDouble(const CoordinateText<Char>& number);
