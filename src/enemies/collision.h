// The one collision test of the game, used by every contact on the play field
// and by the menus' pointer-over-item tests.
#pragma once

namespace vx {

// 1 when box A (top-left (ax, ay), height ah, width aw) and box B overlap, 0
// when they do not. Note the order: position, then height, then width. Both
// boxes are shrunk first so that transparent margins must really touch: A
// loses 2 % of its width on each side and 10 % of its height at top and
// bottom, B 10 % of its width on each side and 2 % of its height. Boxes that
// merely touch do not overlap, and swapping A and B can change the result.
int boxesOverlap(int ax, int ay, int ah, int aw, int bx, int by, int bh, int bw);

}  // namespace vx
