// The main menu and the picture-menu machinery it shares with the other menus.
#include "screens/main_menu.h"
#include "game_pictures.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "catalogue/picture_catalogue.h"
#include "enemies/level.h"
#include "engine/input_devices.h"
#include "game/score.h"
#include "game/ship.h"
#include "game/weapons.h"
#include "persist/settings.h"
#include "platform/headless/headless.h"
#include "platform/keycodes.h"
#include "platform/video.h"
#include "screens/credits.h"
#include "screens/instructions.h"
#include "screens/logos.h"
#include "screens/menu_state.h"
#include "screens/picture_menu.h"
#include "shell/frame_clock.h"
#include "shell/game_state.h"
#include "shell/startup.h"

namespace vx {
namespace {

// Tests write this straight into the `inputDevices` snapshot to stand for a held key or button,
// which lets them call single menu functions without a device read.
constexpr uint8_t kDown = 0x80;

// Most tests set the menu globals and the input snapshot by hand and call one step of the menu.
// Only the last two run `mainMenuFrame()`, with input coming from the headless devices. Pictures,
// clock and devices are opened once for the suite, while `SetUp()` puts the shared menu state back
// before each test.
class MainMenuTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(testing_support::openDisplayWithPictures());
    ASSERT_EQ(initClock(), 1);
    ASSERT_EQ(inputDevices.initialize(), 1);
  }
  static void TearDownTestSuite() {
    // The instruction pages are created by the action of menu item 6 and outlive that test, so
    // they are released with the suite.
    destroyInstructionPages();
    destroyPictures();
  }

  void SetUp() override {
    gameState = STATE_MAIN_MENU;
    menuSelection = 1;
    menuMarkerOffset = 0;
    // With the timer full, the first key or click of a test acts at once. Acting drops the timer
    // to 0, and `finishMenuInput()` fills it again by `frameDelta` a call.
    menuInputTimer = menuInputDelay;  // ready to act
    // Frame 5 with step -1 is also what a restarted animation looks like, so tests of a restart
    // first move `itemFrame` somewhere else.
    itemFrame = 5;
    itemFrameStep = -1;
    itemFrameTimer = 0;
    hoverItem = previousHoverItem = 0;
    cursorX = cursorY = 0;
    cursorFrame = sphereFrame = 0;
    sphereTimer = 0;
    menuMusicOn = 0;
    soundOn = musicOn = 0;
    // No time passes in a test that calls the steps directly unless it sets this itself.
    frameDelta = 0;
    clearInput();
  }

  static void clearInput() {
    for (uint8_t& key : inputDevices.keys) key = 0;
    inputDevices.mouseDX = inputDevices.mouseDY = 0;
    inputDevices.mouseLeft = inputDevices.mouseRight = 0;
  }

  static void select(int item) {
    // The marker offset has to agree with the selection, since navigation changes both. Items are
    // 50 pixels apart: item 1 gives 0, item 7 gives 300.
    menuSelection = static_cast<int16_t>(item);
    menuMarkerOffset = 50 * (item - 1);
  }

  // The keyboard and hover part of one menu frame, on the current snapshot.
  static void navigate() {
    // The keyboard goes first because an accepted key sends the cursor to the corner, where no
    // item lies. Hover then finds nothing and cannot override the key. `finishMenuInput()` comes
    // last, so time added in this frame counts only from the next one.
    menuKeyboardNavigation();
    menuMouseHover(mainMenuItems());
    finishMenuInput(kMainMenuItemCount);
  }
};

TEST_F(MainMenuTest, UpAndDownWrapWithTheSphere) {
  struct Case {
    int from;
    uint8_t key;
    int to, marker;
  };
  for (const Case& c : std::vector<Case>{{1, plat::kKeyUp, 7, 300},
                                         {7, plat::kKeyDown, 1, 0},
                                         {3, plat::kKeyUp, 2, 50},
                                         {3, plat::kKeyDown, 4, 150}}) {
    select(c.from);
    // The case before spent the timer, so without this refill the key would be ignored.
    menuInputTimer = menuInputDelay;
    clearInput();
    inputDevices.keys[c.key] = kDown;
    navigate();
    EXPECT_EQ(menuSelection, c.to) << "from " << c.from;
    EXPECT_EQ(menuMarkerOffset, c.marker) << "from " << c.from;
  }
}

