// The mixer's look-ahead limiter: loud mixes never clip, one sound alone
// passes unchanged, and turning the level down adds nothing above the
// sounds' own band.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/audio.h"
#include "platform/common/mixer.h"
#include "platform/headless/headless.h"
#include "spectrum.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kSoundRate = 11025;
constexpr int kOutputRate = 44100;

// 8-bit samples of a band-limited square wave of 275 Hz (its odd harmonics up
// to 4 kHz) at full scale, rising from silence over its first 10 ms as the
// game's sounds do.
std::vector<uint8_t> loudTone(double seconds) {
  const int n = int(seconds * kSoundRate);
  std::vector<double> wave(static_cast<size_t>(n), 0.0);
  double peak = 0;
  for (int i = 0; i < n; ++i) {
    for (int h = 1; h * 275.0 < 4000; h += 2)
      wave[size_t(i)] += std::sin(2 * kPi * h * 275.0 * i / kSoundRate) / h;
    peak = std::max(peak, std::abs(wave[size_t(i)]));
  }
  std::vector<uint8_t> samples(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const double rise = std::min(1.0, i / (0.01 * kSoundRate));
    const double shaped = wave[size_t(i)] / peak * (0.5 - 0.5 * std::cos(kPi * rise));
    samples[size_t(i)] = uint8_t(std::clamp<long>(128 + std::lround(127.5 * shaped), 0, 255));
  }
  return samples;
}

// An explosion: noise at full scale that dies away over its 2 s, rising over
// its first 5 ms.
std::vector<uint8_t> explosion() {
  const int n = 2 * kSoundRate;
  std::vector<uint8_t> samples(static_cast<size_t>(n));
  uint32_t seed = 7;
  for (int i = 0; i < n; ++i) {
    seed = seed * 1664525u + 1013904223u;
    const double noise = (double(seed >> 8) / double(1u << 24)) * 2 - 1;
    const double rise = std::min(1.0, i / (0.005 * kSoundRate));
    const double level = (0.5 - 0.5 * std::cos(kPi * rise)) * std::exp(-1.5 * i / n);
    samples[size_t(i)] =
        uint8_t(std::clamp<long>(128 + std::lround(127.5 * noise * level), 0, 255));
  }
  return samples;
}

// A sound that starts at full scale after a 10 ms rise and falls steadily to
// silence over its second: the gain it needs rises with every frame.
std::vector<uint8_t> fallingLevel() {
  std::vector<uint8_t> samples(static_cast<size_t>(kSoundRate));
  for (size_t i = 0; i < samples.size(); ++i) {
    const double rise = std::min(1.0, double(i) / (0.01 * kSoundRate));
    const double level = (0.5 - 0.5 * std::cos(kPi * rise)) * (1 - double(i) / samples.size());
    samples[i] = uint8_t(128 + std::lround(127 * level));
  }
  return samples;
}

// The level the limiter holds the mix to, about -1 dBFS.
constexpr int kCeiling = 29000;

class LimiterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::headless::reset();
    ASSERT_TRUE(plat::audioOpen());
    plat::mixerResetFigures();
  }
  void TearDown() override { plat::headless::reset(); }
};

