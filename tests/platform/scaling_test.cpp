// Where the 800 x 600 picture lands on common monitors and windows, and the
// display settings file.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/common/display_settings.h"
#include "platform/common/scaling.h"
#include "platform/system.h"

namespace {

using plat::DisplaySettings;
using plat::PictureScaling;

// The braces of expected give the factor first, then the rectangle's x, y, width and height.
struct ScalingCase {
  int outputWidth, outputHeight;
  PictureScaling expected;
};

TEST(PictureScalingTest, FitsTheLargestFourByThreeRectangleAndWholeMultiple) {
  // The tighter side sets the rectangle and the spare space is halved, with fractions dropped. For
  // 1366 x 768 the height limits: 768 * 4 / 3 = 1024 wide, and (1366 - 1024) / 2 = 171 on the
  // left. For 1700 x 3000 the width limits: 1275 high, with 862 above from 862.5. The factor
  // counts whole pictures that fit both ways, so 1920 x 1080 stays at 1 because 1080 / 600 is 1.8.
  const ScalingCase cases[] = {
      {800, 600, {1, 0, 0, 800, 600}},
      {1024, 768, {1, 0, 0, 1024, 768}},
      {1280, 720, {1, 160, 0, 960, 720}},
      {1366, 768, {1, 171, 0, 1024, 768}},
      {1920, 1080, {1, 240, 0, 1440, 1080}},
      {1600, 1200, {2, 0, 0, 1600, 1200}},
      {2560, 1440, {2, 320, 0, 1920, 1440}},
      {3840, 2160, {3, 480, 0, 2880, 2160}},
      {5120, 2880, {4, 640, 0, 3840, 2880}},
      // A portrait window: bars above and below.
      {600, 1000, {1, 0, 275, 600, 450}},
      {1700, 3000, {2, 0, 862, 1700, 1275}},
      // Smaller than the picture: one pass at 1 and a smaller rectangle.
      {640, 400, {1, 53, 0, 533, 400}},
      {1, 1, {1, 0, 0, 1, 0}},
  };
  for (const ScalingCase& c : cases) {
    const PictureScaling got = plat::pictureScaling(800, 600, c.outputWidth, c.outputHeight);
    SCOPED_TRACE(testing::Message() << c.outputWidth << " x " << c.outputHeight);
    EXPECT_EQ(got.factor, c.expected.factor);
    EXPECT_EQ(got.x, c.expected.x);
    EXPECT_EQ(got.y, c.expected.y);
    EXPECT_EQ(got.width, c.expected.width);
    EXPECT_EQ(got.height, c.expected.height);
    // The whole-multiple picture fits the output unless the output is smaller.
    EXPECT_TRUE(got.factor == 1 ||
                (800 * got.factor <= c.outputWidth && 600 * got.factor <= c.outputHeight));
  }
}

TEST(PictureScalingTest, EmptyOutputGivesAnEmptyRectangle) {
  // One side without pixels is enough to empty both: 800 x 0 must give width 0 as well. The factor
  // still stays at 1, never 0.
  for (const auto& [w, h] : {std::pair{0, 0}, std::pair{-5, 600}, std::pair{800, 0}}) {
    const PictureScaling got = plat::pictureScaling(800, 600, w, h);
    EXPECT_EQ(got.factor, 1);
    EXPECT_EQ(got.width, 0);
    EXPECT_EQ(got.height, 0);
  }
}

TEST(DisplaySettingsTest, ReadsWhatItWrites) {
  for (const DisplaySettings& settings :
       {DisplaySettings{}, DisplaySettings{false, 1024, 768}, DisplaySettings{true, 320, 240}}) {
    // The size starts at 1 x 1, unlike the two sizes spelled out above, so a parser that returned
    // true without storing the window line would fail the comparison.
    DisplaySettings read{false, 1, 1};
    ASSERT_TRUE(plat::parseDisplaySettings(plat::formatDisplaySettings(settings), &read));
    EXPECT_EQ(read, settings);
  }
}

TEST(DisplaySettingsTest, DamagedTextIsRejectedAndUnknownLinesSkipped) {
  // Each text has a single bad line: a missing, surplus or unknown word, a number with trailing
  // letters, or a size out of range. The 320 x 240 of the round trip is accepted while 100 x 100
  // is not.
  const char* damaged[] = {
      "fullscreen maybe\n",      "fullscreen\n",       "window 1024\n",      "window 1024 768 2\n",
      "window 100 100\n",        "window 1024 -768\n", "window 99999 768\n", "window abc def\n",
      "fullscreen yes please\n", "window 1024 768x\n",
  };
  for (const char* text : damaged) {
    DisplaySettings read;
    EXPECT_FALSE(plat::parseDisplaySettings(text, &read)) << text;
  }
  DisplaySettings read;
  // Blank lines and the unknown vsync key are passed over, and the last line counts even without a
  // newline.
  ASSERT_TRUE(plat::parseDisplaySettings("\nvsync on\nfullscreen no\n\nwindow 900 700", &read));
  EXPECT_EQ(read, (DisplaySettings{false, 900, 700}));
}

TEST(DisplaySettingsTest, MissingOrDamagedFileGivesTheDefaults) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / "vorlanx_display_settings_test";
  // A failed ASSERT leaves the test before its final cleanup, so files from an earlier run may
  // still be here and would spoil the missing-file check.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "display.cfg").string();

