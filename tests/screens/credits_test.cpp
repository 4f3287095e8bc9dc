// The credits: the list, where its lines are drawn, when the screen ends and
// which music plays.
#include "screens/credits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "catalogue/picture_catalogue.h"
#include "catalogue/sound_catalogue.h"
#include "engine/input_devices.h"
#include "engine/sound_table.h"
#include "game_pictures.h"
#include "platform/headless/headless.h"
#include "platform/keycodes.h"
#include "screens/bitmap_font.h"
#include "screens/ending.h"
#include "screens/menu_state.h"
#include "shell/frame_clock.h"
#include "shell/game_state.h"
#include "shell/startup.h"

namespace vx {
namespace {

// Returns a copy, so a test can clear and redraw the back buffer and still compare with what was
// there.
std::vector<uint16_t> backBufferPixels() {
  const uint16_t* pixels = plat::surfacePixels(displayDevice.backBuffer()->surface);
  return std::vector<uint16_t>(pixels, pixels + 800 * 600);
}

// Looks at rows from top up to but not including bottom.
bool rowsBlank(const std::vector<uint16_t>& screen, int top, int bottom) {
  return std::all_of(screen.begin() + top * 800, screen.begin() + bottom * 800,
                     [](uint16_t p) { return p == 0; });
}

// The last offset, 3150, matters beyond this test: the screen ends by the height of that line, and
// the timing tests below calculate with it.
TEST(CreditsListTest, TwentyEightLinesInOrderThatTheFontCanDraw) {
  const auto lines = creditsLines();
  ASSERT_EQ(lines.size(), 28u);
  EXPECT_EQ(lines.front().offset, 200);
  EXPECT_EQ(lines.back().offset, 3150);
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string text = lines[i].text;
    SCOPED_TRACE(text);
    if (i > 0) {
      EXPECT_GT(lines[i].offset, lines[i - 1].offset);
    }
    EXPECT_FALSE(text.empty());
    // A large glyph advances 24 pixels, so 33 characters (792 pixels) is the longest line that
    // fits.
    EXPECT_LE(text.size() * 24, 800u);  // fits the screen
    // The font draws other characters as a zero, so a stray hyphen or lower-case letter would show
    // up as a wrong digit.
    EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) {
      return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ';
    }));
  }
}

TEST(CreditsListTest, FixedHeadingsStandAtTheirOffsets) {
  struct Case {
    int offset;
    const char* text;
  };
  const std::vector<Case> cases = {
      {200, "VORLANX"},
      {500, "DEVELOPED IN ASSOCIATION WITH"},
      {550, "TALVENWORKS"},
      {750, "DEVELOPED BY"},
      {800, "QUELLMARK"},
      {1000, "THE QUELLMARK TEAM"},
      {1100, "PRESIDENT PROGRAMMER"},
      {1350, "CO FOUNDER LEAD ARTIST"},
      {1600, "ART 3D ART"},
      {1850, "MUSIC"},
      {2100, "SOUND FX"},
      {2450, "TALVENWORKS"},
      {2550, "BIZ"},
  };
  const auto lines = creditsLines();
  for (const Case& c : cases) {
    // Looked up by offset, not by index, so lines between these headings do not disturb the test.
    const auto it = std::find_if(lines.begin(), lines.end(),
                                 [&](const CreditsLine& l) { return l.offset == c.offset; });
    ASSERT_NE(it, lines.end()) << c.offset;
    EXPECT_STREQ(it->text, c.text) << c.offset;
  }
}

