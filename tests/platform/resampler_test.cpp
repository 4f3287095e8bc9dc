// The mixer's resampling from the sounds' own rate to the device's, and its
// fades where a sound is cut into.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/audio.h"
#include "platform/common/mixer.h"
#include "platform/headless/headless.h"
#include "platform/result.h"

namespace {

using plat::SoundBuffer;

constexpr double kPi = 3.14159265358979323846;
constexpr double kAmplitude = 100;          // in 8-bit steps
constexpr double kOutputAmplitude = 12800;  // the same after the mixer's headroom

// `count` samples of a sine of `hertz` at `rate`, from phase 0, as 8-bit sound.
std::vector<uint8_t> sine(double hertz, int rate, int count) {
  std::vector<uint8_t> v(static_cast<size_t>(count));
  for (int n = 0; n < count; ++n) {
    v[static_cast<size_t>(n)] =
        static_cast<uint8_t>(128 + std::lround(kAmplitude * std::sin(2 * kPi * hertz * n / rate)));
  }
  return v;
}

class ResamplerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::headless::reset();
    ASSERT_TRUE(plat::audioOpen());
  }
  void TearDown() override { plat::headless::reset(); }

  SoundBuffer* make(const std::vector<uint8_t>& samples) {
    return plat::soundCreate(samples.data(), static_cast<uint32_t>(samples.size()));
  }

  // The left channel of `frames` frames at `rate`.
  static std::vector<double> render(int frames, int rate) {
    std::vector<int16_t> out(2 * static_cast<size_t>(frames));
    plat::mixerRender(out.data(), frames, rate);
    std::vector<double> left;
    for (int f = 0; f < frames; ++f) left.push_back(out[2 * static_cast<size_t>(f)]);
    return left;
  }
};

// Least-squares fit of a sine of `hertz` (with an offset) over whole periods;
// what does not fit, relative to the sine found.
struct SineFit {
  double amplitude;
  double residual;
};

SineFit fitSine(const std::vector<double>& x, double hertz, int rate) {
  const double n = static_cast<double>(x.size());
  double s = 0, c = 0, mean = 0;
  for (size_t i = 0; i < x.size(); ++i) {
    const double phase = 2 * kPi * hertz * static_cast<double>(i) / rate;
    s += x[i] * std::sin(phase);
    c += x[i] * std::cos(phase);
    mean += x[i];
  }
  s *= 2 / n;
  c *= 2 / n;
  mean /= n;
  double error = 0;
  for (size_t i = 0; i < x.size(); ++i) {
    const double phase = 2 * kPi * hertz * static_cast<double>(i) / rate;
    const double e = x[i] - mean - s * std::sin(phase) - c * std::cos(phase);
    error += e * e;
  }
  const double amplitude = std::hypot(s, c);
  return {amplitude, std::sqrt(error / n) / (amplitude / std::sqrt(2.0))};
}

int zeroCrossings(const std::vector<double>& x) {
  int count = 0;
  for (size_t i = 1; i < x.size(); ++i) count += (x[i - 1] < 0) != (x[i] < 0);
  return count;
}

TEST_F(ResamplerTest, ResampledSineStaysASineOfTheSameFrequency) {
  const struct {
    int soundRate;
    int tone;
    int outputRate;
  } kCases[] = {
      {11025, 440, 48000},  {11025, 1000, 48000}, {11025, 2000, 48000},
      {11025, 1000, 44100}, {22050, 2000, 48000}, {8000, 700, 48000},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message()
                 << c.tone << " Hz at " << c.soundRate << " played at " << c.outputRate);
    plat::mixerReleaseAll();
    SoundBuffer* b = make(sine(c.tone, c.soundRate, c.soundRate / 5));  // 0.2 s
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(plat::soundSetFrequency(b, c.soundRate), plat::kOk);
    ASSERT_EQ(plat::soundPlay(b, false), plat::kOk);
    const std::vector<double> all = render(c.outputRate / 5, c.outputRate);
    // The middle 0.1 s: a whole number of periods of every tone here.
    const std::vector<double> middle(all.begin() + c.outputRate / 20,
                                     all.begin() + c.outputRate * 3 / 20);
    EXPECT_NEAR(zeroCrossings(middle), c.tone / 5, 1);
    const SineFit fit = fitSine(middle, c.tone, c.outputRate);
    EXPECT_NEAR(fit.amplitude, kOutputAmplitude, kOutputAmplitude * 0.03);
    EXPECT_LT(fit.residual, 0.03);  // 0.4 % up to 1000 Hz, 2.3 % at 2000 Hz
  }
}

// Amplitude of the component at `hertz` in `x`, through a Hann window, which
// keeps a tone's skirts far below anything measured a kilohertz away.
double amplitudeAt(const std::vector<double>& x, double hertz, int rate) {
  const double n = static_cast<double>(x.size());
  double s = 0, c = 0, weight = 0;
  for (size_t i = 0; i < x.size(); ++i) {
    const double w = 0.5 - 0.5 * std::cos(2 * kPi * static_cast<double>(i) / (n - 1));
    const double phase = 2 * kPi * hertz * static_cast<double>(i) / rate;
    s += w * x[i] * std::sin(phase);
    c += w * x[i] * std::cos(phase);
    weight += w;
  }
  return 2 * std::hypot(s, c) / weight;
}

