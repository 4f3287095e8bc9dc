// Start-up fills the sound table in the catalogue's order, and instance groups
// play their first idle instance.
#include "catalogue/sound_catalogue.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "catalogue_fixture.h"
#include "engine/sound_table.h"
#include "engine/wav_reader.h"
#include "platform/common/mixer.h"
#include "platform/headless/headless.h"

namespace vx {
namespace {

using catalogue_test::kGameDir;
using catalogue_test::WorkingDirectory;

class SoundCatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::headless::reset();
    plat::headless::setAudioAvailable(true);
    ASSERT_TRUE(std::filesystem::is_directory(kGameDir / "sounds")) << kGameDir;
  }
  void TearDown() override {
    shutdownSound();
    plat::headless::setAudioAvailable(true);
  }

  // The slot of every instance, in the order of the load list.
  static std::vector<int> instanceSlots() {
    std::vector<int> slots;
    for (const SoundLoad& load : soundLoads()) {
      for (int i = 0; i < load.instanceCount; ++i) slots.push_back(*load.instances[i]);
    }
    return slots;
  }

  // Size of the sound data of a game file, as the sound table records it.
  static uint32_t dataSizeOf(const char* path) {
    WavSound wav;
    return readWav(path, &wav) ? wav.dataSize : 0;
  }
};

TEST_F(SoundCatalogueTest, FillsSlotsInLoadOrderWithEachCopyAfterItsSource) {
  WorkingDirectory inGame(kGameDir);
  ASSERT_EQ(initSound(), 1);
  loadSoundCatalogue();

  const std::vector<int> slots = instanceSlots();
  ASSERT_EQ(slots.size(), 49u);
  for (int i = 0; i < 49; ++i) EXPECT_EQ(slots[size_t(i)], i) << "instance " << i;
  EXPECT_EQ(soundTable[48].used, 1);
  EXPECT_EQ(soundTable[49].used, 0) << "15 slots stay free";

  // A few landmarks of the order.
  EXPECT_EQ(explosionSounds[1][0], 1);
  EXPECT_EQ(explosionSounds[0][4], 8);
  EXPECT_EQ(pulseSound, 10);
  EXPECT_EQ(pulseSounds[4], 15);
  EXPECT_EQ(landingSound, 40);
  EXPECT_EQ(logoMusic, 48);

  // Each slot holds the sound of its own file; copies share their source's.
  for (const SoundLoad& load : soundLoads()) {
    SCOPED_TRACE(load.path);
    const uint32_t size = dataSizeOf(load.path);
    EXPECT_GT(size, 0u);
    for (int i = 0; i < load.instanceCount; ++i) {
      const int slot = *load.instances[i];
      ASSERT_GE(slot, 0);
      EXPECT_EQ(soundTable[size_t(slot)].dataSize, size);
      EXPECT_NE(soundTable[size_t(slot)].buffer, nullptr);
    }
  }
}

TEST_F(SoundCatalogueTest, MissingFileEmptiesItsGroupAndShiftsTheRest) {
  catalogue_test::TemporaryFolder game;
  std::filesystem::create_directory(game.path() / "sounds");
  for (const auto& file : std::filesystem::directory_iterator(kGameDir / "sounds")) {
    if (file.path().filename() != "EXP.WAV")
      std::filesystem::copy_file(file.path(), game.path() / "sounds" / file.path().filename());
  }
  WorkingDirectory inGame(game.path());
  ASSERT_EQ(initSound(), 1);
  loadSoundCatalogue();

  EXPECT_EQ(explosionSounds[0][0], -1);
  EXPECT_EQ(explosionSounds[1][0], -1);
  const std::vector<int> slots = instanceSlots();
  for (size_t i = 2; i < slots.size(); ++i) EXPECT_EQ(slots[i], int(i) - 2) << "instance " << i;
  EXPECT_EQ(soundTable[47].used, 0);
}

// Without a sound device every sound has the slot it has with one, silent.
TEST_F(SoundCatalogueTest, WithoutASoundDeviceEverySoundKeepsItsSlotSilent) {
  plat::headless::setAudioAvailable(false);
  WorkingDirectory inGame(kGameDir);
  ASSERT_EQ(initSound(), 0);
  loadSoundCatalogue();
  const std::vector<int> slots = instanceSlots();
  ASSERT_EQ(slots.size(), 49u);
  for (int i = 0; i < 49; ++i) {
    EXPECT_EQ(slots[size_t(i)], i) << "instance " << i;
    EXPECT_EQ(soundTable[size_t(i)].buffer, nullptr);
    EXPECT_EQ(soundStatus(i), -1);
  }
  EXPECT_EQ(playExplosionSound(0, 400), -1);
}

TEST_F(SoundCatalogueTest, InstanceGroupPlaysTheFirstIdleInstanceOrNothing) {
  WorkingDirectory inGame(kGameDir);
  ASSERT_EQ(initSound(), 1);
  loadSoundCatalogue();

  EXPECT_EQ(playInstance(pulseSounds, 5, 0), pulseSounds[0]);
  EXPECT_EQ(playInstance(pulseSounds, 5, 800), pulseSounds[1]);
  stopSound(pulseSounds[0]);
  EXPECT_EQ(playInstance(pulseSounds, 5, 400), pulseSounds[0]) << "the first idle one again";

  // An explosion kind has two instances; a third at once is left out.
  EXPECT_EQ(playExplosionSound(2, 100), explosionSounds[0][2]);
  EXPECT_EQ(playExplosionSound(2, 100), explosionSounds[1][2]);
  EXPECT_EQ(playExplosionSound(2, 100), -1);
  EXPECT_EQ(soundStatus(explosionSounds[0][3]), 0) << "other kinds are untouched";

  // A group whose sound failed to load plays nothing.
  const int missing[2] = {-1, -1};
  EXPECT_EQ(playInstance(missing, 2, 400), -1);
}

TEST_F(SoundCatalogueTest, InstanceIsPannedByScreenX) {
  WorkingDirectory inGame(kGameDir);
  ASSERT_EQ(initSound(), 1);
  loadSoundCatalogue();
  // Loudness of the left and right channels over the next fifth of a second.
  const auto loudness = [] {
    std::vector<int16_t> mix(2 * 2205);
    plat::mixerRender(mix.data(), 2205, 11025);
    double left = 0, right = 0;
    for (size_t i = 0; i < mix.size(); i += 2) {
      left += std::abs(mix[i]);
      right += std::abs(mix[i + 1]);
    }
    return std::pair{left, right};
  };
  const struct {
    int x;
    bool leftLouder;
  } cases[] = {{0, true}, {800, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    stopAllSounds();
    ASSERT_EQ(playInstance(pulseSounds, 5, c.x), pulseSounds[0]);
    const auto [left, right] = loudness();
    ASSERT_GT(left + right, 0);
    EXPECT_GT(c.leftLouder ? left : right, 10 * (c.leftLouder ? right : left));
  }
}

}  // namespace
}  // namespace vx