TEST_F(MainMenuTest, SphereIsDrawnBesideTheSelection) {
  select(7);
  displayDevice.clear(0);
  stepAndDrawSphere();
  const uint16_t* screen = plat::surfacePixels(displayDevice.backBuffer()->surface);
  // A copy is needed because `screen` points into the back buffer, which is cleared and drawn
  // again below for the expected picture.
  const std::vector<uint16_t> drawn(screen, screen + 800 * 600);
  displayDevice.clear(0);
  // Item 7 has marker offset 300, so y 515 is 215 plus the offset.
  sphereSprites[0]->setPosition(217, 515);
  sphereSprites[0]->drawKeyed(displayDevice.backBuffer());
  EXPECT_EQ(drawn, std::vector<uint16_t>(screen, screen + 800 * 600));
}

TEST_F(MainMenuTest, UpAndDownInOneFrameMoveUpOnly) {
  select(3);
  inputDevices.keys[plat::kKeyUp] = kDown;
  inputDevices.keys[plat::kKeyDown] = kDown;
  navigate();
  // Up wins outright: 3 goes to 2, where handling both keys would have ended on 3 again.
  EXPECT_EQ(menuSelection, 2);
  EXPECT_EQ(menuMarkerOffset, 50);
}

TEST_F(MainMenuTest, KeysSendTheCursorToTheCornerAndRestartTheAnimation) {
  select(2);
  cursorX = 400;  // over item 3
  cursorY = 350;
  // Values other than 5 and -1, so that the restart shows.
  itemFrame = 2;
  itemFrameStep = 1;
  inputDevices.keys[plat::kKeyDown] = kDown;
  navigate();
  EXPECT_EQ(cursorX, 0);
  EXPECT_EQ(cursorY, 0);
  EXPECT_EQ(menuSelection, 3);
  EXPECT_EQ(itemFrame, 5);
  EXPECT_EQ(itemFrameStep, -1);
  EXPECT_EQ(menuInputTimer, 0);
}

TEST_F(MainMenuTest, KeysWaitForTheRepeatDelay) {
  select(2);
  inputDevices.keys[plat::kKeyDown] = kDown;
  frameDelta = 0.1f;
  std::vector<int> selections;
  // Frame 0 acts on the full timer. Frames 1 and 2 see 0.1 and 0.2 and do nothing, frame 3 sees
  // 0.25 and moves again, and frame 6 does the same.
  for (int frame = 0; frame < 7; ++frame) {
    navigate();
    selections.push_back(menuSelection);
  }
  // The timer runs 0.1, 0.2, then is capped at exactly 0.25 and acts.
  EXPECT_EQ(selections, (std::vector<int>{3, 3, 3, 4, 4, 4, 5}));
}

TEST_F(MainMenuTest, ActivationWaitsForTheRepeatDelay) {
  inputDevices.mouseLeft = kDown;
  // An accepted activation spends the same timer as the navigation keys, so the button held below
  // has to wait for it to refill.
  EXPECT_TRUE(menuActivated());
  EXPECT_EQ(menuInputTimer, 0);
  frameDelta = 0.1f;
  std::vector<bool> accepted;
  for (int frame = 0; frame < 3; ++frame) {
    finishMenuInput(kMainMenuItemCount);
    accepted.push_back(menuActivated());
  }
  EXPECT_EQ(accepted, (std::vector<bool>{false, false, true}));
  clearInput();
  // Three steps of 0.1 fill the timer to its cap, so the refusal below comes from the missing
  // press and not from the delay.
  finishMenuInput(kMainMenuItemCount);
  finishMenuInput(kMainMenuItemCount);
  finishMenuInput(kMainMenuItemCount);
  EXPECT_FALSE(menuActivated()) << "nothing pressed";
}

TEST_F(MainMenuTest, CursorMovesDoubleAndStaysOnTheScreen) {
  struct Case {
    int x, y, dx, dy, toX, toY;
  };
  // The limits are 0 and 750 across, 0 and 550 down. Motion 25 from (700, 500) lands exactly on
  // (750, 550); 26 would give (752, 552) and is cut back.
  for (const Case& c : std::vector<Case>{{100, 100, 10, -5, 120, 90},
                                         {10, 10, -20, -6, 0, 0},
                                         {700, 500, 25, 25, 750, 550},
                                         {700, 500, 26, 26, 750, 550},
                                         {740, 540, 300, 300, 750, 550}}) {
    cursorX = c.x;
    cursorY = c.y;
    inputDevices.mouseDX = c.dx;
    inputDevices.mouseDY = c.dy;
    moveMenuCursor();
    EXPECT_EQ(cursorX, c.toX) << c.x << " + 2 x " << c.dx;
    EXPECT_EQ(cursorY, c.toY) << c.y << " + 2 x " << c.dy;
  }
}

