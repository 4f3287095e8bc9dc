// The loudness meter against the reference figures of ITU-R BS.1770 and
// EBU Tech 3341, and the true-peak reading between samples.
#include "loudness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using loudness::Channel;

constexpr double kPi = 3.14159265358979323846;

// A sine of `hz` at `dbfs` peak for `seconds`, appended to `out`.
void appendSine(Channel& out, double rate, double hz, double dbfs, double seconds,
                double phase = 0.0) {
  const double amplitude = std::pow(10.0, dbfs / 20.0);
  const size_t n = size_t(std::lround(seconds * rate));
  for (size_t i = 0; i < n; ++i)
    out.push_back(amplitude * std::sin(2.0 * kPi * hz * double(i) / rate + phase));
}

TEST(LoudnessMeter, FiltersAt48kHzAreTheStandardsOwn) {
  // The coefficients the standard tabulates for 48 kHz.
  const struct {
    loudness::Biquad got, want;
  } kCases[] = {
      {loudness::shelfStage(48000),
       {1.53512485958697, -2.69169618940638, 1.19839281085285, -1.69065929318241,
        0.73248077421585}},
      {loudness::highPassStage(48000), {1.0, -2.0, 1.0, -1.99004745483398, 0.99007225036621}},
  };
  for (const auto& c : kCases) {
    EXPECT_NEAR(c.got.b0, c.want.b0, 1e-8);
    EXPECT_NEAR(c.got.b1, c.want.b1, 1e-8);
    EXPECT_NEAR(c.got.b2, c.want.b2, 1e-8);
    EXPECT_NEAR(c.got.a1, c.want.a1, 1e-8);
    EXPECT_NEAR(c.got.a2, c.want.a2, 1e-8);
  }
}

TEST(LoudnessMeter, ReadsTheReferenceSignals) {
  struct Case {
    const char* what;
    double rate;
    std::vector<Channel> channels;
    double lufs;  // loudness::kSilent: gated out
    double tolerance;
  };
  std::vector<Case> cases;
  for (double rate : {44100.0, 48000.0}) {
    Case one{"997 Hz at 0 dBFS in one channel of two", rate, {{}, {}}, -3.01, 0.02};
    appendSine(one.channels[0], rate, 997, 0, 10);
    one.channels[1].assign(one.channels[0].size(), 0.0);
    cases.push_back(one);
  }
  Case both{"1 kHz at -23 dBFS in both channels", 44100, {{}, {}}, -23.0, 0.1};
  appendSine(both.channels[0], 44100, 1000, -23, 20);
  both.channels[1] = both.channels[0];
  cases.push_back(both);
  // Quiet stretches 13 dB down are more than 10 LU under the rest: the
  // relative gate leaves them out (EBU Tech 3341, case 3, shortened).
  Case gated{"-36, -23, -36 dBFS: the quiet parts gated", 44100, {{}}, -23.0 - 3.01, 0.1};
  appendSine(gated.channels[0], 44100, 1000, -36, 3);
  appendSine(gated.channels[0], 44100, 1000, -23, 12);
  appendSine(gated.channels[0], 44100, 1000, -36, 3);
  cases.push_back(gated);
  Case quiet{"997 Hz at -75 dBFS: under the absolute gate", 44100, {{}}, loudness::kSilent, 0};
  appendSine(quiet.channels[0], 44100, 997, -75, 5);
  cases.push_back(quiet);
  // Shorter than a block: measured whole, as one block.
  Case shortOne{"0.2 s of 997 Hz at -20 dBFS", 44100, {{}}, -23.01, 0.05};
  appendSine(shortOne.channels[0], 44100, 997, -20, 0.2);
  cases.push_back(shortOne);
  // K-weighting: the head's shelf lifts the highs by 4 dB, the high pass
  // takes 13.3 dB off 20 Hz; -0.691 is the standard's offset, which the
  // weighting at 1 kHz makes up for.
  Case high{"8 kHz at -20 dBFS", 44100, {{}}, -23.01 - 0.691 + 4.0, 0.1};
  appendSine(high.channels[0], 44100, 8000, -20, 2);
  cases.push_back(high);
  Case low{"20 Hz at -20 dBFS", 44100, {{}}, -23.01 - 0.691 - 13.32, 0.2};
  appendSine(low.channels[0], 44100, 20, -20, 2);
  cases.push_back(low);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SCOPED_TRACE(c.rate);
    const double got = loudness::integrated(c.channels, c.rate);
    if (c.lufs == loudness::kSilent)
      EXPECT_EQ(got, loudness::kSilent);
    else
      EXPECT_NEAR(got, c.lufs, c.tolerance);
  }
}

TEST(LoudnessMeter, TruePeakFindsWhatLiesBetweenSamples) {
  const struct {
    const char* what;
    double hz, phase, dbfs;
    double samplePeak;  // the largest sample, as a check of the signal itself
  } kCases[] = {
      // A quarter of the rate, sampled 45 degrees off its crests.
      {"11025 Hz, samples off the crests", 11025, kPi / 4, 0, std::sqrt(0.5)},
      {"100 Hz at -6 dBFS", 100, 0, -6, std::pow(10.0, -6 / 20.0)},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Channel wave;
    appendSine(wave, 44100, c.hz, c.dbfs, 0.5, c.phase);
    double largest = 0;
    for (double v : wave) largest = std::max(largest, std::fabs(v));
    ASSERT_NEAR(largest, c.samplePeak, 1e-3);
    const std::vector<Channel> channels{wave};
    EXPECT_NEAR(loudness::decibels(loudness::truePeak(channels)), c.dbfs, 0.1);
  }
}

}  // namespace
