/*
 * Turns the shaft's direction into an angle by quadrant, then places each corner 8 px from the tip
 * at that angle plus a multiple of a third of 6.28.
 */
#include "main/ArrowHead.h"
#include "main/Truncate.h"

#include <cmath>

std::array<TPoint, 3> ArrowHeadCorners(TPoint start, TPoint tip) {
    // Taken as doubles before subtracting, so that no pair of points can overflow.
    const double dx = static_cast<double>(tip.x) - start.x;
    const double dy = static_cast<double>(tip.y) - start.y;

    // A vertical shaft takes 1.57; when dy is below 0 the last branch turns that into 6.28 - 1.57
    // = 4.71, pointing up.
    const double baseAngle = dx != 0 ? std::atan(std::fabs(dy / dx)) : 1.57;
    double theta;
    if (dx >= 0 && dy >= 0)
        theta = baseAngle;
    else if (dx < 0 && dy >= 0)
        theta = 3.14 - baseAngle;
    else if (dx < 0 && dy < 0)
        theta = baseAngle + 3.14;
    else
        theta = 6.28 - baseAngle;

    // These are 6.28 / 3 and 2 · 6.28 / 3.
    constexpr double offsets[3] = {0, 2.0933333333333333, 4.1866666666666665};
    std::array<TPoint, 3> corners;
    for (int k = 0; k < 3; ++k)
        corners[k] = TPoint(Saturate(std::int64_t{tip.x} + Trunc(8 * std::cos(theta + offsets[k]))),
                            Saturate(std::int64_t{tip.y} + Trunc(8 * std::sin(theta + offsets[k]))));
    return corners;
}
