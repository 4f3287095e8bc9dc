// The gameplay frame in its heaviest case, on the headless backend: a full
// formation, every shot table, explosion pool and debris pool busy, shields
// and stars drawn; and the same with the baby aliens and the pods full too,
// so that every table of the frame is at its capacity. Compare with
// BM_ClearAndFlip of the same run, and with the 16.7 ms of a 60 Hz frame.
#include <benchmark/benchmark.h>

#include "enemies/babies.h"
#include "enemies/saucer.h"
#include "game/gameplay_frame.h"
#include "heaviest_scene.h"
#include "shell/frame_clock.h"

namespace vx {
namespace {

// The heaviest frame with the last two tables filled as the game fills
// them: 100 baby aliens under their parachutes, and 20 pods left hanging by
// a saucer that is still flying over the middle of the screen.
void setUpEveryTableFull() {
  setUpHeaviestFrame();
  for (int i = 0; i < kBabyCount / 2; ++i) dropBabyPair(100 + i * 11, 80 + i % 5 * 40);
  saucer.state = 1;
  saucer.x = 375;
  saucer.y = 35;
  saucer.hitPoints = 1000000;  // it outlives the shots of the benchmark
  saucerPodOdds = 2;
  const float frame = frameDelta;
  frameDelta = 0.5f;  // a pod may come every half second
  for (int i = 0; i < 2000; ++i) saucerDrops();
  frameDelta = frame;
}

void runFrames(benchmark::State& state) {
  const Tables tables;
  for (auto _ : state) {
    state.PauseTiming();
    tables.restore();
    state.ResumeTiming();
    gameplayFrame();
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_GameplayFrameHeaviest(benchmark::State& state) {
  setUpHeaviestFrame();
  runFrames(state);
}
BENCHMARK(BM_GameplayFrameHeaviest);

void BM_GameplayFrameEveryTableFull(benchmark::State& state) {
  setUpEveryTableFull();
  int busy = 0;
  for (const BabyAlien& baby : babies) busy += baby.state != 0;
  for (const PowerUpPod& pod : pods) busy += pod.state != 0;
  if (busy != kBabyCount + kPodCount) state.SkipWithError("the babies and pods did not fill");
  runFrames(state);
}
BENCHMARK(BM_GameplayFrameEveryTableFull);

}  // namespace
}  // namespace vx
