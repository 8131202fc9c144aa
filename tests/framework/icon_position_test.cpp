#include "IconPosition.h"

#include <gtest/gtest.h>

namespace {

struct IconCase {
    int clientWidth, clientHeight, iconWidth, iconHeight;
    int x, y;
};

// Columns: client width and height, icon width and height, expected x and y. The halving
// truncates toward zero, also below zero.
const IconCase kIconCases[] = {
    {40, 40, 32, 32, 4, 4},
    {41, 41, 32, 32, 5, 5},
    {0, 0, 32, 32, -15, -15},
    {1, 1, 32, 32, -15, -15},
    {2, 2, 32, 32, -14, -14},
    {32, 32, 32, 32, 0, 0},
    {160, 28, 32, 32, 64, -1},
    {48, 48, 48, 48, 0, 0},
};

TEST(CenterIcon, CentresInTheClientArea)
{
    for (const IconCase& c : kIconCases) {
        IconPosition at = CenterIcon(c.clientWidth, c.clientHeight, c.iconWidth, c.iconHeight);
        EXPECT_EQ(at.x, c.x) << "client " << c.clientWidth << "x" << c.clientHeight << ", icon " << c.iconWidth;
        EXPECT_EQ(at.y, c.y) << "client " << c.clientWidth << "x" << c.clientHeight << ", icon " << c.iconHeight;
    }
}

}  // namespace
