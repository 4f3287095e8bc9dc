// After the boss: the ending, the name entry and the credits, back to the
// main menu, run screen by screen as the main loop runs them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "enemies/level.h"
#include "engine/input_devices.h"
#include "game/score.h"
#include "game_pictures.h"
#include "persist/high_scores.h"
#include "platform/headless/headless.h"
#include "platform/keycodes.h"
#include "screens/ending.h"
#include "shell/frame_clock.h"
#include "shell/game_state.h"
#include "temp_folder.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

class CompletedGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testing_support::openDisplayWithPictures());
    ASSERT_EQ(initClock(), 1);
    ASSERT_EQ(inputDevices.initialize(), 1);
    folder = testing_support::makeTempFolder("vorlanx-completed-game");
    ASSERT_FALSE(folder.empty());
    fs::create_directories(folder / "data");
    testing_support::shareFolder(fs::path(VORLANX_GAME_DIR) / "pics", folder / "pics");
    previous = fs::current_path();
    fs::current_path(folder);
    for (int& s : highScores) s = 0;
    for (char& c : highScoreNames) c = 0;
  }
  void TearDown() override {
    if (!previous.empty()) fs::current_path(previous);
    if (!folder.empty()) fs::remove_all(folder);
  }
  // Frames of whatever screen is current, until it is `state` (or a limit).
  int runUntil(int16_t state, int limit) {
    int frames = 0;
    while (gameState != state && frames < limit) {
      runStateRoutine();
      ++frames;
    }
    return frames;
  }
  // A key pressed for one frame, then a pause longer than the repeat delay.
  void tap(uint8_t key) {
    plat::headless::setKey(key, true);
    runStateRoutine();
    plat::headless::setKey(key, false);
    for (int i = 0; i < 20; ++i) runStateRoutine();
  }
  fs::path folder, previous;
};

TEST_F(CompletedGameTest, EndingNameEntryAndCreditsLeadBackToTheMenu) {
  score = 6000;
  lives = 2;
  currentLevel = kLastLevel + 1;  // the boss has sunk
  setUpLevel();
  ASSERT_EQ(gameState, STATE_ENDING);
  ASSERT_EQ(gameCompleted, 1);

  // Left alone, the ending hands over to the game-over screen after 18.974 s.
  const int endingFrames = runUntil(STATE_GAME_OVER, 60 * 30);
  EXPECT_NEAR(endingFrames / 60.0, 18.974, 0.1);

  // The score enters the table under a typed name: the entry is up at once,
  // so the first Enter confirms.
  for (int i = 0; i < 20; ++i) runStateRoutine();
  tap(plat::kKeyA);
  tap(plat::kKeyC);
  tap(plat::kKeyE);
  tap(plat::kKeyReturn);
  EXPECT_EQ(highScores[0], 6000);
  EXPECT_EQ(std::string(highScoreNames, 3), "ACE");

  // A completed game goes on to the credits, which end in the main menu.
  runUntil(STATE_CREDITS, 60 * 5);
  ASSERT_EQ(gameState, STATE_CREDITS);
  const int creditsFrames = runUntil(STATE_MAIN_MENU, 60 * 200);
  EXPECT_EQ(gameState, STATE_MAIN_MENU);
  EXPECT_GT(creditsFrames, 60 * 60);  // the list scrolls for well over a minute

  std::ifstream file("data/scores.qsv");
  int best = 0;
  file >> best;
  EXPECT_EQ(best, 6000);
}

}  // namespace
}  // namespace vx