TEST_F(MainMenuTest, AFingerPutsTheCursorWhereItTouches) {
  struct Case {
    int x, y, dx, toX, toY;
  };
  // The place wins over any motion of the same read; it is kept on the screen.
  for (const Case& c : std::vector<Case>{{399, 254, 0, 399, 254},
                                         {120, 80, 30, 120, 80},
                                         {790, 595, -4, 750, 550},
                                         {0, 0, 5, 0, 0}}) {
    cursorX = 300;
    cursorY = 300;
    inputDevices.mousePlaced = 1;
    inputDevices.mouseX = c.x;
    inputDevices.mouseY = c.y;
    inputDevices.mouseDX = c.dx;
    // Both axes get the same motion. If it counted, the second case would end 60 pixels off its
    // place.
    inputDevices.mouseDY = c.dx;
    moveMenuCursor();
    EXPECT_EQ(cursorX, c.toX) << c.x;
    EXPECT_EQ(cursorY, c.toY) << c.y;
  }
  // `clearInput()` does not touch this flag, and while it is set `moveMenuCursor()` ignores
  // motion, which would upset later tests.
  inputDevices.mousePlaced = 0;
}

TEST_F(MainMenuTest, HoverSelectsTheItemUnderTheCursor) {
  struct Range {
    int left, right, top, bottom;
  };
  // Both ends of each range are inclusive. The tops are 50 apart and each range spans 47 rows,
  // leaving three rows between items, such as 278 to 280, that belong to none.
  const Range ranges[kMainMenuItemCount] = {
      {318, 480, 231, 277}, {311, 421, 281, 327}, {319, 489, 331, 377}, {319, 487, 381, 427},
      {311, 417, 431, 477}, {320, 502, 481, 527}, {316, 462, 531, 577},
  };
  for (int item = 1; item <= kMainMenuItemCount; ++item) {
    const Range& r = ranges[item - 1];
    const int midX = (r.left + r.right) / 2, midY = (r.top + r.bottom) / 2;
    struct Point {
      int x, y;
      bool inside;
    };
    // Two opposite corners must hit. The other four points lie one pixel beyond each edge, halfway
    // along it, so that only that edge can reject them.
    for (const Point& p : std::vector<Point>{{r.left, r.top, true},
                                             {r.right, r.bottom, true},
                                             {r.left - 1, midY, false},
                                             {r.right + 1, midY, false},
                                             {midX, r.top - 1, false},
                                             {midX, r.bottom + 1, false}}) {
      // Starting on another item means a hit has to change the selection, and a miss cannot pass
      // for a hit.
      select(item == 4 ? 1 : 4);  // somewhere else
      cursorX = p.x;
      cursorY = p.y;
      menuMouseHover(mainMenuItems());
      if (p.inside) {
        EXPECT_EQ(menuSelection, item) << p.x << ", " << p.y;
        EXPECT_EQ(menuMarkerOffset, 50 * (item - 1)) << p.x << ", " << p.y;
        EXPECT_EQ(hoverItem, item);
      } else {
        EXPECT_NE(menuSelection, item) << p.x << ", " << p.y;
      }
    }
  }
}

TEST_F(MainMenuTest, MovingOntoAnotherItemRestartsTheAnimationOnce) {
  cursorX = 400;
  cursorY = 250;  // item 1
  menuMouseHover(mainMenuItems());
  EXPECT_EQ(itemFrame, 5) << "onto item 1 from none";
  // A value a restart would overwrite, which shows whether the next call restarts the animation.
  itemFrame = 2;
  menuMouseHover(mainMenuItems());
  EXPECT_EQ(itemFrame, 2) << "still on item 1";
  cursorY = 300;  // item 2
  menuMouseHover(mainMenuItems());
  EXPECT_EQ(itemFrame, 5);
  EXPECT_EQ(previousHoverItem, 1);
  EXPECT_EQ(hoverItem, 2);
}

