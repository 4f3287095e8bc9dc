// The one collision test of the game, used by every contact on the play field
// and by the menus' pointer-over-item tests. It runs thousands of times a
// frame (every shot against every alien and shield block), so it lives here,
// inline, where each caller's loop can keep the sizes that do not change.
#pragma once

#include <cstdlib>

namespace vx {

namespace detail {

// One axis of the test: A from `a` over `aSize`, B from `b` over `bSize`,
// each shrunk at both ends by its size divided by its divisor. The margins
// are a size times 0.1 or 0.02, truncated. Both factors are stored a hair
// above their true value, too little to reach the next whole number for any
// int, so the truncated products are exactly these divisions (which truncate
// towards zero too).
template <int aDivisor, int bDivisor>
inline bool extentsOverlap(int a, int aSize, int b, int bSize) {
  const int aFirst = a + aSize / aDivisor;
  const int aLast = a + aSize - aSize / aDivisor;
  const int bFirst = b + bSize / bDivisor;
  const int bLast = b + bSize - bSize / bDivisor;
  const int halfA = (aLast - aFirst) / 2;
  const int halfB = (bLast - bFirst) / 2;
  return std::abs((bFirst + halfB) - (aFirst + halfA)) < halfA + halfB;
}

}  // namespace detail

// The two halves of boxesOverlap, which are independent: the boxes overlap
// when they overlap across (x and width) and down (y and height). Loops over
// a grid of boxes work each column and each row out once.
inline bool boxesOverlapAcross(int ax, int aw, int bx, int bw) {
  return detail::extentsOverlap<50, 10>(ax, aw, bx, bw);
}
inline bool boxesOverlapDown(int ay, int ah, int by, int bh) {
  return detail::extentsOverlap<10, 50>(ay, ah, by, bh);
}

// 1 when box A (top-left (ax, ay), height ah, width aw) and box B overlap, 0
// when they do not. Note the order: position, then height, then width. Both
// boxes are shrunk first so that transparent margins must really touch: A
// loses 2 % of its width on each side and 10 % of its height at top and
// bottom, B 10 % of its width on each side and 2 % of its height. Boxes that
// merely touch do not overlap, and swapping A and B can change the result.
inline int boxesOverlap(int ax, int ay, int ah, int aw, int bx, int by, int bh, int bw) {
  return boxesOverlapAcross(ax, aw, bx, bw) && boxesOverlapDown(ay, ah, by, bh) ? 1 : 0;
}

// Which columns and which rows of a grid of equal cells a box meets. A cell
// is met exactly when its column and its row both are (boxesOverlap tests
// across and down apart), so C x R cells take C + R tests.
template <int kColumns, int kRows>
struct GridLines {
  bool across[kColumns];
  bool down[kRows];

  // Box (x, y, height, width), as boxesOverlap's A, against `columns` x
  // `rows` cells of cellWidth x cellHeight, column c's starting at columnX(c)
  // and row r's at rowY(r). False when it meets no cell at all.
  template <typename ColumnX, typename RowY>
  bool find(int x, int y, int height, int width, int columns, int rows, ColumnX columnX, RowY rowY,
            int cellWidth, int cellHeight) {
    bool anyAcross = false, anyDown = false;
    for (int c = 0; c < columns; ++c) {
      across[c] = boxesOverlapAcross(x, width, columnX(c), cellWidth);
      anyAcross = anyAcross || across[c];
    }
    for (int r = 0; r < rows; ++r) {
      down[r] = boxesOverlapDown(y, height, rowY(r), cellHeight);
      anyDown = anyDown || down[r];
    }
    return anyAcross && anyDown;
  }

  bool meet(int row, int column) const { return down[row] && across[column]; }
};

}  // namespace vx