// Display, clock, input and sound are opened once for the suite. The credits keep their state in
// globals, which SetUp puts back before each test; tests that loop over cases call SetUp again
// themselves, without a TearDown in between.
class CreditsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(testing_support::openDisplayWithPictures());
    ASSERT_EQ(initClock(), 1);
    ASSERT_EQ(inputDevices.initialize(), 1);
    const auto previous = std::filesystem::current_path();
    // Sound files are found relative to the working directory, so it points at the game folder
    // while they load and is then restored.
    std::filesystem::current_path(VORLANX_GAME_DIR);
    ASSERT_EQ(initSound(), 1);
    loadSoundCatalogue();
    std::filesystem::current_path(previous);
    // An id of -1 means the sound is missing, and the checks on what plays would then say nothing
    // about the credits.
    ASSERT_NE(win2Sound, -1);
    ASSERT_NE(menuMusic, -1);
    ASSERT_NE(menuBackground, nullptr);
  }
  static void TearDownTestSuite() {
    stopAllSounds();
    shutdownSound();
    destroyPictures();
    frameTime = lastFrameTime = frameDelta = 0;  // the clock starts again at 0 for later tests
  }

  void SetUp() override {
    gameState = STATE_CREDITS;
    creditsY = 405;
    endingMusicStage = 0;
    menuOrigin = 0;
    // The selection, marker and cursor start away from the values expectLeftTo demands (1, 0 and
    // 0), so the test can tell that leaving really reset them.
    menuSelection = 2;
    menuMarkerOffset = 50;
    // At 0 a held key is ignored. Tests that want a press to count first set the timer to
    // menuInputDelay.
    menuInputTimer = 0;
    menuMusicOn = 0;
    cursorX = cursorY = 100;
    lastFrameTime = readClock();  // the next frame lasts one frame time
    stopAllSounds();
    release();
  }
  void TearDown() override {
    release();
    // Covers a test that failed before the credits freed the picture; deleting null does nothing.
    delete endingPicture;
    endingPicture = nullptr;
  }

  // Headless keys and buttons stay down until released, so a press would otherwise carry over into
  // the next test or case.
  static void release() {
    plat::headless::setKey(plat::kKeySpace, false);
    plat::headless::setKey(plat::kKeyReturn, false);
    plat::headless::setMouseButton(0, false);
    plat::headless::setMouseButton(1, false);
  }

  // What leaving must set, whichever way it happens. The key entries must read 0 even while the
  // headless key is still held down, so the screen has to clear them itself.
  static void expectLeftTo(int16_t state) {
    EXPECT_EQ(gameState, state);
    EXPECT_EQ(inputDevices.keys[plat::kKeySpace], 0);
    EXPECT_EQ(inputDevices.keys[plat::kKeyReturn], 0);
    EXPECT_EQ(menuSelection, 1);
    EXPECT_EQ(menuMarkerOffset, 0);
    EXPECT_EQ(cursorX, 0);
    EXPECT_EQ(cursorY, 0);
  }

  static bool playing(int id) { return soundStatus(id) != 0; }
  static bool looping(int id) { return (soundStatus(id) & SOUND_STATUS_LOOPING) != 0; }
};

// A line stands at its offset plus creditsY, with the fraction dropped: 200 + 390.9 gives 590, and
// 3150 - 2580.5 gives 569.
TEST_F(CreditsTest, LinesAreDrawnCentredAtTheirTruncatedHeights) {
  struct Case {
    float creditsY;
    std::vector<std::pair<const char*, int>> expected;  // text and y
  };
  const std::vector<Case> cases = {
      {405, {}},  // the whole list below the screen
      {390.9f, {{"VORLANX", 590}}},
      {0.9f, {{"VORLANX", 200}, {"DEVELOPED IN ASSOCIATION WITH", 500}, {"TALVENWORKS", 550}}},
      {-2580.5f,
       {{"FOR MY GRANDMOTHER EDITH", 219},
        {"WHO TAUGHT ME TO COUNT", 269},
        {"WITH A DECK OF CARDS", 319},
        {"AND NEVER ONCE LET ME WIN", 419},
        {"THIS ONE IS FOR YOU", 469},
        {"WITH LOVE", 519},
        {"ODA", 569}}},
      {-3000, {}},  // everything has risen above 180
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.creditsY);
    creditsY = c.creditsY;
    displayDevice.clear(0);
    drawCreditsLines();
    const auto drawn = backBufferPixels();
    displayDevice.clear(0);
    // The expected screen goes through the same font routine, so this judges text and position,
    // not the shape of the glyphs.
    for (const auto& [text, y] : c.expected) drawBitmapText(CENTRED_X, y, text, 1);
    EXPECT_TRUE(backBufferPixels() == drawn);
    // Two blank screens would also be equal, so this makes sure that something was drawn exactly
    // when lines are expected.
    EXPECT_EQ(std::any_of(drawn.begin(), drawn.end(), [](uint16_t p) { return p != 0; }),
              !c.expected.empty());
  }
}

TEST_F(CreditsTest, NothingIsDrawnAboveY180) {
  // "VORLANX" straddles the cut: its lower part shows from 180 down.
  creditsY = -30;
  // The line now starts at 200 - 30 = 170, ten rows above the cut.
  displayDevice.clear(0);
  drawCreditsLines();
  const auto drawn = backBufferPixels();
  EXPECT_TRUE(rowsBlank(drawn, 0, 180));
  EXPECT_FALSE(rowsBlank(drawn, 180, 194));
}

