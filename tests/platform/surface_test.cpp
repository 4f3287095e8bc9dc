// Surfaces: copy rules, stretching, filling, loss and restore.
#include <gtest/gtest.h>

#include <vector>

#include "platform/headless/headless.h"
#include "platform/result.h"
#include "platform/video.h"

namespace {

using plat::PixelSurface;
using plat::Rect;

// These tests run drawing calls on small 16-bit surfaces and compare the result codes and the
// pixels read back. SetUp resets the headless backend, so no state passes from one test to the
// next. Surfaces from make or numbered are recorded in made_, which owns them until TearDown
// destroys them; a test must not destroy one itself. The pixel helpers go through surfacePixels on
// every access and treat 0 as "nothing drawn", which is why sources that are to be counted hold no
// zero.
class SurfaceTest : public ::testing::Test {
 protected:
  void SetUp() override { plat::headless::reset(); }
  void TearDown() override {
    for (PixelSurface* s : made_) plat::surfaceDestroy(s);
  }

  // A surface whose pixel at (x, y) is 1 + x + 100 * y.
  PixelSurface* numbered(int w, int h) {
    PixelSurface* s = make(w, h);
    for (int y = 0; y < h; ++y) {
      // Values start at 1, so every copied pixel shows up in countNonZero. They are distinct while
      // w is at most 100: a 10 x 10 surface runs from 1 to 910.
      for (int x = 0; x < w; ++x) at(s, x, y) = static_cast<uint16_t>(1 + x + 100 * y);
    }
    return s;
  }

  PixelSurface* make(int w, int h) {
    PixelSurface* s = plat::surfaceCreate(w, h);
    // A null from a failed create is recorded too; surfaceDestroy accepts null.
    made_.push_back(s);
    return s;
  }

  // Gives a reference into the live pixels, so tests write through it as well. Rows follow each
  // other without padding: (2, 1) on a surface 4 wide is index 6. Nothing checks the range, so x
  // and y must lie inside.
  static uint16_t& at(PixelSurface* s, int x, int y) {
    return plat::surfacePixels(s)[y * plat::surfaceWidth(s) + x];
  }

  static int countNonZero(PixelSurface* s) {
    int n = 0;
    for (int i = 0; i < plat::surfaceWidth(s) * plat::surfaceHeight(s); ++i) {
      n += plat::surfacePixels(s)[i] != 0;
    }
    return n;
  }

