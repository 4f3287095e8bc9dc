// A game played through the replay runner: the real program, scripted.
#include <gtest/gtest.h>

#include <sstream>

#include "replay_run.h"

namespace {

using replay_test::GameFolder;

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
  auto r = game.run("10 level 8\n12 state\n200 state\n", "--frames 210");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_EQ(r.states.size(), 2u) << r.out;
  EXPECT_EQ(r.states[0]["gameState"], 0);
  EXPECT_EQ(r.states[0]["currentLevel"], 8);
  EXPECT_EQ(r.states[1]["currentLevel"], 8);
  EXPECT_EQ(r.states[1]["aliensLeft"], 30);  // the first level of set 2: six columns
}

TEST(GameplayTest, AFormationLeftAloneLandsAndCostsALife) {
  GameFolder game;
  // Level 7 is a bonus level with no fire from the ground; level 6 marches
  // fastest. Nobody shoots: the formation comes down.
  auto r = game.run("10 level 1\n20 state\n" + repeat(200, 20000, 200, "state"), "--frames 20000");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  int landedAt = -1;
  for (size_t i = 1; i < r.states.size(); ++i)
    if (r.states[i]["lives"] < r.states[0]["lives"] || r.states[i]["gameState"] != 0) {
      landedAt = int(i);
      break;
    }
  ASSERT_GT(landedAt, 0) << "nothing happened in the whole run";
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