TEST_F(CreditsTest, ScrollsUpThirtyPixelsASecondOverTheMenuBackground) {
  const int64_t shown = plat::headless::framesShown();
  creditsFrame();
  EXPECT_EQ(plat::headless::framesShown(), shown + 1);
  EXPECT_EQ(gameState, STATE_CREDITS);
  EXPECT_GT(frameDelta, 0);
  // The step follows the measured frame time, not a fixed amount per frame: a frame of 1/60 s
  // moves the list half a pixel.
  EXPECT_FLOAT_EQ(creditsY, 405 - 30 * frameDelta);

  // The shown frame is the background with the lines where the frame found them.
  creditsY = 405;
  displayDevice.clear(0);
  // The background goes first because it is drawn opaque and would cover the lines.
  menuBackground->setPosition(0, 0);
  menuBackground->drawOpaque(displayDevice.backBuffer());
  drawCreditsLines();
  const uint16_t* shownPixels = plat::surfacePixels(plat::headless::shownFrame());
  EXPECT_TRUE(backBufferPixels() == std::vector<uint16_t>(shownPixels, shownPixels + 800 * 600));
}

TEST_F(CreditsTest, LeftAloneTheListPassesInAbout114Seconds) {
  plat::headless::setFrameTime(0.05);
  // The delay has already passed but nothing is pressed, so only the end of the list can close the
  // screen.
  menuInputTimer = menuInputDelay;
  float elapsed = 0;
  float lastY = creditsY;
  int frames = 0;
  // The frame limit stops the loop if the credits never end.
  while (gameState == STATE_CREDITS && frames < 10000) {
    lastY = creditsY;
    creditsFrame();
    elapsed += frameDelta;
    ++frames;
  }
  // The frame time belongs to the shared headless platform, so later tests need the usual value
  // back.
  plat::headless::setFrameTime(1.0 / 60);
  expectLeftTo(STATE_MAIN_MENU);
  // It ends in the first frame that finds the last line above 130.
  EXPECT_LT(lastY + 3150, 130);
  // The frame before still found the line at 130 or lower on the screen, and one frame moves it at
  // most 1.5 pixels. The 0.01 allows for float rounding.
  EXPECT_GE(lastY + 3150 + 30 * 0.05f, 130 - 0.01f);
  EXPECT_NEAR(elapsed, 114.2f, 0.2f);
}

// The test is strict and uses the height found at the start of the frame: from -3020 the same
// frame scrolls the line past 130, yet the screen stays until the next one. menuOrigin then picks
// the menu to return to.
TEST_F(CreditsTest, EndOfListReturnsByOrigin) {
  struct Case {
    float creditsY;
    int16_t origin;
    int16_t state;
  };
  const std::vector<Case> cases = {
      {-3019.9f, 0, STATE_CREDITS},  // the last line at 130.1: not yet past
      {-3020, 0, STATE_CREDITS},     // at 130 exactly: not yet past
      {-3020.1f, 0, STATE_MAIN_MENU}, {-3020.1f, 1, STATE_PAUSE_MENU},
      {-3020.1f, 2, STATE_CREDITS},  // an unknown origin keeps the screen
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.creditsY);
    SCOPED_TRACE(c.origin);
    SetUp();
    creditsY = c.creditsY;
    menuOrigin = c.origin;
    creditsFrame();
    EXPECT_EQ(gameState, c.state);
  }
}

TEST_F(CreditsTest, KeyOrMouseButtonLeavesOnceTheDelayHasPassed) {
  const std::vector<std::function<void(bool)>> presses = {
      [](bool held) { plat::headless::setKey(plat::kKeySpace, held); },
      [](bool held) { plat::headless::setKey(plat::kKeyReturn, held); },
      [](bool held) { plat::headless::setMouseButton(0, held); },
      [](bool held) { plat::headless::setMouseButton(1, held); },
  };
  for (size_t i = 0; i < presses.size(); ++i) {
    SCOPED_TRACE(i);
    SetUp();
    presses[i](true);
    creditsFrame();  // the delay since the screen opened has not passed
    EXPECT_EQ(gameState, STATE_CREDITS);
    // The input is still held from the first frame, so only the timer differs between the two
    // calls: a held key counts once the delay is over, without a new press.
    menuInputTimer = menuInputDelay;
    creditsFrame();
    expectLeftTo(STATE_MAIN_MENU);
    presses[i](false);
  }
}

