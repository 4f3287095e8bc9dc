// The whole program started on a broken computer: without a high-resolution
// counter or a window it ends at once, without input devices or a sound
// device it runs on, idle or silent.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "catalogue/sound_catalogue.h"
#include "engine/sound_table.h"
#include "platform/headless/headless.h"
#include "platform/keycodes.h"
#include "shell/game_state.h"
#include "shell/main_loop.h"
#include "shell/recording.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
namespace hl = plat::headless;

// A game folder with the build's pictures and sounds, made the working
// folder for the test and removed afterwards.
class StartUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("vorlanx-startup-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "data");
    const fs::path build = VORLANX_GAME_DIR;
    testing_support::shareFolder(build / "pics", folder_ / "pics");
    testing_support::shareFolder(build / "sounds", folder_ / "sounds");
    previous_ = fs::current_path();
    fs::current_path(folder_);
    hl::reset();
  }
  void TearDown() override {
    hl::setTickHandler(nullptr);
    for (hl::Fault fault : {hl::Fault::kNoClock, hl::Fault::kNoWindow, hl::Fault::kNoInput})
      hl::setFault(fault, false);
    hl::setAudioAvailable(true);
    hl::reset();
    fs::current_path(previous_);
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  fs::path folder_, previous_;
};

TEST_F(StartUpTest, WithoutASoundDeviceTheGameRunsSilent) {
  // Music and sound effects switched on.
  std::ofstream("data/gameinfo.qsv") << "0\n0\n1\n1\n0\n0\n1\n1\n";
  hl::setAudioAvailable(false);
  ASSERT_TRUE(hl::captureAudio("mix.wav"));

  // Space leaves the logos; in the main menu, Escape quits (with the goodbye
  // that would play).
  int16_t menuState = -1;
  std::vector<int> sounds, statuses;
  hl::setTickHandler([&](hl::Tick, int64_t tick) {
    if (tick == 20) hl::setKey(plat::kKeySpace, true);
    if (tick == 21) hl::setKey(plat::kKeySpace, false);
    if (tick == 60) {
      menuState = vx::gameState;
      for (const int id :
           {vx::logoMusic, vx::menuMusic, vx::goodbyeSound, vx::explosionSounds[1][4]}) {
        sounds.push_back(id);
        statuses.push_back(vx::soundStatus(id));
      }
      hl::pressEscape();
    }
    if (tick == 61) hl::releaseEscape();
  });
  EXPECT_EQ(vx::runProgram(), 0);
  ASSERT_TRUE(hl::finishAudio());

  EXPECT_EQ(menuState, vx::STATE_MAIN_MENU);
  EXPECT_GE(hl::framesShown(), 55);
  // Every sound has its slot, silent.
  ASSERT_EQ(sounds.size(), 4u);
  for (size_t i = 0; i < sounds.size(); ++i) {
    EXPECT_GE(sounds[i], 0);
    EXPECT_EQ(statuses[i], -1);
  }
  // A second of logos and menu, and the goodbye's two seconds: all silence.
  std::ifstream in("mix.wav", std::ios::binary);
  const std::string wav(std::istreambuf_iterator<char>(in), {});
  ASSERT_GT(wav.size(), 44u + 44100 * 4 * 2);
  EXPECT_EQ(wav.find_first_not_of('\0', 44), std::string::npos);
}

// The demo, recorded where there was sound, played where there is none: the
// game makes the same choices (which follow what its sounds are doing) and
// comes to the score the recording claims.
TEST_F(StartUpTest, WithoutASoundDeviceARecordingPlaysAsRecorded) {
  std::ofstream("data/gameinfo.qsv") << "0\n0\n1\n1\n0\n0\n1\n1\n";
  hl::setAudioAvailable(false);
  std::string why;
  auto demo = vx::readRecording(std::string(VORLANX_GAME_DIR) + "/demo.vxr", &why);
  ASSERT_TRUE(demo) << why;
  const int32_t claimedScore = demo->score;
  const uint32_t claimedFrames = demo->frames;
  vx::playThenQuit(std::move(*demo));
  EXPECT_EQ(vx::runProgram(), 0);
  const vx::PlaybackReport& played = vx::lastPlayback();
  EXPECT_TRUE(played.ended) << played.error;
  EXPECT_EQ(played.score, claimedScore);
  EXPECT_EQ(played.frames, claimedFrames);
  EXPECT_GT(played.score, 0);
}

TEST_F(StartUpTest, WithoutClockOrWindowTheProgramEndsBeforeItStarts) {
  struct Case {
    hl::Fault fault;
    const char* message;  // on the standard error stream
  };
  for (const Case& c : {Case{hl::Fault::kNoClock,
                             "vorlanx: cannot start: this computer has no high-resolution clock\n"},
                        Case{hl::Fault::kNoWindow, ""}}) {
    hl::reset();
    hl::setFault(c.fault, true);
    bool ticked = false;
    hl::setTickHandler([&](hl::Tick, int64_t) { ticked = true; });
    testing::internal::CaptureStderr();
    EXPECT_EQ(vx::runProgram(), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
    EXPECT_FALSE(ticked) << "the loop ran";
    EXPECT_EQ(hl::framesShown(), 0);
  }
}

TEST_F(StartUpTest, WithoutInputDevicesTheGameRunsOnIdle) {
  hl::setFault(hl::Fault::kNoInput, true);
  // Space would leave the logos; read as idle, it does not. Escape arrives as
  // a window message all the same: to the main menu, and from there it quits.
  int16_t afterSpace = -1;
  hl::setTickHandler([&](hl::Tick, int64_t tick) {
    if (tick == 20) hl::setKey(plat::kKeySpace, true);
    if (tick == 21) hl::setKey(plat::kKeySpace, false);
    if (tick == 40) afterSpace = vx::gameState;
    if (tick == 41 || tick == 61) hl::pressEscape();
    if (tick == 42 || tick == 62) hl::releaseEscape();
  });
  EXPECT_EQ(vx::runProgram(), 0);
  EXPECT_EQ(afterSpace, vx::STATE_LOGOS);
  EXPECT_GE(hl::framesShown(), 35);
}

}  // namespace
