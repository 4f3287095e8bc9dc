// The bitmap fonts: which glyph each character gets and where it is drawn.
#include "screens/bitmap_font.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "catalogue/picture_catalogue.h"
#include "game_pictures.h"
#include "platform/headless/headless.h"
#include "shell/startup.h"

namespace vx {
namespace {

// A digit gives its own value, a letter 10 plus its place counted from A (W: 10 + 22 = 32), and
// space 36. The other characters tried here give 0, the same code as the digit '0'.
TEST(GlyphCodeTest, DigitsLettersAndSpace) {
  struct Case {
    char c;
    int code;
  };
  const std::vector<Case> cases = {
      {'0', 0},  {'9', 9},  {'A', 10}, {'B', 11}, {'W', 32}, {'X', 33}, {'Y', 34},
      {'Z', 35}, {' ', 36}, {'a', 0},  {'z', 0},  {'-', 0},  {'.', 0},  {'!', 0},
      {'\n', 0}, {'@', 0},  {'[', 0},  {'/', 0},  {':', 0},
  };
  for (const Case& c : cases) EXPECT_EQ(glyphCode(c.c), c.code) << "'" << c.c << "'";
}

// The tests compare whole screens: one drawn by the text routines, one built glyph by glyph from
// the font sprites. Display and pictures are opened once for the suite, so the tests share the
// back buffer and the sprites.
class BitmapFontTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(testing_support::openDisplayWithPictures()); }
  static void TearDownTestSuite() { destroyPictures(); }

  void SetUp() override {
    // The tests draw through these pointers. A failed ASSERT in SetUp keeps the test body from
    // running with a null font.
    ASSERT_NE(largeFont, nullptr);
    ASSERT_NE(largeFont2, nullptr);
    ASSERT_NE(smallFont, nullptr);
  }

  // The back buffer after clearing it and running `draw`.
  static std::vector<uint16_t> screenAfter(const std::function<void()>& draw) {
    displayDevice.clear(0);
    draw();
    const uint16_t* pixels = plat::surfacePixels(displayDevice.backBuffer()->surface);
    // Copied, because the next capture clears and redraws the same buffer.
    return std::vector<uint16_t>(pixels, pixels + 800 * 600);
  }

  struct Glyph {
    Sprite* font;
    int frame, x, y;
  };
  // The same glyphs drawn one by one, keyed or clipped to `clip`.
  static std::vector<uint16_t> glyphs(const std::vector<Glyph>& list,
                                      const plat::Rect* clip = nullptr) {
    return screenAfter([&] {
      for (const Glyph& g : list) {
        // Position and frame are set anew for each glyph, since one shared sprite draws many of
        // them.
        g.font->setPosition(g.x, g.y);
        g.font->setFrame(g.frame);
        if (clip) {
          g.font->drawClipped(displayDevice.backBuffer(), *clip);
        } else {
          g.font->drawKeyed(displayDevice.backBuffer());
        }
      }
    });
  }

  // Guards comparisons that two black screens would also pass.
  static bool anythingDrawn(const std::vector<uint16_t>& screen) {
    for (uint16_t p : screen) {
      if (p != 0) return true;
    }
    return false;
  }
};

TEST_F(BitmapFontTest, LargeTextTakesXYZAndSpaceFromTheSecondSheet) {
  // W has code 32 and is the last glyph taken from largeFont. Codes 33 to 36 (X, Y, Z, space)
  // become frames 0 to 3 of largeFont2, that is, the code less 33. Large glyphs stand 24 pixels
  // apart: 100, 124, 148 and so on.
  const auto drawn = screenAfter([] { drawBitmapText(100, 300, "WXYZ A9", 1); });
  EXPECT_EQ(drawn, glyphs({{largeFont, 32, 100, 300},
                           {largeFont2, 0, 124, 300},
                           {largeFont2, 1, 148, 300},
                           {largeFont2, 2, 172, 300},
                           {largeFont2, 3, 196, 300},
                           {largeFont, 10, 220, 300},
                           {largeFont, 9, 244, 300}}));
}

