// vorlanx-replay: runs the real program on the headless backend, with
// scripted input and a fixed frame time.
//
//   vorlanx-replay [--dir DIR] [--dt SECONDS] [--seed N] [--frames N]
//                  [--script FILE] [--audio OUT.wav]
//   vorlanx-replay [--dir DIR] --verify RECORDING
//
// --verify plays a recorded game as fast as it goes and prints one line of
// JSON: what the game came to and whether that is what the recording claims.
//
// FRAME in a script counts the program's frames: every frame it shows, and
// every frame time it spends waiting with nothing to show (inactive, or in a
// state without a screen), so that input scripted for later still arrives.
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <streambuf>
#include <string>

#include "level_jump.h"
#include "parse_number.h"
#include "platform/files.h"
#include "platform/headless/headless.h"
#include "platform/keycodes.h"
#include "script.h"
#include "shell/main_loop.h"
#include "shell/recording.h"
#include "state_json.h"

namespace {

using vxtools::parseNumber;

// Passes standard output through and remembers whether the last character
// was a line end, so that each state line starts on a line of its own even
// after the game's own messages, which end without one.
class LineTracker : public std::streambuf {
 public:
  explicit LineTracker(std::streambuf* target) : target_(target) {}
  bool atLineStart() const { return atLineStart_; }

 protected:
  int overflow(int c) override {
    if (c == traits_type::eof()) return traits_type::not_eof(c);
    atLineStart_ = c == '\n';
    return target_->sputc(char(c));
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    if (n > 0) atLineStart_ = s[n - 1] == '\n';
    return target_->sputn(s, n);
  }
  int sync() override { return target_->pubsync(); }

 private:
  std::streambuf* target_;
  bool atLineStart_ = true;
};

struct Options {
  std::string dir;
  double dt = 1.0 / 60.0;
  int64_t seed = -1;
  int64_t frames = -1;
  std::string scriptPath;
  std::string audioPath;
  std::string verifyPath;
};

// Frame times without a shown frame after which the run is given up, when
// the script has nothing more to say.
constexpr int64_t kIdleLimit = 600;

int usage(const char* why) {
  std::fprintf(stderr,
               "vorlanx-replay: %s\nusage: vorlanx-replay [--dir DIR] [--dt SECONDS] [--seed N] "
               "[--frames N] [--script FILE] [--audio OUT.wav]\n"
               "       vorlanx-replay [--dir DIR] --verify RECORDING\n",
               why);
  return 2;
}

class Runner {
 public:
  Runner(const replay::Script& script, const Options& options, LineTracker& out)
      : commands_(script.commands), options_(options), out_(out) {}

  void onTick(plat::headless::Tick tick, int64_t index) {
    if (quitting_) return;
    // The program's start-up sets up its whole state, so the commands of
    // frame 0 go in at its first tick: its first look for messages once it
    // has started, before any frame is shown.
    if (index == 0) applyInput(0);
    writeOutput(index);
    if (tick == plat::headless::Tick::kShown) {
      idleRun_ = 0;
    } else if (++idleRun_ >= kIdleLimit && next_ >= commands_.size()) {
      std::fprintf(stderr, "vorlanx-replay: no frame shown for %lld frame times; ending\n",
                   (long long)idleRun_);
      quit();
      return;
    }
    if (options_.frames >= 0 && plat::headless::framesShown() >= options_.frames) {
      quit();
      return;
    }
    applyInput(index + 1);
  }

  bool failed() const { return failed_; }

 private:
  static bool isOutput(replay::Op op) {
    return op == replay::Op::kShot || op == replay::Op::kState;
  }

  void quit() {
    quitting_ = true;
    plat::headless::requestQuit(0);
  }

  // Shots and state lines of frame `index`, once that frame has happened.
  void writeOutput(int64_t index) {
    for (size_t i = output_; i < commands_.size() && commands_[i].frame <= index; ++i) {
      const replay::Command& c = commands_[i];
      output_ = i + 1;
      if (c.op == replay::Op::kShot) {
        const plat::PixelSurface* frame = plat::headless::shownFrame();
        if (frame == nullptr || !plat::headless::writeBmp(frame, c.path)) {
          std::fprintf(stderr, "vorlanx-replay: line %d: cannot write %s\n", c.line,
                       c.path.c_str());
          failed_ = true;
        }
      } else if (c.op == replay::Op::kState) {
        if (!out_.atLineStart()) std::cout << '\n';
        std::cout << replay::stateJson(plat::headless::framesShown()) << std::endl;
      }
    }
  }

