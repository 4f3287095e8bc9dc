/*
 * Prepares a game folder in several states, calls chooseDataFolder on it and checks both the path
 * that comes back and whether the callback for the player's folder ran. The fixture makes a fresh
 * folder the current directory, so the helpers use relative paths while the chooser gets absolute
 * ones. The last test sends settings and scores through setDataFolder and reads them back.
 */
#include <filesystem>
#include <string>

#include <unistd.h>

#include "persist_fixture.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

using DataFolderTest = PersistTest;

// How the game folder looks before the choice ("game" under the test's
// folder), and where the data files must go.
struct FolderCase {
  const char* name;
  void (*prepare)();
  bool worksAsRoot;        // root may write into read-only folders
  const char* userFolder;  // what the player's folder would be ("" none)
  const char* expected;    // relative to the test's folder
  // False means the callback must not run at all: a usable game folder settles the choice first.
  bool userAsked;
  bool portable = true;  // the game folder is the executable's own
};

void PrintTo(const FolderCase& folderCase, std::ostream* out) {
  *out << folderCase.name;
}

void writableDataFolder() {
  fs::create_directories("game/data");
}
void noDataFolder() {
  fs::create_directory("game");
}
void dataIsAFile() {
  fs::create_directory("game");
  std::ofstream("game/data") << "not a folder";
}
void noGameFolder() {}
void readOnlyGameFolder() {
  fs::create_directory("game");
  fs::permissions("game", fs::perms::owner_read | fs::perms::owner_exec);
}
// The folder exists but refuses new files, so a chooser that tests only for existence fails this
// case.
void readOnlyDataFolder() {
  fs::create_directories("game/data");
  fs::permissions("game/data", fs::perms::owner_read | fs::perms::owner_exec);
}

class DataFolderChoice : public DataFolderTest, public ::testing::WithParamInterface<FolderCase> {
 protected:
  // The fixture's TearDown changes the current directory, so the relative path "game" must be used
  // before it. The error is ignored because some cases never create that folder.
  void TearDown() override {
    std::error_code ignored;
    fs::permissions("game", fs::perms::owner_all, fs::perm_options::add, ignored);
    DataFolderTest::TearDown();
  }
};

TEST_P(DataFolderChoice, KeepsTheFilesWhereTheyCanBeWritten) {
  // Root passes over permission bits, so the read-only folders would count as writable and the
  // expected path would be wrong.
  if (!GetParam().worksAsRoot && geteuid() == 0) GTEST_SKIP() << "root can write anywhere";
  GetParam().prepare();
  const std::string here = fs::current_path().string();
  bool asked = false;
  // An empty userFolder stays empty instead of becoming here + "/". "user//" keeps its slashes
  // here, yet the result must end in "/user/data".
  const std::string user = GetParam().userFolder[0] ? here + "/" + GetParam().userFolder : "";
  const std::string chosen = chooseDataFolder(
      here + "/game",
      [&] {
        asked = true;
        return user;
      },
      GetParam().portable);
  EXPECT_EQ(chosen, here + "/" + GetParam().expected);
  EXPECT_EQ(asked, GetParam().userAsked);
}

// Without a player's folder the answer falls back to game/data, even in NoUserFolder, where data
// is a file.
INSTANTIATE_TEST_SUITE_P(
    GameFolders, DataFolderChoice,
    ::testing::Values(
        FolderCase{"WritableDataFolder", writableDataFolder, true, "user", "game/data", false},
        FolderCase{"DataFolderCreated", noDataFolder, true, "user", "game/data", false},
        FolderCase{"DataIsAFile", dataIsAFile, true, "user", "user/data", true},
        FolderCase{"NoGameFolder", noGameFolder, true, "user", "user/data", true},
        FolderCase{"TrailingSlashDropped", dataIsAFile, true, "user//", "user/data", true},
        FolderCase{"NoUserFolder", dataIsAFile, true, "", "game/data", true},
        FolderCase{"ReadOnlyGameFolder", readOnlyGameFolder, false, "user", "user/data", true},
        FolderCase{"ReadOnlyDataFolder", readOnlyDataFolder, false, "user", "user/data", true},
        // An installed game never writes into its install, even as root.
        FolderCase{"InstalledWritableGame", writableDataFolder, true, "user", "user/data", true,
                   false},
        FolderCase{"InstalledNoUserFolder", noDataFolder, true, "", "game/data", true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataFolderTest, CreatesTheMissingDataFolderItChose) {
  noDataFolder();
  const std::string here = fs::current_path().string();
  chooseDataFolder(
      here + "/game", [] { return std::string(); }, true);
  EXPECT_TRUE(fs::is_directory("game/data"));
}

// Both files follow the chosen folder; nothing is written to "data/".
TEST_F(DataFolderTest, SettingsAndScoresLiveInTheChosenFolder) {
  fs::create_directories("saves/data");
  setDataFolder("saves/data");
  musicOn = 1;
  highScores[0] = 1234;
  writeSettings();
  writeHighScores();
  EXPECT_EQ(readFile("saves/data/gameinfo.qsv"), "0\n0\n0\n0\n0\n0\n1\n0\n");
  EXPECT_EQ(readFile("saves/data/scores.qsv").substr(0, 5), "1234\n");
  EXPECT_FALSE(exists("data"));

  // Clears memory but leaves the chosen folder set, so the values checked below can only come from
  // saves/data.
  resetPersistedGlobals();
  readSettings();
  readHighScores();
  EXPECT_EQ(musicOn, 1);
  EXPECT_EQ(highScores[0], 1234);
  EXPECT_EQ(output(), "");
}

}  // namespace
}  // namespace vx
