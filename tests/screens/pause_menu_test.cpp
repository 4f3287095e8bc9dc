// The pause menu, and the round trips from it to the shared screens and back.
#include "screens/pause_menu.h"
#include "game_pictures.h"

#include <gtest/gtest.h>

#include <vector>

#include "catalogue/picture_catalogue.h"
#include "engine/input_devices.h"
#include "game/stars.h"
#include "platform/headless/headless.h"
#include "platform/keycodes.h"
#include "screens/high_score_table.h"
#include "screens/instructions.h"
#include "screens/menu_state.h"
#include "shell/frame_clock.h"
#include "shell/game_state.h"
#include "shell/startup.h"

namespace vx {
namespace {

// The display, clock and input devices are opened once for the suite and shared by its tests,
// while SetUp puts the menu globals back before each one. A test sets the globals and the headless
// keys, runs a whole frame or a single menu function, then reads the globals again. Continuing
// play releases the background, so SetUp makes a new one whenever it is gone.
class PauseMenuTest : public ::testing::Test {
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

  void SetUp() override {
    // Escape during play brings the background back before the pause menu.
    if (menuBackground == nullptr) {
      // The picture's path is relative, so the sprite has to be made from inside the game folder.
      testing_support::inGameFolder([] {
        menuBackground = new Sprite(&displayDevice, "pics/options/menu1.bmp", 800, 600, 1);
      });
    }
    gameState = STATE_PAUSE_MENU;
    menuSelection = 1;
    menuMarkerOffset = 0;
    menuInputTimer = menuInputDelay;  // ready to act
    menuOrigin = 0;
    hoverItem = previousHoverItem = 0;
    // This point lies outside the items' boxes, so the mouse does not take the selection away from
    // the keyboard.
    cursorX = cursorY = 0;
    releaseInput();
  }
  void TearDown() override { releaseInput(); }

  static void releaseInput() {
    for (uint8_t key : {plat::kKeySpace, plat::kKeyReturn, plat::kKeyUp, plat::kKeyDown})
      plat::headless::setKey(key, false);
    plat::headless::setMouseButton(0, false);
    plat::headless::setMouseButton(1, false);
    // Reading the devices brings the released state into inputDevices, so a press from one test
    // does not carry over into the next.
    inputDevices.read();
  }

  static void select(int item) {
    menuSelection = static_cast<int16_t>(item);
    // The marker moves 50 pixels per item: item 1 gives 0, item 5 gives 200.
    menuMarkerOffset = 50 * (item - 1);
  }

  // One pause-menu frame with Enter held, acting on `item`.
  static void activate(int item) {
    select(item);
    menuInputTimer = menuInputDelay;
    plat::headless::setKey(plat::kKeyReturn, true);
    testing_support::inGameFolder(pauseMenuFrame);  // the instruction pages load from there
    // Only the headless key is let go here. The devices are not read again, so inputDevices.keys
    // still shows what the frame left in it, which ScreenChangingItems checks.
    plat::headless::setKey(plat::kKeyReturn, false);
  }

