/*
 * Builds WAV files byte by byte, loads them into the sound table and checks the slots, the status
 * values and the samples the mixer gives out. The helpers nest: a format body and samples become
 * chunks, chunks become a RIFF file, and the fixture writes that to disk for loading. Sounds
 * advance when a test renders frames or lets the platform wait, so the number of rendered frames
 * decides how far a sound has got. The sound table and the mixer are global, so each test starts
 * with a fresh initSound() and ends with shutdownSound().
 */
#include "engine/sound_table.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/wav_reader.h"
#include "platform/common/mixer.h"
#include "platform/headless/headless.h"
#include "platform/window.h"
#include "spectrum.h"

namespace vx {
namespace {

using Bytes = std::vector<uint8_t>;

// Default rate of the test files and the rate render() mixes at. With both equal, one rendered
// frame uses up one frame of the file, so frame counts can be read as positions in the sound.
constexpr int kRate = 11025;

// RIFF numbers are stored low byte first: 0x1234 is written as 0x34, 0x12.
void put16(Bytes& bytes, uint16_t value) {
  bytes.push_back(uint8_t(value));
  bytes.push_back(uint8_t(value >> 8));
}

void put32(Bytes& bytes, uint32_t value) {
  put16(bytes, uint16_t(value));
  put16(bytes, uint16_t(value >> 16));
}

// Copies exactly four characters and no terminator, so a shorter name must be filled up with
// spaces, as in "fmt ".
void putId(Bytes& bytes, const char* id) {
  for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(id[i]));
}

// A chunk stating `statedSize` and holding `payload`, padded to an even size.
Bytes chunk(const char* id, const Bytes& payload, uint32_t statedSize) {
  Bytes bytes;
  putId(bytes, id);
  put32(bytes, statedSize);
  bytes.insert(bytes.end(), payload.begin(), payload.end());
  // The pad byte is not part of the stated size: 3 bytes of payload state 3 but take up 4.
  if (payload.size() % 2 != 0) bytes.push_back(0);
  return bytes;
}

// States the true payload size; the three-argument form is for files that claim something else.
Bytes chunk(const char* id, const Bytes& payload) {
  return chunk(id, payload, uint32_t(payload.size()));
}

// What a format chunk states; the block align and byte rate follow from the
// rest unless given.
struct Format {
  uint16_t tag = 1;
  uint16_t channels = 1;
  uint32_t rate = kRate;
  uint16_t bits = 8;
  // A negative value means "work it out"; zero or more is written as given, which lets a test
  // state a wrong one.
  int blockAlign = -1;
  int64_t byteRate = -1;
};

// The 16-byte body of a plain PCM format chunk.
Bytes format(const Format& f) {
  // Bytes in one frame: 2 channels of 16 bits give 2 * 16 / 8 = 4, and at 11025 frames per second
  // a byte rate of 44100.
  const uint16_t align =
      f.blockAlign >= 0 ? uint16_t(f.blockAlign) : uint16_t(f.channels * f.bits / 8);
  Bytes bytes;
  put16(bytes, f.tag);
  put16(bytes, f.channels);
  put32(bytes, f.rate);
  put32(bytes, f.byteRate >= 0 ? uint32_t(f.byteRate) : f.rate * align);
  put16(bytes, align);
  put16(bytes, f.bits);
  return bytes;
}

// Mono with 8 bits per sample, so the align is 1 and the byte rate equals the sample rate.
Bytes format(uint16_t tag = 1, uint32_t rate = kRate) {
  return format(Format{tag, 1, rate});
}

// The 40-byte body of an extensible format chunk of `f`, with the sub-format
// `subTag` (1 is PCM, 3 floating point).
Bytes extensibleFormat(Format f, uint16_t subTag) {
  // The format is taken by value, so setting the extensible tag here leaves the caller's copy as
  // it was.
  f.tag = 0xFFFE;
  Bytes bytes = format(f);
  // Counts what follows this field: 2 bytes of valid bits, 4 of speaker mask and 16 of sub-format
  // make 22. With the 16 bytes before and the 2 of this field the body reaches 40.
  put16(bytes, 22);      // extra size
  put16(bytes, f.bits);  // valid bits
  // Speaker mask: 3 is front left and front right, 4 is front centre alone.
  put32(bytes, f.channels == 2 ? 3 : 4);
  put16(bytes, subTag);
  for (uint8_t b :
       {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71})
    bytes.push_back(b);
  return bytes;
}

Bytes riff(const std::vector<Bytes>& chunks, const char* form = "WAVE") {
  Bytes body;
  putId(body, form);
  for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
  Bytes bytes;
  putId(bytes, "RIFF");
  // The size covers the form name and the chunks, but not the 8 bytes of "RIFF" and of the size
  // itself.
  put32(bytes, uint32_t(body.size()));
  bytes.insert(bytes.end(), body.begin(), body.end());
  return bytes;
}

Bytes wav(const Bytes& samples, uint32_t rate = kRate) {
  return riff({chunk("fmt ", format(1, rate)), chunk("data", samples)});
}

// The default test sound: 100 samples a little above the centre line. Tests
// step the mixer 10 frames short of its end or past it.
const Bytes kSamples(100, 0xA0);

// Mixes `frames` frames at the buffers' own rate; the left channel.
std::vector<int> render(int frames) {
  // The mixer writes left and right in turn, so the buffer needs two values a frame and the left
  // ones stand at even places.
  std::vector<int16_t> out(size_t(frames) * 2);
  plat::mixerRender(out.data(), frames, kRate);
  std::vector<int> left;
  for (int i = 0; i < frames; ++i) left.push_back(out[size_t(i) * 2]);
  return left;
}

// The left channel of the next `frames` frames as they are mixed: the mixer
// lets each frame out a little after it mixed it, so this renders that many
// more and drops what was mixed before.
std::vector<int> heard(int frames) {
  // The sounds themselves move on by lag + frames, not just by the frames returned. A test that
  // wants to hear the same start twice must play the sound again in between.
  const int lag = plat::mixerLatencyFrames(kRate);
  std::vector<int> left = render(lag + frames);
  left.erase(left.begin(), left.begin() + lag);
  return left;
}

class SoundTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::headless::reset();
    // The device has to be there before initSound(), which returns 1 with one and 0 without.
    plat::headless::setAudioAvailable(true);
    ASSERT_EQ(initSound(), 1);
    // The process id and the test name keep tests that run at the same time out of each other's
    // folders.
    dir_ = std::filesystem::temp_directory_path() /
           ("vorlanx_sound_" + std::to_string(getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    good_ = write("good.wav", wav(kSamples));
  }

  void TearDown() override {
    shutdownSound();
    plat::headless::setAudioAvailable(true);
    // With an error code the removal reports a failure instead of throwing, so leftover files
    // cannot turn a passed test into a failed one.
    std::error_code error;
    std::filesystem::remove_all(dir_, error);
  }

  std::string write(const std::string& name, const Bytes& bytes) {
    const std::string path = (dir_ / name).string();
    // The stream is a temporary: it is closed at the end of this statement, so the file is
    // complete on disk before the path is returned.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
  }

  int load(const std::string& path) { return loadSound(path.c_str(), SOUND_LOAD_CONTROLS); }

  std::filesystem::path dir_;
  std::string good_;
};

TEST_F(SoundTableTest, LoadsTakeTheFirstFreeSlotAndAreIndependent) {
  // The rate differs from the default, so the check of sampleRate below shows that it was read
  // from the file.
  const std::string rate22k = write("22k.wav", wav(kSamples, 22050));
  EXPECT_EQ(load(good_), 0);
  EXPECT_EQ(load(rate22k), 1);
  EXPECT_EQ(load(good_), 2);

  const SoundSlot& slot = soundTable[1];
  EXPECT_EQ(slot.used, 1);
  EXPECT_NE(slot.buffer, nullptr);
  EXPECT_EQ(slot.sampleRate, 22050u);
  EXPECT_EQ(slot.dataSize, kSamples.size());
  EXPECT_EQ(slot.slotIndex, 1);

  // The same file loaded twice gives two sounds of their own.
  ASSERT_EQ(playSound(0, 0), 1);
  EXPECT_EQ(soundStatus(0), SOUND_STATUS_PLAYING);
  EXPECT_EQ(soundStatus(2), 0);
}

// A tone of kLeftHertz on the first channel and kRightHertz on the second, at
// half of full scale, as `seconds` of samples of `f`.
constexpr double kLeftHertz = 1000, kRightHertz = 1500;
Bytes tone(const Format& f, double seconds) {
  constexpr double kPi = 3.14159265358979323846;
  Bytes bytes;
  // The fraction is cut off; 0.4 seconds at 11025 give 4410 frames.
  const int frames = int(seconds * f.rate);
  for (int n = 0; n < frames; ++n) {
    for (int c = 0; c < f.channels; ++c) {
      const double v = 0.5 * std::sin(2 * kPi * (c == 0 ? kLeftHertz : kRightHertz) * n / f.rate);
      if (f.bits == 8) {
        // 8-bit samples are unsigned with silence at 128, so this tone swings between about 64 and
        // 192.
        bytes.push_back(uint8_t(128 + std::lround(127 * v)));
      } else {
        // 16-bit samples are signed; the casts keep the two's complement bits, so a negative value
        // is stored as the format wants it.
        put16(bytes, uint16_t(int16_t(std::lround(32767 * v))));
      }
    }
  }
  return bytes;
}

TEST_F(SoundTableTest, EverySoundPlaysInItsOwnFormatAtItsOwnSpeed) {
  constexpr int kOutput = 44100;  // the headless device's rate
  // 441 frames, or 10 ms of output, per step.
  constexpr int kStep = kOutput / 100;
  constexpr double kSeconds = 0.4;
  // The window runs from frame 2205 to 10397, well inside the 17640 frames that 0.4 seconds last,
  // so neither the start nor the end of the tone falls into it. One bin of its spectrum is about
  // 5.4 Hz wide.
  constexpr int kWindow = 8192;  // frames looked at, from 50 ms in
  constexpr double kBin = double(kOutput) / kWindow;
  // Half of full scale after the mixer's headroom of one half, as RMS.
  const double expectedRms = 0.5 * 0.5 * 32767 / std::sqrt(2.0);
  struct Case {
    uint16_t bits, channels;
    uint32_t rate;
    bool extensible;
  };
  std::vector<Case> cases;
  for (uint16_t bits : {8, 16})
    for (uint16_t channels : {1, 2})
      for (uint32_t rate : {11025u, 22050u, 44100u, 48000u})
        cases.push_back({bits, channels, rate, false});
  cases.push_back({16, 2, 44100, true});
  cases.push_back({16, 1, 8000, true});
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.bits << " bits, " << c.channels << " channels, "
                                      << c.rate << " Hz" << (c.extensible ? ", extensible" : ""));
    // Empties the table, so that each case gets slot 0 again and no earlier tone is still
    // sounding.
    ASSERT_EQ(initSound(), 1);
    const Format f{1, c.channels, c.rate, c.bits};
    const Bytes samples = tone(f, kSeconds);
    const Bytes fmt = c.extensible ? extensibleFormat(f, 1) : format(f);
    const int id = load(write("tone.wav", riff({chunk("fmt ", fmt), chunk("data", samples)})));
    ASSERT_EQ(id, 0);
    EXPECT_EQ(soundTable[0].sampleRate, c.rate);
    EXPECT_EQ(soundTable[0].dataSize, samples.size());