  // Input of frame `index`, before the program reads it.
  void applyInput(int64_t index) {
    namespace hl = plat::headless;
    for (; next_ < commands_.size() && commands_[next_].frame <= index; ++next_) {
      const replay::Command& c = commands_[next_];
      idleRun_ = 0;
      switch (c.op) {
        case replay::Op::kKeyDown:
        case replay::Op::kKeyUp: {
          const bool down = c.op == replay::Op::kKeyDown;
          hl::setKey(uint8_t(c.a), down);
          // Escape reaches the program as a window message, as the real key does.
          if (c.a == plat::kKeyEscape) down ? hl::pressEscape() : hl::releaseEscape();
          break;
        }
        case replay::Op::kMouse:
          hl::moveMouse(c.a, c.b);
          break;
        case replay::Op::kButton:
          hl::setMouseButton(c.a, c.b != 0);
          break;
        case replay::Op::kJoy:
          attachJoystick();
          hl::setJoystick(c.a * 32767 / 1000, c.b * 32767 / 1000);
          break;
        case replay::Op::kJoyButton:
          attachJoystick();
          hl::setJoystickButton(c.a - 1, c.b != 0);
          break;
        case replay::Op::kFocus:
          hl::setFocus(c.a != 0);
          break;
        case replay::Op::kLoseDisplay:
          hl::loseDisplay();
          break;
        case replay::Op::kClose:
          plat::messagePostClose();
          break;
        case replay::Op::kDrop:
          hl::dropFile(c.path);
          break;
        case replay::Op::kLevel:
          vxtools::startGameAtLevel(c.a);
          break;
        case replay::Op::kShot:
        case replay::Op::kState:
          break;
      }
    }
  }

  void attachJoystick() {
    if (!joystickAttached_) plat::headless::attachJoystick();
    joystickAttached_ = true;
  }

  std::vector<replay::Command> commands_;
  Options options_;
  LineTracker& out_;
  size_t next_ = 0;    // next input command
  size_t output_ = 0;  // next output command
  int64_t idleRun_ = 0;
  bool quitting_ = false;
  bool failed_ = false;
  bool joystickAttached_ = false;
};

// Plays a recording from the program's first tick and reports how it went.
class Verifier {
 public:
  explicit Verifier(vx::replay::Recording recording) : recording_(std::move(recording)) {}

  void onTick(int64_t index) {
    if (done_) return;
    if (index == 0) {
      std::string error;
      vx::PlaybackOptions options;
      options.paced = false;
      options.fastKey = false;
      if (!vx::startPlayback(recording_, options, &error)) {
        error_ = error;
        finish();
      }
      return;
    }
    if (!vx::playbackActive()) finish();
  }

  // The one line of JSON; true when the game came to what the recording claims.
  bool report(std::ostream& out) const {
    const vx::PlaybackReport& r = vx::lastPlayback();
    const std::string error = !error_.empty() ? error_ : r.error;
    const bool matches = error.empty() && r.ended && r.score == recording_.score &&
                         r.level == recording_.level && r.frames == recording_.frames;
    std::ostringstream json;
    json << "{\"score\":" << r.score << ",\"level\":" << r.level << ",\"frames\":" << r.frames
         << ",\"gameTime\":" << r.gameTime << ",\"claimedScore\":" << recording_.score
         << ",\"claimedLevel\":" << recording_.level << ",\"claimedFrames\":" << recording_.frames
         << ",\"matches\":" << (matches ? "true" : "false") << "}";
    out << json.str() << std::endl;
    if (!error.empty()) {
      std::fprintf(stderr, "vorlanx-replay: the recording does not play back: %s\n", error.c_str());
    } else if (!matches) {
      std::fprintf(stderr,
                   "vorlanx-replay: the game came to score %d, level %d in %u frames; the "
                   "recording claims score %d, level %d in %u frames\n",
                   r.score, r.level, r.frames, recording_.score, recording_.level,
                   recording_.frames);
    }
    return matches;
  }

 private:
  void finish() {
    done_ = true;
    plat::headless::requestQuit(0);
  }

