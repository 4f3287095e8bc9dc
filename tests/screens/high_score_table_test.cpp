// The high-score table screen: what it draws and how it is left.
#include "screens/high_score_table.h"
#include "game_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "catalogue/picture_catalogue.h"
#include "engine/input_devices.h"
#include "persist/high_scores.h"
#include "platform/headless/headless.h"
#include "platform/keycodes.h"
#include "screens/bitmap_font.h"
#include "screens/menu_state.h"
#include "shell/frame_clock.h"
#include "shell/game_state.h"
#include "shell/startup.h"

namespace vx {
namespace {

// Checks the high-score screen by comparing pixels: one drawing of the table is copied out of the
// back buffer, and blocks of it are compared with the same text drawn by itself at the same place.
// Both drawings use the one back buffer, so the table must be copied before any expected text is
// drawn. The way out is tested by running whole frames with simulated keys and mouse buttons. The
// scores, names, menu state and input are globals shared by the tests, so they are reset before
// each one. A large-font character fills a square cell of kGlyph pixels.
constexpr int kGlyph = 24;

class HighScoreTableTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(testing_support::openDisplayWithPictures());
    ASSERT_EQ(initClock(), 1);
    ASSERT_EQ(inputDevices.initialize(), 1);
    frameTime = lastFrameTime = 0;  // the clock starts again with the display
  }
  static void TearDownTestSuite() {
    destroyPictures();
    frameTime = lastFrameTime = 0;  // the next suite's clock starts from zero
  }

  void SetUp() override {
    std::fill(std::begin(highScores), std::end(highScores), 0);
    std::fill(std::begin(highScoreNames), std::end(highScoreNames), '\0');
    gameState = STATE_HIGH_SCORES;
    menuSelection = 1;
    menuMarkerOffset = 0;
    menuInputTimer = 0;
    menuOrigin = 0;
    frameDelta = 0;
    // Held keys and buttons outlive a test, so they are released here as well as in TearDown.
    releaseInput();
  }
  void TearDown() override { releaseInput(); }

  static void releaseInput() {
    plat::headless::setKey(plat::kKeySpace, false);
    plat::headless::setKey(plat::kKeyReturn, false);
    plat::headless::setMouseButton(0, false);
    plat::headless::setMouseButton(1, false);
    inputDevices.read();
  }

  // Returns a copy, so later drawing does not change a picture already taken.
  static std::vector<uint16_t> backBuffer() {
    const uint16_t* screen = plat::surfacePixels(displayDevice.backBuffer()->surface);
    return {screen, screen + 800 * 600};
  }

  // The pixels of the width x 24 block at (x, y).
  static std::vector<uint16_t> block(const std::vector<uint16_t>& screen, int x, int y, int width) {
    std::vector<uint16_t> pixels;
    // Rows are 800 pixels apart: the block at (540, 250) starts at index 250 * 800 + 540 = 200540.
    // Nothing is clipped, so x + width must stay within 800 and y + 24 within 600.
    for (int row = y; row < y + kGlyph; ++row)
      pixels.insert(pixels.end(), screen.begin() + row * 800 + x,
                    screen.begin() + row * 800 + x + width);
    return pixels;
  }

  // The block at (x, y) as the large-font text alone draws it there.
  static std::vector<uint16_t> alone(int x, int y, const char* text) {
    // Wipes whatever the back buffer held, so a table to compare with must already have been
    // copied.
    displayDevice.clear(0);
    drawBitmapText(x, y, text, 1);
    return block(backBuffer(), x, y, kGlyph * static_cast<int>(std::strlen(text)));
  }

  static std::vector<uint16_t> drawTable() {
    // Pixels the table leaves untouched stay 0, which is what blank() looks for.
    displayDevice.clear(0);
    drawHighScoreTable();
    return backBuffer();
  }

  static bool blank(const std::vector<uint16_t>& pixels) {
    return std::all_of(pixels.begin(), pixels.end(), [](uint16_t p) { return p == 0; });
  }
};

TEST_F(HighScoreTableTest, HeadingsAndRanks) {
  const std::vector<uint16_t> table = drawTable();
  EXPECT_EQ(block(table, 268, 185, 11 * kGlyph), alone(268, 185, "HIGH SCORES"));
  EXPECT_EQ(block(table, 100, 210, 6 * kGlyph), alone(100, 210, "PLAYER"));
  EXPECT_EQ(block(table, 540, 210, 5 * kGlyph), alone(540, 210, "SCORE"));
  // One-digit ranks at x 65; rank 10 at x 40, so its last digit lines up.
  for (int row = 0; row < 9; ++row) {
    // A one-character string: row 0 gives "1" and row 8 gives "9". Rank 10 needs two characters
    // and is checked after the loop.
    const char rank[2] = {char('1' + row), '\0'};
    EXPECT_EQ(block(table, 65, 250 + 25 * row, kGlyph), alone(65, 250 + 25 * row, rank))
        << "rank " << row + 1;
  }
  EXPECT_EQ(block(table, 40, 475, 2 * kGlyph), alone(40, 475, "10"));
}

