// The ending picture: its tunes, its time and the hand-over to game over.
#include "screens/ending.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>

#include "catalogue/picture_catalogue.h"
#include "catalogue/sound_catalogue.h"
#include "enemies/level.h"
#include "engine/input_devices.h"
#include "engine/sound_table.h"
#include "game/explosions.h"
#include "game_pictures.h"
#include "platform/headless/headless.h"
#include "platform/keycodes.h"
#include "screens/credits.h"
#include "screens/menu_state.h"
#include "shell/frame_clock.h"
#include "shell/game_state.h"
#include "shell/startup.h"

namespace vx {
namespace {

// Drives endingFrame one call at a time. Its state lives in globals: endingTimer counts the time
// shown and frameDelta is the step it adds, so a test can place the screen at any moment by
// setting the two.
class EndingTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(testing_support::openDisplayWithPictures());
    ASSERT_EQ(initClock(), 1);
    ASSERT_EQ(inputDevices.initialize(), 1);
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(VORLANX_GAME_DIR);
    ASSERT_EQ(initSound(), 1);
    loadSoundCatalogue();
    // Made once and owned by the suite, which deletes it in TearDownTestSuite.
    endingPicture = new Sprite(&displayDevice, "pics/ending/end.bmp", 800, 600, 1);
    std::filesystem::current_path(previous);
    ASSERT_NE(win1Sound, -1);
    ASSERT_NE(winStorySound, -1);
  }
  static void TearDownTestSuite() {
    delete endingPicture;
    endingPicture = nullptr;
    stopAllSounds();
    shutdownSound();
    destroyPictures();
    frameTime = lastFrameTime = frameDelta = 0;  // the clock starts again at 0 for later tests
  }

  void SetUp() override {
    gameState = STATE_ENDING;
    endingTimer = 0;
    endingDone = 0;
    // Level, creditsY, selection, marker and input timer all start away from their hand-over
    // values, so expectHandedOver cannot pass on leftovers.
    currentLevel = 37;
    creditsY = -100;
    menuSelection = 3;
    menuMarkerOffset = 100;
    menuInputTimer = 0.1f;
    frameDelta = 1.0f / 60;
    lastFrameTime = readClock();
    stopAllSounds();
    release();
  }
  void TearDown() override { release(); }

  static void release() {
    plat::headless::setKey(plat::kKeySpace, false);
    plat::headless::setKey(plat::kKeyReturn, false);
    plat::headless::setMouseButton(0, false);
    plat::headless::setMouseButton(1, false);
  }

  // True only when both tunes sound at once; one alone is not enough.
  static bool tunesPlaying() {
    return soundStatus(win1Sound) != 0 && soundStatus(winStorySound) != 0;
  }

  // Everything the hand-over to the game-over screen sets.
  static void expectHandedOver() {
    EXPECT_EQ(gameState, STATE_GAME_OVER);
    EXPECT_EQ(endingTimer, 0);
    EXPECT_EQ(endingDone, 0);
    EXPECT_EQ(currentLevel, 1);
    // Puts the first credits line at 200 + 405 = 605, just below the screen, so a later credits
    // screen starts empty.
    EXPECT_EQ(creditsY, 405);
    EXPECT_EQ(inputDevices.keys[plat::kKeySpace], 0);
    EXPECT_EQ(inputDevices.keys[plat::kKeyReturn], 0);
    EXPECT_EQ(menuSelection, 1);
    EXPECT_EQ(menuMarkerOffset, 0);
    EXPECT_EQ(menuInputTimer, 0);
    EXPECT_EQ(soundStatus(win1Sound), 0);
    EXPECT_EQ(soundStatus(winStorySound), 0);
  }
};

TEST_F(EndingTest, FirstFrameStartsBothTunesAndShowsThePicture) {
  const int64_t shown = plat::headless::framesShown();
  endingFrame();
  EXPECT_EQ(plat::headless::framesShown(), shown + 1);
  EXPECT_EQ(gameState, STATE_ENDING);
  // A timer of 0 marks the first frame and is what starts the tunes; the frame time is added in
  // the same call.
  EXPECT_TRUE(tunesPlaying());
  EXPECT_FLOAT_EQ(endingTimer, 1.0f / 60);

  // The shown frame is the picture, whole.
  displayDevice.clear(0);
  endingPicture->setPosition(0, 0);
  endingPicture->drawOpaque(displayDevice.backBuffer());
  const uint16_t* expected = plat::surfacePixels(displayDevice.backBuffer()->surface);
  const plat::PixelSurface* frame = plat::headless::shownFrame();
  ASSERT_NE(frame, nullptr);
  const uint16_t* pixels = plat::surfacePixels(frame);
  EXPECT_TRUE(std::equal(pixels, pixels + 800 * 600, expected));
  // A black picture would equal a black screen, so some pixel must be lit.
  EXPECT_TRUE(std::any_of(pixels, pixels + 800 * 600, [](uint16_t p) { return p != 0; }));
}

