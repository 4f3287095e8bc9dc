// Games recorded through the replay runner play back to the same end, and
// `--verify` refuses every recording that does not.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "replay_run.h"
#include "shell/replay_file.h"

namespace {

namespace fs = std::filesystem;
using replay_test::GameFolder;
using replay_test::parseState;
using replay_test::State;

std::string lines(int from, int to, int every, const std::string& command) {
  std::ostringstream s;
  for (int f = from; f < to; f += every) s << f << " " << command << "\n";
  return s.str();
}

// Leaves a game through the pause menu's last item, from frame `at`.
std::string quitThroughPause(int at) {
  return std::to_string(at) + " tap ESCAPE\n" + std::to_string(at + 20) + " tap UP\n" +
         std::to_string(at + 40) + " state\n" + std::to_string(at + 40) + " tap RETURN\n";
}

// A player who fires every third of a second and sweeps from side to side.
std::string firing(int from, int to) {
  std::string s = lines(from, to, 20, "tap UP");
  bool left = true;
  for (int f = from; f + 90 < to; f += 90, left = !left) {
    s += std::to_string(f) + " down " + (left ? "LEFT" : "RIGHT") + "\n";
    s += std::to_string(f + 89) + " up " + (left ? "LEFT" : "RIGHT") + "\n";
  }
  return s;
}

std::vector<fs::path> recordings(const GameFolder& game) {
  std::vector<fs::path> found;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(game.path() / "data" / "replays", error))
    if (entry.path().extension() == ".vxr") found.push_back(entry.path());
  std::sort(found.begin(), found.end());
  return found;
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

struct Verified {
  int exitCode;
  State json;
  std::string err;
};

Verified verify(const GameFolder& game, const fs::path& file) {
  auto r = game.run("", "--verify " + file.string());
  std::istringstream out(r.out);
  std::string line, last;
  while (std::getline(out, line))
    if (line.rfind("{\"score\"", 0) == 0) last = line;
  // The one flag as a number, as parseState reads them.
  for (const char* word : {"true", "false"}) {
    const size_t at = last.find(word);
    if (at != std::string::npos) last.replace(at, std::strlen(word), word[0] == 't' ? "1" : "0");
  }
  return {r.exitCode, last.empty() ? State{} : parseState(last), r.err};
}

vx::replay::Recording decoded(const fs::path& file) {
  const std::string bytes = readFile(file);
  std::string error;
  // The file's own version: the tests are not built with the game's.
  const size_t versionLength = uint8_t(bytes.at(10));
  auto rec = vx::replay::decode(bytes, bytes.substr(11, versionLength), &error);
  EXPECT_TRUE(rec) << error;
  return rec ? *rec : vx::replay::Recording{};
}

struct Game {
  const char* name;
  std::string script;
  int frames;
};

// Each kind of game, recorded and then played back to the same state.
TEST(RecordingTest, EveryKindOfGamePlaysBackExactly) {
  const Game games[] = {
      // Started from the main menu; fire until the last life is gone, then
      // the name entry: two letters and Enter, and Enter to leave.
      {"a short game over with a name entry",
       "20 tap SPACE\n60 tap RETURN\n" + firing(200, 6000) +
           "6100 tap RETURN\n6200 tap A\n6250 tap B\n6300 tap RETURN\n6400 state\n" +
           "6450 tap RETURN\n",
       6600},
      {"a bonus level", "10 level 7\n" + firing(20, 1300) + quitThroughPause(1300), 1400},
      {"the boss fight", "10 level 36\n" + firing(20, 1800) + quitThroughPause(1800), 1900},
      // What the first game leaves behind (its explosions, the table it
      // entered, the saucer's clock) is where the second one starts from.
      {"a second game after a first",
       "10 level 1\n" + firing(20, 1500) + quitThroughPause(1500) + "1600 tap RETURN\n" +
           firing(1700, 3000) + quitThroughPause(3000),
       3100},
      {"pauses, focus lost and a lost display",
       "20 tap SPACE\n60 tap RETURN\n" + firing(200, 480) + "500 tap ESCAPE\n560 tap ESCAPE\n" +
           firing(600, 780) + "800 focus off\n900 focus on\n1000 lose-display\n" +
           firing(1000, 1180) + "1200 focus off\n1201 tap ESCAPE\n1300 focus on\n" +
           "1360 tap ESCAPE\n" + firing(1400, 2380) + quitThroughPause(2400),
       2500},
      // Kept as far as it went: the recording ends with the last frame shown.
      {"a game cut by closing the window",
       "20 tap SPACE\n60 tap RETURN\n" + firing(200, 1200) + "1199 state\n1200 close\n", 1400},
  };
  for (const Game& g : games) {
    SCOPED_TRACE(g.name);
    GameFolder game;
    // As a player has it: the stars, the explosions, every sound and the music.
    fs::copy_file(fs::path(VORLANX_GAME_DIR) / "starter-settings.qsv",
                  game.path() / "data" / "gameinfo.qsv");
    auto played = game.run(g.script, "--seed 7 --frames " + std::to_string(g.frames));
    ASSERT_EQ(played.exitCode, 0) << played.err;
    ASSERT_FALSE(played.states.empty());
    const auto files = recordings(game);
    ASSERT_FALSE(files.empty());
    // The last game's recording is the newest. Where file times have whole
    // seconds only (Windows' C library), two games of one second tie; then
    // one of the newest must be the last game's.
    auto newest = fs::last_write_time(files[0]);
    for (const fs::path& file : files) newest = std::max(newest, fs::last_write_time(file));
    // The last state line stands just before the game ends.
    const State& end = played.states.back();
    bool lastFound = false;
    for (const fs::path& file : files) {
      const vx::replay::Recording rec = decoded(file);
      if (fs::last_write_time(file) == newest)
        lastFound =
            lastFound || (rec.score == end.at("score") && rec.level == end.at("currentLevel"));
      size_t checkpoints = 0;
      for (const auto& e : rec.events) checkpoints += e.kind == vx::replay::EventKind::kCheckpoint;
      // One a second; a step over a lost focus passes two seconds at once.
      const size_t seconds = size_t(rec.gameMicroseconds / 1000000);
      EXPECT_LE(checkpoints, seconds);
      EXPECT_GE(checkpoints + 2, seconds);
      EXPECT_GT(rec.frames, 600u);

      const Verified v = verify(game, file);
      EXPECT_EQ(v.exitCode, 0) << v.err;
      EXPECT_EQ(v.json.at("matches"), 1);
      EXPECT_EQ(v.json.at("score"), rec.score);
      EXPECT_EQ(v.json.at("level"), rec.level);
      EXPECT_EQ(v.json.at("frames"), rec.frames);
      EXPECT_NEAR(v.json.at("gameTime"), rec.gameMicroseconds / 1e6, 0.01);
    }
    EXPECT_TRUE(lastFound) << "no newest recording ends at score " << end.at("score");
    // Played back, the games left the player's data as it was.
    EXPECT_EQ(recordings(game), files);
  }
}

TEST(RecordingTest, AGameInTheTableIsLinkedToItsRecording) {
  GameFolder game;
  const std::string script = "20 tap SPACE\n60 tap RETURN\n" + firing(200, 6000) +
                             "6100 tap RETURN\n6200 tap Z\n6300 tap RETURN\n6400 tap RETURN\n" +
                             "6500 state\n";
  auto played = game.run(script, "--seed 7 --frames 6510");
  ASSERT_EQ(played.exitCode, 0) << played.err;
  ASSERT_GT(played.states.back().at("highScores[0]"), 0);
  const auto files = recordings(game);
  ASSERT_EQ(files.size(), 1u);
  const std::string links = readFile(game.path() / "data" / "replays.txt");
  const std::string score = std::to_string(int(played.states.back().at("highScores[0]")));
  EXPECT_NE(links.find("\n1 " + score + " " + files[0].filename().string() + "\n"),
            std::string::npos)
      << links;
}

// The file with its checksum made right again after a change.
std::string resealed(std::string bytes) {
  bytes.resize(bytes.size() - 4);
  const uint32_t crc = vx::replay::crc32(bytes);
  for (int i = 0; i < 4; ++i) bytes.push_back(char(uint8_t(crc >> (8 * i))));
  return bytes;
}

TEST(RecordingTest, VerifyRefusesEveryFalseRecording) {
  GameFolder game;
  auto played =
      game.run("10 level 1\n" + firing(20, 2000) + quitThroughPause(2000), "--frames 2100");
  ASSERT_EQ(played.exitCode, 0) << played.err;
  const auto files = recordings(game);
  ASSERT_EQ(files.size(), 1u);
  const std::string good = readFile(files[0]);
  const vx::replay::Recording rec = decoded(files[0]);
  ASSERT_GT(rec.score, 0);

  vx::replay::Recording higher = rec;
  higher.score += 1000;
  // A read in the middle of the game with the fire key down reads it up.
  vx::replay::Recording otherInput = rec;
  std::vector<vx::replay::InputSnapshot*> firing;
  for (auto& input : otherInput.inputs)
    if (input.keys[0xC8] != 0) firing.push_back(&input);
  ASSERT_GT(firing.size(), 10u);
  firing[firing.size() / 2]->keys[0xC8] = 0;
  // Resealed with a state no game can be in: pictures past the last.
  vx::replay::Recording impossible = rec;
  std::fill(impossible.state.begin(), impossible.state.end(), char(0x7F));
  vx::replay::Recording otherVersion = rec;
  otherVersion.gameVersion = "0.9";
  std::string otherCrc = good;
  otherCrc.back() ^= 0x10;

  const struct {
    const char* name;
    std::string bytes;
    const char* says;
  } cases[] = {
      {"a changed score", vx::replay::encode(higher), "recording claims score"},
      {"a changed input", vx::replay::encode(otherInput), "does not play back"},
      {"a cut file", good.substr(0, good.size() * 2 / 3), "refused: cut short"},
      {"an impossible state", vx::replay::encode(impossible), "a state the game cannot be in"},
      {"another version", vx::replay::encode(otherVersion), "refused: made with Vorlanx 0.9"},
      {"a wrong checksum", otherCrc, "refused: damaged or edited"},
  };
  const fs::path file = game.path() / "false.vxr";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(file, std::ios::binary) << c.bytes;
    const Verified v = verify(game, file);
    EXPECT_EQ(v.exitCode, 1);
    EXPECT_NE(v.err.find(c.says), std::string::npos) << v.err;
  }
  // The true one still passes, and its copy did not change a byte.
  EXPECT_EQ(verify(game, files[0]).exitCode, 0);
  EXPECT_EQ(readFile(files[0]), good);
  EXPECT_EQ(resealed(good), good);
}