  std::vector<PixelSurface*> made_;
};

TEST(ResultName, NamesEveryErrorAndNothingElse) {
  EXPECT_STREQ(plat::resultName(plat::kErrGeneric), "ERR_GENERIC");
  EXPECT_STREQ(plat::resultName(plat::kErrSurfaceLost), "ERR_SURFACELOST");
  EXPECT_STREQ(plat::resultName(plat::kErrInvalidMode), "ERR_INVALIDMODE");
  EXPECT_STREQ(plat::resultName(plat::kErrBusy), "ERR_BUSY");
  // Walks the codes as one unbroken range: a gap without a name would fail here, and a code added
  // after kErrBusy needs a new upper bound.
  for (int r = plat::kErrGeneric; r <= plat::kErrBusy; ++r) {
    EXPECT_NE(plat::resultName(r), nullptr) << r;
  }
  EXPECT_EQ(plat::resultName(plat::kOk), nullptr);
  EXPECT_EQ(plat::resultName(14), nullptr);
  EXPECT_EQ(plat::resultName(-1), nullptr);
}

TEST_F(SurfaceTest, CreateGivesBlackSurfaceOrNullForBadSize) {
  PixelSurface* s = make(3, 2);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(plat::surfaceWidth(s), 3);
  EXPECT_EQ(plat::surfaceHeight(s), 2);
  EXPECT_EQ(countNonZero(s), 0);
  // Called directly rather than through make, since a null result leaves nothing to destroy.
  EXPECT_EQ(plat::surfaceCreate(0, 5), nullptr);
  EXPECT_EQ(plat::surfaceCreate(5, -1), nullptr);
  EXPECT_EQ(plat::surfaceCreate(100000, 1), nullptr);
}

// One copy: the target's top-left corner, the source rectangle and the expected result. Right and
// bottom are exclusive, so {2, 3, 5, 7} is 3 wide and 4 high. On the 20-wide target x = 10 just
// fits (10 + 10 = 20) and x = 11 does not. The far-away case needs the bounds checked before a
// pixel offset is computed, as (1 << 30) * 20 does not fit a 32-bit int.
struct CopyCase {
  const char* name;
  int x, y;
  Rect from;
  int expected;
};

// Source 10 x 10, target 20 x 15.
const CopyCase kCopyCases[] = {
    {"whole source at origin", 0, 0, {0, 0, 10, 10}, plat::kOk},
    {"touching bottom right corner", 10, 5, {0, 0, 10, 10}, plat::kOk},
    {"part of source", 3, 4, {2, 3, 5, 7}, plat::kOk},
    {"one pixel past right edge", 11, 0, {0, 0, 10, 10}, plat::kErrInvalidRect},
    {"one pixel past bottom edge", 0, 6, {0, 0, 10, 10}, plat::kErrInvalidRect},
    {"negative x", -1, 0, {0, 0, 10, 10}, plat::kErrInvalidRect},
    {"negative y", 0, -1, {0, 0, 10, 10}, plat::kErrInvalidRect},
    {"from leaves source", 0, 0, {5, 0, 11, 10}, plat::kErrInvalidRect},
    {"from starts left of source", 0, 0, {-1, 0, 5, 5}, plat::kErrInvalidRect},
    {"empty from", 0, 0, {3, 3, 3, 8}, plat::kErrInvalidRect},
    {"inverted from", 0, 0, {5, 5, 2, 8}, plat::kErrInvalidRect},
    {"far away", 1 << 30, 1 << 30, {0, 0, 10, 10}, plat::kErrInvalidRect},
};

TEST_F(SurfaceTest, CopyAcceptsOnlyRectanglesInsideBothSurfaces) {
  for (const CopyCase& c : kCopyCases) {
    SCOPED_TRACE(c.name);
    PixelSurface* source = numbered(10, 10);
    // A new black target for each case, so pixels of an earlier copy cannot be counted.
    PixelSurface* target = make(20, 15);
    ASSERT_EQ(plat::surfaceCopy(target, c.x, c.y, source, c.from, false), c.expected);
    if (c.expected != plat::kOk) {
      EXPECT_EQ(countNonZero(target), 0);  // a rejected copy draws nothing
      continue;
    }
    const int w = c.from.right - c.from.left;
    const int h = c.from.bottom - c.from.top;
    // The source holds no zero, so this count shows that nothing was drawn outside the rectangle;
    // the loop below checks what is inside. "part of source" gives 3 * 4 = 12.
    EXPECT_EQ(countNonZero(target), w * h);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        ASSERT_EQ(at(target, c.x + x, c.y + y), at(source, c.from.left + x, c.from.top + y));
      }
    }
  }
}

