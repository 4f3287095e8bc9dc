// The whole program started on a computer without a sound device: start-up
// goes on and the game runs silent.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "catalogue/sound_catalogue.h"
#include "platform/headless/headless.h"
#include "platform/keycodes.h"
#include "shell/game_state.h"
#include "shell/main_loop.h"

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
    fs::create_directory_symlink(build / "pics", folder_ / "pics");
    fs::create_directory_symlink(build / "sounds", folder_ / "sounds");
    previous_ = fs::current_path();
    fs::current_path(folder_);
    hl::reset();
  }
  void TearDown() override {
    hl::setTickHandler(nullptr);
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
  std::vector<int> sounds;
  hl::setTickHandler([&](hl::Tick, int64_t tick) {
    if (tick == 20) hl::setKey(plat::kKeySpace, true);
    if (tick == 21) hl::setKey(plat::kKeySpace, false);
    if (tick == 60) {
      menuState = vx::gameState;
      sounds = {vx::logoMusic, vx::menuMusic, vx::goodbyeSound, vx::explosionSounds[1][4]};
      hl::pressEscape();
    }
    if (tick == 61) hl::releaseEscape();
  });
  EXPECT_EQ(vx::runProgram(), 0);
  ASSERT_TRUE(hl::finishAudio());

  EXPECT_EQ(menuState, vx::STATE_MAIN_MENU);
  EXPECT_GE(hl::framesShown(), 55);
  for (int id : sounds) EXPECT_EQ(id, -1);
  // A second of logos and menu, and the goodbye's two seconds: all silence.
  std::ifstream in("mix.wav", std::ios::binary);
  const std::string wav(std::istreambuf_iterator<char>(in), {});
  ASSERT_GT(wav.size(), 44u + 44100 * 4 * 2);
  EXPECT_EQ(wav.find_first_not_of('\0', 44), std::string::npos);
}

}  // namespace
