#pragma once
// The head of an arrow: a triangle whose corners lie 8 px from the tip, a third of a turn apart, the
// first one pointing along the shaft. The direction comes from a table of quadrants built on the
// program's 1.57, 3.14 and 6.28 rather than on multiples of pi, and each corner's offset is truncated
// before the tip is added, so the head is not quite symmetric; a shaft of no length points the head
// straight down.

#include "platform/Types.h"

#include <array>

std::array<TPoint, 3> ArrowHeadCorners(TPoint start, TPoint tip);