TEST_F(SurfaceTest, KeyedCopyLeavesOutKeyPixelsOpaqueCopyDoesNot) {
  // A 19-pixel row exercises both the eight-at-a-time part and the tail.
  PixelSurface* source = make(19, 2);
  for (int x = 0; x < 19; ++x) {
    // Row 0 holds 0 at x = 0, 3, ..., 18, so both the groups of eight and the last three pixels
    // (16 to 18) contain a key pixel. Row 1 holds no 0 and must come through whole while the key
    // is 0.
    at(source, x, 0) = x % 3 == 0 ? 0 : 0x1234;
    at(source, x, 1) = x % 2 == 0 ? 0x0F0F : 0xF800;
  }
  PixelSurface* target = make(19, 2);
  const Rect all{0, 0, 19, 2};

  // No colour key set yet: keyed copies are opaque.
  plat::surfaceFill(target, nullptr, 0x7777);
  ASSERT_EQ(plat::surfaceCopy(target, 0, 0, source, all, true), plat::kOk);
  EXPECT_EQ(at(target, 0, 0), 0);

  // A key of 0 differs from having no key: the same zeros were copied a moment ago and are now
  // left out.
  plat::surfaceSetColorKey(source, 0);
  plat::surfaceFill(target, nullptr, 0x7777);
  ASSERT_EQ(plat::surfaceCopy(target, 0, 0, source, all, true), plat::kOk);
  for (int x = 0; x < 19; ++x) {
    EXPECT_EQ(at(target, x, 0), x % 3 == 0 ? 0x7777 : 0x1234) << x;
    EXPECT_EQ(at(target, x, 1), at(source, x, 1)) << x;
  }

  plat::surfaceSetColorKey(source, 0xF800);  // any value can be the key
  plat::surfaceFill(target, nullptr, 0x7777);
  // The surface has already been copied with key 0, so anything remembered for that key must not
  // be used again.
  ASSERT_EQ(plat::surfaceCopy(target, 0, 0, source, all, true), plat::kOk);
  for (int x = 0; x < 19; ++x) {
    EXPECT_EQ(at(target, x, 1), x % 2 == 0 ? 0x0F0F : 0x7777) << x;
  }

  plat::surfaceFill(target, nullptr, 0x7777);
  // The key is still set on the source; the last argument alone makes this copy opaque.
  ASSERT_EQ(plat::surfaceCopy(target, 0, 0, source, all, false), plat::kOk);
  EXPECT_EQ(at(target, 0, 0), 0);
  EXPECT_EQ(at(target, 1, 1), 0xF800);
}

TEST_F(SurfaceTest, CopyOntoItselfReadsThePixelsAsTheyWere) {
  for (bool keyed : {false, true}) {
    PixelSurface* s = numbered(8, 8);
    // The largest pixel is 1 + 7 + 700 = 708, so the key matches none and the keyed pass must give
    // the same picture as the opaque one.
    plat::surfaceSetColorKey(s, 0xFFFF);
    // Source (0, 0)-(5, 5) and destination (2, 1)-(7, 6) overlap. A plain top-down copy would
    // overwrite (2, 1) with 1 before reading it, and (4, 2) would get 1 instead of 103.
    ASSERT_EQ(plat::surfaceCopy(s, 2, 1, s, Rect{0, 0, 5, 5}, keyed), plat::kOk);
    for (int y = 0; y < 5; ++y) {
      for (int x = 0; x < 5; ++x) {
        // Compared with the formula, not with the source pixels, which the copy has partly
        // overwritten.
        ASSERT_EQ(at(s, 2 + x, 1 + y), 1 + x + 100 * y) << keyed << " " << x << "," << y;
      }
    }
  }
}

TEST_F(SurfaceTest, NullSurfacesAreRefused) {
  PixelSurface* s = make(4, 4);
  const Rect r{0, 0, 1, 1};
  EXPECT_EQ(plat::surfaceCopy(nullptr, 0, 0, s, r, false), plat::kErrNoSurface);
  EXPECT_EQ(plat::surfaceCopy(s, 0, 0, nullptr, r, false), plat::kErrNoSurface);
  EXPECT_EQ(plat::surfaceStretch(s, r, nullptr, r, false), plat::kErrNoSurface);
  EXPECT_EQ(plat::surfaceFill(nullptr, nullptr, 1), plat::kErrNoSurface);
  EXPECT_EQ(plat::surfaceRestore(nullptr), plat::kErrNoSurface);
  EXPECT_EQ(plat::surfaceWidth(nullptr), 0);
  EXPECT_EQ(plat::surfacePixels(static_cast<PixelSurface*>(nullptr)), nullptr);
  // There is no result to check; returning is the test.
  plat::surfaceDestroy(nullptr);
}

