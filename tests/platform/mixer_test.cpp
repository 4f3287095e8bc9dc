// The software mixer behind the sound buffers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio.h"
#include "platform/common/mixer.h"
#include "platform/headless/headless.h"
#include "platform/result.h"

namespace {

using plat::SoundBuffer;

// At the buffers' own rate every output frame is one sample, with no
// interpolation in between.
constexpr int kNativeRate = 11025;
// One 8-bit step after the mixer's headroom.
constexpr double kStep = 128.0;
// A cut into a sound fades over 1 ms: this many frames at the native rate.
constexpr int kNativeFade = 11;

class MixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::headless::reset();
    ASSERT_TRUE(plat::audioOpen());
  }
  void TearDown() override { plat::headless::reset(); }

  SoundBuffer* make(std::vector<uint8_t> samples) {
    return plat::soundCreate(samples.data(), static_cast<uint32_t>(samples.size()));
  }

  // Renders `frames` stereo frames.
  std::vector<int16_t> render(int frames, int rate = kNativeRate) {
    std::vector<int16_t> out(2 * frames, 1234);
    plat::mixerRender(out.data(), frames, rate);
    return out;
  }

  // The next `frames` frames as they are mixed: the mixer lets each frame out
  // lag_ frames after it mixed it, so this renders lag_ frames more and drops
  // the first lag_ (what was mixed before).
  std::vector<int16_t> heard(int frames) {
    std::vector<int16_t> out = render(lag_ + frames);
    out.erase(out.begin(), out.begin() + 2 * lag_);
    return out;
  }

  const int lag_ = plat::mixerLatencyFrames(kNativeRate);

  static std::vector<uint8_t> ramp(int n) {
    std::vector<uint8_t> v(n);
    for (int i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(i);
    return v;
  }
};

TEST_F(MixerTest, BuffersNeedAnOpenDevice) {
  const uint8_t data[4] = {1, 2, 3, 4};
  plat::audioClose();
  EXPECT_EQ(plat::soundCreate(data, 4), nullptr);
  plat::headless::setAudioAvailable(false);
  EXPECT_FALSE(plat::audioOpen());
  EXPECT_EQ(plat::soundCreate(data, 4), nullptr);
  plat::headless::setAudioAvailable(true);
  ASSERT_TRUE(plat::audioOpen());
  EXPECT_EQ(plat::soundCreate(data, 0), nullptr);
  EXPECT_EQ(plat::soundCreate(nullptr, 4), nullptr);
  // Formats a buffer cannot hold, and fewer bytes than a frame.
  const plat::SoundFormat kRefused[] = {
      {3, 8, 11025},
      {0, 8, 11025},
      {1, 24, 11025},
      {1, 12, 11025},
      {1, 8, 99},
      {1, 8, 100001},
      {2, 16, 11025} /* 4 bytes: one frame */,
  };
  for (const plat::SoundFormat& f : kRefused) {
    SCOPED_TRACE(::testing::Message() << f.channels << " " << f.bitsPerSample << " " << f.rate);
    const uint32_t bytes = f.channels == 2 && f.bitsPerSample == 16 ? 3 : 4;
    EXPECT_EQ(plat::soundCreate(data, bytes, f), nullptr);
  }
  SoundBuffer* b = plat::soundCreate(data, 4);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(plat::soundStatus(b), 0);
  plat::soundRelease(b);
}

TEST_F(MixerTest, SilenceWhenNothingPlays) {
  for (int16_t v : render(300)) ASSERT_EQ(v, 0);
}