  // Frames of `frame` with Enter held until the state changes (at most 100).
  static void holdEnterUntilLeaving(void (*frame)()) {
    // The loop compares with the state at entry and stops at the first change, so `frame` is not
    // run once its screen has been left. The cap keeps a screen that never leaves from hanging the
    // test.
    const int16_t start = gameState;
    plat::headless::setKey(plat::kKeyReturn, true);
    for (int i = 0; i < 100 && gameState == start; ++i) frame();
    plat::headless::setKey(plat::kKeyReturn, false);
  }
};

TEST_F(PauseMenuTest, HoverAcceptsEachItemsBox) {
  struct Range {
    int left, right, top, bottom;
  };
  // The last item's box starts 10 pixels below its picture (drawn at y 420).
  const Range ranges[kPauseMenuItemCount] = {
      {324, 538, 231, 277}, {311, 419, 281, 327}, {319, 485, 331, 377},
      {320, 498, 381, 427}, {331, 595, 431, 477},
  };
  for (int item = 1; item <= kPauseMenuItemCount; ++item) {
    const Range& r = ranges[item - 1];
    const int midX = (r.left + r.right) / 2, midY = (r.top + r.bottom) / 2;
    struct Point {
      int x, y;
      bool inside;
    };
    // The two corners show that the bounds are inclusive, and each outside point misses a single
    // edge by one pixel. For item 1 the middle is (431, 254), so (324, 231) is in and (323, 254)
    // is out.
    for (const Point& p : std::vector<Point>{{r.left, r.top, true},
                                             {r.right, r.bottom, true},
                                             {r.left - 1, midY, false},
                                             {r.right + 1, midY, false},
                                             {midX, r.top - 1, false},
                                             {midX, r.bottom + 1, false}}) {
      // The selection starts on another item, so a hit has to move it and a miss cannot pass or
      // fail because of where it already was.
      select(item == 3 ? 1 : 3);  // somewhere else
      cursorX = p.x;
      cursorY = p.y;
      menuMouseHover(pauseMenuItems());
      if (p.inside) {
        EXPECT_EQ(menuSelection, item) << p.x << ", " << p.y;
        EXPECT_EQ(menuMarkerOffset, 50 * (item - 1)) << p.x << ", " << p.y;
      } else {
        EXPECT_NE(menuSelection, item) << p.x << ", " << p.y;
      }
    }
  }
}

TEST_F(PauseMenuTest, ItemsAreDrawnInTheirPlaces) {
  select(5);
  // The selected item is drawn with this animation frame and the others with frame 0, which is why
  // the expected picture below uses backToMainMenuItem[3].
  itemFrame = 3;
  displayDevice.clear(0);
  drawMenuItems(pauseMenuItems());
  const uint16_t* screen = plat::surfacePixels(displayDevice.backBuffer()->surface);
  // `screen` points into the back buffer itself, so the menu's result is copied out before the
  // buffer is cleared and drawn again for the comparison.
  const std::vector<uint16_t> drawn(screen, screen + 800 * 600);

  struct Placed {
    Sprite* picture;
    int y;
  };
  displayDevice.clear(0);
  for (const Placed& p :
       {Placed{continueItem[0], 230}, Placed{optionsItem[0], 280}, Placed{highScoresItem[0], 330},
        Placed{instructionsItem[0], 380}, Placed{backToMainMenuItem[3], 420}}) {
    ASSERT_NE(p.picture, nullptr);
    p.picture->setPosition(297, p.y);
    p.picture->drawOpaque(displayDevice.backBuffer());
  }
  EXPECT_EQ(drawn, std::vector<uint16_t>(screen, screen + 800 * 600));
}

TEST_F(PauseMenuTest, AFrameMarksThePauseMenuAsOriginAndWrapsAtFive) {
  // A value other than zero, so that the check below can tell that the frame cleared it.
  gameOverPhase = 3;
  const int64_t shown = plat::headless::framesShown();
  plat::headless::setKey(plat::kKeyUp, true);
  pauseMenuFrame();
  EXPECT_EQ(plat::headless::framesShown(), shown + 1);
  EXPECT_EQ(menuOrigin, 1);
  EXPECT_EQ(gameOverPhase, 0);
  EXPECT_EQ(menuSelection, 5) << "Up on the first item wraps to the last";
  EXPECT_EQ(menuMarkerOffset, 200);
  EXPECT_EQ(gameState, STATE_PAUSE_MENU);
}

TEST_F(PauseMenuTest, ScreenChangingItems) {
  struct Case {
    int item;
    int16_t state;
  };
  // Item 1 is left out because it resumes play and releases the background, which the last check
  // in the loop needs.
  for (const Case& c : std::vector<Case>{{2, STATE_OPTIONS},
                                         {3, STATE_HIGH_SCORES},
                                         {4, STATE_INSTRUCTIONS},
                                         {5, STATE_MAIN_MENU}}) {
    // The previous case has left the pause menu, so the state is put back before the next item is
    // activated.
    gameState = STATE_PAUSE_MENU;
    activate(c.item);
    EXPECT_EQ(gameState, c.state) << "item " << c.item;
    EXPECT_EQ(menuOrigin, 1) << "item " << c.item;
    EXPECT_EQ(menuSelection, 1) << "item " << c.item;
    EXPECT_EQ(menuMarkerOffset, 0) << "item " << c.item;
    EXPECT_EQ(inputDevices.keys[plat::kKeyReturn], 0) << "the press is not seen again";
    EXPECT_NE(menuBackground, nullptr) << "only continuing releases the background";
  }
  for (Sprite* page : instructionPages) {
    ASSERT_NE(page, nullptr) << "the instructions item creates the pages";
    EXPECT_NE(page->sheet->surface, nullptr);
  }
  // The pages made by item 4 outlive the visit to the main menu, so they are released here and not
  // left for the next test.
  destroyInstructionPages();
}

TEST_F(PauseMenuTest, SharedScreensReturnToThePauseMenu) {
  // Pause -> high scores -> pause.
  activate(3);
  ASSERT_EQ(gameState, STATE_HIGH_SCORES);
  holdEnterUntilLeaving(highScoreTableFrame);
  EXPECT_EQ(gameState, STATE_PAUSE_MENU);
  EXPECT_EQ(menuSelection, 1);

  // Pause -> instructions, through all six pages -> pause, pages released.
  activate(4);
  ASSERT_EQ(gameState, STATE_INSTRUCTIONS);
  holdEnterUntilLeaving(instructionsFrame);
  EXPECT_EQ(gameState, STATE_PAUSE_MENU);
  // Leaving the last page must also null the pointers, not just free the sprites.
  for (Sprite* page : instructionPages) EXPECT_EQ(page, nullptr);

  // The same screens opened from the main menu go back there.
  menuOrigin = 0;
  gameState = STATE_HIGH_SCORES;
  menuInputTimer = 0;
  holdEnterUntilLeaving(highScoreTableFrame);
  EXPECT_EQ(gameState, STATE_MAIN_MENU);
}

TEST_F(PauseMenuTest, ContinueResumesPlayWithNewStarsAndAFreshClock) {
  select(1);
  menuInputTimer = 0.1f;  // set by the frame that continues, not reset
  // A copy, because continuing moves the stars in place.
  const Star before = stars[0];
  lastFrameTime = -10;  // the game stopped ten seconds ago
  // Called directly and not through a frame, so the timer and the origin are touched by nothing
  // but continuing itself.
  continueGame();
  EXPECT_EQ(gameState, STATE_PLAYING);
  EXPECT_EQ(menuBackground, nullptr) << "play releases the menu background";
  EXPECT_FALSE(stars[0].x == before.x && stars[0].y == before.y) << "the stars move";
  // The first frame of play measures from the moment of continuing.
  waitForClockTick();
  endFrameTiming();
  EXPECT_GT(frameDelta, 0);
  // If the old lastFrameTime of -10 were still in use, this frame would measure ten seconds or
  // more.
  EXPECT_LT(frameDelta, 0.1f);
  EXPECT_EQ(menuSelection, 1);
  EXPECT_FLOAT_EQ(menuInputTimer, 0.1f) << "the menu globals stay";
}

TEST_F(PauseMenuTest, ContinueThroughAFrameLeavesTheOtherMenuGlobals) {
  activate(1);
  EXPECT_EQ(gameState, STATE_PLAYING);
  EXPECT_EQ(menuBackground, nullptr);
  EXPECT_EQ(menuSelection, 1);
  // SetUp left the origin at 0, so the 1 comes from the frame, which marks it even when the item
  // chosen is to continue.
  EXPECT_EQ(menuOrigin, 1);
}

}  // namespace
}  // namespace vx