TEST_F(SurfaceTest, StretchScalesByNearestNeighbourAndClipsToTarget) {
  PixelSurface* source = make(2, 2);
  at(source, 0, 0) = 1;
  at(source, 1, 0) = 2;
  at(source, 0, 1) = 3;
  at(source, 1, 1) = 0;
  PixelSurface* target = make(5, 5);
  plat::surfaceFill(target, nullptr, 9);

  // Doubled onto (1, 1)-(5, 5).
  ASSERT_EQ(plat::surfaceStretch(target, Rect{1, 1, 5, 5}, source, Rect{0, 0, 2, 2}, false),
            plat::kOk);
  // Indexed [y][x]. Row 0 and column 0 lie outside the destination and keep the fill of 9; each
  // source pixel covers a 2 x 2 block.
  const uint16_t doubled[5][5] = {
      {9, 9, 9, 9, 9}, {9, 1, 1, 2, 2}, {9, 1, 1, 2, 2}, {9, 3, 3, 0, 0}, {9, 3, 3, 0, 0}};
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 5; ++x) EXPECT_EQ(at(target, x, y), doubled[y][x]) << x << "," << y;
  }

  // Keyed, and hanging over the top-left corner: only the visible part.
  plat::surfaceSetColorKey(source, 0);
  plat::surfaceFill(target, nullptr, 9);
  // Clipping must not shift the sampling. Target (0, 0) is offset 2 of 4 in the destination, which
  // is source (1, 1); sampling from the visible edge would put source (0, 0), a 1, there.
  ASSERT_EQ(plat::surfaceStretch(target, Rect{-2, -2, 2, 2}, source, Rect{0, 0, 2, 2}, true),
            plat::kOk);
  EXPECT_EQ(at(target, 0, 0), 9);  // source (1, 1) is the key
  EXPECT_EQ(at(target, 1, 1), 9);
  EXPECT_EQ(at(target, 2, 0), 9);  // beyond the destination rectangle

  // Shrunk: every other pixel of a 4 x 1 row.
  PixelSurface* row = numbered(4, 1);
  PixelSurface* half = make(2, 1);
  ASSERT_EQ(plat::surfaceStretch(half, Rect{0, 0, 2, 1}, row, Rect{0, 0, 4, 1}, false), plat::kOk);
  // Halving takes the second pixel of each pair, as sampling at pixel centres does: (0 + 0.5) * 2
  // = 1 and (1 + 0.5) * 2 = 3.
  EXPECT_EQ(at(half, 0, 0), at(row, 1, 0));
  EXPECT_EQ(at(half, 1, 0), at(row, 3, 0));

  // Hanging over the edge is allowed, but an empty destination or an inverted source is an error.
  EXPECT_EQ(plat::surfaceStretch(target, Rect{0, 0, 0, 2}, source, Rect{0, 0, 2, 2}, false),
            plat::kErrInvalidRect);
  EXPECT_EQ(plat::surfaceStretch(target, Rect{0, 0, 2, 2}, source, Rect{2, 0, 1, 2}, false),
            plat::kErrInvalidRect);
}

TEST_F(SurfaceTest, FillCoversTheAreaClippedToTheSurface) {
  PixelSurface* s = make(4, 3);
  ASSERT_EQ(plat::surfaceFill(s, nullptr, 5), plat::kOk);
  EXPECT_EQ(countNonZero(s), 12);
  const Rect area{2, 1, 10, 10};
  ASSERT_EQ(plat::surfaceFill(s, &area, 0), plat::kOk);
  // {2, 1, 10, 10} is clipped to {2, 1, 4, 3}, which is 2 x 2 = 4 pixels.
  EXPECT_EQ(countNonZero(s), 12 - 4);
  EXPECT_EQ(at(s, 1, 2), 5);
  EXPECT_EQ(at(s, 2, 1), 0);
  const Rect empty{1, 1, 1, 2};
  EXPECT_EQ(plat::surfaceFill(s, &empty, 7), plat::kErrInvalidRect);
  const Rect outside{10, 10, 20, 20};
  // A proper rectangle that clips to nothing succeeds without drawing, unlike an empty one.
  EXPECT_EQ(plat::surfaceFill(s, &outside, 7), plat::kOk);
  EXPECT_EQ(countNonZero(s), 12 - 4);
}