TEST_F(HighScoreTableTest, DefaultsShowNoScoresAndZeroGlyphNames) {
  const std::vector<uint16_t> table = drawTable();
  const std::vector<uint16_t> zeros = alone(100, 250, "0000000000");
  // If the expected text drew nothing, the comparisons below would also pass for an empty table.
  ASSERT_FALSE(blank(zeros));
  for (int row = 0; row < 10; ++row) {
    const int y = 250 + 25 * row;
    EXPECT_EQ(block(table, 100, y, 10 * kGlyph), zeros) << "row " << row;
    EXPECT_TRUE(blank(block(table, 540, y, 8 * kGlyph))) << "no score in row " << row;
  }
}

TEST_F(HighScoreTableTest, NamesWithSpacesScoresAndZeroScores) {
  struct Entry {
    int32_t score;
    const char* name;  // exactly ten characters
  };
  const Entry entries[] = {
      {98765, "ANN BO  Z "},
      {1200, "X Y       "},
      {0, "NOSCORE   "},
      {7, "         Q"},
  };
  for (int i = 0; i < 4; ++i) {
    highScores[i] = entries[i].score;
    // Names lie end to end, ten characters each without a terminator, so entry 2 starts at offset
    // 20.
    std::memcpy(highScoreNames + 10 * i, entries[i].name, 10);
  }
  const std::vector<uint16_t> table = drawTable();
  for (int i = 0; i < 4; ++i) {
    const int y = 250 + 25 * i;
    EXPECT_EQ(block(table, 100, y, 10 * kGlyph), alone(100, y, entries[i].name)) << "row " << i;
    // A score of 0 becomes an empty string, so its width is 0 and the blank check covers all 8
    // cells. For 98765 the width is 120, and the check covers the 72 pixels from x 660.
    const std::string digits = entries[i].score == 0 ? "" : std::to_string(entries[i].score);
    const int width = kGlyph * static_cast<int>(digits.size());
    if (!digits.empty()) {
      EXPECT_EQ(block(table, 540, y, width), alone(540, y, digits.c_str())) << "row " << i;
    }
    EXPECT_TRUE(blank(block(table, 540 + width, y, 8 * kGlyph - width)))
        << "nothing after the score; a score of 0 is not drawn (row " << i << ")";
  }
}

TEST_F(HighScoreTableTest, LeavesByOriginOnceTheDelayHasPassed) {
  struct Case {
    int16_t origin;
    int16_t state;
  };
  // Inputs 0 and 1 are keys; 2 and 3 become mouse buttons 0 and 1.
  const auto press = [](int how, bool held) {
    if (how < 2)
      plat::headless::setKey(how == 0 ? plat::kKeySpace : plat::kKeyReturn, held);
    else
      plat::headless::setMouseButton(how - 2, held);
  };
  // Origin 2 has no menu to return to: the state stays, yet the selection is still reset to 1.
  for (const Case& c :
       std::vector<Case>{{0, STATE_MAIN_MENU}, {1, STATE_PAUSE_MENU}, {2, STATE_HIGH_SCORES}}) {
    for (int how = 0; how < 4; ++how) {  // Space, Enter, left and right button
      gameState = STATE_HIGH_SCORES;
      menuOrigin = c.origin;
      // Differs from the expected 1, so the reset on leaving shows.
      menuSelection = 3;
      menuInputTimer = 0;  // as the screen change that led here left it
      press(how, true);
      const int64_t shown = plat::headless::framesShown();
      highScoreTableFrame();
      EXPECT_EQ(gameState, STATE_HIGH_SCORES) << "a held press waits for the delay";
      EXPECT_EQ(plat::headless::framesShown(), shown + 1);
      // Makes the delay count as run out without stepping through the frames it would take.
      menuInputTimer = menuInputDelay;
      highScoreTableFrame();
      // Released before the next round, which would otherwise start with two inputs held.
      press(how, false);
      EXPECT_EQ(gameState, c.state) << "origin " << c.origin << ", input " << how;
      EXPECT_EQ(menuSelection, 1);
      EXPECT_EQ(menuMarkerOffset, 0);
      EXPECT_GT(menuInputTimer, 0) << "the frame goes on and runs the delay";
      EXPECT_LT(menuInputTimer, menuInputDelay);
    }
  }
}

}  // namespace
}  // namespace vx