TEST_F(BitmapFontTest, LowerCaseAndPunctuationDrawAsZero) {
  EXPECT_EQ(screenAfter([] { drawBitmapText(50, 50, "a.-", 1); }),
            screenAfter([] { drawBitmapText(50, 50, "000", 1); }));
  EXPECT_EQ(screenAfter([] { drawBitmapText(50, 50, "q!", 0); }),
            glyphs({{smallFont, 0, 50, 50}, {smallFont, 0, 57, 50}}));
}

TEST_F(BitmapFontTest, SmallTextAdvancesSevenPixels) {
  // Both styles use the small font, which keeps all its glyphs in one sheet: Z is frame 35 and
  // space frame 36.
  for (int style : {0, 2}) {
    EXPECT_EQ(screenAfter([&] { drawBitmapText(10, 20, "Z 1", style); }),
              glyphs({{smallFont, 35, 10, 20}, {smallFont, 36, 17, 20}, {smallFont, 1, 24, 20}}))
        << "style " << style;
  }
}

TEST_F(BitmapFontTest, NumbersInBothFontsWithTheMinusAsZero) {
  EXPECT_EQ(screenAfter([] { drawBitmapNumber(212, 8, 1234, 0); }),
            glyphs({{smallFont, 1, 212, 8},
                    {smallFont, 2, 219, 8},
                    {smallFont, 3, 226, 8},
                    {smallFont, 4, 233, 8}}));
  // -5 in the large font: a zero for the sign, then the 5; 48 pixels in all.
  EXPECT_EQ(screenAfter([] { drawBitmapNumber(300, 300, -5, 1); }),
            glyphs({{largeFont, 0, 300, 300}, {largeFont, 5, 324, 300}}));
}

TEST_F(BitmapFontTest, CentredLinesStartWhereTheirWidthLeavesHalfTheScreen) {
  struct Case {
    int length, firstX;
  };
  // The start is (800 - 24 * length) / 2: 10 characters take 240 pixels and start at 280. At 33
  // characters the line is 792 wide and starts at 4; one more would not fit.
  for (const Case& c : std::vector<Case>{{10, 280}, {33, 4}, {1, 388}, {2, 376}}) {
    const std::string text(c.length, 'B');
    std::vector<Glyph> expected;
    for (int k = 0; k < c.length; ++k) expected.push_back({largeFont, 11, c.firstX + 24 * k, 400});
    EXPECT_EQ(screenAfter([&] { drawBitmapText(CENTRED_X, 400, text.c_str(), 1); }),
              glyphs(expected))
        << c.length << " characters";
  }
}

TEST_F(BitmapFontTest, CentredLinesAreCutOffAboveY180) {
  const auto unclipped = glyphs({{largeFont, 11, 376, 170}, {largeFont, 11, 400, 170}});
  // If the glyphs drew nothing, the clipped and unclipped screens would be equal for the wrong
  // reason.
  ASSERT_TRUE(anythingDrawn(unclipped));
  const plat::Rect below180{0, 180, 800, 600};
  const auto drawn = screenAfter([] { drawBitmapText(CENTRED_X, 170, "BB", 1); });
  EXPECT_EQ(drawn, glyphs({{largeFont, 11, 376, 170}, {largeFont, 11, 400, 170}}, &below180));
  EXPECT_NE(drawn, unclipped) << "the glyphs reach above 180, so something must be cut";
  // Checks the cut pixel by pixel, so the result does not rest on drawClipped alone, which also
  // made the expected screen.
  for (int y = 0; y < 180; ++y) {
    for (int x = 0; x < 800; ++x) ASSERT_EQ(drawn[y * 800 + x], 0) << x << ", " << y;
  }
  // The same text at any other x is clipped only to the screen.
  EXPECT_EQ(screenAfter([] { drawBitmapText(376, 170, "BB", 1); }), unclipped);
}

}  // namespace
}  // namespace vx
