// Whole gameplay frames, run as the main loop runs them on the headless
// backend: the level countdown, the level advance, the landing, the end of a
// game and the level banner.
#include "game/gameplay_frame.h"

#include <gtest/gtest.h>

#include <functional>

#include "catalogue/picture_catalogue.h"
#include "enemies/boss.h"
#include "enemies/formation.h"
#include "enemies/level.h"
#include "engine/input_devices.h"
#include "game/score.h"
#include "game/ship.h"
#include "game/weapons.h"
#include "game_pictures.h"
#include "persist/settings.h"
#include "platform/headless/headless.h"
#include "platform/keycodes.h"
#include "platform/video.h"
#include "screens/main_menu.h"
#include "shell/frame_clock.h"
#include "shell/game_state.h"
#include "shell/random.h"
#include "shell/startup.h"

namespace vx {
namespace {

class GameplayFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::headless::reset();
    ASSERT_EQ(displayDevice.initialize(800, 600, 16, 0), 1);
    initClock();
    lastFrameTime = readClock();
    seedRandom(5);
    soundOn = musicOn = 0;
    startNewGame();  // as the main menu's start item does
    ASSERT_EQ(gameState, STATE_PLAYING);
  }
  // Frames of play at 60 per second.
  void play(int frames) {
    for (int i = 0; i < frames; ++i) gameplayFrame();
  }
  void killEveryAlien() {
    for (int r = 0; r < rowCount; ++r)
      for (int c = 0; c < columnCount; ++c) formation[r][c].alive = 0;
    aliensLeft = 0;
  }
};

TEST_F(GameplayFrameTest, ANewGameCountsDownThenBuildsLevelOne) {
  EXPECT_EQ(levelPending, 1);
  EXPECT_FLOAT_EQ(levelCountdown, 3.0f);
  play(60);
  EXPECT_EQ(levelPending, 1);  // the trigger stays blocked until the countdown ends
  play(150);
  EXPECT_EQ(levelCountdown, 0);
  EXPECT_EQ(levelPending, 0);
  EXPECT_EQ(currentLevel, 1);
  EXPECT_EQ(aliensLeft, 30);
  EXPECT_EQ(formationX, 212);
}

TEST_F(GameplayFrameTest, ClearingALevelBuildsTheNextAfterItsCountdown) {
  play(200);
  killEveryAlien();
  play(1);
  EXPECT_EQ(currentLevel, 2);
  EXPECT_GT(levelCountdown, 2.9f);
  EXPECT_EQ(aliensLeft, 0);  // the old level's leftovers stay until the build
  play(185);
  EXPECT_EQ(levelCountdown, 0);
  EXPECT_EQ(aliensLeft, 35);  // level 2: seven columns
  EXPECT_EQ(lives, 3);
}

TEST_F(GameplayFrameTest, ClearingABonusLevelEndsTheBonus) {
  currentLevel = 7;
  play(200);
  ASSERT_EQ(bonusLevel, 1);
  play(60);
  killEveryAlien();
  play(1);
  EXPECT_EQ(currentLevel, 8);
  EXPECT_EQ(bonusLevel, 0);  // its timer does not run on into level 8
  play(185);
  EXPECT_EQ(currentLevel, 8);
  play(20 * 60);
  EXPECT_EQ(currentLevel, 8);
}

TEST_F(GameplayFrameTest, ABonusLevelEndsWhenItsTimeRunsOut) {
  currentLevel = 7;
  play(200);
  ASSERT_EQ(bonusLevel, 1);
  play(16 * 60 + 50);  // 16.0 s down to -1.0 s, and a little more
  EXPECT_EQ(currentLevel, 8);
  EXPECT_EQ(bonusLevel, 0);
}

TEST_F(GameplayFrameTest, ALandingCostsALifeAndRebuildsTheSameLevel) {
  play(200);
  ASSERT_EQ(aliensLeft, 30);
  // Bring the formation down to the landing line.
  formationY = 550.0f - float(formationHeight) - 0.5f;
  play(1);
  EXPECT_EQ(levelCountdown, 0);  // half a pixel above: not yet
  formationY += 0.5f;
  play(1);
  ASSERT_GT(levelCountdown, 4.9f) << "the formation never landed";
  EXPECT_EQ(lives, 2);
  EXPECT_EQ(playerFireLock, 1);
  EXPECT_EQ(currentLevel, 1);
  play(5 * 60 + 5);
  EXPECT_EQ(levelCountdown, 0);
  EXPECT_EQ(currentLevel, 1);
  EXPECT_EQ(aliensLeft, 30);
  EXPECT_EQ(formationY, 50.0f);
  EXPECT_EQ(playerFireLock, 0);
  EXPECT_EQ(gameOverPending, 0);
}

