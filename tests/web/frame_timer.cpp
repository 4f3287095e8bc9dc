// Times the gameplay frame of the heaviest scene (bench/heaviest_scene.h) on
// the headless backend and prints the mean time a frame takes. Built for the
// desktop and for the browser from the same code, so that the browser tests
// can set the WebAssembly figure beside the native one of the same run.
//
//   vorlanx-frame-timer [FRAMES]
//
// Each frame starts from the same tables, restored before the clock starts,
// as the benchmark does.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "game/gameplay_frame.h"
#include "heaviest_scene.h"

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::atoi(argv[1]) : 300;
  if (frames <= 0) {
    std::fprintf(stderr, "usage: vorlanx-frame-timer [FRAMES]\n");
    return 2;
  }
  vx::setUpHeaviestFrame();
  const vx::Tables tables;
  using Clock = std::chrono::steady_clock;
  Clock::duration spent{};
  for (int i = 0; i < frames + 10; ++i) {
    tables.restore();
    const Clock::time_point start = Clock::now();
    vx::gameplayFrame();
    if (i >= 10) spent += Clock::now() - start;  // the first ten warm the caches
  }
  const double ms = std::chrono::duration<double, std::milli>(spent).count() / frames;
  std::printf("heaviest frame: %.3f ms a frame over %d frames\n", ms, frames);
  return 0;
}