TEST_F(ResamplerTest, CopiesAboveTheSoundsOwnBandAreAtLeast60DecibelsDown) {
  // Carried from 11025 to the output rate, a tone of f leaves copies at
  // 11025 - f, 11025 + f, 22050 - f, ... unless the resampling filters them.
  for (int outputRate : {44100, 48000}) {
    for (int tone : {1000, 3000, 4500}) {
      SCOPED_TRACE(::testing::Message() << tone << " Hz played at " << outputRate);
      plat::mixerReleaseAll();
      SoundBuffer* b = make(sine(tone, 11025, 11025 / 2));  // 0.5 s
      ASSERT_EQ(plat::soundPlay(b, false), plat::kOk);
      const std::vector<double> all = render(outputRate / 2, outputRate);
      const std::vector<double> middle(all.begin() + outputRate / 10,
                                       all.begin() + outputRate * 4 / 10);
      EXPECT_GT(amplitudeAt(middle, tone, outputRate), kOutputAmplitude / 2);
      for (int k = 1; k * 11025 - tone < outputRate / 2; ++k) {
        for (int copy : {k * 11025 - tone, k * 11025 + tone}) {
          if (copy >= outputRate / 2) continue;
          const double level = amplitudeAt(middle, copy, outputRate) / kOutputAmplitude;
          EXPECT_LT(20 * std::log10(level), -60) << "the copy at " << copy << " Hz";
        }
      }
    }
  }
}

TEST_F(ResamplerTest, CutsIntoASoundFadeInsteadOfStepping) {
  constexpr int kRate = 48000;
  constexpr int kPeriod = 44;  // samples; its peak is sample 11
  constexpr double kHertz = 11025.0 / kPeriod;
  // Frames at 48000 until a sound played from its start stands at its peak.
  constexpr int kToPeak = 48;
  // The last frame of `frames` rendered.
  const auto lastOf = [](int frames) { return render(frames, kRate).back(); };
  const struct {
    const char* what;
    int samples;  // of the sound, from phase 0
    // Does what the case says; returns the frame heard just before (0 when
    // the sound was not yet playing).
    std::function<double(SoundBuffer*)> act;
    bool silentAfter;  // nothing sounds 2 ms after
  } kCases[] = {
      {"starting at its beginning", 8 * kPeriod,
       [](SoundBuffer* b) {
         plat::soundPlay(b, true);
         return 0.0;
       },
       false},
      {"starting in its middle at a peak", 8 * kPeriod,
       [](SoundBuffer* b) {
         plat::soundSetPosition(b, 11);
         plat::soundPlay(b, true);
         return 0.0;
       },
       false},
      {"stopping at a peak", 8 * kPeriod,
       [&](SoundBuffer* b) {
         plat::soundPlay(b, true);
         const double last = lastOf(kToPeak);
         plat::soundStop(b);
         EXPECT_EQ(plat::soundStatus(b), 0);  // at once, while it fades out
         return last;
       },
       true},
      {"jumping back from a peak to the start", 8 * kPeriod,
       [&](SoundBuffer* b) {
         plat::soundPlay(b, true);
         const double last = lastOf(kToPeak);
         plat::soundSetPosition(b, 0);
         return last;
       },
       false},
      {"ending at a peak", 2 * kPeriod + 12,
       [&](SoundBuffer* b) {
         plat::soundPlay(b, false);
         return lastOf(430);  // 100 samples last 435.4 frames
       },
       true},
  };
  // The sine itself changes by at most 2 pi f / rate of its amplitude from
  // one frame to the next (about 420); a cut without a fade steps by up to the
  // whole amplitude.
  constexpr double kLargestStep = kOutputAmplitude / 16;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    plat::mixerReleaseAll();
    SoundBuffer* b = make(sine(kHertz, 11025, c.samples));
    ASSERT_NE(b, nullptr);
    std::vector<double> heard = {c.act(b)};
    const std::vector<double> after = render(kRate / 100, kRate);  // 10 ms
    heard.insert(heard.end(), after.begin(), after.end());
    double largest = 0;
    for (size_t i = 1; i < heard.size(); ++i) {
      largest = std::max(largest, std::abs(heard[i] - heard[i - 1]));
    }
    EXPECT_LT(largest, kLargestStep);
    if (c.silentAfter) {
      // 2 ms after it was mixed, as it comes out of the limiter.
      const size_t from = size_t(kRate / 500 + plat::mixerLatencyFrames(kRate));
      for (size_t i = from; i < after.size(); ++i) ASSERT_EQ(after[i], 0) << i;
    } else {
      EXPECT_GT(*std::max_element(after.begin(), after.end()), kOutputAmplitude * 0.9);
    }
  }
}

}  // namespace
