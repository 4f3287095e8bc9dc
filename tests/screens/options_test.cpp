// The options menu, the joystick calibration panel and the graphics and sound
// options.
#include "screens/options.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/picture_catalogue.h"
#include "catalogue/sound_catalogue.h"
#include "engine/input_devices.h"
#include "engine/sound_table.h"
#include "game/ship.h"
#include "game_pictures.h"
#include "persist/settings.h"
#include "platform/headless/headless.h"
#include "platform/keycodes.h"
#include "platform/video.h"
#include "screens/menu_state.h"
#include "shell/frame_clock.h"
#include "shell/game_state.h"
#include "shell/startup.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

// Adds sound and a private working folder to the usual menu set-up, since the options write the
// settings file. Input arrives in two ways: whole frames such as optionsFrame() take it from the
// headless devices, while direct calls such as runCalibrationPanel() work on the inputDevices
// snapshot. SetUp() therefore resets both.
class OptionsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(testing_support::openDisplayWithPictures());
    ASSERT_EQ(initClock(), 1);
    ASSERT_EQ(inputDevices.initialize(), 1);
    ASSERT_EQ(initSound(), 1);
    // The sound catalogue is loaded relative to the current folder, so the process moves to the
    // game folder for the load and back again afterwards.
    const auto previous = fs::current_path();
    fs::current_path(VORLANX_GAME_DIR);
    loadSoundCatalogue();
    fs::current_path(previous);
  }
  static void TearDownTestSuite() {
    shutdownSound();
    destroyPictures();
  }

  // Every test runs in a folder of its own, so the settings file it writes
  // is its own.
  void SetUp() override {
    previousDir = fs::current_path();
    // Process id and test name keep parallel runs apart. A folder left over under the same name is
    // removed first, so that no old settings file is found.
    workDir = fs::temp_directory_path() /
              ("vorlanx_options_" + std::to_string(getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(workDir);
    fs::create_directories(workDir);
    // The settings path data/gameinfo.qsv is relative, so this is what directs the write into
    // workDir.
    fs::current_path(workDir);

    gameState = STATE_OPTIONS;
    menuSelection = 1;
    menuMarkerOffset = 0;
    menuInputTimer = menuInputDelay;  // ready to act
    itemFrame = 5;
    itemFrameStep = -1;
    itemFrameTimer = 0;
    hoverItem = previousHoverItem = 0;
    cursorX = cursorY = 0;
    cursorFrame = sphereFrame = 0;
    sphereTimer = 0;
    menuOrigin = 0;
    menuMusicOn = 0;
    calibrating = 0;
    savedDeadZone = 0;
    joystickCentre = 0;
    backgroundOn = particlesOn = explosionsOn = musicOn = soundOn = 0;
    joystickOn = joystickDeadZone = 0;
    stopAllSounds();
    releaseAll();
    clearSnapshot();
  }
  void TearDown() override {
    releaseAll();
    // The process must leave workDir before it is deleted, or the next SetUp() would ask for a
    // current folder that no longer exists.
    fs::current_path(previousDir);
    fs::remove_all(workDir);
  }

  static void releaseAll() {
    for (uint8_t key : {plat::kKeySpace, plat::kKeyReturn, plat::kKeyUp, plat::kKeyDown})
      plat::headless::setKey(key, false);
    plat::headless::setMouseButton(0, false);
    plat::headless::setMouseButton(1, false);
  }
  static void clearSnapshot() {
    for (uint8_t& key : inputDevices.keys) key = 0;
    inputDevices.mouseLeft = inputDevices.mouseRight = 0;
    inputDevices.joyX = inputDevices.joyY = 0;
    inputDevices.joyButton1 = 0;
  }

  static void select(int item) {
    menuSelection = static_cast<int16_t>(item);
    menuMarkerOffset = 50 * (item - 1);
  }

  static bool settingsWritten() { return fs::exists("data/gameinfo.qsv"); }
  static std::string settingsFile() {
    std::ifstream in("data/gameinfo.qsv");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path previousDir, workDir;
};

// ---- Hover ---------------------------------------------------------------------

TEST_F(OptionsTest, HoverAcceptsEachItemsCursorPoints) {
  struct Range {
    std::span<const MenuItem> items;
    int item, left, right, top, bottom;
  };
  // The graphics boxes end 54 below their top but start 50 apart, so neighbours share rows, for
  // instance 282 to 286 between items 1 and 2. In the other two menus a box ends before the next
  // one begins.
  const std::vector<Range> ranges = {
      {optionsItems(), 1, 316, 458, 231, 277},
      {optionsItems(), 2, 313, 439, 281, 327},
      {optionsItems(), 3, 312, 426, 331, 377},
      {optionsItems(), 4, 329, 579, 381, 427},
      {optionsItems(), 5, 316, 458, 431, 477},
      {graphicsOptionsItems(), 1, 320, 498, 232, 286},
      {graphicsOptionsItems(), 2, 319, 489, 282, 336},
      {graphicsOptionsItems(), 3, 318, 478, 332, 386},
      {graphicsOptionsItems(), 4, 307, 385, 382, 436},
      {soundOptionsItems(), 1, 320, 498, 231, 277},
      {soundOptionsItems(), 2, 309, 397, 281, 327},
      {soundOptionsItems(), 3, 307, 385, 331, 377},
  };
  for (const Range& r : ranges) {
    // Points just outside must not select the item; a point of the next
    // item's box may, since later items win.
    struct Point {
      int x, y;
      bool inside;
    };
    const int midX = (r.left + r.right) / 2;
    const int midY = (r.top + r.bottom) / 2;
    // The bottom right corner works even where boxes overlap, because each graphics box reaches
    // further right than the next: (498, 286) is outside item 2, which ends at x 489. A point
    // below the box is left out, as it can lie in the next item.
    for (const Point& p : {Point{r.left, r.top, true}, Point{r.right, r.bottom, true},
                           Point{r.left - 1, midY, false}, Point{r.right + 1, midY, false},
                           Point{midX, r.top - 1, false}}) {
      menuSelection = 99;  // no item
      cursorX = p.x;
      cursorY = p.y;
      menuMouseHover(r.items);
      EXPECT_EQ(menuSelection == r.item, p.inside)
          << "screen of " << r.items.size() << " items, item " << r.item << " at (" << p.x << ", "
          << p.y << ")";
      if (p.inside) {
        EXPECT_EQ(menuMarkerOffset, 50 * (r.item - 1));
      }
    }
  }
}

TEST_F(OptionsTest, OverlappingGraphicsBoxesGoToTheLowerItem) {
  cursorX = 330;
  cursorY = 284;  // in the boxes of background and explosions
  // (330, 284) is in rows 232 to 286 of item 1 and in rows 282 to 336 of item 2. A later hit
  // replaces an earlier one, so item 2 is left selected.
  menuMouseHover(graphicsOptionsItems());
  EXPECT_EQ(menuSelection, 2);
}

// ---- Toggles -------------------------------------------------------------------

struct ToggleCase {
  const char* name;
  void (*frame)();
  int16_t state;
  int item;
  std::function<int()> setting;
  int hitX, hitY;  // a point that only this item accepts
};

std::vector<ToggleCase> toggleCases() {
  return {
      {"joystick", optionsFrame, STATE_OPTIONS, 3, [] { return int(joystickOn); }, 350, 350},
      {"background", graphicsOptionsFrame, STATE_GRAPHICS_OPTIONS, 1,
       [] { return int(backgroundOn); }, 400, 250},
      {"explosions", graphicsOptionsFrame, STATE_GRAPHICS_OPTIONS, 2,
       [] { return int(explosionsOn); }, 400, 300},
      {"particles", graphicsOptionsFrame, STATE_GRAPHICS_OPTIONS, 3,
       [] { return int(particlesOn); }, 400, 350},
      {"sound", soundOptionsFrame, STATE_SOUND_OPTIONS, 1, [] { return int(soundOn); }, 400, 250},
      {"music", soundOptionsFrame, STATE_SOUND_OPTIONS, 2, [] { return int(musicOn); }, 350, 300},
  };
}

TEST_F(OptionsTest, EveryToggleSwitchesByKeyAndByMouse) {
  for (const ToggleCase& c : toggleCases()) {
    gameState = c.state;
    // Keyboard: Space on the selected item, cursor away from every item.
    select(c.item);
    cursorX = cursorY = 0;
    menuInputTimer = menuInputDelay;
    plat::headless::setKey(plat::kKeySpace, true);
    c.frame();
    plat::headless::setKey(plat::kKeySpace, false);
    EXPECT_EQ(c.setting(), 1) << c.name << " by key";
    EXPECT_EQ(inputDevices.keys[plat::kKeySpace], 0) << c.name << ": the press is swallowed";
    // The frame that restarts the timer also advances it by the frame step, so it is below the
    // delay but need not be 0.
    EXPECT_LT(menuInputTimer, menuInputDelay) << c.name << ": the delay restarts";

    // Held on: nothing more until the delay has passed.
    plat::headless::setKey(plat::kKeySpace, true);
    c.frame();
    plat::headless::setKey(plat::kKeySpace, false);
    EXPECT_EQ(c.setting(), 1) << c.name << " held";

    // Mouse: the right button over the item switches it back.
    select(c.item == 1 ? 2 : 1);
    cursorX = c.hitX;
    cursorY = c.hitY;
    menuInputTimer = menuInputDelay;
    plat::headless::setMouseButton(1, true);
    c.frame();
    plat::headless::setMouseButton(1, false);
    EXPECT_EQ(menuSelection, c.item) << c.name;
    EXPECT_EQ(c.setting(), 0) << c.name << " by mouse";
    EXPECT_EQ(gameState, c.state) << c.name;
  }
  stopAllSounds();
}

// The switch beside each toggle shows the setting, with the hover frame while
// its item is selected; it is drawn opaque like the items.
TEST_F(OptionsTest, SwitchPicturesFollowTheSettingAndTheSelection) {
  struct Case {
    // Refers into toggles, which therefore has to stay alive and unchanged as long as cases is
    // used.
    const ToggleCase& toggle;
    int x, onY, offY;
  };
  const std::vector<ToggleCase> toggles = toggleCases();
  const std::vector<Case> cases = {{toggles[0], 497, 323, 318}, {toggles[1], 522, 227, 222},
                                   {toggles[2], 522, 273, 268}, {toggles[3], 522, 323, 318},
                                   {toggles[4], 522, 230, 225}, {toggles[5], 522, 273, 268}};
  // The top of the picture that should be there; the switch below may cover
  // its last rows.
  auto region = [](const uint16_t* pixels, int x, int y, int width) {
    std::vector<uint16_t> out;
    for (int row = y; row < y + 30; ++row)
      out.insert(out.end(), pixels + row * 800 + x, pixels + row * 800 + x + width);
    return out;
  };
  for (const Case& c : cases) {
    for (int on = 0; on <= 1; ++on) {
      for (bool selected : {false, true}) {
        gameState = c.toggle.state;
        backgroundOn = explosionsOn = particlesOn = soundOn = static_cast<int16_t>(on);
        joystickOn = on;
        musicOn = static_cast<int16_t>(on);
        select(selected ? c.toggle.item : (c.toggle.item == 1 ? 2 : 1));
        // Frame 3 differs from the frame 0 of unselected items, and with the timer and the frame
        // step at 0 the animation stays there while the frame is drawn. They are set again for
        // each picture because running a frame can change them.
        itemFrame = 3;
        itemFrameTimer = 0;
        cursorX = cursorY = 0;
        frameDelta = 0;
        c.toggle.frame();
        const int y = on ? c.onY : c.offY;
        const int width = on ? 64 : 69;
        const std::vector<uint16_t> shown =
            region(plat::surfacePixels(plat::headless::shownFrame()), c.x, y, width);

        displayDevice.clear(0);
        drawMenuBackground();
        Sprite* picture = (on ? onSwitch : offSwitch)[selected ? 3 : 0];
        picture->setPosition(c.x, y);
        picture->drawOpaque(displayDevice.backBuffer());
        const std::vector<uint16_t> expected =
            region(plat::surfacePixels(displayDevice.backBuffer()->surface), c.x, y, width);
        EXPECT_EQ(shown, expected)
            << c.toggle.name << (on ? " on" : " off") << (selected ? ", selected" : "");
      }
    }
  }
  stopAllSounds();
}

// ---- Leaving the screens -------------------------------------------------------

TEST_F(OptionsTest, BackItemsLeaveAndOnlyTheOptionsBackWrites) {
  struct Case {
    int16_t from;
    int16_t origin;
    int16_t to;
    bool writes;
  };
  for (const Case& c : std::vector<Case>{{STATE_OPTIONS, 0, STATE_MAIN_MENU, true},
                                         {STATE_OPTIONS, 1, STATE_PAUSE_MENU, true},
                                         {STATE_GRAPHICS_OPTIONS, 1, STATE_OPTIONS, false},
                                         {STATE_SOUND_OPTIONS, 0, STATE_OPTIONS, false}}) {
    // Removes what the case before wrote, so settingsWritten() speaks for this case alone. The
    // write also has to create the data folder itself.
    fs::remove_all("data");
    gameState = c.from;
    menuOrigin = c.origin;
    backgroundOn = 1;
    joystickDeadZone = 120;
    musicOn = soundOn = 1;
    select(3);
    inputDevices.keys[plat::kKeyReturn] = 0x80;
    // The back item is the last of each menu: 5 in the options, 4 in graphics, 3 in sound. The two
    // sub-screens return to the options under either origin tested; the options use menuOrigin to
    // choose between main menu (0) and pause menu (1).
    if (c.from == STATE_OPTIONS) optionsAction(5);
    if (c.from == STATE_GRAPHICS_OPTIONS) graphicsOptionsAction(4);
    if (c.from == STATE_SOUND_OPTIONS) soundOptionsAction(3);
    EXPECT_EQ(gameState, c.to) << "from " << c.from << ", origin " << c.origin;
    EXPECT_EQ(menuSelection, 1);
    EXPECT_EQ(menuMarkerOffset, 0);
    EXPECT_EQ(inputDevices.keys[plat::kKeyReturn], 0) << "the press is not seen again";
    EXPECT_EQ(settingsWritten(), c.writes) << "from " << c.from;
    if (c.writes) {
      EXPECT_EQ(settingsFile(), "0\n1\n0\n0\n0\n120\n1\n1\n");
    }
  }
}

TEST_F(OptionsTest, EscapeWritesAndLeavesUnlessThePanelIsOpen) {
  struct Case {
    int16_t origin;
    int16_t panel;
    int16_t to;
  };
  for (const Case& c : std::vector<Case>{
           {0, 0, STATE_MAIN_MENU}, {1, 0, STATE_PAUSE_MENU}, {0, 1, STATE_OPTIONS}}) {
    fs::remove_all("data");
    gameState = STATE_OPTIONS;
    menuOrigin = c.origin;
    calibrating = c.panel;
    select(4);
    optionsEscape();
    // The file is written in all three cases, also with the panel open; the panel just keeps
    // Escape from leaving. The screen, the panel and selection 4 then stay as they were.
    EXPECT_TRUE(settingsWritten());
    EXPECT_EQ(gameState, c.to);
    EXPECT_EQ(calibrating, c.panel);
    EXPECT_EQ(menuSelection, c.panel ? 4 : 1) << "the panel keeps the selection";
  }
}

TEST_F(OptionsTest, SubScreensAreReachedThroughTheirItems) {
  optionsAction(1);
  EXPECT_EQ(gameState, STATE_GRAPHICS_OPTIONS);
  // Called while gameState is already STATE_GRAPHICS_OPTIONS: the action goes by the item number
  // and is not held back by the current screen.
  optionsAction(2);
  EXPECT_EQ(gameState, STATE_SOUND_OPTIONS);
  EXPECT_FALSE(settingsWritten());
}

// ---- Sound options: menu music -------------------------------------------------

TEST_F(OptionsTest, MusicFollowsTheMusicSettingAtOnce) {
  ASSERT_NE(menuMusic, NO_SOUND);
  gameState = STATE_SOUND_OPTIONS;
  select(2);
  plat::headless::setKey(plat::kKeyReturn, true);
  soundOptionsFrame();
  plat::headless::setKey(plat::kKeyReturn, false);
  EXPECT_EQ(musicOn, 1);
  EXPECT_NE(soundStatus(menuMusic) & SOUND_STATUS_LOOPING, 0) << "the music loops";
  EXPECT_EQ(menuMusicOn, 1);

  // Switching off stops every sound, not only the music.
  playSound(laser1Sound, 0);
  musicOn = 0;
  soundOptionsFrame();
  EXPECT_EQ(soundStatus(menuMusic), 0);
  EXPECT_EQ(soundStatus(laser1Sound), 0);
  EXPECT_EQ(menuMusicOn, 0);

  // With music off and the menu music silent nothing else is stopped.
  playSound(laser1Sound, 0);
  soundOptionsFrame();
  EXPECT_NE(soundStatus(laser1Sound), 0);
  stopAllSounds();
}

// ---- Calibration panel ---------------------------------------------------------

class CalibrationPanelTest : public OptionsTest {
 protected:
  void SetUp() override {
    OptionsTest::SetUp();
    calibrating = 1;
  }
  // One panel frame with the left button held on (x, y).
  static void clickPanel(int x, int y) {
    cursorX = x;
    cursorY = y;
    // The button stays down in the snapshot after the call, so a later runCalibrationPanel() in
    // the same test still sees it unless the test clears it.
    inputDevices.mouseLeft = 0x80;
    runCalibrationPanel();
  }
};

TEST_F(CalibrationPanelTest, AreasAcceptTheirCursorPoints) {
  struct Case {
    int x, y;
    int deadZone;  // after one click, from 500
    int open;
  };
  for (const Case& c : std::vector<Case>{{288, 367, 501, 1},  // raise, top left
                                         {298, 377, 501, 1},  // raise only
                                         {287, 370, 500, 1},
                                         {299, 370, 500, 1},
                                         {288, 366, 500, 1},
                                         {293, 380, 500, 1},  // raise and lower cancel out
                                         {298, 394, 499, 1},  // lower, bottom right
                                         {293, 395, 500, 1},
                                         {321, 429, 500, 0},  // OK
                                         {359, 527, 500, 0},
                                         {320, 480, 500, 1},
                                         {360, 480, 500, 1},
                                         {431, 429, 500, 0},  // Cancel
                                         {469, 527, 500, 0},
                                         {470, 480, 500, 1}}) {
    calibrating = 1;
    // 0 means nothing saved, so the panel saves the 500 at the start of this frame. That is why a
    // Cancel click in the very first frame restores 500 and not 0.
    savedDeadZone = 0;
    joystickDeadZone = 500;
    clickPanel(c.x, c.y);
    EXPECT_EQ(joystickDeadZone, c.deadZone) << "(" << c.x << ", " << c.y << ")";
    EXPECT_EQ(calibrating, c.open) << "(" << c.x << ", " << c.y << ")";
  }
}

TEST_F(CalibrationPanelTest, SensitivityStopsAtItsLimitsHoweverLongHeld) {
  joystickDeadZone = 990;
  // Each frame with the button down changes the value by 1, so 990 reaches 995 after 5 frames and
  // the other 15 change nothing. On the way down 5 reaches 0 in the same manner.
  for (int frame = 0; frame < 20; ++frame) clickPanel(293, 372);
  EXPECT_EQ(joystickDeadZone, 995);
  joystickDeadZone = 5;
  for (int frame = 0; frame < 20; ++frame) clickPanel(293, 390);
  EXPECT_EQ(joystickDeadZone, 0);
  EXPECT_EQ(menuInputTimer, menuInputDelay) << "the arrows do not restart the delay";
}

TEST_F(CalibrationPanelTest, ButtonsWaitForTheRepeatDelay) {
  joystickDeadZone = 50;
  // Below the delay of 0.25, so neither the arrow nor OK may act. The arrows obey the delay but,
  // unlike the menu items, do not restart it, which is why holding them repeats in every frame.
  menuInputTimer = 0.1f;
  clickPanel(293, 372);
  clickPanel(340, 480);
  EXPECT_EQ(joystickDeadZone, 50);
  EXPECT_EQ(calibrating, 1);

  menuInputTimer = menuInputDelay;
  inputDevices.mouseLeft = 0;
  runCalibrationPanel();  // still over OK, button up
  EXPECT_EQ(calibrating, 1) << "nothing without the button";
}

TEST_F(CalibrationPanelTest, CancelRestoresTheSensitivityAsSaved) {
  struct Case {
    int start, raises, restored;
  };
  // 0 also means "nothing saved": the value after the first change is saved
  // in the next frame and Cancel goes back to that one.
  for (const Case& c : std::vector<Case>{{40, 5, 40}, {0, 5, 1}, {0, 1, 1}}) {
    calibrating = 1;
    savedDeadZone = 0;
    joystickDeadZone = c.start;
    joystickCentre = 77;
    for (int i = 0; i < c.raises; ++i) clickPanel(293, 372);
    clickPanel(450, 480);
    EXPECT_EQ(joystickDeadZone, c.restored) << "from " << c.start;
    EXPECT_EQ(joystickCentre, 0) << "Cancel forgets the centre";
    EXPECT_EQ(calibrating, 0);
    EXPECT_EQ(savedDeadZone, 0);
  }
}

TEST_F(CalibrationPanelTest, OkKeepsTheNewSensitivityAndTheCentre) {
  joystickDeadZone = 40;
  clickPanel(293, 372);
  inputDevices.joyX = -312;
  // The joystick button and OK act in the same frame: the centre is taken and the panel closes
  // with it kept. Clearing savedDeadZone lets the next opening save afresh.
  inputDevices.joyButton1 = 0x80;
  clickPanel(340, 480);
  EXPECT_EQ(joystickDeadZone, 41);
  EXPECT_EQ(joystickCentre, -312);
  EXPECT_EQ(calibrating, 0);
  EXPECT_EQ(savedDeadZone, 0);
}

TEST_F(CalibrationPanelTest, JoystickButtonTakesTheCentre) {
  inputDevices.joyX = 250;
  runCalibrationPanel();
  EXPECT_EQ(joystickCentre, 0) << "not without the button";
  inputDevices.joyButton1 = 0x80;
  runCalibrationPanel();
  EXPECT_EQ(joystickCentre, 250);
  EXPECT_EQ(calibrating, 1) << "the button does not close the panel";
}

// ---- Calibration panel inside the options frame --------------------------------

TEST_F(OptionsTest, PanelOpensFromItsItemAndClosesByKey) {
  struct Case {
    uint8_t key;
    float timer;
    bool closes;
  };
  // Space closes the panel even with the timer at 0, while Return has to wait until it reaches
  // 0.25.
  for (const Case& c : std::vector<Case>{{plat::kKeySpace, 0, true},
                                         {plat::kKeyReturn, 0, false},
                                         {plat::kKeyReturn, 0.25f, true}}) {
    calibrating = 1;
    savedDeadZone = 7;
    select(1);
    hoverItem = previousHoverItem = 0;
    menuInputTimer = c.timer;
    plat::headless::setKey(c.key, true);
    optionsFrame();
    plat::headless::setKey(c.key, false);
    EXPECT_EQ(calibrating, c.closes ? 0 : 1) << int(c.key) << " at " << c.timer;
    if (c.closes) {
      // Closing puts selection, marker (50 x 3 = 150) and hover back on item 4, the one that opens
      // the panel, although item 1 was selected before.
      EXPECT_EQ(menuSelection, 4);
      EXPECT_EQ(menuMarkerOffset, 150);
      EXPECT_EQ(hoverItem, 4);
      EXPECT_EQ(savedDeadZone, 0);
    }
    EXPECT_EQ(gameState, STATE_OPTIONS);
  }
}

TEST_F(OptionsTest, SpaceStillDownClosesThePanelItOpened) {
  select(4);
  frameDelta = 0.02f;  // the step this frame's input timer advances by
  plat::headless::setKey(plat::kKeySpace, true);
  optionsFrame();
  EXPECT_EQ(calibrating, 1);
  EXPECT_EQ(menuInputTimer, 0.02f) << "opening restarts the delay";
  // The key is still held on the headless device, so this frame sees it again. The timer is far
  // below 0.25, but Space on the open panel does not wait for it.
  optionsFrame();
  EXPECT_EQ(calibrating, 0);
}

TEST_F(OptionsTest, PanelIgnoresItemActionsButFollowsTheMouse) {
  calibrating = 1;
  cursorX = 350;
  cursorY = 350;  // joystick item and nothing of the panel
  plat::headless::setMouseButton(0, true);
  optionsFrame();
  // Hover still runs while the panel is open and selects item 3, but the held button does not
  // reach the item, so joystickOn stays 0.
  EXPECT_EQ(menuSelection, 3);
  EXPECT_EQ(joystickOn, 0);
  EXPECT_EQ(calibrating, 1);
}

// OK lies inside the back item's box, and OK does not restart the delay: a
// click held for two frames closes the panel and then leaves the options.
TEST_F(OptionsTest, HeldClickOnOkGoesOnToTheBackItem) {
  calibrating = 1;
  cursorX = 330;
  cursorY = 440;
  plat::headless::setMouseButton(0, true);
  // (330, 440) is in OK, x 321 to 359 and y 429 to 527, and also in item 5, x 316 to 458 and y 431
  // to 477. The first frame spends the click on the panel and merely hovers onto item 5.
  optionsFrame();
  EXPECT_EQ(calibrating, 0);
  EXPECT_EQ(menuSelection, 5);
  EXPECT_EQ(gameState, STATE_OPTIONS);
  EXPECT_FALSE(settingsWritten());
  // The timer is still full, so the held button activates item 5 at once. This is the step that
  // writes the settings; closing the panel with OK did not.
  optionsFrame();
  EXPECT_EQ(gameState, STATE_MAIN_MENU);
  EXPECT_TRUE(settingsWritten());
}

}  // namespace
}  // namespace vx
