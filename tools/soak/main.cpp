// vorlanx-soak: runs the real program on the headless backend for a long
// stretch of game time, driven by seeded random input on every screen, and
// checks that it neither crashes nor grows.
//
//   vorlanx-soak [--seed N] [--minutes M] [--dir DIR]
//
// The game runs in DIR (by default a fresh temporary folder, removed at the
// end), with the pictures and sounds of the build linked in and a "data/"
// folder of its own for the settings and high scores it writes. At the end
// the figures of the run are printed; the exit status is 0 only when every
// check passed.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "memory_probe.h"
#include "parse_number.h"
#include "platform/headless/headless.h"
#include "shell/game_state.h"
#include "shell/main_loop.h"
#include "soak_driver.h"

namespace {

using vxtools::parseNumber;

namespace fs = std::filesystem;

constexpr double kFrameTime = 1.0 / 60.0;

// How far the main menu's live heap at the end may lie above the largest of
// the early samples. The menu's own pictures are the same every time, but a
// few pictures legitimately outlive their screen until that screen comes
// again: the ending picture when its credits are skipped at once (0.9 MiB),
// the boss's pictures when its game is abandoned (0.4 MiB). The rest is room
// for the allocator's own bookkeeping.
constexpr size_t kHeapMargin = 2u << 20;

struct Options {
  uint32_t seed = 1;
  double minutes = 5;
  std::string dir;
};

int usage(const char* why) {
  std::fprintf(stderr,
               "vorlanx-soak: %s\nusage: vorlanx-soak [--seed N] [--minutes M] [--dir DIR]\n", why);
  return 2;
}

const char* stateName(int16_t state) {
  switch (state) {
    case vx::STATE_PLAYING:
      return "STATE_PLAYING";
    case vx::STATE_MAIN_MENU:
      return "STATE_MAIN_MENU";
    case vx::STATE_LOGOS:
      return "STATE_LOGOS";
    case vx::STATE_OPTIONS:
      return "STATE_OPTIONS";
    case vx::STATE_GRAPHICS_OPTIONS:
      return "STATE_GRAPHICS_OPTIONS";
    case vx::STATE_HIGH_SCORES:
      return "STATE_HIGH_SCORES";
    case vx::STATE_CREDITS:
      return "STATE_CREDITS";
    case vx::STATE_INSTRUCTIONS:
      return "STATE_INSTRUCTIONS";
    case vx::STATE_PAUSE_MENU:
      return "STATE_PAUSE_MENU";
    case vx::STATE_GAME_OVER:
      return "STATE_GAME_OVER";
    case vx::STATE_SOUND_OPTIONS:
      return "STATE_SOUND_OPTIONS";
    case vx::STATE_ENDING:
      return "STATE_ENDING";
    default:
      return "(no screen)";
  }
}

std::string mib(size_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f MiB", double(bytes) / (1 << 20));
  return text;
}

// The game folder: the build's pictures and sounds linked in, "data/" its own.
bool prepareFolder(const fs::path& dir, const fs::path& build) {
  std::error_code error;
  fs::create_directories(dir / "data", error);
  if (error) return false;
  for (const char* name : {"pics", "sounds"}) {
    if (fs::exists(dir / name, error)) continue;
    fs::create_directory_symlink(build / name, dir / name, error);
    if (error) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return usage(("missing value after " + arg).c_str());
    const char* value = argv[++i];
    bool ok = true;
    if (arg == "--seed")
      ok = parseNumber(value, &options.seed);
    else if (arg == "--minutes")
      ok = parseNumber(value, &options.minutes) && options.minutes > 0 && options.minutes <= 10000;
    else if (arg == "--dir")
      options.dir = value;
    else
      return usage(("unknown option " + arg).c_str());
    if (!ok) return usage(("bad value for " + arg).c_str());
  }

  std::error_code error;
  const fs::path build = fs::read_symlink("/proc/self/exe", error).parent_path();
  if (error || !fs::is_directory(build / "pics", error))
    return usage(("no pictures beside the program in " + build.string()).c_str());
  const bool ownFolder = options.dir.empty();
  const fs::path dir =
      ownFolder ? fs::temp_directory_path() / ("vorlanx-soak-" + std::to_string(::getpid()))
                : fs::absolute(options.dir);
  if (ownFolder) fs::remove_all(dir, error);
  if (!prepareFolder(dir, build))
    return usage(("cannot prepare the game folder " + dir.string()).c_str());
  fs::current_path(dir, error);
  if (error) return usage(("cannot enter " + dir.string()).c_str());

  const auto ticks = int64_t(options.minutes * 60.0 / kFrameTime + 0.5);
  soak::Driver driver(options.seed, ticks, kFrameTime);
  plat::headless::reset();
  plat::headless::setFrameTime(kFrameTime);
  plat::headless::setWallClock(options.seed);  // the game's own random seed
  plat::headless::setTickHandler(
      [&driver](plat::headless::Tick tick, int64_t index) { driver.onTick(tick, index); });
  driver.start();

  const auto wallStart = std::chrono::steady_clock::now();
  const int exitCode = vx::runProgram();
  const double wallSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  plat::headless::setTickHandler(nullptr);

  const soak::Figures& f = driver.figures();
  const int64_t allTicks = f.framesShown + f.idleTicks;
  const double gameSeconds = double(allTicks) * kFrameTime;
  std::vector<std::string> failures = f.faults;
  if (!driver.quitRequested() || exitCode != 0)
    failures.push_back("the program ended by itself (exit code " + std::to_string(exitCode) + ")");

  // The game's own messages end without a line end.
  std::cout << "\nvorlanx-soak: seed " << options.seed << ", " << options.minutes
            << " game minutes, in " << dir.string() << "\n";
  std::printf("frames shown: %lld, idle frame times: %lld\n", (long long)f.framesShown,
              (long long)f.idleTicks);
  std::printf("game time: %.1f s, wall time: %.1f s (%.1f x real time)\n", gameSeconds, wallSeconds,
              wallSeconds > 0 ? gameSeconds / wallSeconds : 0.0);
  std::printf("frames per gameState:\n");
  const int16_t screens[] = {vx::STATE_PLAYING,   vx::STATE_MAIN_MENU,        vx::STATE_LOGOS,
                             vx::STATE_OPTIONS,   vx::STATE_GRAPHICS_OPTIONS, vx::STATE_HIGH_SCORES,
                             vx::STATE_CREDITS,   vx::STATE_INSTRUCTIONS,     vx::STATE_PAUSE_MENU,
                             vx::STATE_GAME_OVER, vx::STATE_SOUND_OPTIONS,    vx::STATE_ENDING};
  for (int16_t state : screens) {
    auto it = f.framesPerState.find(state);
    const long long frames = it == f.framesPerState.end() ? 0 : it->second;
    std::printf("  %-3d %-24s %lld\n", state, stateName(state), frames);
    if (frames == 0 && options.minutes >= 5)
      failures.push_back(std::string(stateName(state)) + " never shown");
  }
  for (const auto& [state, frames] : f.framesPerState) {
    if (std::find(std::begin(screens), std::end(screens), state) == std::end(screens))
      std::printf("  %-3d %-24s %lld\n", state, stateName(state), (long long)frames);
  }
  std::printf("levels entered: %d; distinct:", f.levelsEntered);
  for (int level : f.distinctLevels) std::printf(" %d", level);
  std::printf("\ngames started: %zu (%d from the main menu, %zu by level jumps:",
              f.gamesFromMenu + f.levelJumps.size(), f.gamesFromMenu, f.levelJumps.size());
  for (int level : f.levelJumps) std::printf(" %d", level);
  std::printf(")\n");
  std::printf("lives lost: %d; game overs: %zu (scores:", f.livesLost, f.gameOverScores.size());
  for (int score : f.gameOverScores) std::printf(" %d", score);
  std::printf("); names entered: %d\n", f.namesEntered);
  std::printf("calibration panels: %d, pauses: %d, focus losses: %d, display losses: %d\n",
              f.calibrations, f.pauses, f.focusLosses, f.displayLosses);
  if (options.minutes >= 5) {
    if (f.calibrations == 0) failures.push_back("the joystick calibration panel never opened");
    if (f.namesEntered == 0) failures.push_back("no name was entered");
    if (!f.distinctLevels.count(36)) failures.push_back("level 36 never played");
  }

  std::printf("memory (live heap: %s; resident set):\n", soak::heapCounterName());
  for (const soak::MemorySample& s : f.samples) {
    std::printf("  minute %3d: heap %s, resident %s, on %s; main-menu heap %s\n", s.minute,
                mib(s.heap).c_str(), mib(s.resident).c_str(), stateName(s.state),
                s.menuHeap ? mib(s.menuHeap).c_str() : "(not shown)");
  }
  if (f.endedOnMenu) {
    const bool flat = f.endHeap <= f.baselineHeap + kHeapMargin;
    std::printf(
        "  end, on the main menu: heap %s, resident %s; early main-menu heap at most %s; "
        "margin %s: %s\n",
        mib(f.endHeap).c_str(), mib(f.endResident).c_str(), mib(f.baselineHeap).c_str(),
        mib(kHeapMargin).c_str(), flat ? "flat" : "GROWN");
    if (!flat) failures.push_back("the live heap grew");
  } else {
    failures.push_back("no memory sample at the end");
  }

  if (failures.empty()) {
    std::printf("checks: all passed\n");
  } else {
    for (const std::string& failure : failures) std::printf("FAILED: %s\n", failure.c_str());
  }
  std::fflush(stdout);
  if (ownFolder) {
    fs::current_path(build, error);
    fs::remove_all(dir, error);
  }
  return failures.empty() ? 0 : 1;
}
