#include <string>
#include <vector>

#include "persist_fixture.h"

namespace vx {
namespace {

// The eight settings in file order.
using SettingValues = std::vector<int32_t>;

SettingValues currentSettings() {
  return {settingsReserved, backgroundOn,     particlesOn, explosionsOn,
          joystickOn,       joystickDeadZone, musicOn,     soundOn};
}

// Stores values that no test case expects, so that a reader that leaves a
// field alone is caught.
void fillSettingsWithJunk() {
  settingsReserved = backgroundOn = particlesOn = explosionsOn = musicOn = soundOn = 7;
  joystickOn = joystickDeadZone = 7;
}

// Background, explosions, music and sound on, sensitivity 120.
const SettingValues kSampleSettings = {0, 1, 0, 1, 0, 120, 1, 1};
const char kSampleFile[] = "0\n1\n0\n1\n0\n120\n1\n1\n";

using SettingsTest = PersistTest;

TEST_F(SettingsTest, WritesOneDecimalValuePerLine) {
  backgroundOn = explosionsOn = musicOn = soundOn = 1;
  joystickDeadZone = 120;
  writeSettings();
  EXPECT_EQ(readFile("data/gameinfo.qsv"), kSampleFile);
  EXPECT_EQ(output(), "");
}

TEST_F(SettingsTest, RoundTripsExtremeValues) {
  settingsReserved = -32768;
  backgroundOn = 32767;
  particlesOn = -1;
  explosionsOn = 2;
  joystickOn = -2147483647 - 1;
  joystickDeadZone = 2147483647;
  musicOn = 0;
  soundOn = 1;
  const SettingValues written = currentSettings();
  writeSettings();
  EXPECT_EQ(readFile("data/gameinfo.qsv"), "-32768\n32767\n-1\n2\n-2147483648\n2147483647\n0\n1\n");

  fillSettingsWithJunk();
  readSettings();
  EXPECT_EQ(currentSettings(), written);
  EXPECT_EQ(output(), "");
}

TEST_F(SettingsTest, CreatesFolder0755AndFile0644) {
  writeSettings();
  mode_t mask = umask(0);
  umask(mask);
  struct stat info;
  ASSERT_EQ(stat("data", &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0755u & ~mask);
  ASSERT_EQ(stat("data/gameinfo.qsv", &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u & ~mask);
}

// Any white space separates the values.
TEST_F(SettingsTest, ReadsAnyWhiteSpaceBetweenValues) {
  const char* layouts[] = {
      kSampleFile,
      "0\r\n1\r\n0\r\n1\r\n0\r\n120\r\n1\r\n1\r\n",
      "0 1 0 1 0 120 1 1",
      "  0\t1\n\n0 1\r0   120\n1\n1 trailing text is never read",
  };
  for (const char* layout : layouts) {
    SCOPED_TRACE(layout);
    makeDataFolder();
    writeFile("data/gameinfo.qsv", layout);
    fillSettingsWithJunk();
    readSettings();
    EXPECT_EQ(currentSettings(), kSampleSettings);
  }
  EXPECT_EQ(output(), "");
}

struct DamagedSettingsCase {
  const char* name;
  std::string contents;
  SettingValues expected;
};

// Failure messages name the case instead of dumping its bytes.
void PrintTo(const DamagedSettingsCase& c, std::ostream* os) {
  *os << c.name;
}

class DamagedSettingsTest : public PersistTest,
                            public ::testing::WithParamInterface<DamagedSettingsCase> {};

TEST_P(DamagedSettingsTest, StopsAtFirstBadValueAndZeroesTheRest) {
  makeDataFolder();
  writeFile("data/gameinfo.qsv", GetParam().contents);
  fillSettingsWithJunk();
  readSettings();
  EXPECT_EQ(currentSettings(), GetParam().expected);
  EXPECT_EQ(output(), "");  // a damaged file is read, not reported
}

const DamagedSettingsCase kDamagedSettings[] = {
    {"Empty", "", {0, 0, 0, 0, 0, 0, 0, 0}},
    {"Short", "5\n1\n1\n", {5, 1, 1, 0, 0, 0, 0, 0}},
    {"TextInsteadOfNumber", "1\n1\nyes\n1\n1\n1\n1\n1\n", {1, 1, 0, 0, 0, 0, 0, 0}},
    {"TextAfterDigits", "1\n2x\n1\n1\n1\n1\n1\n1\n", {1, 2, 0, 0, 0, 0, 0, 0}},
    {"TooLargeFor16Bits", "1\n40000\n1\n1\n1\n1\n1\n1\n", {1, 32767, 0, 0, 0, 0, 0, 0}},
    {"TooSmallFor16Bits", "-40000\n1\n1\n1\n1\n1\n1\n1\n", {-32768, 0, 0, 0, 0, 0, 0, 0}},
    {"FitsOnlyThe32BitField", "0 0 0 0 0 70000 1 1", {0, 0, 0, 0, 0, 70000, 1, 1}},
    {"TooLargeFor32Bits", "1 1 1 1 1 3000000000 1 1", {1, 1, 1, 1, 1, 2147483647, 0, 0}},
    {"OutOfRangeKeptAsRead", "-3 2 9 -1 5 5000 -7 3", {-3, 2, 9, -1, 5, 5000, -7, 3}},
    {"Binary", std::string("\x01\xff\0\x80 1 1 1", 10), {0, 0, 0, 0, 0, 0, 0, 0}},
    {"HugeFile", "1 1 1 1 1 1 1 1 " + std::string(4 << 20, '9'), {1, 1, 1, 1, 1, 1, 1, 1}},
};

INSTANTIATE_TEST_SUITE_P(Cases, DamagedSettingsTest, ::testing::ValuesIn(kDamagedSettings),
                         [](const auto& info) { return std::string(info.param.name); });

// Without a readable file the settings in memory stay as they are.
TEST_F(SettingsTest, ReportsUnreadableFileAndKeepsSettings) {
  struct Setup {
    const char* name;
    void (*prepare)();
  };
  const Setup setups[] = {
      {"no data folder", [] {}},
      {"no file", [] { makeDataFolder(); }},
      {"folder in place of the file",
       [] { std::filesystem::create_directories("data/gameinfo.qsv"); }},
  };
  for (const Setup& setup : setups) {
    SCOPED_TRACE(setup.name);
    std::filesystem::remove_all("data");
    setup.prepare();
    fillSettingsWithJunk();
    const SettingValues before = currentSettings();
    readSettings();
    EXPECT_EQ(takeOutput(), "Error: reading file.");
    EXPECT_EQ(currentSettings(), before);
  }
}

TEST_F(SettingsTest, WriteCreatesMissingDataFolder) {
  ASSERT_FALSE(exists("data"));
  joystickDeadZone = 120;
  writeSettings();
  EXPECT_TRUE(std::filesystem::is_directory("data"));
  EXPECT_EQ(readFile("data/gameinfo.qsv"), "0\n0\n0\n0\n0\n120\n0\n0\n");
  EXPECT_EQ(output(), "");
}

}  // namespace
}  // namespace vx
