// Recordings watched from the high-score table, and the demo of a main menu
// left alone: both show a recorded game and leave every file as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "replay_run.h"

namespace {

namespace fs = std::filesystem;
using replay_test::GameFolder;

// Every file under `folder` with its bytes.
std::map<std::string, std::string> contents(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    files[entry.path().lexically_relative(folder).string()] = bytes.str();
  }
  return files;
}

void starterSettings(const GameFolder& game) {
  fs::copy_file(fs::path(VORLANX_GAME_DIR) / "starter-settings.qsv",
                game.path() / "data" / "gameinfo.qsv");
}

// From the logos to a game that enters the table as "ZQ", and back to the
// main menu.
std::string gameIntoTheTable() {
  std::string s = "20 tap SPACE\n60 tap RETURN\n200 down UP\n2500 up UP\n";
  bool left = true;
  for (int f = 200; f < 2500; f += 90, left = !left) {
    const char* key = left ? "LEFT" : "RIGHT";
    s += std::to_string(f) + " down " + key + "\n" + std::to_string(f + 89) + " up " + key + "\n";
  }
  return s + "3450 tap RETURN\n3500 tap Z\n3550 tap Q\n3600 tap RETURN\n3700 tap RETURN\n";
}

// Past the logos to the main menu's third item, the high-score table, from
// frame `at`.
std::string toHighScores(int at) {
  return "20 tap SPACE\n" + std::to_string(at) + " tap DOWN\n" + std::to_string(at + 30) +
         " tap DOWN\n" + std::to_string(at + 60) + " tap RETURN\n";
}

std::vector<uint16_t> pixels(const fs::path& bmp) {
  std::ifstream in(bmp, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  const std::string b = bytes.str();
  std::vector<uint16_t> out;
  for (size_t i = 54; i + 2 < b.size(); i += 3) out.push_back(uint16_t(uint8_t(b[i]) + b[i + 1]));
  return out;
}

// Rows [from, to) of a bottom-up 800 x 600 picture.
std::vector<uint16_t> rows(const std::vector<uint16_t>& picture, int from, int to) {
  return {picture.end() - to * 800, picture.end() - from * 800};
}

TEST(WatchingTest, AnEntrysGameIsWatchedFromTheTableAndLeavesTheFilesAlone) {
  GameFolder game;
  starterSettings(game);
  auto made = game.run(gameIntoTheTable() + "3800 state\n", "--seed 7 --frames 3810");
  ASSERT_EQ(made.exitCode, 0) << made.err;
  ASSERT_GT(made.states.back().at("highScores[0]"), 0);
  const auto before = contents(game.path() / "data");

  // Key 1 plays the top entry's game; Escape brings the table back.
  auto r = game.run(toHighScores(60) + "150 shot with.bmp\n150 state\n160 tap 1\n170 state\n" +
                        "900 state\n900 shot watched.bmp\n1000 tap ESCAPE\n1010 state\n",
                    "--frames 1020");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_EQ(r.states.size(), 4u);
  EXPECT_EQ(r.states[0].at("gameState"), 6);
  // The recorded game from its start: level 1, its own empty table.
  for (int i : {1, 2}) {
    EXPECT_EQ(r.states[i].at("gameState"), 0);
    EXPECT_EQ(r.states[i].at("highScores[0]"), 0);
    EXPECT_EQ(r.states[i].at("demo"), 0);
  }
  EXPECT_GT(r.states[2].at("score"), 0);
  EXPECT_EQ(r.states[3].at("gameState"), 6);
  EXPECT_EQ(r.states[3].at("highScores[0]"), made.states.back().at("highScores[0]"));
  EXPECT_EQ(contents(game.path() / "data"), before);

  // Without the links there is nothing to watch: no hint, the rest as it was.
  fs::remove(game.path() / "data" / "replays.txt");
  auto plain =
      game.run(toHighScores(60) + "150 shot without.bmp\n160 tap 1\n170 state\n", "--frames 180");
  ASSERT_EQ(plain.exitCode, 0) << plain.err;
  EXPECT_EQ(plain.states.at(0).at("gameState"), 6);
  const auto with = pixels(game.path() / "with.bmp");
  const auto without = pixels(game.path() / "without.bmp");
  ASSERT_EQ(with.size(), 800u * 600u);
  ASSERT_EQ(without.size(), with.size());
  EXPECT_EQ(rows(with, 0, 515), rows(without, 0, 515));
  EXPECT_NE(rows(with, 515, 560), rows(without, 515, 560));
}

TEST(WatchingTest, AMenuLeftAloneShowsTheDemoUntilAKey) {
  for (const char* key : {"tap SPACE", "tap A", "button left down"}) {
    SCOPED_TRACE(key);
    GameFolder game;
    starterSettings(game);
    fs::copy_file(fs::path(VORLANX_GAME_DIR) / "demo.vxr", game.path() / "demo.vxr");
    const auto before = contents(game.path() / "data");
    // Forty seconds after the logos, and a moment more.
    auto r =
        game.run("20 tap SPACE\n2300 state\n2500 state\n2800 state\n2800 shot demo.bmp\n2900 " +
                     std::string(key) + "\n2902 state\n",
                 "--frames 2910");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.states.size(), 4u);
    EXPECT_EQ(r.states[0].at("gameState"), 1);
    EXPECT_EQ(r.states[0].at("demo"), 0);
    EXPECT_EQ(r.states[1].at("demo"), 1);
    EXPECT_EQ(r.states[2].at("demo"), 1);
    EXPECT_EQ(r.states[2].at("gameState"), 0);
    EXPECT_EQ(r.states[3].at("demo"), 0);
    EXPECT_EQ(r.states[3].at("gameState"), 1);
    // Byte for byte: no recording, no settings, no table written.
    EXPECT_EQ(contents(game.path() / "data"), before);
  }
}