// Developers' builds stop at a keyed copy whose spans no longer describe the
// picture: a write through a pixel pointer kept across copies.
#ifdef VORLANX_CHECKS
TEST_F(SurfaceTest, StaleSpansStopADevelopersBuild) {
  PixelSurface* picture = make(8, 8);  // all key but one pixel
  at(picture, 2, 2) = 5;
  plat::surfaceSetColorKey(picture, 0);
  PixelSurface* target = make(16, 16);
  const Rect whole{0, 0, 8, 8};
  // Fetched before the first keyed copy and used after it, whereas at asks surfacePixels again for
  // every write.
  uint16_t* kept = plat::surfacePixels(picture);
  ASSERT_EQ(plat::surfaceCopy(target, 0, 0, picture, whole, true), plat::kOk);
  kept[0] = 7;  // the spans still take this pixel as a key pixel
  // EXPECT_DEATH runs the copy in a child process, so the abort does not end the test run.
  EXPECT_DEATH(plat::surfaceCopy(target, 0, 0, picture, whole, true), "check failed: spans.cover");
}
#endif

TEST_F(SurfaceTest, LostDisplaySurfacesRefuseCopiesUntilRestored) {
  PixelSurface* picture = numbered(4, 4);
  plat::surfaceSetColorKey(picture, 0);
  PixelSurface* target = make(8, 8);

  plat::surfacesMarkAllLost();
  EXPECT_TRUE(plat::surfaceIsLost(picture));
  EXPECT_TRUE(plat::surfaceIsLost(target));
  EXPECT_EQ(countNonZero(picture), 0);  // display memory is gone
  const Rect r{0, 0, 4, 4};
  EXPECT_EQ(plat::surfaceCopy(target, 0, 0, picture, r, true), plat::kErrSurfaceLost);
  EXPECT_EQ(plat::surfaceFill(target, nullptr, 1), plat::kErrSurfaceLost);
  EXPECT_EQ(plat::surfaceStretch(target, r, picture, r, false), plat::kErrSurfaceLost);

  ASSERT_EQ(plat::surfaceRestore(target), plat::kOk);
  EXPECT_FALSE(plat::surfaceIsLost(target));
  // The source is still lost.
  EXPECT_EQ(plat::surfaceCopy(target, 0, 0, picture, r, true), plat::kErrSurfaceLost);
  ASSERT_EQ(plat::surfaceRestore(picture), plat::kOk);
  // Restoring gives back usable memory, not the old picture; the owner has to draw it again.
  EXPECT_EQ(countNonZero(picture), 0);
  at(picture, 1, 1) = 0x1111;
  at(picture, 2, 2) = 0x2222;
  plat::surfaceFill(target, nullptr, 0x3333);
  // Apart from the two pixels just set, the picture is all 0, the key, so the fill shows through.
  ASSERT_EQ(plat::surfaceCopy(target, 0, 0, picture, r, true), plat::kOk);
  EXPECT_EQ(at(target, 0, 0), 0x3333);  // the colour key survived the loss
  EXPECT_EQ(at(target, 1, 1), 0x1111);
}

TEST_F(SurfaceTest, TextLockBlocksDrawingOntoTheSurface) {
  PixelSurface* source = numbered(2, 2);
  PixelSurface* target = make(4, 4);
  const Rect r{0, 0, 2, 2};
  ASSERT_EQ(plat::textBegin(target), plat::kOk);
  EXPECT_EQ(plat::textBegin(target), plat::kErrBusy);
  EXPECT_EQ(plat::surfaceCopy(target, 0, 0, source, r, false), plat::kErrBusy);
  EXPECT_EQ(plat::surfaceFill(target, nullptr, 1), plat::kErrBusy);
  // Neither refused call has touched a pixel.
  EXPECT_EQ(countNonZero(target), 0);
  // The locked surface may still be read from.
  EXPECT_EQ(plat::surfaceCopy(source, 0, 0, target, r, false), plat::kOk);
  ASSERT_EQ(plat::textEnd(target), plat::kOk);
  EXPECT_EQ(plat::surfaceCopy(target, 0, 0, numbered(2, 2), r, false), plat::kOk);
  EXPECT_EQ(countNonZero(target), 4);
}

}  // namespace
