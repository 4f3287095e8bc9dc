// The display choice the desktop backends keep (full screen or a window and
// the window's size, remembered in a file) and the pacing of their frames by
// the program's own clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/common/display_choice.h"
#include "platform/common/frame_pacer.h"
#include "platform/system.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(WindowSizeToKeep, TakesWindowSizesOnly) {
  struct Case {
    int width, height, monitorWidth, monitorHeight;
    bool keep;
  };
  const std::vector<Case> cases = {
      {1024, 768, 1920, 1080, true},   {320, 240, 1920, 1080, true},
      {319, 600, 1920, 1080, false},   {800, 239, 1920, 1080, false},
      {1920, 1080, 1920, 1080, false}, {1920, 1050, 1920, 1080, true},  // the taskbar's height less
      {2000, 1200, 1920, 1080, false}, {16384, 16384, 0, 0, true},
      {16385, 600, 0, 0, false},       {800, 16385, 0, 0, false},
      {1920, 1080, 0, 0, true},  // no monitor known
  };
  for (const Case& c : cases) {
    EXPECT_EQ(plat::windowSizeToKeep(c.width, c.height, c.monitorWidth, c.monitorHeight), c.keep)
        << c.width << "x" << c.height << " on " << c.monitorWidth << "x" << c.monitorHeight;
  }
}

class DisplayChoiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = testing_support::makeTempFolder("vorlanx-display-choice");
    ASSERT_FALSE(folder_.empty());
    plat::setSettingsFolder(folder_.string());
  }
  void TearDown() override {
    plat::setSettingsFolder("");
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  std::string file() const {
    std::ifstream in(plat::displaySettingsPath(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void setFile(const std::string& text) const {
    std::ofstream(plat::displaySettingsPath(), std::ios::binary) << text;
  }

  fs::path folder_;
};

TEST_F(DisplayChoiceTest, ASwitchIsWrittenOnceAndReadBack) {
  plat::DisplayChoice choice;
  EXPECT_EQ(choice.load(), plat::DisplaySettings{});
  const plat::DisplaySettings windowed = choice.switched(true);
  EXPECT_FALSE(windowed.fullScreen);
  choice.remember(windowed);
  EXPECT_EQ(file(), "fullscreen no\nwindow 800 600\n");
  // The same choice again does not write: the file is left as it is.
  setFile("changed by hand\n");
  choice.remember(windowed);
  EXPECT_EQ(file(), "changed by hand\n");
  setFile("fullscreen no\nwindow 1280 960\n");
  plat::DisplayChoice next;
  EXPECT_EQ(next.load(), (plat::DisplaySettings{false, 1280, 960}));
  EXPECT_TRUE(next.switched(false).fullScreen);
}

TEST_F(DisplayChoiceTest, OnlyWindowSizesAreRemembered) {
  setFile("fullscreen no\nwindow 1024 768\n");
  plat::DisplayChoice choice;
  choice.load();
  choice.windowResized(1920, 1080, 1920, 1080);  // the full screen's size, late
  choice.windowResized(200, 100, 1920, 1080);
  EXPECT_EQ(file(), "fullscreen no\nwindow 1024 768\n");
  choice.windowResized(1280, 720, 1920, 1080);
  EXPECT_EQ(file(), "fullscreen no\nwindow 1280 720\n");
  EXPECT_EQ(choice.settings(), (plat::DisplaySettings{false, 1280, 720}));
}

// A clock of 1,000,000 ticks a second (one a microsecond) that moves only
// when slept on, spun on, or told to.
struct FakeClock {
  uint64_t now = 1000000;
  std::vector<uint64_t> sleeps;
  int spins = 0;
  void pace(plat::FramePacer* pacer) {
    pacer->pace([this] { return now; },
                [this](uint64_t microseconds) {
                  sleeps.push_back(microseconds);
                  now += microseconds;
                },
                [this] {
                  ++spins;
                  now += 10;
                });
  }
};

TEST(FramePacer, HoldsFramesAFrameTimeApart) {
  plat::FramePacer pacer;
  pacer.start(1000000, 60, 1000);  // frames 16,666 ticks apart, 1 ms spun
  FakeClock clock;
  clock.pace(&pacer);  // the first frame starts the cadence at once
  EXPECT_EQ(clock.now, 1000000u);
  EXPECT_TRUE(clock.sleeps.empty());
  struct Case {
    uint64_t work;   // ticks the frame took before it was shown
    uint64_t slept;  // what the pacer sleeps then, 0 none
    uint64_t shownAt;
  };
  // Each frame is due 16,666 ticks after the one before, unless it is later
  // than that by more than a frame time: then it is shown at once and starts
  // a new cadence.
  const std::vector<Case> cases = {
      {5000, 10666, 1016666},  // sleeps to 1 ms before, spins the rest
      {16000, 0, 1033332},     // within the margin: spins only
      {20000, 0, 1053332},     // late, but by less than a frame: no sleep, next due 1049998
      {40000, 0, 1093332},     // later than a frame past due: a new cadence from here
      {1000, 14666, 1109998},
  };
  for (const Case& c : cases) {
    clock.sleeps.clear();
    clock.now += c.work;
    clock.pace(&pacer);
    EXPECT_EQ(clock.sleeps.empty() ? 0 : clock.sleeps.front(), c.slept) << c.work;
    EXPECT_GE(clock.now, c.shownAt) << c.work;
    EXPECT_LT(clock.now, c.shownAt + 10) << c.work;
  }
}

TEST(FramePacer, ARestartBeginsANewCadence) {
  plat::FramePacer pacer;
  pacer.start(1000000, 60, 1000);
  FakeClock clock;
  clock.pace(&pacer);
  pacer.restart();
  clock.now += 100;
  clock.pace(&pacer);
  EXPECT_EQ(clock.now, 1000100u);
  EXPECT_TRUE(clock.sleeps.empty());
}

}  // namespace