// A file dropped on the window: a recording plays from the main menu or the
// high-score table and ends where it was dropped; anything else is refused
// with the reason, and the game goes on where it was.
TEST(WatchingTest, ADroppedFileIsWatchedOrRefused) {
  // Absolute as the runner sees it (under Wine a path without a drive would
  // be taken on the runner's own drive).
  const fs::path demo = fs::absolute(fs::path(VORLANX_GAME_DIR) / "demo.vxr");
  GameFolder game;
  starterSettings(game);
  std::ifstream in(demo, std::ios::binary);
  std::ostringstream demoBytes;
  demoBytes << in.rdbuf();
  std::string damaged = demoBytes.str();
  damaged[damaged.size() / 2] ^= 0x55;
  std::ofstream(game.path() / "damaged.vxr", std::ios::binary) << damaged;
  std::ofstream(game.path() / "notes.txt") << "not a recording\n";
  const std::string dir = fs::absolute(game.path()).string() + "/";
  // The demo plays 2699 frames; Escape ends a playback sooner.
  const struct {
    const char* what;
    std::string script;
    const char* said;  // on the standard output
    // gameState a moment after the drop, and at the end (0 a game, 1 the menu, 6 the
    // table; -1 any: a game left alone ends on its own)
    int during, after;
  } kCases[] = {
      {"on the main menu", "150 drop " + demo.string() + "\n",
       "demo.vxr: played to its end: score ", 0, 1},
      {"on the table, ended with Escape",
       toHighScores(60) + "150 drop " + demo.string() + "\n400 tap ESCAPE\n",
       "demo.vxr: stopped: ended by the viewer", 0, 6},
      {"damaged", "150 drop " + dir + "damaged.vxr\n",
       "damaged.vxr: damaged or edited: its checksum does not match", 1, 1},
      {"of another kind", "150 drop " + dir + "notes.txt\n", "notes.txt: not a Vorlanx recording",
       1, 1},
      {"during a game", "20 tap SPACE\n60 tap RETURN\n150 drop " + demo.string() + "\n",
       "demo.vxr: recordings play from the main menu or the high-score table", 0, -1},
      {"that is not there", "150 drop " + dir + "gone.vxr\n", "gone.vxr: cannot be read", 1, 1},
      // Two files of one drop, each in turn: the damaged one refused, the demo played.
      {"two at once", "150 drop " + dir + "damaged.vxr\n150 drop " + demo.string() + "\n",
       "damaged.vxr: damaged or edited: its checksum does not match", 0, 1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::string script = (c.script.rfind("20 tap SPACE", 0) == 0 ? "" : "20 tap SPACE\n") +
                               c.script + "200 state\n3000 state\n";
    auto r = game.run(script, "--frames 3010");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.states.size(), 2u);
    EXPECT_NE(r.out.find(std::string("vorlanx: ") + c.said), std::string::npos) << r.out;
    EXPECT_EQ(r.states[0].at("gameState"), c.during);
    if (c.after >= 0) {
      EXPECT_EQ(r.states[1].at("gameState"), c.after);
    }
  }
}

}  // namespace
