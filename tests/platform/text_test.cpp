// Text lines on 5-6-5 surfaces.
#include <gtest/gtest.h>

#include <vector>

#include "platform/headless/headless.h"
#include "platform/result.h"
#include "platform/video.h"

namespace {

using plat::PixelSurface;

// These tests draw short strings between textBegin and textEnd and judge the result by scanning
// pixels: their colour, their extent, or their match with another draw of the same text. No glyph
// shapes are stored, so the checks do not depend on the exact font. The fixture resets the backend
// first and destroys the surfaces in made_ afterwards.
class TextTest : public ::testing::Test {
 protected:
  void SetUp() override { plat::headless::reset(); }
  void TearDown() override {
    for (PixelSurface* s : made_) plat::surfaceDestroy(s);
  }

  PixelSurface* make(int w, int h, uint16_t fill) {
    PixelSurface* s = plat::surfaceCreate(w, h);
    plat::surfaceFill(s, nullptr, fill);
    made_.push_back(s);
    return s;
  }

  static void draw(PixelSurface* s, int x, int y, uint32_t colour, const char* text) {
    // ASSERT_EQ needs a function returning void and leaves only draw on failure, not the test that
    // called it.
    ASSERT_EQ(plat::textBegin(s), plat::kOk);
    plat::textDraw(s, x, y, colour, text);
    ASSERT_EQ(plat::textEnd(s), plat::kOk);
  }

  static uint16_t at(PixelSurface* s, int x, int y) {
    return plat::surfacePixels(s)[y * plat::surfaceWidth(s) + x];
  }

  static int countChanged(PixelSurface* s, uint16_t background) {
    int n = 0;
    for (int i = 0; i < plat::surfaceWidth(s) * plat::surfaceHeight(s); ++i) {
      n += plat::surfacePixels(s)[i] != background;
    }
    return n;
  }

  std::vector<PixelSurface*> made_;
};

TEST_F(TextTest, DrawsTheColourOnATransparentBackground) {
  const uint16_t background = 0x0841;  // a dark grey
  PixelSurface* s = make(160, 40, background);
  draw(s, 10, 12, 0x00FF0000, "Vorlanx 1.0");  // blue as 0x00BBGGRR

  int solid = 0;
  // The minima start past the last column and row and the maximum at 0, so the first drawn pixel
  // replaces the minima.
  int minX = 160, minY = 40, maxY = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 160; ++x) {
      const uint16_t p = at(s, x, y);
      if (p == background) continue;
      minX = std::min(minX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
      // Text colours keep red in the low byte, pixels keep it in the top five bits: 0x00FF0000
      // becomes 0x001F.
      solid += p == 0x001F;
      // The background's red is 0x0841 >> 11 = 1 and the text's is 0, so a blended edge stays at 0
      // or 1. Swapped channels would give up to 31.
      EXPECT_LE(p >> 11, background >> 11) << "red must not grow at " << x << "," << y;
    }
  }
  EXPECT_GT(solid, 20);  // the strokes' cores are the pure colour
  EXPECT_GE(minX, 10);
  EXPECT_GE(minY, 12);
  EXPECT_LE(maxY - minY, 16);  // one line of about 13 pixels
  EXPECT_GT(countChanged(s, background), 60);
}

TEST_F(TextTest, EmptyTextOrNoBeginDrawsNothing) {
  PixelSurface* s = make(80, 20, 0);
  draw(s, 0, 0, 0x00FFFFFF, "");
  EXPECT_EQ(countChanged(s, 0), 0);
  // draw has already ended its text, so no textBegin is in force here.
  plat::textDraw(s, 0, 0, 0x00FFFFFF, "not begun");
  EXPECT_EQ(countChanged(s, 0), 0);
  EXPECT_EQ(plat::textEnd(s), plat::kErrGeneric);
}

TEST_F(TextTest, TextIsCutAtTheSurfaceEdges) {
  // The same text drawn hanging over the top-left corner must give the
  // shifted picture of an uncut draw; over the right edge, the left part.
  PixelSurface* whole = make(100, 24, 0);
  draw(whole, 0, 0, 0x0000FF00, "WXYZ");
  // Without this, blank surfaces would match each other and the comparisons below would prove
  // nothing.
  ASSERT_GT(countChanged(whole, 0), 0);

  PixelSurface* cut = make(100, 24, 0);
  draw(cut, -7, -4, 0x0000FF00, "WXYZ");
  for (int y = 0; y < 20; ++y) {
    // Pixel (x, y) here is (x + 7, y + 4) of the uncut draw; the limits 100 - 7 = 93 and 24 - 4 =
    // 20 keep those reads inside it.
    for (int x = 0; x < 93; ++x) ASSERT_EQ(at(cut, x, y), at(whole, x + 7, y + 4)) << x << "," << y;
  }

  PixelSurface* narrow = make(12, 24, 0);
  draw(narrow, 0, 0, 0x0000FF00, "WXYZ");
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 12; ++x) ASSERT_EQ(at(narrow, x, y), at(whole, x, y));
  }

  PixelSurface* far = make(10, 10, 0);
  // Positions this far out must not wrap round onto the surface when text sizes or offsets are
  // added.
  draw(far, 1 << 30, -(1 << 30), 0x00FFFFFF, "far away");
  EXPECT_EQ(countChanged(far, 0), 0);
}

TEST_F(TextTest, LostSurfaceRefusesText) {
  PixelSurface* s = make(40, 20, 0);
  plat::surfacesMarkAllLost();
  EXPECT_EQ(plat::textBegin(s), plat::kErrSurfaceLost);
  // The begin above failed, so this draw has to be ignored.
  plat::textDraw(s, 0, 0, 0x00FFFFFF, "lost");
  EXPECT_EQ(countChanged(s, 0), 0);
  EXPECT_EQ(plat::textBegin(nullptr), plat::kErrNoSurface);
}

}  // namespace