TEST_F(EndingTest, LaterFramesDoNotRestartTheTunes) {
  // SetUp has silenced everything, so a tune heard after this frame could only have been started
  // by it.
  endingTimer = 1.0f / 60;  // the second frame
  endingFrame();
  EXPECT_FALSE(tunesPlaying());
  EXPECT_EQ(gameState, STATE_ENDING);
}

// The limit is compared after the frame's time is added: 18.9 + 0.05 = 18.95 stays, 18.9 + 0.1 =
// 19.0 ends.
TEST_F(EndingTest, HandsOverWhenItsTimeIsUp) {
  struct Case {
    float timer, delta;
    bool over;
  };
  const std::vector<Case> cases = {
      {0, 1.0f / 60, false}, {18.9f, 0.05f, false}, {18.9f, 0.1f, true},
      {10, 9, true},         {0, 20, true},  // one very long frame ends it at once
  };
  for (const Case& c : cases) {
    // A case that ends the screen resets the level, timer and menu values, so each case needs a
    // fresh start.
    SetUp();
    endingTimer = c.timer;
    frameDelta = c.delta;
    endingFrame();
    SCOPED_TRACE(c.timer + c.delta);
    if (c.over) {
      expectHandedOver();
    } else {
      EXPECT_EQ(gameState, STATE_ENDING);
      EXPECT_FLOAT_EQ(endingTimer, c.timer + c.delta);
    }
  }
}

TEST_F(EndingTest, KeyOrMouseButtonSkipsWithoutRepeatDelay) {
  const std::vector<std::function<void()>> presses = {
      [] { plat::headless::setKey(plat::kKeySpace, true); },
      [] { plat::headless::setKey(plat::kKeyReturn, true); },
      [] { plat::headless::setMouseButton(0, true); },
      [] { plat::headless::setMouseButton(1, true); },
  };
  // A single frame with the input held is enough, where the credits would first wait for the menu
  // delay.
  for (size_t i = 0; i < presses.size(); ++i) {
    SCOPED_TRACE(i);
    SetUp();
    menuInputTimer = 0;  // a menu delay would hold a key back; none applies here
    presses[i]();
    endingFrame();
    expectHandedOver();
    release();
  }
}

TEST_F(EndingTest, SpaceHeldFromPlaySkipsTheFirstFrameAfterStartingTheTunes) {
  // The tunes are started and stopped within the one frame.
  plat::headless::setKey(plat::kKeySpace, true);
  // The timer is still 0, so this call starts both tunes and then sees the key; the hand-over must
  // leave both silent.
  endingFrame();
  expectHandedOver();
}

TEST_F(EndingTest, HandOverFreesTheFirst400Explosions) {
  // Marks every explosion as in use, so a freed one can be told apart.
  for (Explosion& e : explosions) e.state = 1.0f;
  endingDone = 0;
  // 18.97 + 0.01 = 18.98 is just past the end, so one frame hands over.
  endingTimer = 18.97f;
  frameDelta = 0.01f;
  endingFrame();
  ASSERT_EQ(gameState, STATE_GAME_OVER);
  // The checks sit on both sides of the border: 399 is the last one freed, 400 the first one kept.
  EXPECT_EQ(explosions[0].state, 0);
  EXPECT_EQ(explosions[399].state, 0);
  EXPECT_EQ(explosions[400].state, 1.0f);
  EXPECT_EQ(explosions[499].state, 1.0f);
  // The explosions from 400 on are still in use and would carry over into later tests.
  clearExplosions();
}

TEST_F(EndingTest, WithoutThePictureTheScreenIsBlack) {
  // Set aside, not deleted, and put back before the checks, so later tests and the suite's
  // teardown still have it.
  Sprite* picture = endingPicture;
  endingPicture = nullptr;
  endingFrame();
  endingPicture = picture;
  const uint16_t* pixels = plat::surfacePixels(plat::headless::shownFrame());
  // Black also means that nothing from an earlier frame shows through.
  EXPECT_TRUE(std::all_of(pixels, pixels + 800 * 600, [](uint16_t p) { return p == 0; }));
  EXPECT_EQ(gameState, STATE_ENDING);
}

}  // namespace
}  // namespace vx
