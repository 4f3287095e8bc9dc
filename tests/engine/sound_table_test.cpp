/*
 * Builds small WAV files byte by byte, loads them into the sound table, and checks both the slots
 * and the samples the mixer puts out. The table is global, so the fixture runs initSound before a
 * test to empty it, and slot numbers can then be predicted from 0. Playback is moved on by
 * rendering a counted number of frames, or in one test by an idle message wait, so a test can stop
 * just before or just after a sound's end.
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

namespace vx {
namespace {

using Bytes = std::vector<uint8_t>;

// Used both as the default rate in the files and as the mixer's output rate, so one rendered frame
// uses up one sample.
constexpr int kRate = 11025;

// Low byte first, the order RIFF files use. put32 builds on it: 0x12345678 is stored as 78 56 34
// 12.
void put16(Bytes& bytes, uint16_t value) {
  bytes.push_back(uint8_t(value));
  bytes.push_back(uint8_t(value >> 8));
}

void put32(Bytes& bytes, uint32_t value) {
  put16(bytes, uint16_t(value));
  put16(bytes, uint16_t(value >> 16));
}

// Copies exactly four characters and no terminator, so "fmt " needs its trailing space.
void putId(Bytes& bytes, const char* id) {
  for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(id[i]));
}

// A chunk stating `statedSize` and holding `payload`, padded to an even size.
Bytes chunk(const char* id, const Bytes& payload, uint32_t statedSize) {
  Bytes bytes;
  putId(bytes, id);
  put32(bytes, statedSize);
  bytes.insert(bytes.end(), payload.begin(), payload.end());
  // The pad byte is not counted in the stated size. A payload of 7 bytes takes 8 + 7 + 1 = 16
  // bytes, and the next chunk starts at an even offset.
  if (payload.size() % 2 != 0) bytes.push_back(0);
  return bytes;
}

Bytes chunk(const char* id, const Bytes& payload) {
  return chunk(id, payload, uint32_t(payload.size()));
}

// The 16-byte body of a plain PCM format chunk: mono, 8 bits.
Bytes format(uint16_t tag = 1, uint32_t rate = kRate) {
  Bytes bytes;
  put16(bytes, tag);
  put16(bytes, 1);
  put32(bytes, rate);
  // One channel of 8 bits makes a frame one byte long, so bytes per second equals the sample rate
  // and the block size that follows is 1.
  put32(bytes, rate);
  put16(bytes, 1);
  put16(bytes, 8);
  return bytes;
}

Bytes riff(const std::vector<Bytes>& chunks, const char* form = "WAVE") {
  Bytes body;
  putId(body, form);
  for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
  Bytes bytes;
  putId(bytes, "RIFF");
  // Counts the form type and the chunks, but not the 8 bytes of id and size in front of them.
  put32(bytes, uint32_t(body.size()));
  bytes.insert(bytes.end(), body.begin(), body.end());
  return bytes;
}

// The samples start at byte 44: 12 for the RIFF header and form, 24 for the format chunk, 8 for
// the data chunk's id and size.
Bytes wav(const Bytes& samples, uint32_t rate = kRate) {
  return riff({chunk("fmt ", format(1, rate)), chunk("data", samples)});
}

// The default test sound: 100 samples a little above the centre line. Tests
// step the mixer 10 frames short of its end or past it.
const Bytes kSamples(100, 0xA0);

// Mixes `frames` frames at the buffers' own rate; the left channel.
std::vector<int> render(int frames) {
  // The mixer writes left and right in turn, two values a frame, so the left ones sit at even
  // indexes. Rendering also moves the playing sounds on, even when the result is ignored.
  std::vector<int16_t> out(size_t(frames) * 2);
  plat::mixerRender(out.data(), frames, kRate);
  std::vector<int> left;
  for (int i = 0; i < frames; ++i) left.push_back(out[size_t(i) * 2]);
  return left;
}

// Gives a test an audio device, an empty table, a directory of its own and one valid file in
// good_.
class SoundTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::headless::reset();
    // Has to come before initSound, which returns 0 when there is no device.
    plat::headless::setAudioAvailable(true);
    ASSERT_EQ(initSound(), 1);
    // The process id and test name keep runs in parallel from sharing files.
    dir_ = std::filesystem::temp_directory_path() /
           ("vorlanx_sound_" + std::to_string(getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    good_ = write("good.wav", wav(kSamples));
  }

  void TearDown() override {
    shutdownSound();
    // One test switches the device off; this puts it back.
    plat::headless::setAudioAvailable(true);
    // With an error code remove_all reports failure without throwing, so a leftover directory does
    // not fail the test.
    std::error_code error;
    std::filesystem::remove_all(dir_, error);
  }

  std::string write(const std::string& name, const Bytes& bytes) {
    const std::string path = (dir_ / name).string();
    // The temporary stream is closed at the end of this statement, so the bytes are in the file
    // before its path is returned.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
  }

  int load(const std::string& path) { return loadSound(path.c_str(), SOUND_LOAD_CONTROLS); }

  std::filesystem::path dir_;
  std::string good_;
};

TEST_F(SoundTableTest, LoadsTakeTheFirstFreeSlotAndAreIndependent) {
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

TEST_F(SoundTableTest, HeaderRateIsRecordedButEverySoundPlaysAt11025) {
  const int id = load(write("22k.wav", wav(kSamples, 22050)));
  ASSERT_EQ(playSound(id, 0), 1);
  render(90);  // at 22050 per second it would have ended after 50
  EXPECT_EQ(soundStatus(id), SOUND_STATUS_PLAYING);
  // 90 + 20 = 110 frames, past the 100 samples.
  render(20);
  EXPECT_EQ(soundStatus(id), 0);
}

TEST_F(SoundTableTest, InitSoundEmptiesTheTable) {
  ASSERT_EQ(load(good_), 0);
  ASSERT_EQ(load(good_), 1);
  ASSERT_EQ(playSound(1, SOUND_PLAY_LOOPING), 1);
  EXPECT_EQ(initSound(), 1);
  for (int id = 0; id < SOUND_SLOT_COUNT; ++id) {
    EXPECT_EQ(soundTable[size_t(id)].used, 0);
    EXPECT_EQ(soundTable[size_t(id)].buffer, nullptr);
    EXPECT_EQ(soundTable[size_t(id)].slotIndex, id);
  }
  EXPECT_EQ(render(1)[0], 0);  // the looping sound was stopped and freed
  EXPECT_EQ(load(good_), 0);
}

TEST_F(SoundTableTest, DuplicateSharesTheDataAndPlaysAlongside) {
  const Bytes loud(100, 0xC0);
  const int source = load(write("loud.wav", wav(loud, 8000)));
  ASSERT_EQ(source, 0);
  ASSERT_EQ(load(good_), 1);
  // Slots 0 and 1 are taken, so the copy goes to 2. It repeats the recorded rate and size but gets
  // a buffer of its own, which lets it play at the same time as its source.
  const int copy = duplicateSound(source);
  ASSERT_EQ(copy, 2);
  EXPECT_EQ(soundTable[2].slotIndex, 2);
  EXPECT_EQ(soundTable[2].sampleRate, 8000u);
  EXPECT_EQ(soundTable[2].dataSize, loud.size());
  EXPECT_NE(soundTable[2].buffer, soundTable[0].buffer);

  ASSERT_EQ(playSound(source, 0), 1);
  const int alone = render(1)[0];
  ASSERT_GT(alone, 0);
  // Restarts the source alongside the copy, so both add the same sample value and the mix is twice
  // the level of one. The tolerance of 2 leaves room for rounding.
  ASSERT_EQ(playSound(source, 0), 1);
  ASSERT_EQ(playSound(copy, 0), 1);
  EXPECT_NEAR(render(1)[0], 2 * alone, 2);

  // Each has its own status.
  stopSound(source);
  EXPECT_EQ(soundStatus(source), 0);
  EXPECT_EQ(soundStatus(copy), SOUND_STATUS_PLAYING);
}

TEST_F(SoundTableTest, DuplicateOfNoSoundTakesNoSlot) {
  EXPECT_EQ(duplicateSound(-1), -1);
  EXPECT_EQ(duplicateSound(SOUND_SLOT_COUNT), -1);
  EXPECT_EQ(duplicateSound(5), -1);  // an empty slot
  // Slot 0 is still the first free one, so the refused copies used up nothing.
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
  // The format body starts at byte 12 + 8 = 20, so cutting at 30 leaves 10 bytes of it.
  Bytes truncated = wav(kSamples);
  truncated.resize(30);  // fewer than 18 bytes of format
  // Both chunks really hold 16 bytes; just the stated size differs, by one. The limit is therefore
  // tested against what the header says, not against the length of the file.
  const Bytes hugeData = chunk("data", Bytes(16, 0x80), kMaxWavDataBytes + 1);
  const Bytes limitData = chunk("data", Bytes(16, 0x80), kMaxWavDataBytes);
  // The two extra bytes are an extension size of zero, as the longer form of the format chunk has.
  Bytes format18 = format();
  format18.insert(format18.end(), {0, 0});

  struct Case {
    const char* name;
    std::optional<Bytes> file;  // none: the file does not exist
    int dataSize;               // -1: refused
  };
  // The format chunk must come first, but another chunk may stand between it and the data. The
  // 3-byte junk chunk carries a pad byte that has to be skipped, or the data chunk's id would be
  // read one byte early.
  const Case cases[] = {
      {"missing file", std::nullopt, -1},
      {"empty file", Bytes{}, -1},
      {"not RIFF", notRiff, -1},
      {"not WAVE", riff({chunk("fmt ", format()), chunk("data", kSamples)}, "AVI "), -1},
      {"truncated header", truncated, -1},
      {"compressed format", riff({chunk("fmt ", format(2)), chunk("data", kSamples)}), -1},
      {"no fmt chunk", riff({chunk("data", kSamples)}), -1},
      {"fmt not first",
       riff({chunk("LIST", format()), chunk("fmt ", format()), chunk("data", kSamples)}), -1},
      {"no data chunk", riff({chunk("fmt ", format()), chunk("junk", kSamples)}), -1},
      {"empty data chunk", wav(Bytes{}), -1},  // no buffer can hold nothing
      {"huge stated size", riff({chunk("fmt ", format()), hugeData}), -1},
      {"stated size at the limit", riff({chunk("fmt ", format()), limitData}),
       int(kMaxWavDataBytes)},
      {"18-byte fmt chunk", riff({chunk("fmt ", format18), chunk("data", kSamples)}), 100},
      {"odd chunk before data",
       riff({chunk("fmt ", format()), chunk("junk", Bytes(3, 7)), chunk("data", kSamples)}), 100},
      {"odd data size", wav(Bytes(7, 0x90)), 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied for each case, so an accepted file lands in slot 0 and a refused one can be seen to
    // leave that slot untouched.
    ASSERT_EQ(initSound(), 1);
    const std::string path = c.file ? write("case.wav", *c.file) : (dir_ / "none.wav").string();
    const int id = load(path);
    if (c.dataSize < 0) {
      EXPECT_EQ(id, -1);
      EXPECT_EQ(soundTable[0].used, 0);
      EXPECT_EQ(soundTable[0].buffer, nullptr);
    } else {
      EXPECT_EQ(id, 0);
      // This is the stated size: the case at the limit holds 16 bytes of samples but records
      // kMaxWavDataBytes.
      EXPECT_EQ(soundTable[0].dataSize, uint32_t(c.dataSize));
    }
  }
}

TEST_F(SoundTableTest, ShortDataIsPaddedWithSilence) {
  // A file cut short: its data chunk states 8 bytes, the file ends after 3.
  Bytes bytes = wav(Bytes{0xFF, 0xFF, 0xFF, 1, 2, 3, 4, 5});
  // Drops the last five samples and leaves the header as it was.
  bytes.resize(bytes.size() - 5);
  const std::string path = write("short.wav", bytes);

  // The reader is called directly first, to see the padding bytes themselves; the same file then
  // goes through the table and the mixer.
  WavSound sound;
  ASSERT_TRUE(readWav(path.c_str(), &sound));
  ASSERT_EQ(sound.dataSize, 8u);
  // 8-bit WAV samples are unsigned with their centre at 0x80. Padding with 0 would be full
  // negative swing, not silence.
  EXPECT_EQ(Bytes(sound.samples.get(), sound.samples.get() + 8),
            (Bytes{0xFF, 0xFF, 0xFF, 0x80, 0x80, 0x80, 0x80, 0x80}));

  const int id = load(path);
  ASSERT_EQ(id, 0);
  EXPECT_EQ(soundTable[0].dataSize, 8u);
  ASSERT_EQ(playSound(id, 0), 1);
  // One frame per sample, so index 3 is the first padded one.
  const std::vector<int> mix = render(8);
  EXPECT_GT(mix[0], 0);
  EXPECT_EQ(mix[3], 0);
  EXPECT_EQ(mix[7], 0);
}

TEST_F(SoundTableTest, IdsThatNameNoSoundDoNothing) {
  ASSERT_EQ(load(good_), 0);
  // For an id without a sound, play, stop and delete still return 1, the three setters return 0
  // and the status is -1. A caller cannot tell from playSound's result that nothing was played.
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
  // The same setters succeed on the loaded sound, so the zeros above are due to the ids.
  EXPECT_EQ(setSoundPan(0, -10000), 1);
  EXPECT_EQ(setSoundVolume(0, 50), 1);
  EXPECT_EQ(setSoundFrequency(0, 22050), 1);
  EXPECT_EQ(soundStatus(0), 0);
  EXPECT_EQ(soundTable[1].used, 0);
}

TEST_F(SoundTableTest, PlayingAgainRestartsAndAnEndedSoundReportsZero) {
  const int id = load(good_);
  ASSERT_EQ(playSound(id, 0), 1);
  render(90);
  // Sample 90 of 100 has been reached. Without a restart the next 90 frames would run past the
  // end.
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
  // Two and a half passes over the 100 samples, which leaves the loop at sample 50.
  render(250);
  EXPECT_EQ(soundStatus(id), SOUND_STATUS_PLAYING | SOUND_STATUS_LOOPING);
  EXPECT_EQ(stopSound(id), 1);
  EXPECT_EQ(soundStatus(id), 0);

  // Played from where stopSound left it, the whole sound is still ahead.
  plat::soundPlay(soundTable[size_t(id)].buffer, false);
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
  // Deleting drops the buffer but leaves used at 1. The next load goes to slot 1, so the old id
  // does not come to mean another sound until initSound empties the table.
  EXPECT_EQ(deleteSound(0), 1);
  EXPECT_EQ(soundTable[0].used, 1);
  EXPECT_EQ(soundTable[0].buffer, nullptr);
  EXPECT_EQ(soundStatus(0), -1);
  EXPECT_EQ(playSound(0, 0), 1);
  EXPECT_EQ(render(1)[0], 0);
  EXPECT_EQ(load(good_), 1);
}

TEST_F(SoundTableTest, NoDeviceMeansEveryLoadFails) {
  // SetUp has already opened sound with a device, so it is closed before being opened again
  // without one.
  shutdownSound();
  plat::headless::setAudioAvailable(false);
  EXPECT_EQ(initSound(), 0);
  EXPECT_EQ(load(good_), -1);
  EXPECT_EQ(soundTable[0].used, 0);
  EXPECT_EQ(duplicateSound(0), -1);
}

TEST_F(SoundTableTest, VolumeLevelIsThirtyDecibelsWide) {
  const int id = load(write("loud.wav", wav(Bytes(16, 0xFF))));
  ASSERT_EQ(playSound(id, 0), 1);
  const double full = render(1)[0];
  ASSERT_GT(full, 1000);

  // 30 dB over 100 levels is 0.3 dB a level. Level 50 is -15 dB, about 0.178 of full amplitude,
  // and level 0 is -30 dB, about 0.032, so it is quiet but not mute.
  const struct {
    int level;
    double decibels;
  } cases[] = {{100, 0}, {50, -15}, {0, -30}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    ASSERT_EQ(setSoundVolume(id, c.level), 1);
    // Started afresh so that the first sample is measured, as it was for full.
    ASSERT_EQ(playSound(id, 0), 1);
    const double expected = full * std::pow(10.0, c.decibels / 20);
    EXPECT_NEAR(render(1)[0], expected, expected * 0.01 + 1);
  }
}

// A pan set before a play holds for that play alone: the next one is centred again, and a copy
// does not take over its source's pan.
TEST_F(SoundTableTest, APlayWithoutAPanOfItsOwnIsCentred) {
  const int id = load(write("loud.wav", wav(Bytes(16, 0xFF))));
  const int copy = duplicateSound(id);
  ASSERT_NE(copy, -1);
  // Left and right of the first frame of a play of `sound`.
  const auto play = [](int sound) {
    EXPECT_EQ(playSound(sound, 0), 1);
    int16_t frame[2];
    // Calls the mixer itself because render() hands back just the left channel.
    plat::mixerRender(frame, 1, kRate);
    stopSound(sound);
    render(20);  // the cut-off fades away
    return std::pair<int, int>(frame[0], frame[1]);
  };
  // The rows depend on their order: "played again" means something only after a panned play of the
  // same sound.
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
  for (const auto& p : kPlays) {
    SCOPED_TRACE(p.what);
    if (p.pan != 0) {
      ASSERT_EQ(setSoundPan(p.sound, p.pan), 1);
    }
    const auto [left, right] = play(p.sound);
    // Silence on both sides would otherwise pass as centred.
    ASSERT_GT(std::max(left, right), 1000);
    EXPECT_EQ(right > left ? 1 : right < left ? -1 : 0, p.side) << left << " " << right;
  }
}

}  // namespace
}  // namespace vx