TEST_F(MainMenuTest, ItemAnimationPingPongsHoldingEachEnd) {
  frameDelta = 0.1f;
  std::vector<int> frames;
  for (int step = 0; step < 14; ++step) {
    // The frame is recorded before the step, so the list opens with the starting frame 5. Frames 0
    // and 5 each last two steps, which makes a full round 12 steps.
    frames.push_back(itemFrame);
    stepItemAnimation();
  }
  EXPECT_EQ(frames, (std::vector<int>{5, 4, 3, 2, 1, 0, 0, 1, 2, 3, 4, 5, 5, 4}));
}

TEST_F(MainMenuTest, OnlyTheSelectedItemShowsItsAnimationFrame) {
  select(3);
  itemFrame = 4;
  EXPECT_EQ(menuItemFrame(3), 4);
  EXPECT_EQ(menuItemFrame(2), 0);
  // Item 8 is past the seven of the menu, and for such a selection nothing at all is drawn.
  select(8);
  displayDevice.clear(0);
  drawMenuItems(mainMenuItems());
  const uint16_t* screen = plat::surfacePixels(displayDevice.backBuffer()->surface);
  for (int i = 0; i < 800 * 600; ++i) ASSERT_EQ(screen[i], 0) << "no items with selection 8";
}

TEST_F(MainMenuTest, ScreenChangingItems) {
  struct Case {
    int item;
    int16_t state;
  };
  for (const Case& c : std::vector<Case>{{2, STATE_OPTIONS},
                                         {3, STATE_HIGH_SCORES},
                                         {4, STATE_LOGOS},
                                         {5, STATE_CREDITS},
                                         {6, STATE_INSTRUCTIONS}}) {
    gameState = STATE_MAIN_MENU;
    select(c.item);
    // A timer part of the way along, so that its reset to 0 shows.
    menuInputTimer = 0.1f;
    menuMusicOn = 1;
    creditsY = 0;
    inputDevices.keys[plat::kKeySpace] = kDown;
    inputDevices.keys[plat::kKeyReturn] = kDown;
    // The instruction pages load from the game folder.
    testing_support::inGameFolder([&] { mainMenuAction(c.item); });
    EXPECT_EQ(gameState, c.state) << "item " << c.item;
    EXPECT_EQ(menuSelection, 1);
    EXPECT_EQ(menuMarkerOffset, 0);
    EXPECT_EQ(menuInputTimer, 0);
    EXPECT_EQ(inputDevices.keys[plat::kKeySpace], 0) << "the press is not seen again";
    EXPECT_EQ(inputDevices.keys[plat::kKeyReturn], 0);
    EXPECT_EQ(menuMusicOn, c.item == 4 ? 0 : 1) << "replay stops the music";
    if (c.item == 5) {
      EXPECT_EQ(creditsY, 405);
    }
  }
  // The pages were created in the last case, item 6, and are still loaded here.
  for (Sprite* page : instructionPages) {
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->sheet->frameWidth, 779);
    EXPECT_EQ(page->sheet->frameHeight, 353);
    EXPECT_NE(page->sheet->surface, nullptr) << "the page picture loaded";
  }
}

TEST_F(MainMenuTest, StartResetsThePlay) {
  // Each value differs from what a new game starts with, so anything the start action leaves alone
  // fails below.
  lives = 0;
  score = 1234;
  currentLevel = 17;
  levelCountdown = 0;
  levelPending = 0;
  playerX = 12;
  playerY = 34;
  for (int& rounds : ammo) rounds = 7;
  menuMusicOn = 1;
  select(1);
  mainMenuAction(1);
  EXPECT_EQ(gameState, STATE_PLAYING);
  EXPECT_EQ(menuBackground, nullptr) << "play releases the menu background";
  EXPECT_EQ(menuMusicOn, 0);
  EXPECT_EQ(lives, 3);
  EXPECT_EQ(score, 0);
  EXPECT_EQ(currentLevel, 1);
  EXPECT_FLOAT_EQ(levelCountdown, 3.0f);
  EXPECT_EQ(levelPending, 1);
  EXPECT_FLOAT_EQ(playerX, 375);
  EXPECT_FLOAT_EQ(playerY, 540);
  // The laser is unlimited; weapons 1 and 2 get what level 1 hands out.
  EXPECT_EQ(ammo[0], -1);
  for (int weapon = 3; weapon < 10; ++weapon) EXPECT_EQ(ammo[weapon], 0) << weapon;
}