TEST_F(MixerTest, PanAndVolumeAttenuateInHundredthsOfADecibel) {
  const struct {
    int pan, volume;
    double left, right;  // gains
  } kCases[] = {
      {0, 0, 1.0, 1.0},
      {1000, 0, std::pow(10.0, -0.5), 1.0},  // right: left 10 dB down
      {-2000, 0, 1.0, 0.1},                  // left: right 20 dB down
      {10000, 0, 0.0, 1.0},
      {-10000, 0, 1.0, 0.0},
      {0, -600, std::pow(10.0, -0.3), std::pow(10.0, -0.3)},
      {500, -1000, std::pow(10.0, -0.75), std::pow(10.0, -0.5)},
      {0, -10000, 0.0, 0.0},
  };
  // A mono sound at +127 throughout, and a stereo one of 16 bits whose sides
  // differ: pan and volume attenuate a stereo sound's channels as they do the
  // two sides of a mono one.
  const std::vector<uint8_t> mono(64, 0xFF);
  std::vector<uint8_t> stereo;
  for (int f = 0; f < 64; ++f) stereo.insert(stereo.end(), {0x00, 0x7F, 0x00, 0x40});
  const struct {
    const char* name;
    const std::vector<uint8_t>& bytes;
    plat::SoundFormat format;
    double left, right;  // at full volume, in output units
  } kSounds[] = {
      {"mono", mono, {}, 127 * kStep, 127 * kStep},
      {"stereo", stereo, {2, 16, kNativeRate}, 0x7F00 / 2, 0x4000 / 2},
  };
  for (const auto& sound : kSounds) {
    SoundBuffer* b =
        plat::soundCreate(sound.bytes.data(), uint32_t(sound.bytes.size()), sound.format);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(plat::soundPlay(b, true), plat::kOk);
    for (const auto& c : kCases) {
      SCOPED_TRACE(::testing::Message()
                   << sound.name << " pan " << c.pan << " volume " << c.volume);
      ASSERT_EQ(plat::soundSetPan(b, c.pan), plat::kOk);
      ASSERT_EQ(plat::soundSetVolume(b, c.volume), plat::kOk);
      const std::vector<int16_t> out = heard(10);
      EXPECT_NEAR(out[0], sound.left * c.left, 1.0);
      EXPECT_NEAR(out[1], sound.right * c.right, 1.0);
    }
    plat::soundRelease(b);
  }
}

TEST_F(MixerTest, OncePlayedSoundEndsAndStaysAtItsEnd) {
  SoundBuffer* b = make(std::vector<uint8_t>(100, 0xC0));  // +64
  ASSERT_EQ(plat::soundPlay(b, false), plat::kOk);
  EXPECT_EQ(plat::soundStatus(b), plat::kSoundPlaying);
  std::vector<int16_t> out = render(60);
  EXPECT_EQ(plat::soundStatus(b), plat::kSoundPlaying);
  const std::vector<int16_t> more = render(60);
  EXPECT_EQ(plat::soundStatus(b), 0);
  // What was mixed from sample 60 on, as it comes out.
  out.insert(out.end(), more.begin(), more.end());
  out.erase(out.begin(), out.begin() + 2 * (60 + lag_));
  const std::vector<int16_t> rest = render(lag_);
  out.insert(out.end(), rest.begin(), rest.end());
  EXPECT_EQ(out[2 * 39], 64 * kStep);  // sample 99, the last
  // It does not end in silence, so its last sample fades out after it.
  for (int f = 40; f < 40 + kNativeFade; ++f) {
    EXPECT_LT(out[2 * f], out[2 * (f - 1)]) << f;
    EXPECT_GE(out[2 * f], 0) << f;
  }
  EXPECT_EQ(out[2 * (40 + kNativeFade)], 0);

  // Played again without a rewind it has nothing left to play.
  ASSERT_EQ(plat::soundPlay(b, false), plat::kOk);
  out = heard(10);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(plat::soundStatus(b), 0);

  ASSERT_EQ(plat::soundSetPosition(b, 0), plat::kOk);
  ASSERT_EQ(plat::soundPlay(b, false), plat::kOk);
  out = heard(10);
  EXPECT_EQ(out[0], 64 * kStep);
  EXPECT_EQ(plat::soundSetPosition(b, 101), plat::kErrInvalidParams);
}