// The main loop's game-over check.
bool gameOverDue() {
  return gameOverPending > 0 && lives == 0;
}

// The last life lost to a hit and to a landing, in either order: the game
// ends (as the main loop sees it) and the lives never go below 0. A new game
// then starts with a whole ship, not the rest of the old one's explosion.
TEST_F(GameplayFrameTest, TheGameEndsWhenTheLivesAreUsedUpWhateverTheOrder) {
  const auto die = [] { startDeathSequence(); };
  const auto land = [] { formationY = 550.0f - float(formationHeight); };
  const struct {
    const char* name;
    int lives;
    std::function<void()> first, second;
  } cases[] = {
      {"a landing while the ship explodes", 1, die, land},
      {"a hit during the countdown after a landing", 2, land, die},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    play(200);
    lives = c.lives;
    c.first();
    play(2);
    c.second();
    int frames = 0;
    while (!gameOverDue() && frames < 600) {
      play(1);
      ++frames;
      ASSERT_GE(lives, 0) << "after " << frames << " frames";
    }
    EXPECT_TRUE(gameOverDue()) << "lives " << lives << ", pending " << gameOverPending;

    startNewGame();
    EXPECT_EQ(playerDying, 0);
    EXPECT_EQ(explosionFrame, 9);
    EXPECT_EQ(hitFlashTime, 0);
    play(1);
    EXPECT_EQ(playerDying, 0);
    EXPECT_EQ(lives, 3);
  }
}

TEST_F(GameplayFrameTest, TheLastLifeLostToALandingEndsTheGame) {
  play(200);
  lives = 1;
  formationY = 550.0f - float(formationHeight);
  play(1);
  EXPECT_EQ(lives, 0);
  EXPECT_EQ(gameOverPending, 1);
  EXPECT_EQ(levelCountdown, 0);  // no new countdown: the game is over
}

TEST_F(GameplayFrameTest, ThePlayerBeatsTheBossAndTheEndingFollows) {
  inputDevices.initialize();
  currentLevel = 36;
  play(200);
  ASSERT_EQ(bossNumber, 3);
  ASSERT_EQ(bossHitPoints, 500);
  plat::headless::setKey(plat::kKeyUp, true);
  // A player who keeps the ship under the head, firing all the time, with
  // the energy topped up every frame so that the hooks cannot end the fight.
  int frames = 0;
  while (bossHitPoints > 0 && frames < 60 * 600) {
    playerX = bossChain[kBossChainPoints - 1].x + 50 - 26;
    playerEnergy = playerEnergyMax;
    play(1);
    ++frames;
  }
  plat::headless::setKey(plat::kKeyUp, false);
  ASSERT_LE(bossHitPoints, 0) << "the boss outlived ten minutes of fire";
  EXPECT_GE(score, 5000);
  EXPECT_EQ(currentLevel, 36);  // it sinks for 40 s first
  play(38 * 60);
  EXPECT_EQ(currentLevel, 36);
  play(3 * 60);
  EXPECT_EQ(currentLevel, 37);
  play(4 * 60);
  EXPECT_EQ(gameState, STATE_ENDING);
  EXPECT_EQ(gameCompleted, 1);
}

// "BONUS" stands under the level number in the countdown of every set's
// seventh level, before that level is built, and in no other countdown.
class LevelBannerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(testing_support::openDisplayWithPictures()); }
  static void TearDownTestSuite() { destroyPictures(); }

  // Whether anything is drawn where "BONUS" goes.
  static bool bonusShown() {
    const uint16_t* pixels = plat::surfacePixels(displayDevice.backBuffer()->surface);
    for (int y = 355; y < 379; ++y)
      for (int x = 340; x < 460; ++x)
        if (pixels[y * 800 + x] != 0) return true;
    return false;
  }
};

TEST_F(LevelBannerTest, BonusShowsBeforeEverySetsSeventhLevel) {
  const struct {
    int level;
    int bonusLevel;  // the flag of the level that is ending
    bool shown;
  } cases[] = {
      {7, 0, true},   {14, 0, true},  {35, 0, true}, {7, 1, true},  // a landing in it
      {6, 0, false},  {8, 1, false},                                // after a bonus level
      {29, 0, false}, {36, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level);
    displayDevice.clear(0);
    currentLevel = c.level;
    bonusLevel = c.bonusLevel;
    levelCountdown = 2.0f;
    drawLevelBanner();
    EXPECT_EQ(bonusShown(), c.shown);
  }
  bonusLevel = 0;
}

}  // namespace
}  // namespace vx
