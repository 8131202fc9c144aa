/*
 * Scans UTF-16 text and rounds its number; without digits it gives +0.
 */
#include "angle.h"
#include "coordinate_text.h"
#include "decimal_to_double.h"

double ParseCoordinate(std::u16string_view text)
{
    return DecimalToDouble(ScanCoordinateText(text));
}
