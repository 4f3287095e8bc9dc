/*
 * Gives each test a temporary game folder, runs the replay program in it and turns the printed
 * state lines into maps of numbers. A GameFolder owns its folder from constructor to destructor,
 * so later runs on one object see the files that earlier ones left there. A run goes from script
 * file to child process to output files, and its state lines then pass through parseState.
 */
#include "replay_run.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "run_program.h"
#include "temp_folder.h"

namespace replay_test {

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

fs::path newFolder() {
  const fs::path path = testing_support::makeTempFolder("vorlanx-replay");
  fs::create_directories(path / "data");
  return path;
}

// Whether `path` is one of `leftOut` or lies inside one of them.
bool isLeftOut(const std::string& path, const std::vector<std::string>& leftOut) {
  // The added slash keeps "pics/text" from matching "pics/text2/a.bmp", while "pics/text/text.bmp"
  // still matches at position 0.
  for (const std::string& out : leftOut)
    if (path == out || path.rfind(out + "/", 0) == 0) return true;
  return false;
}

// A link to the file `from` at `to`, or a copy where the system makes no links.
void linkOrCopy(const fs::path& from, const fs::path& to) {
  std::error_code error;
  fs::create_symlink(from, to, error);
  // This overload throws, so a file that can be neither linked nor copied stops the setup.
  if (error) fs::copy_file(from, to);
}

}  // namespace

GameFolder::GameFolder() : path_(newFolder()) {
  const fs::path build = VORLANX_GAME_DIR;
  testing_support::shareFolder(build / "pics", path_ / "pics");
  testing_support::shareFolder(build / "sounds", path_ / "sounds");
}

GameFolder::GameFolder(const std::vector<std::string>& leftOut) : path_(newFolder()) {
  const fs::path build = VORLANX_GAME_DIR;
  for (const char* top : {"pics", "sounds"}) {
    if (isLeftOut(top, leftOut)) continue;
    fs::create_directory(path_ / top);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(build / top)) {
      const fs::path relative = entry.path().lexically_relative(build);
      // The iterator still descends into a skipped folder; its contents drop out because isLeftOut
      // matches by prefix too. Folders come before what they hold, so a parent exists before its
      // files are linked.
      if (isLeftOut(relative.generic_string(), leftOut)) continue;
      if (entry.is_directory())
        fs::create_directory(path_ / relative);
      else
        linkOrCopy(entry.path(), path_ / relative);
    }
  }
}

GameFolder::~GameFolder() {
  std::error_code error;
  // Removes symbolic links without following them, and the error_code overload keeps a failure
  // from throwing out of the destructor.
  fs::remove_all(path_, error);
}

Result GameFolder::run(const std::string& script, const std::string& options) const {
  const fs::path scriptFile = path_ / "script.txt";
  const fs::path outFile = path_ / "out.txt";
  const fs::path errFile = path_ / "err.txt";
  // The temporary stream closes at the end of this statement, so the script is on disk before the
  // program starts.
  std::ofstream(scriptFile, std::ios::binary) << script;
  std::vector<std::string> arguments = {"--dir", path_.string(), "--script", scriptFile.string()};
  if (options.find("--seed") == std::string::npos)
    arguments.insert(arguments.end(), {"--seed", "1"});
  // A test that forgets to end its run still ends.
  if (options.find("--frames") == std::string::npos) {
    arguments.insert(arguments.end(), {"--frames", "5000"});
  }
  // Splits at white space and knows no quotes, so an option's value can't contain a space.
  std::istringstream words(options);
  for (std::string word; words >> word;) arguments.push_back(word);
  Result result;
  result.exitCode =
      runProgram(VORLANX_GAME_DIR "/vorlanx-replay", arguments, path_, outFile, errFile);
  result.out = readFile(outFile);
  result.err = readFile(errFile);
  std::istringstream lines(result.out);
  std::string line;
  while (std::getline(lines, line))
    if (line.rfind("{\"frame\"", 0) == 0) result.states.push_back(parseState(line));
  return result;
}

std::string sweepingPlayer(int level, int frames) {
  std::string script = "10 level " + std::to_string(level) + "\n11 down UP\n";
  bool left = true;
  // With `frames` 400, LEFT is held from 200 to 290, RIGHT from 290 to 380 and LEFT from 380 to
  // 470, past the end.
  for (int f = 200; f < frames; f += 90, left = !left) {
    const char* key = left ? "LEFT" : "RIGHT";
    script += std::to_string(f) + " down " + key + "\n";
    script += std::to_string(f + 90) + " up " + key + "\n";
  }
  return script;
}

State parseState(const std::string& line) {
  State state;
  size_t i = 0;
  auto skip = [&] {
    while (i < line.size() && (line[i] == ' ' || line[i] == ',' || line[i] == '{')) ++i;
  };
  // {"a":1,"b":[2,3]} gives a = 1, b[0] = 2 and b[1] = 3; the closing brace ends the loop. An
  // array's bracket must directly follow the colon, or stod gets it and throws.
  while (true) {
    skip();
    if (i >= line.size() || line[i] != '"') break;
    const size_t close = line.find('"', i + 1);
    const std::string name = line.substr(i + 1, close - i - 1);
    i = close + 2;  // past the quote and the colon
    if (line[i] == '[') {
      ++i;
      for (int index = 0; line[i] != ']'; ++index) {
        size_t used = 0;
        state[name + "[" + std::to_string(index) + "]"] = std::stod(line.substr(i), &used);
        i += used;
        if (line[i] == ',') ++i;
      }
      ++i;
    } else {
      size_t used = 0;
      state[name] = std::stod(line.substr(i), &used);
      i += used;
    }
  }
  return state;
}

}  // namespace replay_test
