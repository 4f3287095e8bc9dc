// The one collision test of the game, used by every contact on the play field
// and by the menus' pointer-over-item tests. It runs thousands of times a
// frame (every shot against every alien and shield block), so it lives here,
// inline, where each caller's loop can keep the sizes that do not change.
#pragma once

#include <cstdlib>

namespace vx {

// 1 when box A (top-left (ax, ay), height ah, width aw) and box B overlap, 0
// when they do not. Note the order: position, then height, then width. Both
// boxes are shrunk first so that transparent margins must really touch: A
// loses 2 % of its width on each side and 10 % of its height at top and
// bottom, B 10 % of its width on each side and 2 % of its height. Boxes that
// merely touch do not overlap, and swapping A and B can change the result.
inline int boxesOverlap(int ax, int ay, int ah, int aw, int bx, int by, int bh, int bw) {
  // The margins are a size times 0.1 or 0.02, truncated. Both factors are
  // stored a hair above their true value, too little to reach the next whole
  // number for any int, so the truncated products are exactly these
  // divisions (which truncate towards zero too).
  const int marginAy = ah / 10;
  const int marginAx = aw / 50;
  const int marginBy = bh / 50;
  const int marginBx = bw / 10;

  const int aLeft = ax + marginAx;
  const int aRight = ax + aw - marginAx;
  const int aTop = ay + marginAy;
  const int aBottom = ay + ah - marginAy;
  const int bLeft = bx + marginBx;
  const int bRight = bx + bw - marginBx;
  const int bTop = by + marginBy;
  const int bBottom = by + bh - marginBy;

  const int halfAx = (aRight - aLeft) / 2;
  const int halfAy = (aBottom - aTop) / 2;
  const int halfBx = (bRight - bLeft) / 2;
  const int halfBy = (bBottom - bTop) / 2;

  const int centreAx = aLeft + halfAx;
  const int centreAy = aTop + halfAy;
  const int centreBx = bLeft + halfBx;
  const int centreBy = bTop + halfBy;

  return std::abs(centreBx - centreAx) < halfAx + halfBx &&
                 std::abs(centreBy - centreAy) < halfAy + halfBy
             ? 1
             : 0;
}

}  // namespace vx