  vx::replay::Recording recording_;
  std::string error_;
  bool done_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return usage(("missing value after " + arg).c_str());
    const char* value = argv[++i];
    bool ok = true;
    if (arg == "--dir")
      options.dir = value;
    else if (arg == "--dt")
      ok = parseNumber(value, &options.dt) && options.dt > 0 && options.dt < 10;
    else if (arg == "--seed")
      ok = parseNumber(value, &options.seed) && options.seed >= 0;
    else if (arg == "--frames")
      ok = parseNumber(value, &options.frames) && options.frames >= 0;
    else if (arg == "--script")
      options.scriptPath = value;
    else if (arg == "--audio")
      options.audioPath = value;
    else if (arg == "--verify")
      options.verifyPath = value;
    else
      return usage(("unknown option " + arg).c_str());
    if (!ok) return usage(("bad value for " + arg).c_str());
  }

  replay::Script script;
  if (!options.scriptPath.empty()) {
    std::ifstream file(options.scriptPath);
    if (!file) return usage(("cannot read script " + options.scriptPath).c_str());
    std::stringstream text;
    text << file.rdbuf();
    std::string error;
    auto parsed = replay::parseScript(text.str(), &error);
    if (!parsed) {
      std::fprintf(stderr, "vorlanx-replay: %s: %s\n", options.scriptPath.c_str(), error.c_str());
      return 2;
    }
    script = std::move(*parsed);
  }

  // Shot paths are taken relative to where the runner was started.
  const std::filesystem::path startDir = std::filesystem::current_path();
  for (auto& c : script.commands)
    if (c.op == replay::Op::kShot || c.op == replay::Op::kDrop)
      c.path = std::filesystem::absolute(startDir / c.path).string();
  std::string audioPath = options.audioPath;
  if (!audioPath.empty()) audioPath = std::filesystem::absolute(startDir / audioPath).string();

  std::error_code error;
  std::filesystem::path dir = options.dir;
  if (dir.empty()) {
    const std::string self = plat::executablePath();
    dir = std::filesystem::path(std::u8string(self.begin(), self.end())).parent_path();
  }
  if (error || !std::filesystem::is_directory(dir, error)) {
    std::fprintf(stderr, "vorlanx-replay: no game folder at '%s'\n", dir.string().c_str());
    return 2;
  }
  std::filesystem::current_path(dir, error);
  if (error) {
    std::fprintf(stderr, "vorlanx-replay: cannot enter %s\n", dir.string().c_str());
    return 2;
  }

  if (!options.verifyPath.empty()) {
    const std::string path = std::filesystem::absolute(startDir / options.verifyPath).string();
    std::string why;
    auto recording = vx::readRecording(path, &why);
    if (!recording) {
      std::fprintf(stderr, "vorlanx-replay: %s: refused: %s\n", options.verifyPath.c_str(),
                   why.c_str());
      return 1;
    }
    plat::headless::reset();
    // Nobody sees or hears a check: the frames shown are not kept and the
    // sound is not mixed. The game's outcome cannot tell, since the sounds'
    // statuses it reads come from the recording.
    plat::headless::setKeepShownFrames(false);
    plat::headless::setMixSound(false);
    Verifier verifier(std::move(*recording));
    plat::headless::setTickHandler(
        [&verifier](plat::headless::Tick, int64_t index) { verifier.onTick(index); });
    // The game's own lines go to the standard error: the standard output
    // holds the one line of JSON.
    std::streambuf* original = std::cout.rdbuf(std::cerr.rdbuf());
    vx::runProgram();
    std::cout.rdbuf(original);
    return verifier.report(std::cout) ? 0 : 1;
  }

  LineTracker tracker(std::cout.rdbuf());
  std::streambuf* original = std::cout.rdbuf(&tracker);

  plat::headless::reset();
  plat::headless::setFrameTime(options.dt);
  plat::headless::setWallClock(options.seed >= 0 ? options.seed : int64_t(std::time(nullptr)));
  if (!audioPath.empty() && !plat::headless::captureAudio(audioPath)) {
    std::cout.rdbuf(original);
    return usage(("cannot write " + audioPath).c_str());
  }
  Runner runner(script, options, tracker);
  plat::headless::setTickHandler(
      [&runner](plat::headless::Tick tick, int64_t index) { runner.onTick(tick, index); });

  const int exitCode = vx::runProgram();

  bool ok = !runner.failed();
  if (!audioPath.empty() && !plat::headless::finishAudio()) {
    std::fprintf(stderr, "vorlanx-replay: cannot write %s\n", audioPath.c_str());
    ok = false;
  }
  std::cout.flush();
  std::cout.rdbuf(original);
  return ok ? exitCode : 1;
}
