// The game's files in a folder whose name the ANSI code page cannot spell
// ("世界 été"): read, written and replaced through the wide calls, also on a
// Windows whose ANSI code page is not UTF-8 (before Windows 10 1903, or
// without the program's manifest, as this test program has none).
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/wav_reader.h"
#include "persist/data_file.h"
#include "persist/high_scores.h"
#include "persist/settings.h"
#include "platform/common/display_settings.h"
#include "platform/files.h"
#include "platform/video.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The calls under test take narrow strings, so the UTF-8 bytes are copied unchanged from char8_t
// to char. The generic form separates folders with forward slashes.
std::string utf8(const fs::path& path) {
  const std::u8string text = path.generic_u8string();
  return std::string(text.begin(), text.end());
}

// Opens by fs::path, which keeps the wide name on Windows, so this helper does not depend on the
// ANSI code page. A file that cannot be opened gives an empty string.
std::string bytesOf(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// The first file of a folder of the built game.
fs::path firstGameFile(const char* folder) {
  // The order of a directory_iterator is unspecified, so this is whichever file comes up first; a
  // folder without regular files gives an empty path, which the caller asserts against.
  for (const auto& entry : fs::directory_iterator(fs::path(VORLANX_GAME_DIR) / folder)) {
    if (entry.is_regular_file()) return entry.path();
  }
  return {};
}

class UnicodePathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (GetACP() == CP_UTF8) {
      // Skipping returns from SetUp at once and the test body does not run, but TearDown still
      // does, with root_ empty.
      GTEST_SKIP() << "the ANSI code page is UTF-8 here: narrow calls take any name";
    }
    root_ = testing_support::makeTempFolder("vorlanx-names");
    ASSERT_FALSE(root_.empty());
    // Only root_ has been created by now. The fixture just names folder_ and leaves making it to
    // the game's own calls.
    folder_ = root_ / fs::path(u8"世界 été");
    vx::setDataFolder(utf8(folder_ / "data"));
  }

  void TearDown() override {
    // The data folder is a global setting, so it is put back before the folder it points to is
    // removed.
    vx::setDataFolder("data");
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of TearDown.
    if (!root_.empty()) fs::remove_all(root_, ignored);
  }

  // A file of the folder, by its UTF-8 name.
  std::string at(const char* name) const {
    // The cast to char8_t matters: fs::path would read a plain char string in the ANSI code page
    // and spell another name.
    return utf8(folder_ / fs::path(std::u8string(reinterpret_cast<const char8_t*>(name))));
  }

  fs::path root_;
  fs::path folder_;
};

TEST_F(UnicodePathTest, TheNameIsOutsideTheAnsiCodePage) {
  // What makes the other tests mean something: the narrow call cannot open
  // a file there.
  std::printf("the ANSI code page is %u\n", GetACP());
  const std::string path = at("probe.txt");
  // A false result here means the file was written, as the read further down confirms.
  ASSERT_FALSE(plat::replaceFile(path.c_str(), "x"));
  std::FILE* narrow = std::fopen(path.c_str(), "rb");
  EXPECT_EQ(narrow, nullptr) << "ANSI code page " << GetACP();
  // If the narrow call did open the file, an open handle could keep TearDown from removing it.
  if (narrow != nullptr) std::fclose(narrow);
  std::string read;
  EXPECT_TRUE(plat::readWhole(path.c_str(), 100, &read));
  EXPECT_EQ(read, "x");
}

TEST_F(UnicodePathTest, SettingsAreWrittenReadAndReplaced) {
  // The first pass creates the file and the second replaces it. Dead zones of 40 and then 41 show
  // up a second write that changed nothing.
  for (const int16_t music : {0, 1}) {
    vx::musicOn = music;
    vx::soundOn = 1;
    vx::joystickDeadZone = 40 + music;
    vx::writeSettings();
    // Neither pass writes a 7, so a read that leaves the variables alone fails below.
    vx::musicOn = 7;
    vx::soundOn = 7;
    vx::joystickDeadZone = 7;
    vx::readSettings();
    EXPECT_EQ(vx::musicOn, music);
    EXPECT_EQ(vx::soundOn, 1);
    EXPECT_EQ(vx::joystickDeadZone, 40 + music);
  }
}