TEST(RecordingTest, TheTwentyFirstRemovesTheOldestThatNoEntryNeeds) {
  GameFolder game;
  const fs::path data = game.path() / "data";
  fs::create_directories(data / "replays");
  // An entry of 500 points, linked to the oldest recording; one more old one.
  std::string scores = "500\n";
  for (int i = 1; i < 10; ++i) scores += "0\n";
  for (int i = 0; i < 100; ++i) scores += i < 3 ? "A\n" : "*\n";
  std::ofstream(data / "scores.qsv") << scores;
  std::ofstream(data / "replays" / "1969-12-31_23-00-00_500.vxr") << "kept";
  std::ofstream(data / "replays" / "1969-12-31_23-30-00_40.vxr") << "old";
  std::ofstream(data / "replays.txt")
      << "damaged line\n1 500 1969-12-31_23-00-00_500.vxr\n2 x ../../escape.vxr\n";
  // 21 games, each ended by the next one's start.
  auto played = game.run(lines(10, 230, 10, "level 1"), "--frames 240");
  ASSERT_EQ(played.exitCode, 0) << played.err;
  const auto files = recordings(game);
  EXPECT_EQ(files.size(), 21u);
  EXPECT_TRUE(fs::exists(data / "replays" / "1969-12-31_23-00-00_500.vxr"));
  EXPECT_FALSE(fs::exists(data / "replays" / "1969-12-31_23-30-00_40.vxr"));
  // The first of the 21 new ones has gone too.
  EXPECT_FALSE(fs::exists(data / "replays" / "1970-01-01_00-00-01_0.vxr"));
  EXPECT_TRUE(fs::exists(data / "replays" / "1970-01-01_00-00-01_0_2.vxr"));
  EXPECT_TRUE(fs::exists(data / "replays" / "1970-01-01_00-00-01_0_21.vxr"));
}

}  // namespace
