// The angle calculation as the C library would do it: wcstod on each text, the same
// arithmetic, swprintf "%6.2f Degree". The yardstick for CalculateAngle's speed.
#pragma once

#include <string>
#include <string_view>

std::u16string StraightforwardAngle(std::u16string_view x1, std::u16string_view y1,
                                    std::u16string_view z1, std::u16string_view x2,
                                    std::u16string_view y2, std::u16string_view z2);