TEST_F(UnicodePathTest, HighScoresAreWrittenReadAndReplaced) {
  for (const int32_t top : {1000, 2000}) {
    vx::highScores[0] = top;
    // The literal must hold at least kHighScoreNameLength bytes, since memcpy takes that many
    // whatever its length.
    std::memcpy(vx::highScoreNames, "ZED       ", vx::kHighScoreNameLength);
    vx::writeHighScores();
    // Wipes what was just written, so the expected values can only come back from the file.
    vx::highScores[0] = 0;
    vx::highScoreNames[0] = ' ';
    vx::readHighScores();
    EXPECT_EQ(vx::highScores[0], top);
    EXPECT_EQ(vx::highScoreNames[0], 'Z');
  }
}

TEST_F(UnicodePathTest, TheStarterSettingsAreCopiedIn) {
  const std::string starter = at("réglages 世界.qsv");
  ASSERT_FALSE(plat::replaceFile(starter.c_str(), "0\n1\n1\n1\n0\n25\n0\n1\n"));
  vx::provideStarterSettings(starter.c_str());
  // Both variables start away from the file's values: the dead zone must go from 0 to the 25 of
  // the sixth line, and music from 1 to 0.
  vx::joystickDeadZone = 0;
  vx::musicOn = 1;
  vx::readSettings();
  EXPECT_EQ(vx::joystickDeadZone, 25);
  EXPECT_EQ(vx::musicOn, 0);
}

TEST_F(UnicodePathTest, TheDisplayChoiceIsKept) {
  const std::string path = at("display.cfg");
  // The two choices differ in every field, so any field left over from the first save fails the
  // second comparison.
  for (const plat::DisplaySettings settings :
       {plat::DisplaySettings{false, 1024, 768}, plat::DisplaySettings{true, 640, 480}}) {
    ASSERT_TRUE(plat::saveDisplaySettings(path.c_str(), settings));
    EXPECT_EQ(plat::loadDisplaySettings(path.c_str()), settings);
  }
}

TEST_F(UnicodePathTest, PicturesAndSoundsAreRead) {
  const fs::path sound = firstGameFile("sounds");
  const fs::path picture = firstGameFile("pics");
  ASSERT_FALSE(sound.empty());
  ASSERT_FALSE(picture.empty());
  const std::string soundCopy = at("son été.wav");
  const std::string pictureCopy = at("image 世界.bmp");
  ASSERT_FALSE(plat::replaceFile(soundCopy.c_str(), bytesOf(sound)));
  ASSERT_FALSE(plat::replaceFile(pictureCopy.c_str(), bytesOf(picture)));

  vx::WavSound there;
  vx::WavSound here;
  // The original under its own path is the reference, so the test needs no fixed sizes and works
  // with whichever file was found.
  ASSERT_TRUE(vx::readWav(utf8(sound).c_str(), &here));
  ASSERT_TRUE(vx::readWav(soundCopy.c_str(), &there));
  EXPECT_EQ(there.dataSize, here.dataSize);
  EXPECT_EQ(std::memcmp(there.samples.get(), here.samples.get(), here.dataSize), 0);

  plat::PixelSurface* original = plat::bitmapLoad(utf8(picture).c_str());
  plat::PixelSurface* copy = plat::bitmapLoad(pictureCopy.c_str());
  ASSERT_NE(original, nullptr);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(plat::surfaceWidth(copy), plat::surfaceWidth(original));
  EXPECT_EQ(plat::surfaceHeight(copy), plat::surfaceHeight(original));
  // The test owns both surfaces and has to destroy them itself.
  plat::surfaceDestroy(original);
  plat::surfaceDestroy(copy);
}

}  // namespace
