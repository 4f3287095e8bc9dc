// Runs the real program through vorlanx-replay and reads what it reports.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace replay_test {

// One "state" line: its numbers by name; arrays under "name[i]".
using State = std::map<std::string, double>;

struct Result {
  int exitCode = -1;
  std::vector<State> states;
  std::string out, err;
};

// A game folder of its own (pictures and sounds of the build, an empty
// "data/"), removed again with the object.
class GameFolder {
 public:
  GameFolder();
  // The same without the files or folders named in `leftOut`, given as paths
  // in the game folder ("pics/text/text.bmp", "pics/options/in", "sounds").
  // "pics/" and "sounds/" are then folders of their own holding a link to
  // each file that stays.
  explicit GameFolder(const std::vector<std::string>& leftOut);
  ~GameFolder();
  GameFolder(const GameFolder&) = delete;
  GameFolder& operator=(const GameFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Runs vorlanx-replay in this folder with `script`; extra options such as
  // "--frames 100" are passed as they are. Seed 1 unless given.
  Result run(const std::string& script, const std::string& options) const;

 private:
  std::filesystem::path path_;
};

// Script lines of a player who starts a game at `level`, holds the fire key
// from then on and sweeps the ship from side to side until `frames`.
std::string sweepingPlayer(int level, int frames);

// Parses one flat JSON object of numbers and arrays of numbers.
State parseState(const std::string& line);

}  // namespace replay_test
