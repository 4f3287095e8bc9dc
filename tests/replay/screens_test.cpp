// The screens around the game, through the replay runner: options, the
// pause menu and its shared screens, game over with name entry, and what
// lasts between runs.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "replay_run.h"

namespace {

using replay_test::GameFolder;
using replay_test::State;
using replay_test::sweepingPlayer;

std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Script lines, one command every 20 frames from `from` on.
std::string steps(int from, std::initializer_list<const char*> commands) {
  std::string script;
  for (const char* command : commands) {
    script += std::to_string(from) + " " + command + "\n";
    from += 20;
  }
  return script;
}

TEST(ScreensTest, EveryOptionIsSavedWhenTheOptionsAreLeftAndReadAtTheNextStart) {
  GameFolder game;
  const std::string script =
      steps(20, {"tap SPACE",  "tap DOWN",   "tap RETURN",  // logos, main menu, options
                 "tap RETURN", "tap RETURN", "tap DOWN",   "tap RETURN", "tap DOWN",   "tap RETURN",
                 "tap DOWN",   "tap RETURN",  // graphics: background, explosions, particles, back
                 "tap DOWN",   "tap RETURN", "tap RETURN", "tap DOWN",   "tap RETURN", "tap DOWN",
                 "tap RETURN",                              // sound: effects, music, back
                 "tap DOWN",   "tap DOWN",   "tap RETURN",  // joystick on
                 "tap DOWN",   "tap DOWN",   "tap RETURN", "state"});  // back: saved
  auto r = game.run(script, "--frames 600");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_EQ(r.states.size(), 1u) << r.out;
  EXPECT_EQ(r.states[0]["gameState"], 1);
  EXPECT_EQ(fileText(game.path() / "data/gameinfo.qsv"), "0\n1\n1\n1\n1\n0\n1\n1\n");

  auto again = game.run("0 state\n", "--frames 2");
  ASSERT_EQ(again.states.size(), 1u);
  const double expected[8] = {0, 1, 1, 1, 1, 0, 1, 1};
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(again.states[0]["settings[" + std::to_string(i) + "]"], expected[i]) << i;
}

TEST(ScreensTest, ThePauseMenuOpensEachSharedScreenAndComesBack) {
  GameFolder game;
  std::string script = "10 level 1\n300 tap ESCAPE\n330 state\n";
  script +=
      steps(350, {"tap DOWN",   "tap DOWN",   "tap RETURN", "state",                // high scores
                  "tap SPACE",  "state",                                            // back to pause
                  "tap DOWN",   "tap DOWN",   "tap DOWN",   "tap RETURN", "state",  // instructions
                  "tap RETURN", "tap RETURN", "tap RETURN", "tap RETURN", "tap RETURN",
                  "tap RETURN", "state",                // six pages, then back
                  "tap DOWN",   "tap RETURN", "state",  // options
                  "tap ESCAPE", "state",                // back to pause
                  "tap RETURN", "state"});              // continue
  auto r = game.run(script, "--frames 1000");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const double expected[] = {10, 6, 10, 8, 10, 4, 10, 0};
  ASSERT_EQ(r.states.size(), std::size(expected)) << r.out;
  for (size_t i = 0; i < std::size(expected); ++i)
    EXPECT_EQ(r.states[i]["gameState"], expected[i]) << "state line " << i;
  EXPECT_EQ(r.states.back()["currentLevel"], 1);
  EXPECT_EQ(r.states.back()["aliensLeft"], r.states[0]["aliensLeft"]);  // the same game
}

TEST(ScreensTest, ALostGamesScoreEntersTheTableUnderATypedName) {
  GameFolder game;
  // First find where the game is lost: the same seed and input repeat it.
  std::string play = sweepingPlayer(1, 9000);
  std::string watch;
  for (int f = 0; f < 9000; f += 10) watch += std::to_string(f) + " state\n";
  auto first = game.run(play + watch, "--frames 9000 --seed 2");
  int over = -1;
  double finalScore = 0;
  for (auto& s : first.states)
    if (s["gameState"] == 11) {
      over = int(s["frame"]);
      finalScore = s["score"];
      break;
    }
  ASSERT_GT(over, 0) << "the game was never lost";
  ASSERT_GT(finalScore, 0);

  // Now the same game, and at its end a name.
  std::string ending = steps(over + 40, {"up UP", "tap SPACE", "tap V", "tap O", "tap R",
                                         "tap RETURN", "state", "tap SPACE", "state"});
  // Steering keys do nothing on the game-over screen.
  auto r = game.run(play + ending, "--frames " + std::to_string(over + 300) + " --seed 2");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_EQ(r.states.size(), 2u) << r.out;
  EXPECT_EQ(r.states[0]["highScores[0]"], finalScore);
  EXPECT_EQ(r.states[1]["gameState"], 1);  // back in the main menu
  const std::string table = fileText(game.path() / "data/scores.qsv");
  std::istringstream lines(table);
  std::string line;
  std::vector<std::string> all;
  while (std::getline(lines, line)) all.push_back(line);
  ASSERT_EQ(all.size(), 110u);
  EXPECT_EQ(all[0], std::to_string(int(finalScore)));
  EXPECT_EQ(all[10] + all[11] + all[12] + all[13], "VOR*");

  auto again = game.run("0 state\n", "--frames 2");
  ASSERT_EQ(again.states.size(), 1u);
  EXPECT_EQ(again.states[0]["highScores[0]"], finalScore);
}

}  // namespace
