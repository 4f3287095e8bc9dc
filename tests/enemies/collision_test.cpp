// The shrunken-box overlap test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "enemies/collision.h"

namespace {

struct Box {
  int x, y, height, width;
};

int overlap(const Box& a, const Box& b) {
  return vx::boxesOverlap(a.x, a.y, a.height, a.width, b.x, b.y, b.height, b.width);
}

TEST(BoxesOverlapTest, DecidesPairsOfBoxes) {
  struct Case {
    const char* what;
    Box a, b;
    int expected;
  };
  const Box cell{0, 0, 50, 50};
  const Case cases[] = {
      {"equal 10 x 10 boxes at one place", {0, 0, 10, 10}, {0, 0, 10, 10}, 1},
      {"10 x 10 boxes side by side", {0, 0, 10, 10}, {10, 0, 10, 10}, 0},
      {"B shrunk to 8 wide still reaches", {0, 0, 10, 10}, {8, 0, 10, 10}, 1},
      {"B shrunk to 8 wide, one pixel further", {0, 0, 10, 10}, {9, 0, 10, 10}, 0},
      // A 5 x 5 shot against a 50 x 50 cell, whose box is x + 5 .. x + 45 and
      // y + 1 .. y + 49; half sizes are truncated, so the left edge needs 2.
      {"shot just inside the cell's left edge", {2, 20, 5, 5}, cell, 1},
      {"shot just outside the cell's left edge", {1, 20, 5, 5}, cell, 0},
      {"shot just inside the cell's right edge", {44, 20, 5, 5}, cell, 1},
      {"shot just outside the cell's right edge", {45, 20, 5, 5}, cell, 0},
      {"shot just inside the cell's top", {20, -2, 5, 5}, cell, 1},
      {"shot just above the cell", {20, -3, 5, 5}, cell, 0},
      {"shot just inside the cell's bottom", {20, 48, 5, 5}, cell, 1},
      {"shot just below the cell", {20, 49, 5, 5}, cell, 0},
      {"far apart", {0, 0, 10, 10}, {300, 300, 10, 10}, 0},
      {"negative positions", {-20, -20, 10, 10}, {-20, -20, 10, 10}, 1},
      {"negative positions, touching edges", {-20, -20, 10, 10}, {-10, -20, 10, 10}, 0},
      {"across the origin", {-6, -6, 10, 10}, {0, 0, 10, 10}, 1},
      {"touching top and bottom", {0, 0, 10, 10}, {0, 10, 10, 10}, 0},
      // A keeps rows 1 .. 8 (half 4), B all ten (half 5): centres 8 apart reach.
      {"A shrunk to 8 high still reaches", {0, 0, 10, 10}, {0, 8, 10, 10}, 1},
      {"A shrunk to 8 high, one pixel further", {0, 0, 10, 10}, {0, 9, 10, 10}, 0},
      // A point is a box of no size: inside B's shrunk box, not on its edge.
      {"zero-sized A inside B", {20, 20, 0, 0}, {0, 0, 50, 50}, 1},
      {"zero-sized A on B's shrunk left edge", {5, 20, 0, 0}, {0, 0, 50, 50}, 0},
      {"zero-sized A just inside that edge", {6, 20, 0, 0}, {0, 0, 50, 50}, 1},
      {"zero-sized B inside A", {0, 0, 50, 50}, {20, 20, 0, 0}, 1},
      {"two zero-sized boxes at one point", {0, 0, 0, 0}, {0, 0, 0, 0}, 0},
      // Sizes just below and at a whole multiple: B's top margin is 0 at 49
      // and 1 at 50, its side margin 0 at 9 and 1 at 10.
      {"49 high B keeps its top row", {20, -3, 5, 5}, {0, 0, 49, 49}, 1},
      {"50 high B loses its top row", {20, -3, 5, 5}, {0, 0, 50, 50}, 0},
      {"9 wide B keeps its left column", {-3, 2, 5, 5}, {0, 0, 9, 9}, 1},
      {"10 wide B loses its left column", {-3, 2, 5, 5}, {0, 0, 10, 10}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(overlap(c.a, c.b), c.expected) << c.what;
}

// The margins as first written: each size times 0.1 or 0.02 in floating
// point, truncated. Any faster form must agree with it on every box.
int overlapByFloatingMargins(const Box& a, const Box& b) {
  const int mAy = int(a.height * 0.1), mAx = int(a.width * 0.02);
  const int mBy = int(b.height * 0.02), mBx = int(b.width * 0.1);
  const int aLeft = a.x + mAx, aRight = a.x + a.width - mAx;
  const int aTop = a.y + mAy, aBottom = a.y + a.height - mAy;
  const int bLeft = b.x + mBx, bRight = b.x + b.width - mBx;
  const int bTop = b.y + mBy, bBottom = b.y + b.height - mBy;
  const int hAx = (aRight - aLeft) / 2, hAy = (aBottom - aTop) / 2;
  const int hBx = (bRight - bLeft) / 2, hBy = (bBottom - bTop) / 2;
  return std::abs(bLeft + hBx - (aLeft + hAx)) < hAx + hBx &&
         std::abs(bTop + hBy - (aTop + hAy)) < hAy + hBy;
}

TEST(BoxesOverlapTest, AgreesWithFloatingPointMarginsOnEveryBox) {
  // Every height from -60 to 260 against widths across the same range
  // (negative sizes too, as no caller rules them out), with B near contact;
  // then sizes up to a million.
  std::mt19937 random(14);
  const auto near = [&](int size) {
    return std::uniform_int_distribution<int>(-std::abs(size) - 2, std::abs(size) + 2)(random);
  };
  for (int height = -60; height <= 260; ++height) {
    for (int width = -60; width <= 260; width += 7) {
      const Box a{0, 0, height, width};
      const Box b{near(width), near(height), width, height};
      ASSERT_EQ(overlap(a, b), overlapByFloatingMargins(a, b)) << height << " " << width;
      ASSERT_EQ(overlap(b, a), overlapByFloatingMargins(b, a)) << height << " " << width;
    }
  }
  std::uniform_int_distribution<int> size(0, 1000000);
  for (int i = 0; i < 100000; ++i) {
    const Box a{0, 0, size(random), size(random)};
    const Box b{near(a.width), near(a.height), size(random), size(random)};
    ASSERT_EQ(overlap(a, b), overlapByFloatingMargins(a, b)) << i;
  }
}

TEST(BoxesOverlapTest, SwappingTheBoxesCanChangeTheResult) {
  // A 5 x 30 laser at the cell's left edge: as box A it keeps its width and
  // misses the cell's narrowed box; as box B it narrows and the full-width
  // cell box reaches it.
  const Box laser{0, 10, 30, 5};
  const Box cell{0, 0, 50, 50};
  EXPECT_EQ(overlap(laser, cell), 0);
  EXPECT_EQ(overlap(cell, laser), 1);
  // Vertically it is the other way round.
  const Box highLaser{20, -25, 30, 5};
  EXPECT_EQ(overlap(highLaser, cell), 1);
  EXPECT_EQ(overlap(cell, highLaser), 0);
}

// The main menu tests a 1 x 1 cursor against each item's box at x 297, 49 high.
TEST(BoxesOverlapTest, AcceptsExactlyTheMainMenuCursorRanges) {
  struct Item {
    int top, width;
    int minX, maxX, minY, maxY;  // accepted cursor points, inclusive
  };
  const Item items[] = {
      {230, 205, 318, 480, 231, 277}, {280, 138, 311, 421, 281, 327},
      {330, 215, 319, 489, 331, 377}, {380, 213, 319, 487, 381, 427},
      {430, 135, 311, 417, 431, 477}, {480, 228, 320, 502, 481, 527},
      {530, 185, 316, 462, 531, 577},
  };
  for (const Item& item : items) {
    const auto cursorOn = [&](int x, int y) {
      return vx::boxesOverlap(x, y, 1, 1, 297, item.top, 49, item.width);
    };
    const int midX = (item.minX + item.maxX) / 2;
    const int midY = (item.minY + item.maxY) / 2;
    SCOPED_TRACE(testing::Message() << "item at top " << item.top);
    EXPECT_EQ(cursorOn(item.minX, item.minY), 1);
    EXPECT_EQ(cursorOn(item.maxX, item.maxY), 1);
    EXPECT_EQ(cursorOn(item.minX, item.maxY), 1);
    EXPECT_EQ(cursorOn(item.maxX, item.minY), 1);
    EXPECT_EQ(cursorOn(item.minX - 1, midY), 0);
    EXPECT_EQ(cursorOn(item.maxX + 1, midY), 0);
    EXPECT_EQ(cursorOn(midX, item.minY - 1), 0);
    EXPECT_EQ(cursorOn(midX, item.maxY + 1), 0);
  }
}

}  // namespace

TEST(GridLinesTest, MeetsExactlyTheCellsBoxesOverlapFinds) {
  // Shots of all sizes around a 10 x 5 grid of 30 x 20 cells, 45 apart
  // across and 25 down (a formation's pitch), and a grid of 10-pixel blocks
  // with no gaps (a shield's); partly used grids too.
  std::mt19937 random(31);
  std::uniform_int_distribution<int> coordinate(-80, 500), size(0, 60);
  struct Grid {
    int columns, rows, cellWidth, cellHeight, pitchX, pitchY;
  };
  for (const Grid g :
       {Grid{10, 5, 30, 20, 45, 25}, Grid{6, 6, 10, 10, 10, 10}, Grid{3, 2, 30, 20, 45, 25}}) {
    for (int i = 0; i < 20000; ++i) {
      const Box shot{coordinate(random), coordinate(random) / 2, size(random), size(random)};
      vx::GridLines<10, 6> lines;
      const bool any = lines.find(
          shot.x, shot.y, shot.height, shot.width, g.columns, g.rows,
          [&](int c) { return 7 + c * g.pitchX; }, [&](int r) { return 11 + r * g.pitchY; },
          g.cellWidth, g.cellHeight);
      bool anyCell = false;
      for (int r = 0; r < g.rows; ++r) {
        for (int c = 0; c < g.columns; ++c) {
          const Box cell{7 + c * g.pitchX, 11 + r * g.pitchY, g.cellHeight, g.cellWidth};
          const bool hit = overlap(shot, cell) == 1;
          ASSERT_EQ(lines.meet(r, c), hit) << i << ": row " << r << ", column " << c;
          anyCell = anyCell || hit;
        }
      }
      ASSERT_EQ(any, anyCell) << i;
    }
  }
}
