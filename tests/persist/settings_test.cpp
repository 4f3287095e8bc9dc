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

// Whatever is in memory is written as it is; reading it back keeps the
// reserved value and brings the others into the range the options use.
TEST_F(SettingsTest, WritesExtremeValuesAndReadsThemBackInRange) {
  settingsReserved = -32768;
  backgroundOn = 32767;
  particlesOn = -1;
  explosionsOn = 2;
  joystickOn = -2147483647 - 1;
  joystickDeadZone = 2147483647;
  musicOn = 0;
  soundOn = 1;
  writeSettings();
  EXPECT_EQ(readFile("data/gameinfo.qsv"), "-32768\n32767\n-1\n2\n-2147483648\n2147483647\n0\n1\n");

  fillSettingsWithJunk();
  readSettings();
  EXPECT_EQ(currentSettings(), (SettingValues{-32768, 1, 1, 1, 1, 995, 0, 1}));
  EXPECT_EQ(output(), "");
}

// Every value the options can set comes back as it was written.
TEST_F(SettingsTest, RoundTripsEveryValueTheOptionsSet) {
  const SettingValues cases[] = {
      {0, 0, 0, 0, 0, 0, 0, 0}, {0, 1, 1, 1, 1, 995, 1, 1}, {-5, 0, 1, 0, 1, 500, 0, 1}};
  for (const SettingValues& values : cases) {
    settingsReserved = int16_t(values[0]);
    backgroundOn = int16_t(values[1]);
    particlesOn = int16_t(values[2]);
    explosionsOn = int16_t(values[3]);
    joystickOn = values[4];
    joystickDeadZone = values[5];
    musicOn = int16_t(values[6]);
    soundOn = int16_t(values[7]);
    writeSettings();
    fillSettingsWithJunk();
    readSettings();
    EXPECT_EQ(currentSettings(), values);
  }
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

// The first start: without a settings file the starter settings are copied
// into the data folder, created when missing, and read from there; a file
// already there is never replaced, and without a starter nothing is copied.
TEST_F(SettingsTest, AFirstStartTakesTheStarterSettings) {
  const std::string starter = "0\n1\n1\n0\n0\n5\n1\n0\n";
  const std::string players = "0\n0\n0\n0\n1\n120\n0\n0\n";
  const struct {
    const char* name;
    bool dataFolder, starterThere;
    const char* before;  // the data folder's settings file; nullptr for none
    std::string after;
  } cases[] = {
      {"no data folder yet", false, true, nullptr, starter},
      {"an empty data folder", true, true, nullptr, starter},
      {"the player's own file", true, true, players.c_str(), players},
      {"no starter file", true, false, nullptr, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all("data");
    std::filesystem::remove("starter.qsv");
    if (c.dataFolder) makeDataFolder();
    if (c.before != nullptr) writeFile("data/gameinfo.qsv", c.before);
    if (c.starterThere) writeFile("starter.qsv", starter);
    provideStarterSettings("starter.qsv");
    EXPECT_EQ(exists("data/gameinfo.qsv"), !c.after.empty());
    EXPECT_EQ(readFile("data/gameinfo.qsv"), c.after);
    readSettings();
    // No settings at all is a first start, not an error.
    EXPECT_EQ(takeOutput(), "");
    EXPECT_EQ(takeErrors(), "");
  }
}

// The game ships background, particles, explosions, music and sound on, the
// joystick off and a sensitivity of 0.
TEST_F(SettingsTest, TheShippedStarterSettingsSwitchPictureAndSoundOn) {
  provideStarterSettings(VORLANX_GAME_DIR "/starter-settings.qsv");
  readSettings();
  EXPECT_EQ(currentSettings(), (SettingValues{0, 1, 1, 1, 0, 0, 1, 1}));
  EXPECT_EQ(output(), "");
}

struct DamagedSettingsCase {
  const char* name;
  std::string contents;
  SettingValues expected;
  int badSetting;  // the first setting that could not be read, 1..8; 0 for none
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
  // The values are used as read; the damage is told in one line.
  EXPECT_EQ(takeOutput(), "");
  const int bad = GetParam().badSetting;
  EXPECT_EQ(takeErrors(), bad == 0
                              ? std::string()
                              : "Error: reading file. data/gameinfo.qsv: damaged: setting " +
                                    std::to_string(bad) + " of 8 is missing or not a number\n");
}

const DamagedSettingsCase kDamagedSettings[] = {
    {"Empty", "", {0, 0, 0, 0, 0, 0, 0, 0}, 1},
    {"Short", "5\n1\n1\n", {5, 1, 1, 0, 0, 0, 0, 0}, 4},
    {"TextInsteadOfNumber", "1\n1\nyes\n1\n1\n1\n1\n1\n", {1, 1, 0, 0, 0, 0, 0, 0}, 3},
    {"TextAfterDigits", "1\n2x\n1\n1\n1\n1\n1\n1\n", {1, 1, 0, 0, 0, 0, 0, 0}, 3},
    {"TooLargeFor16Bits", "1\n40000\n1\n1\n1\n1\n1\n1\n", {1, 1, 0, 0, 0, 0, 0, 0}, 2},
    {"TooSmallFor16Bits", "-40000\n1\n1\n1\n1\n1\n1\n1\n", {-32768, 0, 0, 0, 0, 0, 0, 0}, 1},
    {"FitsOnlyThe32BitField", "0 0 0 0 0 70000 1 1", {0, 0, 0, 0, 0, 995, 1, 1}, 0},
    {"TooLargeFor32Bits", "1 1 1 1 1 3000000000 1 1", {1, 1, 1, 1, 1, 995, 0, 0}, 6},
    // A toggle is on when it is non-zero; the sensitivity stays within 0..995.
    {"OutOfRangeBroughtIntoRange", "-3 2 9 -1 5 5000 -7 3", {-3, 1, 1, 1, 1, 995, 1, 1}, 0},
    {"NegativeSensitivity", "0 0 0 0 0 -20 0 0", {0, 0, 0, 0, 0, 0, 0, 0}, 0},
    {"Binary", std::string("\x01\xff\0\x80 1 1 1", 10), {0, 0, 0, 0, 0, 0, 0, 0}, 1},
    {"HugeFile", "1 1 1 1 1 1 1 1 " + std::string(4 << 20, '9'), {1, 1, 1, 1, 1, 1, 1, 1}, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, DamagedSettingsTest, ::testing::ValuesIn(kDamagedSettings),
                         [](const auto& info) { return std::string(info.param.name); });

// Without a readable file the settings in memory stay as they are.
TEST_F(SettingsTest, ReportsUnreadableFileAndKeepsSettings) {
  struct Setup {
    const char* name;
    void (*prepare)();
    const char* message;  // on the standard error
  };
  const Setup setups[] = {
      {"no data folder", [] {}, ""},
      {"no file", [] { makeDataFolder(); }, ""},
      {"folder in place of the file",
       [] { std::filesystem::create_directories("data/gameinfo.qsv"); },
       "Error: reading file. data/gameinfo.qsv: Is a directory\n"},
  };
  for (const Setup& setup : setups) {
    SCOPED_TRACE(setup.name);
    std::filesystem::remove_all("data");
    setup.prepare();
    fillSettingsWithJunk();
    const SettingValues before = currentSettings();
    readSettings();
    EXPECT_EQ(takeOutput(), "");
    EXPECT_EQ(takeErrors(), setup.message);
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
