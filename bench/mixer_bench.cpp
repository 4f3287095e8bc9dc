// The cost of the software mixer: a number of sounds playing at once, mixed at
// a desktop output rate (resampled through the band-limiting filter) and at
// the sounds' own rate (one sample a frame, nothing to filter).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/audio.h"
#include "platform/common/mixer.h"
#include "platform/headless/headless.h"

namespace {

constexpr int kFramesPerCall = 1024;  // about what an audio callback asks for

// Mixes state.range(0) looping sounds at state.range(1) frames per second.
void BM_Mix(benchmark::State& state) {
  plat::headless::reset();
  plat::audioOpen();
  std::vector<uint8_t> noise(11025);
  uint32_t seed = 1;
  for (uint8_t& sample : noise) {
    seed = seed * 1664525u + 1013904223u;
    sample = static_cast<uint8_t>(seed >> 24);
  }
  const auto voices = static_cast<int>(state.range(0));
  const auto rate = static_cast<int>(state.range(1));
  for (int i = 0; i < voices; ++i) {
    plat::SoundBuffer* sound = plat::soundCreate(noise.data(), static_cast<uint32_t>(noise.size()));
    plat::soundSetPosition(sound, static_cast<uint32_t>(i * 397));
    plat::soundPlay(sound, true);
  }
  std::vector<int16_t> out(2 * kFramesPerCall);
  for (auto _ : state) {
    plat::mixerRender(out.data(), kFramesPerCall, rate);
    benchmark::DoNotOptimize(out.data());
  }
  // Items are voice-frames: one sound mixed into one output frame.
  state.SetItemsProcessed(state.iterations() * kFramesPerCall * voices);
  plat::mixerReleaseAll();
  plat::headless::reset();
}
BENCHMARK(BM_Mix)->Args({1, 48000})->Args({16, 48000})->Args({16, 44100})->Args({16, 11025});

}  // namespace
