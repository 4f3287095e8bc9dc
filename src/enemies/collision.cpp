/*
 * Tests two boxes for overlap by trimming each, then comparing the distance between their centres
 * with the sum of their half sizes on both axes.
 */
#include "enemies/collision.h"

#include <cstdlib>

namespace vx {

int boxesOverlap(int ax, int ay, int ah, int aw, int bx, int by, int bh, int bw) {
  // Margins are truncated after a floating-point multiplication.
  const int marginAy = static_cast<int>(ah * 0.1);
  const int marginAx = static_cast<int>(aw * 0.02);
  // An 80 x 80 box B loses 1 pixel (1.6 truncated) at top and bottom.
  const int marginBy = static_cast<int>(bh * 0.02);
  const int marginBx = static_cast<int>(bw * 0.1);

  const int aLeft = ax + marginAx;
  const int aRight = ax + aw - marginAx;
  const int aTop = ay + marginAy;
  const int aBottom = ay + ah - marginAy;
  const int bLeft = bx + marginBx;
  const int bRight = bx + bw - marginBx;
  const int bTop = by + marginBy;
  const int bBottom = by + bh - marginBy;

  // Halving truncates too: an extent of 45 gives 22.
  const int halfAx = (aRight - aLeft) / 2;
  const int halfAy = (aBottom - aTop) / 2;
  const int halfBx = (bRight - bLeft) / 2;
  const int halfBy = (bBottom - bTop) / 2;

  const int centreAx = aLeft + halfAx;
  const int centreAy = aTop + halfAy;
  const int centreBx = bLeft + halfBx;
  const int centreBy = bTop + halfBy;

  // Being strict, this gives 0 for two boxes of zero size even at the same point.
  return std::abs(centreBx - centreAx) < halfAx + halfBx &&
                 std::abs(centreBy - centreAy) < halfAy + halfBy
             ? 1
             : 0;
}

}  // namespace vx
