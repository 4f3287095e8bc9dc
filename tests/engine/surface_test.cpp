/*
 * Draws small pictures onto a headless screen of 800 by 600 and reads the pixels back to check
 * clipping, transparency, lost surfaces and text. A test fills the back buffer with a known
 * background before it draws, so a pixel that still has that colour was not touched. Expected
 * colours are the picture's own, converted to 5-6-5. The tests of a lost display depend on the
 * order of calls, since the failing call is also the one that restores.
 */
#include <gtest/gtest.h>

#include "engine/sprite.h"
#include "engine_fixture.h"
#include "platform/result.h"

using testing_support::Picture;
using testing_support::to565;

namespace {

// Every pixel a different, visible colour, so a copied pixel tells where in
// the picture it came from.
Picture numberedPicture(int w, int h) {
  // Red grows with the column and green with the row. The sides must not exceed 62, as 61 * 4 + 8
  // = 252 is the last value that fits in a byte. The added 8 and the fixed blue keep every pixel
  // away from 0, the colour key.
  Picture p = testing_support::solidPicture(w, h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      p.at(x, y) = uint32_t(((x * 4 + 8) << 16) | ((y * 4 + 8) << 8) | 0x80);
  return p;
}

// Its blue part is 20, while the blue of a numbered picture becomes 16, so a copied pixel cannot
// be mistaken for background.
constexpr uint16_t kBackground = 0x1234;

class SurfaceTest : public EngineTest {
 protected:
  void fillScreen() { display.clear(kBackground); }
};

struct ClipCase {
  int x, y;
  // Screen rectangle expected to receive pixels, and the picture pixel that
  // lands on its top-left corner.
  plat::Rect drawn;
  int fromX, fromY;
};

TEST_F(SurfaceTest, ClippedCopiesCutThePictureToTheScreen) {
  // At -10, -5 the 50 by 50 picture loses 10 columns and 5 rows, so 40 by 45 pixels remain and the
  // first one comes from column 10, row 5.
  const ClipCase cases[] = {
      {780, 100, {780, 100, 800, 150}, 0, 0},  // only the left 20 columns
      {-10, -5, {0, 0, 40, 45}, 10, 5},        // from column 10 and row 5
      {375, 575, {375, 575, 425, 600}, 0, 0},  // bottom rows cut
      {100, 100, {100, 100, 150, 150}, 0, 0},  // wholly inside
      {801, 100, {0, 0, 0, 0}, 0, 0},          // wholly outside: nothing
      {100, -60, {0, 0, 0, 0}, 0, 0},          // wholly above: nothing
  };
  Picture p = numberedPicture(50, 50);
  vx::Surface s(&display, picture("n.bmp", p));
  s.setColorKey(0);
  for (const ClipCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "at " << c.x << "," << c.y);
    fillScreen();
    s.blitClipped(c.x, c.y, display.backBuffer(), vx::kScreenRect);
    int changed = 0;
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x) {
        const bool inside =
            x >= c.drawn.left && x < c.drawn.right && y >= c.drawn.top && y < c.drawn.bottom;
        if (!inside) continue;
        ++changed;
        ASSERT_EQ(screenPixel(x, y),
                  to565(p.at(c.fromX + x - c.drawn.left, c.fromY + y - c.drawn.top)));
      }
    // The first pass checked the pixels inside the expected rectangle. Counting every changed
    // pixel of the screen shows that none was written outside it.
    int different = 0;
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x) different += screenPixel(x, y) != kBackground;
    EXPECT_EQ(different, changed);
  }
}

TEST_F(SurfaceTest, FastCopiesRejectRectanglesLeavingTheTarget) {
  vx::Surface s(&display, picture("n.bmp", numberedPicture(50, 50)));
  s.setColorKey(0);
  fillScreen();
  // 780 + 50 passes the right edge at 800, so the whole copy is refused instead of being cut.
  EXPECT_EQ(s.blitKeyed(780, 100, display.backBuffer()), plat::kErrInvalidRect);
  EXPECT_EQ(s.blitFast(-1, 0, display.backBuffer()), plat::kErrInvalidRect);
  EXPECT_EQ(screenPixel(790, 110), kBackground);
  // Touching the edge is allowed: 750 + 50 = 800 and 550 + 50 = 600, and the last pixel written is
  // 799, 599.
  EXPECT_EQ(s.blitKeyed(750, 550, display.backBuffer()), plat::kOk);
  EXPECT_NE(screenPixel(799, 599), kBackground);
}

