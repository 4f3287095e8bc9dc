// The program's start-up as `vorlanx-replay --frames 1` runs it, on the
// headless backend: defaults, settings, window, display, every picture and
// sound loaded, up to the first frame shown. The yardstick reads the bytes of
// every picture and sound file start-up loads, whole, as start-up must too:
// start-up over it is what loading costs beyond reading the files.
//
// One process runs start-up again and again, so pages freed by one run serve
// the next and the process's own loading (shared libraries, first touches of
// the heap) falls outside: time the whole process as well, in turns with the
// build it is compared with.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "catalogue/picture_catalogue.h"
#include "catalogue/sound_catalogue.h"
#include "engine/sound_table.h"
#include "platform/headless/headless.h"
#include "shell/main_loop.h"

namespace vx {
namespace {

namespace hl = plat::headless;

// Every picture and sound file start-up loads, as often and in the order it
// loads them.
std::vector<std::string> startUpFiles() {
  std::vector<std::string> files;
  for (const auto& groups : {picturesBeforeAliens(), alienPictures(), picturesAfterAliens()}) {
    for (const PictureGroup& group : groups)
      for (int i = 0; i < group.count; ++i) files.emplace_back(picturePath(group, i));
  }
  for (const SoundLoad& load : soundLoads()) files.emplace_back(load.path);
  return files;
}

void BM_ReadStartUpFiles(benchmark::State& state) {
  std::filesystem::current_path(VORLANX_GAME_DIR);
  const std::vector<std::string> files = startUpFiles();
  std::vector<char> buffer(1 << 16);
  int64_t bytes = 0;
  for (auto _ : state) {
    for (const std::string& path : files) {
      std::FILE* file = std::fopen(path.c_str(), "rb");
      if (file == nullptr) {
        state.SkipWithError(("cannot open " + path).c_str());
        return;
      }
      size_t got;
      while ((got = std::fread(buffer.data(), 1, buffer.size(), file)) > 0) bytes += got;
      std::fclose(file);
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_ReadStartUpFiles)->Unit(benchmark::kMillisecond);

void BM_StartUp(benchmark::State& state) {
  std::filesystem::current_path(VORLANX_GAME_DIR);
  // Without saved settings and scores the program says so on standard
  // output, each run: not in the benchmark's report.
  std::streambuf* const output = std::cout.rdbuf(nullptr);
  // The program ends once it has shown its first frame.
  const auto quitAfterFirstFrame = [](hl::Tick, int64_t) {
    if (hl::framesShown() >= 1) hl::requestQuit(0);
  };
  hl::reset();
  hl::setTickHandler(quitAfterFirstFrame);
  for (auto _ : state) {
    runProgram();
    state.PauseTiming();
    // Everything must have been loaded and drawn, or the time says nothing.
    if (hl::framesShown() != 1 || shipSprite == nullptr || shipSprite->sheet->surface == nullptr ||
        logoMusic < 0) {
      state.SkipWithError("start-up did not load every picture and sound and show a frame");
      break;
    }
    // As at the start of a process: no sound device open, no picture loaded.
    shutdownSound();
    destroyPictures();
    hl::reset();
    hl::setTickHandler(quitAfterFirstFrame);
    state.ResumeTiming();
  }
  hl::reset();
  std::cout.rdbuf(output);
  std::cout.clear();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vx
