// The generated sounds as files: their format, how loud each is heard, the
// lengths the game's timing hangs on, and the loops that must not show a seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "catalogue/sound_catalogue.h"
#include "catalogue_fixture.h"
#include "loudness.h"

namespace {

using catalogue_test::kGameDir;
using loudness::Channel;

constexpr double kRate = 44100;

// How loud each kind is heard (LUFS), and its channels.
enum class Kind { kSmall, kMedium, kBig, kMusic, kJingle };
struct KindInfo {
  double lufs;
  int channels;
};
const std::map<Kind, KindInfo> kKinds = {
    {Kind::kSmall, {-20, 1}}, {Kind::kMedium, {-15, 1}}, {Kind::kBig, {-12, 1}},
    {Kind::kMusic, {-18, 2}}, {Kind::kJingle, {-18, 1}},
};

const std::map<std::string, Kind> kSoundKinds = {
    {"sounds/EXP.WAV", Kind::kMedium},        {"sounds/EXP2.WAV", Kind::kMedium},
    {"sounds/EXP3.WAV", Kind::kMedium},       {"sounds/EXP4.WAV", Kind::kMedium},
    {"sounds/nuke.WAV", Kind::kBig},          {"sounds/PULSE.WAV", Kind::kSmall},
    {"sounds/SLUDGE.WAV", Kind::kMedium},     {"sounds/zing.WAV", Kind::kSmall},
    {"sounds/missile.WAV", Kind::kSmall},     {"sounds/laser1.WAV", Kind::kSmall},
    {"sounds/laser2.WAV", Kind::kSmall},      {"sounds/gameover.WAV", Kind::kJingle},
    {"sounds/goodbye.WAV", Kind::kJingle},    {"sounds/deflect.WAV", Kind::kSmall},
    {"sounds/monster1.WAV", Kind::kBig},      {"sounds/monster2.WAV", Kind::kBig},
    {"sounds/acid.WAV", Kind::kMedium},       {"sounds/particle.WAV", Kind::kSmall},
    {"sounds/powerup.WAV", Kind::kMedium},    {"sounds/aliensound1.WAV", Kind::kSmall},
    {"sounds/aliensound2.WAV", Kind::kSmall}, {"sounds/aliensound3.WAV", Kind::kSmall},
    {"sounds/aliensound4.WAV", Kind::kSmall}, {"sounds/aliensound5.WAV", Kind::kSmall},
    {"sounds/aliensound6.WAV", Kind::kSmall}, {"sounds/timersound.WAV", Kind::kSmall},
    {"sounds/babysound1.WAV", Kind::kSmall},  {"sounds/babysound2.WAV", Kind::kSmall},
    {"sounds/fallsound.WAV", Kind::kSmall},   {"sounds/earthours.WAV", Kind::kMedium},
    {"sounds/one_up.WAV", Kind::kMedium},     {"sounds/win1.WAV", Kind::kMusic},
    {"sounds/win2.WAV", Kind::kMusic},        {"sounds/winstory.WAV", Kind::kMusic},
    {"sounds/music1.WAV", Kind::kMusic},      {"sounds/music2.WAV", Kind::kMusic},
    {"sounds/menusound.WAV", Kind::kMusic},   {"sounds/intro_song_8.WAV", Kind::kMusic},
};

// A sound file read whole, or what is wrong with it.
struct Sound {
  std::string problem;  // "" when it reads
  int channels = 0, rate = 0, bits = 0;
  std::vector<Channel> samples;  // one a channel, -1 .. 1
  double seconds() const { return samples.empty() ? 0 : double(samples[0].size()) / rate; }
};

Sound readSound(const std::string& path) {
  Sound s;
  std::ifstream file(kGameDir / path, std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
  const auto id = [&](size_t at, const char* expected) {
    return bytes.size() >= at + 4 && std::memcmp(&bytes[at], expected, 4) == 0;
  };
  const auto u16 = [&](size_t at) { return unsigned(bytes[at] | bytes[at + 1] << 8); };
  const auto u32 = [&](size_t at) { return uint32_t(u16(at) | u16(at + 2) << 16); };
  if (!id(0, "RIFF") || !id(8, "WAVE") || !id(12, "fmt ") || bytes.size() < 44) {
    s.problem = "not a RIFF WAVE file with its format first";
    return s;
  }
  if (u16(20) != 1) s.problem = "not PCM";
  s.channels = int(u16(22));
  s.rate = int(u32(24));
  s.bits = int(u16(34));
  if (u16(32) != unsigned(s.channels * s.bits / 8) || u32(28) != u32(24) * u16(32))
    s.problem = "block size or byte rate does not match the format";
  if (!s.problem.empty() || s.bits != 16 || s.channels < 1) return s;
  for (size_t at = 20 + ((u32(16) + 1) & ~1u); at + 8 <= bytes.size();
       at += 8 + ((u32(at + 4) + 1) & ~1u)) {
    if (!id(at, "data")) continue;
    const size_t frames = std::min<size_t>(u32(at + 4), bytes.size() - at - 8) / (2 * s.channels);
    s.samples.assign(size_t(s.channels), Channel(frames));
    for (size_t i = 0; i < frames; ++i)
      for (int c = 0; c < s.channels; ++c)
        s.samples[size_t(c)][i] = int16_t(u16(at + 8 + 2 * (i * s.channels + c))) / 32768.0;
    if (frames == 0) s.problem = "empty data chunk";
    return s;
  }
  s.problem = "no data chunk";
  return s;
}

// Every file the catalogue loads, read once.
const std::map<std::string, Sound>& gameSounds() {
  static const std::map<std::string, Sound> sounds = [] {
    std::map<std::string, Sound> all;
    for (const vx::SoundLoad& load : vx::soundLoads()) all.emplace(load.path, readSound(load.path));
    return all;
  }();
  return sounds;
}

double rms(const std::vector<Channel>& channels, size_t from, size_t count) {
  double sum = 0;
  for (const Channel& c : channels)
    for (size_t i = from; i < from + count; ++i) sum += c[i] * c[i];
  return std::sqrt(sum / double(count * channels.size()));
}

TEST(SoundFiles, EveryOneIs16BitAt44100WithTheChannelsOfItsKind) {
  ASSERT_EQ(gameSounds().size(), 38u);  // 39 loads, the pulse twice
  for (const auto& [path, sound] : gameSounds()) {
    SCOPED_TRACE(path);
    ASSERT_EQ(sound.problem, "");
    ASSERT_TRUE(kSoundKinds.count(path)) << "a sound of no kind";
    const int channels = kKinds.at(kSoundKinds.at(path)).channels;
    EXPECT_EQ(sound.rate, 44100);
    EXPECT_EQ(sound.bits, 16);
    EXPECT_EQ(sound.channels, channels);
    if (channels == 2 && sound.samples.size() == 2) {
      // A stereo picture, not one channel twice: the difference of the two
      // carries a real share of the sound.
      double side = 0, mid = 0;
      for (size_t i = 0; i < sound.samples[0].size(); ++i) {
        const double l = sound.samples[0][i], r = sound.samples[1][i];
        side += (l - r) * (l - r);
        mid += (l + r) * (l + r);
      }
      EXPECT_GT(side, mid / 100) << "side " << 10 * std::log10(side / mid) << " dB under mid";
    }
  }
}

TEST(SoundFiles, EachIsAsLoudAsItsKindWithTruePeaksUnderMinusOneDb) {
  for (const auto& [path, sound] : gameSounds()) {
    SCOPED_TRACE(path);
    ASSERT_EQ(sound.problem, "");
    const double target = kKinds.at(kSoundKinds.at(path)).lufs;
    const double lufs = loudness::integrated(sound.samples, kRate);
    const double peak = loudness::decibels(loudness::truePeak(sound.samples));
    std::printf("%-26s %7.2f LUFS (target %5.1f) %7.2f dBTP\n", path.c_str(), lufs, target, peak);
    EXPECT_NEAR(lufs, target, 1.0);
    EXPECT_LT(peak, -1.0);
  }
}

TEST(SoundFiles, KeepTheLengthsTheGameWaitsFor) {
  const struct {
    const char* path;
    double least, most;  // seconds
    const char* why;
  } kCases[] = {
      // The next in-game track is drawn at random when one ends.
      {"sounds/music1.WAV", 645809 / 11025.0, 645809 / 11025.0, "in-game track, as before"},
      {"sounds/music2.WAV", 655435 / 11025.0, 655435 / 11025.0, "in-game track, as before"},
      {"sounds/win2.WAV", 597330 / 11025.0, 597330 / 11025.0, "the menu music follows it"},
      {"sounds/goodbye.WAV", 0.5, 2.0, "the quit sequence waits two seconds for it"},
      {"sounds/win1.WAV", 5.0, 18.974, "the ending lasts 18.974 s"},
      {"sounds/winstory.WAV", 5.0, 18.974, "the ending lasts 18.974 s"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.path) + ": " + c.why);
    const Sound& sound = gameSounds().at(c.path);
    ASSERT_EQ(sound.problem, "");
    EXPECT_GE(sound.seconds(), c.least - 0.5 / kRate);
    EXPECT_LE(sound.seconds(), c.most + 0.5 / kRate);
  }
}

// The level step from the 50 ms before `at` to the 50 ms from it, in dB.
double stepAt(const std::vector<Channel>& channels, size_t at) {
  const size_t span = size_t(0.05 * kRate);
  const size_t n = channels[0].size();
  return 20 * std::log10(rms(channels, (at + n - span) % n, span) / rms(channels, at % n, span));
}

TEST(SoundFiles, LoopingTunesRunOnWithoutASeam) {
  const struct {
    const char* path;
    int bars;
  } kLoops[] = {{"sounds/menusound.WAV", 16}, {"sounds/intro_song_8.WAV", 4}};
  for (const auto& loop : kLoops) {
    SCOPED_TRACE(loop.path);
    const Sound& sound = gameSounds().at(loop.path);
    ASSERT_EQ(sound.problem, "");
    const size_t n = sound.samples[0].size();
    // The loop is whole bars, the first beginning at sample 0. Into the
    // first bar the level steps no more than into the others (a downbeat
    // is louder than the end of the bar before it): a fade into the loop
    // point would stand out by far.
    std::vector<double> steps;
    for (int bar = 1; bar < loop.bars; ++bar)
      steps.push_back(std::fabs(stepAt(sound.samples, size_t(std::lround(n * bar / loop.bars)))));
    std::nth_element(steps.begin(), steps.begin() + long(steps.size() / 2), steps.end());
    const double usual = steps[steps.size() / 2], seam = std::fabs(stepAt(sound.samples, 0));
    std::printf("%s: %.1f dB into the first bar, %.1f dB into the others (median)\n", loop.path,
                seam, usual);
    EXPECT_LE(seam, usual + 3.0);
    const size_t near = size_t(0.005 * kRate);
    for (const Channel& c : sound.samples) {
      // The step from the last sample to the first is no larger than the
      // waveform's own steps around it.
      double steepest = 0;
      for (size_t i = 1; i < near; ++i) {
        steepest = std::max(steepest, std::fabs(c[i] - c[i - 1]));
        steepest = std::max(steepest, std::fabs(c[n - i] - c[n - i - 1]));
      }
      EXPECT_LE(std::fabs(c[0] - c[n - 1]), 1.5 * steepest + 2 / 32768.0);
    }
  }
}

}  // namespace