// With endingMusicStage at 0 the credits leave the music alone, both while they run and when they
// are left.
TEST_F(CreditsTest, FromTheMainMenuNoTunePlaysAndTheMenuMusicGoesOn) {
  playSound(menuMusic, SOUND_PLAY_LOOPING);
  menuMusicOn = 1;
  creditsFrame();
  EXPECT_FALSE(playing(win2Sound));
  menuInputTimer = menuInputDelay;
  plat::headless::setKey(plat::kKeySpace, true);
  creditsFrame();
  expectLeftTo(STATE_MAIN_MENU);
  EXPECT_TRUE(looping(menuMusic));
  EXPECT_EQ(menuMusicOn, 1);
  EXPECT_EQ(endingMusicStage, 0);
}

TEST_F(CreditsTest, AfterAGameWin2PlaysAndThePictureGoes) {
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(VORLANX_GAME_DIR);
  endingPicture = new Sprite(&displayDevice, "pics/ending/end.bmp", 800, 600, 1);
  std::filesystem::current_path(previous);
  // Stage 1 asks for the tune: the next frame starts it, frees the ending picture and moves on to
  // stage 2, so later frames do not start it again.
  endingMusicStage = 1;
  creditsFrame();
  EXPECT_EQ(endingMusicStage, 2);
  EXPECT_EQ(endingPicture, nullptr);
  EXPECT_TRUE(playing(win2Sound));
  // It must not loop, because its end is the signal for the menu music.
  EXPECT_FALSE(looping(win2Sound));
  EXPECT_FALSE(playing(menuMusic));

  creditsFrame();  // still playing: nothing changes
  EXPECT_EQ(endingMusicStage, 2);
  EXPECT_FALSE(playing(menuMusic));
}

// In stage 2 each frame looks whether the tune still plays. Once it does not, the menu music
// starts looping and the stage returns to 0. A missing tune counts as finished, so the stage
// cannot hang.
TEST_F(CreditsTest, WhenWin2HasFinishedTheMenuMusicLoops) {
  const int loaded = win2Sound;
  // Run out, or never there because its file is missing.
  for (const int tune : {loaded, -1}) {
    SCOPED_TRACE(tune == -1 ? "missing" : "finished");
    // Silence stands for a tune that has run out; in the second round it also stops the music
    // started by the first.
    stopAllSounds();
    win2Sound = tune;
    endingMusicStage = 2;
    creditsFrame();
    EXPECT_EQ(endingMusicStage, 0);
    EXPECT_TRUE(looping(menuMusic));
    EXPECT_EQ(menuMusicOn, 1);
    EXPECT_EQ(gameState, STATE_CREDITS);
  }
  // The id is a global that later tests play and query.
  win2Sound = loaded;
}

// Three ways out while the tune plays. Each must stop it and start the menu music for a single
// pass, unlike the loop that follows a tune heard to its end.
TEST_F(CreditsTest, LeavingDuringWin2StopsItAndPlaysTheMenuMusicOnce) {
  struct Case {
    const char* how;
    std::function<void()> leave;
  };
  const std::vector<Case> cases = {
      {"key",
       [] {
         menuInputTimer = menuInputDelay;
         plat::headless::setKey(plat::kKeyReturn, true);
         creditsFrame();
       }},
      {"end of list",
       [] {
         // The last line is then at 3150 - 3100 = 50, well past 130.
         creditsY = -3100;
         creditsFrame();
       }},
      {"escape hook", [] { endWinningTune(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    SetUp();
    endingMusicStage = 1;
    // Starts the tune and brings the stage to 2, the state each way out begins from.
    creditsFrame();
    ASSERT_TRUE(playing(win2Sound));
    c.leave();
    EXPECT_EQ(endingMusicStage, 0);
    EXPECT_FALSE(playing(win2Sound));
    EXPECT_TRUE(playing(menuMusic));
    EXPECT_FALSE(looping(menuMusic));
    release();
  }
}

TEST_F(CreditsTest, EscapeHookDoesNothingAfterTheMainMenusCredits) {
  playSound(menuMusic, SOUND_PLAY_LOOPING);
  endWinningTune();
  EXPECT_EQ(endingMusicStage, 0);
  // Still looping shows that the music was not replaced by the single pass that ending a running
  // tune starts.
  EXPECT_TRUE(looping(menuMusic));
}

}  // namespace
}  // namespace vx