  EXPECT_EQ(plat::loadDisplaySettings(path.c_str()), DisplaySettings{});
  ASSERT_TRUE(plat::saveDisplaySettings(path.c_str(), DisplaySettings{false, 1280, 960}));
  EXPECT_EQ(plat::loadDisplaySettings(path.c_str()), (DisplaySettings{false, 1280, 960}));
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // load. Its first line is valid, yet the bad window size makes the whole file count as damaged.
  std::ofstream(path) << "fullscreen no\nwindow 12 12\n";
  EXPECT_EQ(plat::loadDisplaySettings(path.c_str()), DisplaySettings{});
  std::filesystem::remove_all(folder);
}

// The file lives in the folder the program keeps its saves in, which may not
// exist yet; where nothing can be written the old file stays as it was.
TEST(DisplaySettingsTest, FileFollowsTheSettingsFolder) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / "vorlanx_display_folder_test";
  fs::remove_all(folder);
  fs::create_directories(folder);

  // Only the outer folder exists so far; both saves and data must have been created by the time
  // the save below succeeds.
  plat::setSettingsFolder((folder / "saves" / "data").string());
  const std::string path = plat::displaySettingsPath();
  // Normalizing compares the paths by their parts, so separator style does not matter, and it
  // needs no file on disk.
  EXPECT_EQ(fs::path(path).lexically_normal(),
            (folder / "saves" / "data" / "display.cfg").lexically_normal());
  ASSERT_TRUE(plat::saveDisplaySettings(path.c_str(), DisplaySettings{false, 1024, 768}));
  EXPECT_EQ(plat::loadDisplaySettings(path.c_str()), (DisplaySettings{false, 1024, 768}));
  EXPECT_FALSE(fs::exists(path + ".tmp"));

  // A folder that is a file cannot hold the settings: refused, nothing breaks.
  std::ofstream(folder / "file") << "x";
  EXPECT_FALSE(plat::saveDisplaySettings((folder / "file" / "display.cfg").string().c_str(),
                                         DisplaySettings{}));
  // Nor can a folder where the file should be.
  const fs::path blocked = folder / "blocked" / "display.cfg";
  // The inner folder keeps display.cfg from being an empty directory, which a plain remove could
  // delete to make room for the file.
  fs::create_directories(blocked / "inside");
  EXPECT_FALSE(plat::saveDisplaySettings(blocked.string().c_str(), DisplaySettings{}));

  // The folder set above outlives this test's own objects, so the path is moved out of the
  // temporary folder before that is deleted.
  plat::setSettingsFolder("");
  EXPECT_EQ(plat::displaySettingsPath(), "data/display.cfg");
  fs::remove_all(folder);
}

}  // namespace
