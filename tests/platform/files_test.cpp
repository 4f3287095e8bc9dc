// Replacing and creating the game's small files: whole or not at all, never
// mixed between two writers, and nothing left beside them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/files.h"

namespace {

namespace fs = std::filesystem;

// Runs plat::replaceFile and plat::createFile on a real folder and checks the file's contents, the
// returned error and which names are left beside it. The fixture gives each test its own temporary
// folder and removes it afterwards. The folder listing is what reveals a leftover temporary file,
// so tests compare it after failures as well as successes. One test forks a second process to
// write the same file concurrently.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the X characters in place with a unique suffix, so it needs a writable
    // string, and `pattern` holds the real folder name afterwards.
    std::string pattern = fs::temp_directory_path() / "vorlanx-files-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    // With an error code passed in, a failed cleanup neither throws nor fails the test.
    fs::remove_all(folder_, ignored);
  }

  std::string path(const std::string& name) const { return (folder_ / name).string(); }

  static std::string read(const std::string& path) {
    // A file that cannot be opened reads as an empty string, so an empty result alone does not
    // prove that the file exists.
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }

  // The names in `folder`, sorted.
  static std::vector<std::string> names(const fs::path& folder) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
      found.push_back(entry.path().filename().string());
    }
    // Directory iteration has no defined order, so sorting keeps the comparisons stable.
    std::sort(found.begin(), found.end());
    return found;
  }

  fs::path folder_;
};

TEST_F(FilesTest, ReplaceCreatesTheFolderAndReplacesWhole) {
  const std::string file = path("saves/data/scores.qsv");
  // The functions return an error code that is false on success. Neither `saves` nor `data` exists
  // yet, so both levels have to be created.
  ASSERT_FALSE(plat::replaceFile(file.c_str(), "first\n"));
  EXPECT_EQ(read(file), "first\n");
  ASSERT_FALSE(plat::replaceFile(file.c_str(), "second, longer\n"));
  EXPECT_EQ(read(file), "second, longer\n");
  // Shorter contents must leave no tail of the old ones; the listing below confirms that the empty
  // file is still there.
  ASSERT_FALSE(plat::replaceFile(file.c_str(), ""));
  EXPECT_EQ(read(file), "");
  EXPECT_EQ(names(folder_ / "saves/data"), std::vector<std::string>{"scores.qsv"});

  // The file's mode is 0644 less the umask, as for any file the player makes.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  struct stat info;
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  // With a umask of 022 the mode stays 0644, with 077 it is 0600. The umask can only be read by
  // setting it, hence the two calls above.
  EXPECT_EQ(info.st_mode & 0777, 0644u & ~mask);
}

// The first start's settings: created where nothing is, never over anything.
TEST_F(FilesTest, CreateNeverReplaces) {
  struct Case {
    const char* name;
    void (*prepare)(const std::string& path);
    std::errc error;  // std::errc() for success
  };
  const Case cases[] = {
      {"nothing there", [](const std::string&) {}, std::errc()},
      {"a file there",
       [](const std::string& path) { std::ofstream(path, std::ios::binary) << "player's own"; },
       std::errc::file_exists},
      {"a folder there", [](const std::string& path) { fs::create_directories(path); },
       std::errc::file_exists},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder_ / "data");
    fs::create_directories(folder_ / "data");
    const std::string file = path("data/gameinfo.qsv");
    c.prepare(file);
    const std::string before = fs::is_regular_file(file) ? read(file) : "";
    const std::error_code error = plat::createFile(file.c_str(), "starter\n");
    if (c.error == std::errc()) {
      EXPECT_FALSE(error) << error.message();
      EXPECT_EQ(read(file), "starter\n");
    } else {
      // Error codes compare by category as well as value, so the error has to be in the generic
      // category that make_error_code uses.
      EXPECT_EQ(error, std::make_error_code(c.error)) << error.message();
      if (fs::is_regular_file(file)) {
        EXPECT_EQ(read(file), before);
      }
    }
    EXPECT_EQ(names(folder_ / "data"), std::vector<std::string>{"gameinfo.qsv"});
  }
}

TEST_F(FilesTest, FailuresSayWhyAndLeaveNothingBehind) {
  std::ofstream(path("data")) << "a file where the folder should be";
  const std::error_code error = plat::replaceFile(path("data/scores.qsv").c_str(), "x");
  EXPECT_EQ(error, std::make_error_code(std::errc::not_a_directory)) << error.message();

  // A folder with something in it cannot be replaced by a file. The exact error is left open here,
  // and the listing checks that no temporary file stays beside it.
  fs::create_directories(path("saves/scores.qsv/inside"));
  EXPECT_TRUE(plat::replaceFile(path("saves/scores.qsv").c_str(), "x"));
  EXPECT_EQ(names(folder_ / "saves"), std::vector<std::string>{"scores.qsv"});
}

// Two copies of the game saving the same file at the same moment: every
// reading, during and after, finds one writer's file whole.
TEST_F(FilesTest, TwoWritersAtOnceNeverMix) {
  const std::string file = path("data/scores.qsv");
  // The two contents differ in letter and length, so a mixture, a cut file or a leftover tail
  // equals neither.
  const std::string mine(64 * 1024, 'A');
  const std::string theirs(48 * 1024, 'B');
  // Writing once before the fork means that even the first reading finds a whole file.
  ASSERT_FALSE(plat::replaceFile(file.c_str(), mine));
  constexpr int kRounds = 300;

  const pid_t other = ::fork();
  ASSERT_GE(other, 0);
  if (other == 0) {
    bool ok = true;
    // replaceFile stands before `&& ok` so that all rounds run even after a failure, while ok
    // stays false.
    for (int i = 0; i < kRounds; ++i) ok = !plat::replaceFile(file.c_str(), theirs) && ok;
    ::_exit(ok ? 0 : 1);
  }
  int mixed = 0;
  int failed = 0;
  for (int i = 0; i < kRounds; ++i) {
    // Failures are counted instead of asserted, because leaving the loop early would skip the wait
    // for the child.
    if (plat::replaceFile(file.c_str(), mine)) ++failed;
    const std::string seen = read(file);
    if (seen != mine && seen != theirs) ++mixed;
  }
  int status = 0;
  // Once the child has ended, nobody else writes, and the contents read below are final.
  ASSERT_EQ(::waitpid(other, &status, 0), other);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other writer failed";
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(mixed, 0);
  const std::string last = read(file);
  EXPECT_TRUE(last == mine || last == theirs);
  EXPECT_EQ(names(folder_ / "data"), std::vector<std::string>{"scores.qsv"});
}

}  // namespace
