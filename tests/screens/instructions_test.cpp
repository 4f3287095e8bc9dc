// The instruction pages screen: turning pages, leaving and releasing them.
#include "screens/instructions.h"
#include "game_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "catalogue/picture_catalogue.h"
#include "engine/input_devices.h"
#include "platform/headless/headless.h"
#include "platform/keycodes.h"
#include "screens/menu_state.h"
#include "shell/frame_clock.h"
#include "shell/game_state.h"
#include "shell/startup.h"

namespace vx {
namespace {

class InstructionsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(testing_support::openDisplayWithPictures());
    ASSERT_EQ(initClock(), 1);
    ASSERT_EQ(inputDevices.initialize(), 1);
    frameTime = lastFrameTime = 0;  // the clock starts again with the display
  }
  static void TearDownTestSuite() {
    destroyInstructionPages();
    destroyPictures();
    frameTime = lastFrameTime = 0;  // the next suite's clock starts from zero
  }

  // Entering the screen as the menus do: selection 1, delay just reset.
  void SetUp() override {
    testing_support::inGameFolder(createInstructionPages);
    gameState = STATE_INSTRUCTIONS;
    menuSelection = 1;
    menuMarkerOffset = 0;
    menuInputTimer = 0;
    menuOrigin = 0;
    frameDelta = 0;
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

  // Where a page shows: centred across the screen, 10 pixels from the left
  // and 11 from the right, from y 200 down.
  static constexpr int kPageX = 10;

  // The pixels where a page shows: 779 x 353 from (10, 200).
  static std::vector<uint16_t> pageArea(const plat::PixelSurface* surface) {
    const uint16_t* pixels = plat::surfacePixels(surface);
    std::vector<uint16_t> area;
    for (int row = 200; row < 553; ++row)
      area.insert(area.end(), pixels + row * 800 + kPageX, pixels + row * 800 + kPageX + 779);
    return area;
  }

  // Each page as it shows at (10, 200).
  static std::vector<std::vector<uint16_t>> pagePictures() {
    std::vector<std::vector<uint16_t>> pictures;
    for (Sprite* page : instructionPages) {
      displayDevice.clear(0);
      page->setPosition(kPageX, 200);
      page->drawOpaque(displayDevice.backBuffer());
      pictures.push_back(pageArea(displayDevice.backBuffer()->surface));
    }
    return pictures;
  }
};

TEST_F(InstructionsTest, PageForEachSelection) {
  struct Case {
    int selection, page;  // page 0: none
  };
  for (const Case& c :
       std::vector<Case>{{0, 0}, {1, 1}, {2, 2}, {5, 5}, {6, 6}, {7, 6}, {8, 0}, {-1, 0}}) {
    Sprite* expected = c.page == 0 ? nullptr : instructionPages[c.page - 1];
    EXPECT_EQ(instructionPageFor(c.selection), expected) << "selection " << c.selection;
  }
  destroyInstructionPages();
  EXPECT_EQ(instructionPageFor(1), nullptr) << "no pages loaded";
}

TEST_F(InstructionsTest, HoldingEnterTurnsEveryPageThenLeaves) {
  for (Sprite* page : instructionPages) ASSERT_NE(page->sheet->surface, nullptr);
  const std::vector<std::vector<uint16_t>> pictures = pagePictures();
  std::vector<int> pages;  // the page each frame showed, repeats dropped
  std::vector<int> framesOnPage;
  // Frames of 1/64 s add up to the 0.25 s repeat delay exactly, so the
  // count of frames a page shows does not hang on the rounding of a sum.
  plat::headless::setFrameTime(1.0 / 64.0);
  plat::headless::setKey(plat::kKeyReturn, true);
  for (int frame = 0; frame < 200 && gameState == STATE_INSTRUCTIONS; ++frame) {
    instructionsFrame();
    const auto found =
        std::find(pictures.begin(), pictures.end(), pageArea(plat::headless::shownFrame()));
    const int shown = found == pictures.end() ? 0 : int(found - pictures.begin()) + 1;
    if (pages.empty() || pages.back() != shown) {
      pages.push_back(shown);
      framesOnPage.push_back(0);
    }
    ++framesOnPage.back();
  }
  plat::headless::setFrameTime(1.0 / 60.0);
  EXPECT_EQ(gameState, STATE_MAIN_MENU);
  EXPECT_EQ(pages, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  // One turn per repeat delay: pages 2 to 5 show equally long, page 6 a
  // frame longer (it is drawn once more as the screen ends). Page 1 shows at
  // least as long: its delay starts on entry, with no time from before.
  ASSERT_EQ(framesOnPage.size(), 6u);
  EXPECT_GT(framesOnPage[1], 1) << "a held key does not turn a page every frame";
  for (int i = 2; i < 5; ++i) EXPECT_EQ(framesOnPage[i], framesOnPage[1]) << "page " << i + 1;
  EXPECT_EQ(framesOnPage[5], framesOnPage[1] + 1);
  EXPECT_GE(framesOnPage[0], framesOnPage[1]);
  for (Sprite* page : instructionPages) EXPECT_EQ(page, nullptr) << "pages released";
  EXPECT_EQ(menuSelection, 1);
}

TEST_F(InstructionsTest, LeavingByOriginReleasesThePages) {
  struct Case {
    int16_t origin;
    int selection;  // 7: the press after the last page; other: Escape on a page
    int16_t state;
  };
  for (const Case& c : std::vector<Case>{{0, 7, STATE_MAIN_MENU},
                                         {1, 7, STATE_PAUSE_MENU},
                                         {0, 3, STATE_MAIN_MENU},
                                         {1, 1, STATE_PAUSE_MENU},
                                         {2, 7, STATE_INSTRUCTIONS}}) {
    testing_support::inGameFolder(createInstructionPages);
    gameState = STATE_INSTRUCTIONS;
    menuOrigin = c.origin;
    menuSelection = static_cast<int16_t>(c.selection);
    menuMarkerOffset = 100;
    if (c.selection == 7)
      instructionsFrame();
    else
      leaveInstructions();  // what Escape does
    EXPECT_EQ(gameState, c.state) << "origin " << c.origin << ", selection " << c.selection;
    for (Sprite* page : instructionPages) EXPECT_EQ(page, nullptr);
    EXPECT_EQ(menuSelection, 1);
    EXPECT_EQ(menuMarkerOffset, 0);
    EXPECT_EQ(menuInputTimer, 0);
  }
}

TEST_F(InstructionsTest, EachInputTurnsAPageOnceReady) {
  const auto press = [](int how, bool held) {
    if (how < 2)
      plat::headless::setKey(how == 0 ? plat::kKeySpace : plat::kKeyReturn, held);
    else
      plat::headless::setMouseButton(how - 2, held);
  };
  for (int how = 0; how < 4; ++how) {  // Space, Enter, left and right button
    menuSelection = 2;
    menuInputTimer = 0;
    press(how, true);
    instructionsFrame();
    EXPECT_EQ(menuSelection, 2) << "not before the delay, input " << how;
    menuInputTimer = menuInputDelay;
    instructionsFrame();
    press(how, false);
    EXPECT_EQ(menuSelection, 3) << "input " << how;
    EXPECT_EQ(menuInputTimer, 0);
  }
}

}  // namespace
}  // namespace vx
