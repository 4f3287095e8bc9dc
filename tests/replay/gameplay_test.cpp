// A game played through the replay runner: the real program, scripted.
#include <gtest/gtest.h>

#include <sstream>

#include "replay_run.h"

namespace {

using replay_test::GameFolder;
using replay_test::sweepingPlayer;

// A script line for every frame in [from, to) stepping by `every`.
std::string repeat(int from, int to, int every, const std::string& command) {
  std::ostringstream s;
  for (int f = from; f < to; f += every) s << f << " " << command << "\n";
  return s.str();
}

TEST(GameplayTest, FromTheLogosThroughTheMenuIntoAGame) {
  GameFolder game;
  // Skip the logos, start a game with the first menu item, then fire.
  auto r = game.run("20 tap SPACE\n40 state\n60 tap RETURN\n62 state\n300 state\n" +
                        repeat(240, 600, 20, "tap UP") + "600 state\n",
                    "--frames 610");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_EQ(r.states.size(), 4u) << r.out;
  EXPECT_EQ(r.states[0]["gameState"], 1);
  EXPECT_EQ(r.states[1]["gameState"], 0);
  EXPECT_EQ(r.states[1]["currentLevel"], 1);
  EXPECT_EQ(r.states[1]["lives"], 3);
  EXPECT_GT(r.states[1]["levelCountdown"], 2.5);
  // The countdown is over, level 1 stands: 30 aliens, weapon 0, unlimited laser.
  EXPECT_EQ(r.states[2]["levelCountdown"], 0);
  EXPECT_EQ(r.states[2]["aliensLeft"], 30);
  EXPECT_EQ(r.states[2]["ammo[0]"], -1);
  EXPECT_EQ(r.states[2]["ammo[1]"], 10);
  EXPECT_EQ(r.states[2]["ammo[2]"], 25);
  // Lasers straight up from the middle hit the formation.
  EXPECT_LT(r.states[3]["aliensLeft"], 30);
  EXPECT_GT(r.states[3]["score"], 0);
}

TEST(GameplayTest, ALevelCanBeStartedDirectly) {
  GameFolder game;
  // From the first frame on, or later from whatever screen shows.
  for (int frame : {0, 10}) {
    SCOPED_TRACE(frame);
    auto r = game.run(
        std::to_string(frame) + " level 8\n" + std::to_string(frame + 2) + " state\n200 state\n",
        "--frames 210");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.states.size(), 2u) << r.out;
    EXPECT_EQ(r.states[0]["gameState"], 0);
    EXPECT_EQ(r.states[0]["currentLevel"], 8);
    EXPECT_EQ(r.states[1]["currentLevel"], 8);
    EXPECT_EQ(r.states[1]["aliensLeft"], 30);  // the first level of set 2: six columns
  }
}

TEST(GameplayTest, AlienFireCostsEnergyAndLives) {
  GameFolder game;
  // The ship stays where a new game puts it, under the formation.
  auto r = game.run("10 level 1\n" + repeat(200, 8000, 20, "state"), "--frames 8000");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  bool energyLost = false, lifeLost = false;
  for (auto& s : r.states) {
    energyLost = energyLost || (s["playerEnergy"] > 0 && s["playerEnergy"] < 200);
    lifeLost = lifeLost || s["lives"] < 3;
  }
  EXPECT_TRUE(energyLost);
  EXPECT_TRUE(lifeLost);
}

TEST(GameplayTest, ClearingALevelStartsTheNextAfterTheCountdown) {
  GameFolder game;
  // Not every game is won: try a few seeds until one clears level 1.
  for (int seed = 1; seed <= 12; ++seed) {
    auto r = game.run(sweepingPlayer(1, 12000) + repeat(0, 12000, 10, "state"),
                      "--frames 12000 --seed " + std::to_string(seed));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    size_t cleared = 0;
    while (cleared < r.states.size() && r.states[cleared]["currentLevel"] < 2) ++cleared;
    if (cleared == r.states.size()) continue;
    ASSERT_GT(cleared, 0u);
    EXPECT_GT(r.states[cleared - 1]["score"], 0);
    EXPECT_EQ(r.states[cleared]["aliensLeft"], 0);  // level 1's last alien is gone
    EXPECT_GT(r.states[cleared]["levelCountdown"], 2.5);
    // When the countdown is over, level 2 stands: seven columns of aliens.
    size_t built = cleared;
    while (built < r.states.size() && r.states[built]["levelCountdown"] > 0) ++built;
    ASSERT_LT(built, r.states.size());
    EXPECT_NEAR(double(built - cleared) * 10 / 60, 3.0, 0.2);  // states come every 10 frames
    EXPECT_EQ(r.states[built]["currentLevel"], 2);
    EXPECT_EQ(r.states[built]["aliensLeft"], 35);
    return;
  }
  FAIL() << "no seed cleared level 1";
}

TEST(GameplayTest, LosingEveryLifeEndsTheGame) {
  GameFolder game;
  auto r = game.run("10 level 29\n" + repeat(200, 60000, 600, "state"), "--frames 60000");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_FALSE(r.states.empty());
  bool over = false;
  for (auto& s : r.states) over = over || s["gameState"] == 11;
  EXPECT_TRUE(over) << r.out.substr(r.out.size() > 2000 ? r.out.size() - 2000 : 0);
}

}  // namespace