    ASSERT_EQ(playSound(id, 0), 1);
    std::vector<double> left, right;
    int steps = 0;
    // The cap of 100 steps, one second, keeps a sound that never ends from hanging the test.
    for (; soundStatus(id) != 0 && steps < 100; ++steps) {
      std::vector<int16_t> out(2 * kStep);
      plat::mixerRender(out.data(), kStep, kOutput);
      for (int i = 0; i < kStep; ++i) {
        left.push_back(out[size_t(2 * i)]);
        right.push_back(out[size_t(2 * i + 1)]);
      }
    }
    // The tone lasts 40 steps; one step more or less passes, and the last 0.0001 is room for
    // rounding.
    EXPECT_NEAR(steps * 0.01, kSeconds, 0.0101);  // it lasts as long as it is
    ASSERT_GE(left.size(), size_t(kOutput / 20 + kWindow));

    // A mono sound comes out of both sides, so both are then expected at the pitch of the first
    // channel.
    const double hertz[2] = {kLeftHertz, c.channels == 2 ? kRightHertz : kLeftHertz};
    const std::vector<double>* sides[2] = {&left, &right};
    for (int side = 0; side < 2; ++side) {
      SCOPED_TRACE(side == 0 ? "left" : "right");
      const auto from = sides[side]->begin() + kOutput / 20;
      const std::vector<double> x(from, from + kWindow);
      const std::vector<double> magnitudes = testing_support::spectrum(x);
      const int peak = testing_support::peakBin(magnitudes);
      EXPECT_NEAR(peak * kBin, hertz[side], 1.5 * kBin);  // its own pitch
      // Nearly all of it is that tone, not noise.
      double near = 0, all = 0;
      for (size_t k = 0; k < magnitudes.size(); ++k) {
        const double power = magnitudes[k] * magnitudes[k];
        all += power;
        // A tone that falls between two bins spreads over its neighbours, so six bins on either
        // side, about 32 Hz, count as part of it.
        if (std::abs(int(k) - peak) <= 6) near += power;
      }
      EXPECT_GT(near / all, 0.999);
      double sum = 0;
      for (double v : x) sum += v * v;
      // Compares loudness in decibels; 0.5 dB is a difference of about 6 percent in amplitude.
      EXPECT_NEAR(20 * std::log10(std::sqrt(sum / kWindow) / expectedRms), 0, 0.5);
    }
  }
}