TEST_F(MainMenuTest, AFrameRunsInputAfterDrawing) {
  // Through the whole frame with the headless devices: Up and Down both held
  // move one item up, the cursor goes to the corner, and the frame marks the
  // menu as the origin of the shared screens.
  select(3);
  // These three are set to values the frame has to reset to 0.
  menuOrigin = 1;
  gameOverPhase = 2;
  logoMusicStarted = 1;
  const int64_t shown = plat::headless::framesShown();
  // Motion counts double, so this alone would put the cursor at (400, 300), on item 2. The held
  // keys send it to the corner instead.
  plat::headless::moveMouse(200, 150);
  plat::headless::setKey(plat::kKeyUp, true);
  plat::headless::setKey(plat::kKeyDown, true);
  mainMenuFrame();
  plat::headless::setKey(plat::kKeyUp, false);
  plat::headless::setKey(plat::kKeyDown, false);
  EXPECT_EQ(plat::headless::framesShown(), shown + 1);
  EXPECT_EQ(menuSelection, 2);
  EXPECT_EQ(cursorX, 0);
  EXPECT_EQ(cursorY, 0);
  EXPECT_EQ(menuOrigin, 0);
  EXPECT_EQ(gameOverPhase, 0);
  EXPECT_EQ(logoMusicStarted, 0);
  EXPECT_GT(frameDelta, 0);
  // Next frame: the mouse alone, onto item 5 (x 311..417, y 431..477).
  plat::headless::moveMouse(175, 225);
  mainMenuFrame();
  EXPECT_EQ(cursorX, 350);
  EXPECT_EQ(cursorY, 450);
  EXPECT_EQ(menuSelection, 5);
  EXPECT_EQ(menuMarkerOffset, 200);
  // A finger on item 2 (x 311..421, y 281..327), then a frame with no input:
  // the cursor stays where the finger left it.
  plat::headless::placeMouse(330, 300);
  mainMenuFrame();
  EXPECT_EQ(menuSelection, 2);
  mainMenuFrame();
  EXPECT_EQ(cursorX, 330);
  EXPECT_EQ(cursorY, 300);
}

// Columns x0 .. x1 - 1 of rows y0 .. y1 - 1 that hold any lit pixel: the
// first and last of them, or {-1, -1}.
std::pair<int, int> inkColumns(const plat::PixelSurface* surface, int width, int x0, int x1, int y0,
                               int y1) {
  const uint16_t* pixels = plat::surfacePixels(surface);
  // -1 also means that no lit pixel has been found yet.
  int first = -1, last = -1;
  // Columns are the outer loop and run left to right, so `first` is set once and `last` ends on
  // the rightmost lit column.
  for (int x = x0; x < x1; ++x)
    for (int y = y0; y < y1; ++y)
      if (pixels[y * width + x] != 0) {
        if (first < 0) first = x;
        last = x;
      }
  return {first, last};
}

TEST_F(MainMenuTest, TheVersionLineShowsWholeInsideTheScreen) {
  // The line alone on a wide surface, for its full width.
  plat::PixelSurface* wide = plat::surfaceCreate(300, 30);
  ASSERT_EQ(plat::textBegin(wide), 0);
  plat::textDraw(wide, 100, 5, 30000, "Version 1.0");
  plat::textEnd(wide);
  const auto [wideFirst, wideLast] = inkColumns(wide, 300, 0, 300, 0, 30);
  plat::surfaceDestroy(wide);
  // Without any ink both ends would be -1 and the width 0, and a menu that drew no text could
  // match it.
  ASSERT_GT(wideLast, wideFirst);

  // On the menu, with nothing behind it: the bottom right holds only that line.
  Sprite* background = menuBackground;
  menuBackground = nullptr;
  mainMenuFrame();
  menuBackground = background;
  // This corner is clear of the menu items, the lowest of which ends at x 462.
  const auto [first, last] = inkColumns(plat::headless::shownFrame(), 800, 600, 800, 570, 600);
  ASSERT_GE(first, 600);
  // The line sits at different places on the two surfaces, so widths are compared and not columns.
  EXPECT_EQ(last - first, wideLast - wideFirst);  // nothing cut off
  EXPECT_LE(last, 800 - 8);                       // and clear of the edge
}

}  // namespace
}  // namespace vx
