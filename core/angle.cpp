/*
 * Each function returns a fixed result without reading its arguments: 0.0, an empty text, an
 * unaccepted AngleResult.
 */
#include "angle.h"

double ParseCoordinate(std::u16string_view) { return 0.0; }
std::u16string FormatAngle(double) { return u""; }
AngleResult CalculateAngle(std::u16string_view, std::u16string_view, std::u16string_view,
                           std::u16string_view, std::u16string_view, std::u16string_view)
{
    return {false, u"", u""};
}