TEST_F(SoundTableTest, InitSoundEmptiesTheTable) {
  ASSERT_EQ(load(good_), 0);
  ASSERT_EQ(load(good_), 1);
  ASSERT_EQ(playSound(1, SOUND_PLAY_LOOPING), 1);
  EXPECT_EQ(initSound(), 1);
  for (int id = 0; id < SOUND_SLOT_COUNT; ++id) {
    EXPECT_EQ(soundTable[size_t(id)].used, 0);
    EXPECT_EQ(soundTable[size_t(id)].buffer, nullptr);
    // An empty slot still knows its own index.
    EXPECT_EQ(soundTable[size_t(id)].slotIndex, id);
  }
  EXPECT_EQ(heard(1)[0], 0);  // the looping sound was stopped and freed
  EXPECT_EQ(load(good_), 0);
}

TEST_F(SoundTableTest, DuplicateSharesTheDataAndPlaysAlongside) {
  // 0xC0 lies 64 above the centre line, twice as far as the default sound. With a rate of 8000 as
  // well, the copy's values below can only have come from this source and not from the sound in
  // slot 1.
  const Bytes loud(100, 0xC0);
  const int source = load(write("loud.wav", wav(loud, 8000)));
  ASSERT_EQ(source, 0);
  ASSERT_EQ(load(good_), 1);
  const int copy = duplicateSound(source);
  ASSERT_EQ(copy, 2);
  EXPECT_EQ(soundTable[2].slotIndex, 2);
  EXPECT_EQ(soundTable[2].sampleRate, 8000u);
  EXPECT_EQ(soundTable[2].dataSize, loud.size());
  EXPECT_NE(soundTable[2].buffer, soundTable[0].buffer);

  ASSERT_EQ(playSound(source, 0), 1);
  const int alone = heard(1)[0];
  ASSERT_GT(alone, 0);
  // Hearing the source alone has moved it on, so it is restarted. Both sounds then begin on the
  // same frame and add up to twice the level, give or take the rounding.
  ASSERT_EQ(playSound(source, 0), 1);
  ASSERT_EQ(playSound(copy, 0), 1);
  EXPECT_NEAR(heard(1)[0], 2 * alone, 2);

  // Each has its own status.
  stopSound(source);
  EXPECT_EQ(soundStatus(source), 0);
  EXPECT_EQ(soundStatus(copy), SOUND_STATUS_PLAYING);
}