TEST_F(LimiterTest, LoudMixesNeitherClipNorAddSoundsAboveTheirBand) {
  const std::vector<uint8_t> tone = loudTone(1.5);
  const std::vector<uint8_t> burst = explosion();
  const std::vector<uint8_t> falling = fallingLevel();
  const struct {
    const char* name;
    const std::vector<uint8_t>& sound;
    int copies;
    double every;  // seconds between the starts of the copies, in turn
    double seconds;
    bool limited;  // the level must be turned down
  } kMixes[] = {
      {"one sound", tone, 1, 0, 1.5, false},
      {"2 at once", tone, 2, 0, 1.5, true},
      {"8 at once", tone, 8, 0, 1.5, true},
      {"32 at once", tone, 32, 0, 1.5, true},
      {"32 one after another", tone, 32, 0.011, 1.5, true},
      {"8 falling together", falling, 8, 0, 1.2, true},
      {"an explosion every 0.9 s", burst, 3, 0.9, 5.4, true},
      {"8 explosions 50 ms apart", burst, 8, 0.05, 2.5, true},
  };
  constexpr int kWindow = 8192;
  constexpr double kBandEdge = 5600;  // the sounds' own band ends at 5512 Hz
  for (const auto& mix : kMixes) {
    SCOPED_TRACE(mix.name);
    plat::mixerReleaseAll();
    plat::mixerResetFigures();
    std::vector<plat::SoundBuffer*> copies;
    for (int i = 0; i < mix.copies; ++i)
      copies.push_back(plat::soundCreate(mix.sound.data(), uint32_t(mix.sound.size())));
    // Rendered in 1 ms steps, the next copy starting when its time comes.
    std::vector<double> left;
    std::vector<int16_t> step(2 * kOutputRate / 1000);
    int started = 0;  // copy k % copies starts at k * every
    int16_t loudest = 0;
    for (int ms = 0; ms < int(mix.seconds * 1000); ++ms) {
      while ((mix.every == 0 ? started < mix.copies : started * mix.every * 1000 <= ms)) {
        plat::SoundBuffer* copy = copies[size_t(started % mix.copies)];
        plat::soundSetPosition(copy, 0);
        plat::soundPlay(copy, false);
        ++started;
      }
      plat::mixerRender(step.data(), kOutputRate / 1000, kOutputRate);
      for (size_t i = 0; i < step.size(); ++i) {
        loudest = std::max<int16_t>(loudest, int16_t(std::abs(step[i])));
        if (i % 2 == 0) left.push_back(step[i]);
      }
    }
    EXPECT_LE(loudest, kCeiling);  // nothing clipped, or even came near

    const plat::MixerFigures figures = plat::mixerFigures();
    EXPECT_EQ(figures.limitedBlocks > 0, mix.limited);
    EXPECT_NEAR(figures.peakAfter, loudest, 0.5);

    double inBand = 0, above = 0;
    for (size_t at = 0; at + kWindow <= left.size(); at += kWindow / 2) {
      const std::vector<double> m =
          testing_support::spectrum({left.begin() + long(at), left.begin() + long(at + kWindow)});
      for (size_t k = 0; k < m.size(); ++k) {
        const double hertz = double(k) * kOutputRate / kWindow;
        (hertz < kBandEdge ? inBand : above) = std::max(hertz < kBandEdge ? inBand : above, m[k]);
      }
    }
    const double decibels = 20 * std::log10(above / inBand);
    std::printf(
        "%-26s peak %6.0f before, %6d after; limited in %3d of %3d blocks; above %.0f Hz:"
        " %.1f dB\n",
        mix.name, figures.peakBefore, loudest, int(figures.limitedBlocks), int(figures.blocks),
        kBandEdge, decibels);
    EXPECT_LT(decibels, -60);
  }
}

TEST_F(LimiterTest, OneFullScaleSoundPassesUnchanged) {
  // At the sound's own rate every frame is one of its samples, so what comes
  // out is known exactly: each sample, later by the look-ahead.
  std::vector<uint8_t> square(2000);
  for (size_t i = 0; i < square.size(); ++i) square[i] = (i / 20) % 2 ? 0x00 : 0xFF;
  square.back() = 0x80;
  plat::soundPlay(plat::soundCreate(square.data(), uint32_t(square.size())), false);
  const int lag = plat::mixerLatencyFrames(kSoundRate);
  EXPECT_GT(lag, kSoundRate / 1000);  // a few ms
  EXPECT_LT(lag, kSoundRate / 100);
  std::vector<int16_t> out(2 * (square.size() + size_t(lag)));
  plat::mixerRender(out.data(), int(out.size() / 2), kSoundRate);
  for (int f = 0; f < lag; ++f) ASSERT_EQ(out[2 * size_t(f)], 0) << f;
  for (size_t i = 0; i < square.size(); ++i) {
    ASSERT_EQ(out[2 * (i + size_t(lag))], (square[i] - 128) * 128) << i;
    ASSERT_EQ(out[2 * (i + size_t(lag)) + 1], (square[i] - 128) * 128) << i;
  }
  EXPECT_EQ(plat::mixerFigures().limitedBlocks, 0u);
}

}  // namespace
