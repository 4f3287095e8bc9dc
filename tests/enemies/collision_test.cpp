// The shrunken-box overlap test.
#include <gtest/gtest.h>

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
  };
  for (const Case& c : cases) EXPECT_EQ(overlap(c.a, c.b), c.expected) << c.what;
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