TEST_F(SurfaceTest, BlackAndTooDarkPixelsAreTransparentOnlyInKeyedCopies) {
  Picture p = testing_support::solidPicture(4, 1, 0xFF8000);
  p.at(1, 0) = 0x000000;
  // Red and blue lose their three low bits and green its two, which leaves nothing of 7, 3 and 7.
  p.at(2, 0) = 0x070307;  // too dark for 5-6-5: becomes 0
  vx::Surface s(&display, picture("k.bmp", p));
  s.setColorKey(0);

  fillScreen();
  s.blitKeyed(10, 10, display.backBuffer());
  EXPECT_EQ(screenPixel(10, 10), to565(0xFF8000));
  EXPECT_EQ(screenPixel(11, 10), kBackground);
  EXPECT_EQ(screenPixel(12, 10), kBackground);

  fillScreen();
  s.blitFast(10, 10, display.backBuffer());
  EXPECT_EQ(screenPixel(11, 10), 0);
  EXPECT_EQ(screenPixel(12, 10), 0);

  fillScreen();
  s.blit(display.backBuffer());  // stretched copy into destRect: opaque
  EXPECT_EQ(screenPixel(1, 0), 0);
}

TEST_F(SurfaceTest, MissingPictureDrawsNothingAndNeverFails) {
  vx::Surface missing(&display, (dir / "none.bmp").string().c_str());
  vx::Surface none(&display, nullptr);
  for (vx::Surface* s : {&missing, &none}) {
    EXPECT_EQ(s->surface, nullptr);
    s->setColorKey(0);
    fillScreen();
    EXPECT_NE(s->blitKeyed(0, 0, display.backBuffer()), plat::kOk);
    EXPECT_NE(s->blitClipped(0, 0, display.backBuffer(), vx::kScreenRect), plat::kOk);
    EXPECT_NE(s->blitFast(0, 0, display.backBuffer()), plat::kOk);
    s->restore();
    EXPECT_EQ(screenPixel(0, 0), kBackground);
  }
  vx::Surface good(&display, picture("g.bmp", numberedPicture(4, 4)));
  EXPECT_NE(good.blitFast(0, 0, &missing), plat::kOk);  // a target without pixels
}

TEST_F(SurfaceTest, LostPictureReloadsOnItsFirstDrawAndKeepsItsKey) {
  Picture p = numberedPicture(8, 8);
  p.at(0, 0) = 0;
  vx::Sprite sprite(&display, picture("l.bmp", p), 8, 8, 1);
  sprite.setColorKey(0);
  sprite.setPosition(20, 20);

  plat::headless::loseDisplay();
  // The flip reports the loss and brings back the screen only; the sprite's picture stays lost
  // until it is drawn.
  EXPECT_EQ(display.flip(), plat::kErrSurfaceLost);  // restores the screen itself
  fillScreen();
  // This draw reloads the picture but still reports the loss and draws nothing, so a caller sees
  // the sprite again one draw later.
  EXPECT_EQ(sprite.drawKeyed(display.backBuffer()), plat::kErrSurfaceLost);
  EXPECT_EQ(screenPixel(21, 21), kBackground);

  EXPECT_EQ(sprite.drawKeyed(display.backBuffer()), plat::kOk);
  EXPECT_EQ(screenPixel(21, 21), to565(p.at(1, 1)));
  EXPECT_EQ(screenPixel(20, 20), kBackground);  // key still in force
  EXPECT_EQ(display.flip(), plat::kOk);
}

TEST_F(SurfaceTest, ClearThenFlipShowsBlack) {
  fillScreen();
  // Shows the background first, so that the black found later must come from the clear and the
  // second flip.
  display.flip();
  display.clear(0);
  display.flip();
  const plat::PixelSurface* shown = plat::headless::shownFrame();
  ASSERT_NE(shown, nullptr);
  // A step of 997 samples about 480 pixels, in changing columns because it is no multiple of the
  // width.
  for (int i = 0; i < 800 * 600; i += 997) EXPECT_EQ(plat::surfacePixels(shown)[i], 0);
}

TEST_F(SurfaceTest, TextDrawsOnlyBetweenBeginAndEnd) {
  vx::Surface* back = display.backBuffer();
  vx::Surface s(&display, picture("t.bmp", numberedPicture(4, 4)));
  fillScreen();
  back->drawText(10, 10, 0x00FFFFFF, "WWW");  // not begun: nothing
  ASSERT_EQ(back->beginText(), plat::kOk);
  EXPECT_NE(s.blitFast(0, 0, back), plat::kOk);  // no copy while text is out
  back->drawText(10, 10, 0x00FFFFFF, "WWW");
  back->endText();
  int lit = 0;
  for (int y = 10; y < 30; ++y)
    for (int x = 10; x < 50; ++x) lit += screenPixel(x, y) != kBackground;
  EXPECT_GT(lit, 20);
  EXPECT_EQ(screenPixel(0, 0), kBackground);

  plat::headless::loseDisplay();
  // A lost screen cannot begin text; the calls that follow must then cope with text that was never
  // begun.
  EXPECT_NE(back->beginText(), plat::kOk);
  back->drawText(10, 10, 0x00FFFFFF, "WWW");
  EXPECT_NE(back->endText(), plat::kOk);
}

}  // namespace
