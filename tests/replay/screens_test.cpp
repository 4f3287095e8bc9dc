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
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The settings a new player starts with: background, particles, explosions,
// music and sound on, joystick off, no dead zone.
constexpr const char* kStarterSettings = "0\n1\n1\n1\n0\n0\n1\n1\n";

void writeSettings(const GameFolder& game, const char* lines) {
  std::ofstream(game.path() / "data/gameinfo.qsv", std::ios::binary) << lines;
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
  ASSERT_EQ(again.states.size(), 1u) << again.err;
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
  ASSERT_EQ(again.states.size(), 1u) << again.err;
  EXPECT_EQ(again.states[0]["highScores[0]"], finalScore);
}

// Fire held in play is the same input that confirms on the menus: held on,
// it must not pass through the screens that follow.
const struct HeldFire {
  const char* what;
  const char* press;
  const char* release;
} kHeldFire[] = {
    {"Space", "down SPACE", "up SPACE"},
    {"the left mouse button", "button left down", "button left up"},
};

// A high-score table that no score of these tests enters.
void writeUnbeatableScores(const GameFolder& game) {
  std::ofstream file(game.path() / "data/scores.qsv");
  for (int i = 0; i < 10; ++i) file << 9000000 - i << "\n";
  for (int i = 0; i < 100; ++i) file << "A\n";
}

TEST(ScreensTest, FireHeldAsTheLastLifeGoesActsOnNoScreenAfter) {
  for (const HeldFire& held : kHeldFire) {
    SCOPED_TRACE(held.what);
    GameFolder game;
    writeSettings(game, kStarterSettings);
    writeUnbeatableScores(game);
    std::string script = std::string("60 level 34\n300 ") + held.press + "\n";
    for (int f = 1000; f <= 2400; f += 20) script += std::to_string(f) + " state\n";
    // Enter then reveals the (empty) panel and leaves; the main menu stays,
    // the fire still held or not.
    script += steps(2420, {"tap RETURN", "state", "tap RETURN", "state"}) + "2560 state\n2580 " +
              held.release + "\n";
    auto r = game.run(script, "--frames 2600 --seed 5");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_GE(r.states.size(), 4u) << r.out;
    const size_t heldEnd = r.states.size() - 3;
    for (size_t i = 0; i < heldEnd; ++i)
      ASSERT_EQ(r.states[i]["currentLevel"], 34) << "a new game by frame " << r.states[i]["frame"];
    size_t over = 0;
    while (over < heldEnd && r.states[over]["gameState"] != 11) ++over;
    ASSERT_LT(over, heldEnd) << "the game was not lost while the fire was held";
    for (size_t i = over; i < heldEnd; ++i)
      ASSERT_EQ(r.states[i]["gameState"], 11) << "frame " << r.states[i]["frame"];
    const double expected[] = {11, 1, 1};  // revealed, left, still in the menu
    for (size_t i = 0; i < 3; ++i)
      EXPECT_EQ(r.states[heldEnd + i]["gameState"], expected[i]) << "after the hold " << i;
  }
}

TEST(ScreensTest, FireHeldAsThePauseMenuOpensPicksNoItem) {
  for (const HeldFire& held : kHeldFire) {
    SCOPED_TRACE(held.what);
    GameFolder game;
    writeSettings(game, kStarterSettings);
    const std::string script = std::string("60 level 1\n300 ") + held.press +
                               "\n400 tap ESCAPE\n500 state\n520 " + held.release + "\n540 " +
                               held.press + "\n541 " + held.release + "\n560 state\n";
    auto r = game.run(script, "--frames 580 --seed 5");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.states.size(), 2u) << r.out;
    EXPECT_EQ(r.states[0]["gameState"], 10);  // still paused
    EXPECT_EQ(r.states[1]["gameState"], 0);   // a new press continues
  }
}

// The loudest sample of a 16-bit stereo capture at 44100 per second, from
// `seconds` on.
int loudestFrom(const std::filesystem::path& wav, double seconds) {
  const std::string bytes = fileText(wav);
  int loudest = 0;
  for (size_t i = 44 + 4 * size_t(seconds * 44100); i + 1 < bytes.size(); i += 2)
    loudest =
        std::max(loudest, std::abs(int(int16_t(uint8_t(bytes[i]) | (uint8_t(bytes[i + 1]) << 8)))));
  return loudest;
}

TEST(ScreensTest, TheLogoTuneGoesOnIntoTheMenuOnlyWithMusicOn) {
  const char* kMusicOff = "0\n1\n1\n1\n0\n0\n0\n1\n";
  const struct {
    const char* what;
    const char* settings;
    const char* script;
    int menuFrame;  // by then the main menu shows
    bool heard;
  } kCases[] = {
      {"music off, logos skipped", kMusicOff, "30 tap SPACE\n", 40, false},
      {"music off, logos shown to their end", kMusicOff, "", 840, false},
      {"music on, logos skipped", kStarterSettings, "30 tap SPACE\n", 40, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    GameFolder game;
    writeSettings(game, c.settings);
    const std::string script = std::string(c.script) + std::to_string(c.menuFrame) + " state\n";
    auto r = game.run(script, "--frames " + std::to_string(c.menuFrame + 60) + " --audio tune.wav");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.states.size(), 1u) << r.out;
    ASSERT_EQ(r.states[0]["gameState"], 1);
    // A little after the menu came up, once any fade is over.
    const int loudest = loudestFrom(game.path() / "tune.wav", (c.menuFrame + 6) / 60.0);
    if (c.heard)
      EXPECT_GT(loudest, 1000);
    else
      EXPECT_EQ(loudest, 0);
  }
}

}  // namespace
