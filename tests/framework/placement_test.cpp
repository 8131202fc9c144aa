/*
 * Checks the calculation that centres a dialog over a reference rectangle and then keeps it inside
 * the work area, using plain rectangles and no real window.
 */
#include "placement.h"

#include <gtest/gtest.h>

namespace {

struct PlacementCase {
    const char* name;
    RECT window;
    RECT reference;
    RECT workArea;
    // For the owner at the right edge, centring on (1000, 795) gives 950, 770; the work area then
    // limits it to 1000 - 100 = 900 and 800 - 50 = 750.
    LONG x, y;
};

// Columns: case, the dialog's window rectangle, the rectangle to centre over, the work area,
// expected top-left corner.
const PlacementCase kPlacementCases[] = {
    {"work area", {0, 0, 100, 50}, {0, 0, 1000, 800}, {0, 0, 1000, 800}, 450, 375},
    {"work area with a taskbar above", {0, 0, 100, 50}, {0, 40, 1000, 800}, {0, 40, 1000, 800}, 450, 395},
    {"over the owner", {0, 0, 100, 50}, {100, 100, 300, 200}, {0, 0, 1000, 800}, 150, 125},
    {"odd difference rounds down", {0, 0, 101, 51}, {0, 0, 200, 100}, {0, 0, 1000, 800}, 49, 24},
    {"owner at the right edge", {0, 0, 100, 50}, {950, 770, 1050, 820}, {0, 0, 1000, 800}, 900, 750},
    {"owner off the top left", {0, 0, 100, 50}, {-200, -100, -100, -50}, {0, 0, 1000, 800}, 0, 0},
    {"larger than the work area", {0, 0, 1200, 900}, {0, 0, 1000, 800}, {0, 0, 1000, 800}, 0, 0},
    {"window rectangle not at the origin", {300, 200, 400, 250}, {0, 0, 1000, 800}, {0, 0, 1000, 800}, 450, 375},
};

TEST(CenteredPosition, CentresAndStaysInTheWorkArea)
{
    for (const PlacementCase& c : kPlacementCases) {
        // When the window is wider than the work area, the right limit would be 1000 - 1200 =
        // -200; the expected 0 shows that the left edge takes precedence.
        POINT at = CenteredPosition(c.window, c.reference, c.workArea);
        EXPECT_EQ(at.x, c.x) << c.name;
        EXPECT_EQ(at.y, c.y) << c.name;
    }
}

}  // namespace