TEST_F(SoundTableTest, DuplicateOfNoSoundTakesNoSlot) {
  EXPECT_EQ(duplicateSound(-1), -1);
  EXPECT_EQ(duplicateSound(SOUND_SLOT_COUNT), -1);
  EXPECT_EQ(duplicateSound(5), -1);  // an empty slot
  // Slot 0 is still free, so none of the refused copies used one up.
  EXPECT_EQ(load(good_), 0);
}

TEST_F(SoundTableTest, FullTableRefusesLoadsAndCopies) {
  for (int id = 0; id < SOUND_SLOT_COUNT; ++id) ASSERT_EQ(load(good_), id);
  EXPECT_EQ(load(good_), -1);
  EXPECT_EQ(duplicateSound(0), -1);
}

TEST_F(SoundTableTest, FilesAreCheckedBeforeTheyTakeASlot) {
  Bytes notRiff = wav(kSamples);
  notRiff[3] = 'X';
  Bytes truncated = wav(kSamples);
  // 12 bytes of RIFF header and 8 of chunk header leave only 10 bytes of the format.
  truncated.resize(30);  // fewer than 18 bytes of format
  Bytes cutShort = wav(Bytes(8, 0xFF));
  cutShort.resize(cutShort.size() - 5);  // the data chunk states 8 bytes, the file holds 3
  // One byte over the limit is refused without a message. The next one, exactly at the limit,
  // passes that check and is refused because the file holds just 16 bytes.
  const Bytes hugeData = chunk("data", Bytes(16, 0x80), kMaxWavDataBytes + 1);
  const Bytes limitData = chunk("data", Bytes(16, 0x80), kMaxWavDataBytes);
  // The longer form of the chunk ends with an extra-size field, here zero.
  Bytes format18 = format();
  format18.insert(format18.end(), {0, 0});
  // 96 bytes divide evenly into frames of 1, 2, 3, 4 and 6 bytes, so a refusal comes from the
  // format and not from a broken last frame.
  const auto withFormat = [](const Bytes& fmt) {
    return riff({chunk("fmt ", fmt), chunk("data", Bytes(96, 0x80))});
  };

  struct Case {
    const char* name;
    std::optional<Bytes> file;  // none: the file does not exist
    int dataSize;               // -1: refused
    const char* message;        // what a refusal says after the path; "": nothing
  };
  // Each refusal with a message breaks one rule. For example, 2 channels of 16 bits need a block
  // align of 4, so a stated 2 is reported. In the accepted files what is left over is dropped: 11
  // bytes of 4-byte frames load as 8.
  const Case cases[] = {
      {"missing file", std::nullopt, -1, ""},
      {"empty file", Bytes{}, -1, ""},
      {"not RIFF", notRiff, -1, ""},
      {"not WAVE", riff({chunk("fmt ", format()), chunk("data", kSamples)}, "AVI "), -1, ""},
      {"truncated header", truncated, -1, ""},
      {"no fmt chunk", riff({chunk("data", kSamples)}), -1, ""},
      {"fmt not first",
       riff({chunk("LIST", format()), chunk("fmt ", format()), chunk("data", kSamples)}), -1, ""},
      {"no data chunk", riff({chunk("fmt ", format()), chunk("junk", kSamples)}), -1, ""},
      {"empty data chunk", wav(Bytes{}), -1, ""},  // no buffer can hold nothing
      {"huge stated size", riff({chunk("fmt ", format()), hugeData}), -1, ""},
      {"compressed format", withFormat(format(2)), -1,
       "compressed or unknown sample format (tag 0x0002)"},
      {"extensible floats", withFormat(extensibleFormat(Format{1, 1, kRate, 32}, 3)), -1,
       "compressed or unknown sample format (tag 0xFFFE)"},
      {"24-bit", withFormat(format(Format{1, 1, kRate, 24})), -1, "24-bit samples (8 or 16 play)"},
      {"3 channels", withFormat(format(Format{1, 3, kRate, 16})), -1, "3 channels (1 or 2 play)"},
      {"96 kHz", withFormat(format(Format{1, 1, 96000, 16})), -1,
       "96000 samples per second (8000 to 48000 play)"},
      {"bad block align", withFormat(format(Format{1, 2, kRate, 16, 2})), -1,
       "block align 2 for 2 channels of 16 bits"},
      {"bad byte rate", withFormat(format(Format{1, 1, kRate, 16, -1, kRate})), -1,
       "11025 bytes per second for 11025 frames of 2 bytes"},
      {"stated size beyond the file", cutShort, -1,
       "the data chunk states 8 bytes, the file holds 3"},
      {"stated size at the limit", riff({chunk("fmt ", format()), limitData}), -1,
       "the data chunk states 67108864 bytes, the file holds 16"},
      {"18-byte fmt chunk", riff({chunk("fmt ", format18), chunk("data", kSamples)}), 100, ""},
      {"odd chunk before data",
       riff({chunk("fmt ", format()), chunk("junk", Bytes(3, 7)), chunk("data", kSamples)}), 100,
       ""},
      {"odd data size", wav(Bytes(7, 0x90)), 7, ""},
      {"part of a frame at the end",
       riff({chunk("fmt ", format(Format{1, 2, kRate, 16})), chunk("data", Bytes(11, 0))}), 8, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh table for each case, so that an accepted file lands in slot 0 and a refused one must
    // leave that slot empty.
    ASSERT_EQ(initSound(), 1);
    const std::string path = c.file ? write("case.wav", *c.file) : (dir_ / "none.wav").string();
    ::testing::internal::CaptureStderr();
    const int id = load(path);
    const std::string said = ::testing::internal::GetCapturedStderr();
    // The whole of stderr is compared, so a case with an empty message also checks that nothing at
    // all was printed.
    EXPECT_EQ(said, *c.message ? "Error: reading file. " + path + ": " + c.message + "\n" : "");
    if (c.dataSize < 0) {
      EXPECT_EQ(id, -1);
      EXPECT_EQ(soundTable[0].used, 0);
      EXPECT_EQ(soundTable[0].buffer, nullptr);
    } else {
      EXPECT_EQ(id, 0);
      EXPECT_EQ(soundTable[0].dataSize, uint32_t(c.dataSize));
    }
  }
}

TEST_F(SoundTableTest, IdsThatNameNoSoundDoNothing) {
  ASSERT_EQ(load(good_), 0);
  // Below the range, just past its end, far past it, and inside it but empty. Play, stop and
  // delete report 1 even so, the setters report 0 and the status is -1.
  for (int id : {-1, SOUND_SLOT_COUNT, 1000, 1 /* empty slot */}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(playSound(id, 0), 1);
    EXPECT_EQ(stopSound(id), 1);
    EXPECT_EQ(setSoundPan(id, 0), 0);
    EXPECT_EQ(setSoundVolume(id, 100), 0);
    EXPECT_EQ(setSoundFrequency(id, kRate), 0);
    EXPECT_EQ(soundStatus(id), -1);
    EXPECT_EQ(deleteSound(id), 1);
  }
  EXPECT_EQ(setSoundPan(0, -10000), 1);
  EXPECT_EQ(setSoundVolume(0, 50), 1);
  EXPECT_EQ(setSoundFrequency(0, 22050), 1);
  EXPECT_EQ(soundStatus(0), 0);
  EXPECT_EQ(soundTable[1].used, 0);
}

TEST_F(SoundTableTest, PlayingAgainRestartsAndAnEndedSoundReportsZero) {
  const int id = load(good_);
  ASSERT_EQ(playSound(id, 0), 1);
  // Without a restart, 90 + 90 frames would run past the 100 of the sound. With it, the second 90
  // leave 10 to play, and the 20 after that end it.
  render(90);
  ASSERT_EQ(playSound(id, 0), 1);
  render(90);
  EXPECT_EQ(soundStatus(id), SOUND_STATUS_PLAYING);
  render(20);
  EXPECT_EQ(soundStatus(id), 0);
}

TEST_F(SoundTableTest, LoopingPlaysUntilStoppedAndStopRewinds) {
  const int id = load(good_);
  ASSERT_EQ(playSound(id, SOUND_PLAY_LOOPING), 1);
  EXPECT_EQ(soundStatus(id), SOUND_STATUS_PLAYING | SOUND_STATUS_LOOPING);
  // Two and a half passes through the 100 frames, far beyond where a single play would have ended.
  render(250);
  EXPECT_EQ(soundStatus(id), SOUND_STATUS_PLAYING | SOUND_STATUS_LOOPING);
  EXPECT_EQ(stopSound(id), 1);
  EXPECT_EQ(soundStatus(id), 0);

  // Played from where stopSound left it, the whole sound is still ahead.
  plat::soundPlay(soundTable[size_t(id)].buffer, false);
  // The platform is called directly here because playSound() restarts by itself and would hide a
  // missing rewind. Left at frame 50, where the loop was stopped, the sound would end within these
  // 90 frames.
  render(90);
  EXPECT_EQ(soundStatus(id), SOUND_STATUS_PLAYING);
}

TEST_F(SoundTableTest, SoundsRunOnTheVirtualClock) {
  ASSERT_EQ(load(good_), 0);
  ASSERT_EQ(load(good_), 1);
  ASSERT_EQ(playSound(0, 0), 1);
  ASSERT_EQ(playSound(1, SOUND_PLAY_LOOPING), 1);
  plat::messageWait();  // one idle frame: longer than the sound
  EXPECT_EQ(soundStatus(0), 0);
  EXPECT_EQ(soundStatus(1), SOUND_STATUS_PLAYING | SOUND_STATUS_LOOPING);
}

TEST_F(SoundTableTest, DeletedSoundKeepsItsSlot) {
  ASSERT_EQ(load(good_), 0);
  ASSERT_EQ(playSound(0, SOUND_PLAY_LOOPING), 1);
  EXPECT_EQ(deleteSound(0), 1);
  // Only the buffer goes; the slot stays taken, which is why the next load below gets 1 and not 0.
  EXPECT_EQ(soundTable[0].used, 1);
  EXPECT_EQ(soundTable[0].buffer, nullptr);
  EXPECT_EQ(soundStatus(0), -1);
  EXPECT_EQ(playSound(0, 0), 1);
  EXPECT_EQ(heard(1)[0], 0);
  EXPECT_EQ(load(good_), 1);
}

// Without a device every sound still takes its slot, silent, so that the
// game's sounds have the same slots with a device or without.
TEST_F(SoundTableTest, NoDeviceLoadsEverySoundSilent) {
  // Undoes the fixture's start with a device, so that initSound() can run again without one.
  shutdownSound();
  plat::headless::setAudioAvailable(false);
  EXPECT_EQ(initSound(), 0);
  EXPECT_EQ(load(good_), 0);
  // The file is checked even when nothing can play: a missing one takes no slot, so the copy below
  // gets slot 1.
  EXPECT_EQ(load((dir_ / "missing.wav").string()), -1);
  EXPECT_EQ(duplicateSound(0), 1);
  EXPECT_EQ(duplicateSound(2), -1);  // an empty slot
  for (const int id : {0, 1}) {
    EXPECT_EQ(soundTable[size_t(id)].used, 1);
    EXPECT_EQ(soundTable[size_t(id)].buffer, nullptr);
    EXPECT_EQ(playSound(id, 0), 1);
    EXPECT_EQ(soundStatus(id), -1);
  }
  EXPECT_EQ(load(good_), 2);
}

TEST_F(SoundTableTest, VolumeLevelIsThirtyDecibelsWide) {
  // 0xFF is as far above the centre line as 8-bit samples go. Sixteen of them are enough, since
  // only the first frame is looked at.
  const int id = load(write("loud.wav", wav(Bytes(16, 0xFF))));
  ASSERT_EQ(playSound(id, 0), 1);
  const double full = heard(1)[0];
  ASSERT_GT(full, 1000);

  const struct {
    int level;
    double decibels;
  } cases[] = {{100, 0}, {50, -15}, {0, -30}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    ASSERT_EQ(setSoundVolume(id, c.level), 1);
    ASSERT_EQ(playSound(id, 0), 1);
    // Decibels to a factor: -15 gives about 0.178 and -30 about 0.032 of the full level. The extra
    // 1 in the tolerance below allows for whole-number samples at the quiet end.
    const double expected = full * std::pow(10.0, c.decibels / 20);
    EXPECT_NEAR(heard(1)[0], expected, expected * 0.01 + 1);
  }
}

TEST_F(SoundTableTest, APlayWithoutAPanOfItsOwnIsCentred) {
  const int id = load(write("loud.wav", wav(Bytes(16, 0xFF))));
  const int copy = duplicateSound(id);
  ASSERT_NE(copy, -1);
  // Left and right of the first frame of a play of `sound`.
  const auto play = [](int sound) {
    EXPECT_EQ(playSound(sound, 0), 1);
    const int lag = plat::mixerLatencyFrames(kRate);
    // Room for the lag and one frame more: the last frame rendered is the first one of this play.
    std::vector<int16_t> frames(2 * size_t(lag + 1));
    plat::mixerRender(frames.data(), lag + 1, kRate);
    stopSound(sound);
    // Without this the tail of one play would be mixed into the next and upset its balance.
    render(lag + 20);  // the cut-off fades away
    return std::pair<int, int>(frames[2 * size_t(lag)], frames[2 * size_t(lag) + 1]);
  };
  const struct {
    const char* what;
    int sound;
    int pan;   // set before the play; 0: none
    int side;  // -1 louder left, 0 centred, +1 louder right
  } kPlays[] = {
      {"panned right", id, 5000, +1},
      {"played again", id, 0, 0},
      {"panned left", id, -3000, -1},
      {"its copy, after the source was panned", copy, 0, 0},
      {"played again after the copy", id, 0, 0},
  };
  // The order of the plays matters: each one without a pan follows one that was panned or a play
  // of the other sound, and must come out centred. A pan thus holds for the next play only.
  for (const auto& p : kPlays) {
    SCOPED_TRACE(p.what);
    if (p.pan != 0) {
      ASSERT_EQ(setSoundPan(p.sound, p.pan), 1);
    }
    const auto [left, right] = play(p.sound);
    ASSERT_GT(std::max(left, right), 1000);
    EXPECT_EQ(right > left ? 1 : right < left ? -1 : 0, p.side) << left << " " << right;
  }
}

}  // namespace
}  // namespace vx