TEST_F(MixerTest, LoopingSoundWrapsUntilStoppedAndStopKeepsThePosition) {
  const std::vector<uint8_t> samples = ramp(50);
  SoundBuffer* b = make(samples);
  ASSERT_EQ(plat::soundPlay(b, true), plat::kOk);
  std::vector<int16_t> out = render(lag_);
  out = render(120 - lag_);
  EXPECT_EQ(plat::soundStatus(b), plat::kSoundPlaying | plat::kSoundLooping);
  ASSERT_EQ(plat::soundStop(b), plat::kOk);
  EXPECT_EQ(plat::soundStatus(b), 0);
  out = render(lag_ + kNativeFade + 1);  // out come the last lag_ frames, then the fade
  for (int f = 0; f < lag_; ++f)
    ASSERT_EQ(out[2 * f], (samples[(120 - lag_ + f) % 50] - 128) * kStep) << f;
  EXPECT_EQ(out[2 * (lag_ + kNativeFade)], 0);
  // On from sample 20, fading in because that is the middle of the sound.
  ASSERT_EQ(plat::soundPlay(b, false), plat::kOk);
  out = heard(30);
  EXPECT_EQ(out[0], 0);
  for (int f = kNativeFade; f < 30; ++f)
    ASSERT_EQ(out[2 * f], (samples[20 + f] - 128) * kStep) << f;
}

TEST_F(MixerTest, DuplicatesShareTheSamplesButNotThePosition) {
  const std::vector<uint8_t> samples = ramp(200);
  SoundBuffer* original = make(samples);
  ASSERT_EQ(plat::soundSetFrequency(original, 22050), plat::kOk);
  SoundBuffer* copy = plat::soundDuplicate(original);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(plat::soundStatus(copy), 0);
  ASSERT_EQ(plat::soundSetFrequency(original, kNativeRate), plat::kOk);

  // The original sounds on the left only, the copy on the right only.
  plat::soundSetPan(original, -10000);
  plat::soundSetPan(copy, 10000);
  plat::soundSetPosition(original, 150);
  plat::soundPlay(original, false);
  plat::soundPlay(copy, false);
  const int f = kNativeFade;  // past the original's fade-in
  std::vector<int16_t> out = heard(f + 1);
  EXPECT_EQ(out[2 * f], (samples[150 + f] - 128) * kStep);
  EXPECT_EQ(out[1], (samples[0] - 128) * kStep);
  EXPECT_EQ(out[3], (samples[2] - 128) * kStep);  // the copy kept the original's rate

  // The copy outlives the original, which is not mixed any more.
  plat::soundRelease(original);
  out = heard(1);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[1], (samples[2 * (f + 1 + lag_)] - 128) * kStep);
  EXPECT_EQ(plat::soundDuplicate(nullptr), nullptr);
}

TEST_F(MixerTest, BadArgumentsAreRefused) {
  SoundBuffer* b = make({1, 2, 3});
  EXPECT_EQ(plat::soundSetPan(b, 10001), plat::kErrInvalidParams);
  EXPECT_EQ(plat::soundSetPan(b, -10001), plat::kErrInvalidParams);
  EXPECT_EQ(plat::soundSetVolume(b, 1), plat::kErrInvalidParams);
  EXPECT_EQ(plat::soundSetVolume(b, -10001), plat::kErrInvalidParams);
  EXPECT_EQ(plat::soundSetFrequency(b, 99), plat::kErrInvalidParams);
  EXPECT_EQ(plat::soundSetFrequency(b, 100001), plat::kErrInvalidParams);
  EXPECT_EQ(plat::soundPlay(nullptr, false), plat::kErrInvalidParams);
  EXPECT_EQ(plat::soundStop(nullptr), plat::kErrInvalidParams);
  EXPECT_EQ(plat::soundStatus(nullptr), 0);
  plat::soundRelease(nullptr);
}

TEST_F(MixerTest, ClosingTheDeviceStopsEverything) {
  SoundBuffer* a = make({1, 2, 3});
  SoundBuffer* b = make({1, 2, 3});
  plat::soundPlay(a, true);
  plat::soundPlay(b, false);
  plat::audioClose();
  EXPECT_EQ(plat::soundStatus(a), 0);
  EXPECT_EQ(plat::soundStatus(b), 0);
}

}  // namespace
