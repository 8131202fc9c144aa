// The angle calculation on the fastest parts standard C++ offers: std::from_chars (after
// the UTF-16 text is narrowed to bytes) on each text, the same arithmetic, std::to_chars with
// two decimals. The second yardstick for CalculateAngle's speed.
#pragma once

#include "angle.h"

#include <string_view>

AngleResult FromCharsAngle(std::u16string_view x1, std::u16string_view y1, std::u16string_view z1,
                           std::u16string_view x2, std::u16string_view y2, std::u16string_view z2);
