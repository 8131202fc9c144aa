// Where the minimised window draws its icon: centred in the client area. The halving
// truncates toward zero, so a 0 x 0 client area puts a 32-pixel icon at (-15, -15).
#pragma once

#include <cstdint>

struct IconPosition {
    std::int32_t x;
    std::int32_t y;
};

constexpr IconPosition CenterIcon(std::int32_t clientWidth, std::int32_t clientHeight, std::int32_t iconWidth,
                                  std::int32_t iconHeight)
{
    return {(clientWidth - iconWidth + 1) / 2, (clientHeight - iconHeight + 1) / 2};
}
