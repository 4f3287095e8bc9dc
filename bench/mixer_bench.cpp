// The cost of the software mixer: a number of sounds playing at once, mixed at
// a desktop output rate (resampled through the band-limiting filter) and at
// the sounds' own rate (one sample a frame, nothing to filter); 8-bit mono
// sounds at 11025 Hz, or 16-bit stereo ones at 44100 Hz. With no sound
// playing, what is left is the limiter's cost.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/audio.h"
#include "platform/common/mixer.h"
#include "platform/headless/headless.h"

namespace {

constexpr int kFramesPerCall = 1024;  // about what an audio callback asks for

// Mixes state.range(0) looping sounds at state.range(1) frames per second,
// of 16-bit stereo when state.range(2) is 1.
void BM_Mix(benchmark::State& state) {
  plat::headless::reset();
  plat::audioOpen();
  const bool stereo16 = state.range(2) == 1;
  const plat::SoundFormat format =
      stereo16 ? plat::SoundFormat{2, 16, 44100} : plat::SoundFormat{1, 8, 11025};
  // A second of noise, at a quarter of full scale so that the limiter rarely acts.
  std::vector<uint8_t> noise(
      static_cast<size_t>(format.rate * format.channels * format.bitsPerSample / 8));
  uint32_t seed = 1;
  for (size_t i = 0; i < noise.size(); ++i) {
    seed = seed * 1664525u + 1013904223u;
    const bool low = stereo16 && i % 2 == 0;  // the low byte of a 16-bit sample
    noise[i] =
        static_cast<uint8_t>(low ? seed >> 24 : (stereo16 ? 0 : 128) + (int(seed >> 26) - 32));
  }
  const auto voices = static_cast<int>(state.range(0));
  const auto rate = static_cast<int>(state.range(1));
  for (int i = 0; i < voices; ++i) {
    plat::SoundBuffer* sound =
        plat::soundCreate(noise.data(), static_cast<uint32_t>(noise.size()), format);
    plat::soundSetPosition(sound, static_cast<uint32_t>(i * 397));
    plat::soundPlay(sound, true);
  }
  std::vector<int16_t> out(2 * kFramesPerCall);
  for (auto _ : state) {
    plat::mixerRender(out.data(), kFramesPerCall, rate);
    benchmark::DoNotOptimize(out.data());
  }
  // Items are voice-frames: one sound mixed into one output frame.
  state.SetItemsProcessed(state.iterations() * kFramesPerCall * std::max(voices, 1));
  plat::mixerReleaseAll();
  plat::headless::reset();
}
BENCHMARK(BM_Mix)
    ->Args({0, 48000, 0})
    ->Args({1, 48000, 0})
    ->Args({16, 48000, 0})
    ->Args({16, 44100, 0})
    ->Args({16, 11025, 0})
    ->Args({4, 48000, 1})
    ->Args({4, 44100, 1});

}  // namespace
