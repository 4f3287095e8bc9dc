// The platform's file service as every system has it: whole files replaced,
// created only where nothing is, folders made on the way, plain files and
// usable folders told apart, paths of any alphabet (UTF-8) taken as they are.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "platform/files.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Drives the platform's file calls against real files and checks the outcome with std::filesystem
// and std::ifstream, so what plat writes is judged by separate code. The fixture gives each test a
// folder of its own; path() builds UTF-8 names below it for plat, and fromUtf8() turns such names
// back into fs::path for the checks. A file call's result that tests false means success, which is
// why the calls meant to work stand inside ASSERT_FALSE or EXPECT_FALSE, while folderUsable()
// answers true for yes.
fs::path fromUtf8(const std::string& text) {
  return fs::path(std::u8string(text.begin(), text.end()));
}

std::string toUtf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// The stream is not checked, so a missing file reads as empty text, just as an empty file does.
// Binary mode keeps the line ends as they were written.
std::string read(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

class FileServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = testing_support::makeTempFolder("vorlanx-file-service");
    // A fatal failure here makes GoogleTest skip the test body; with an empty folder_, path("x")
    // would be "/x", at the root.
    ASSERT_FALSE(folder_.empty());
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  std::string path(const std::string& relative) const { return toUtf8(folder_) + "/" + relative; }

  fs::path folder_;
};

TEST_F(FileServiceTest, ReplaceMakesTheFoldersAndReplacesWhole) {
  const std::string file = path("saves/data/scores.qsv");
  // Neither saves nor data exists yet, so two levels must be made. The second text is far shorter
  // than the first, so any leftover of the 5000 bytes would show.
  ASSERT_FALSE(plat::replaceFile(file.c_str(), std::string(5000, 'a')));
  EXPECT_EQ(read(fromUtf8(file)), std::string(5000, 'a'));
  ASSERT_FALSE(plat::replaceFile(file.c_str(), "b\n"));
  EXPECT_EQ(read(fromUtf8(file)), "b\n");
  // Nothing is left beside it.
  int names = 0;
  for (const auto& entry : fs::directory_iterator(fromUtf8(path("saves/data")))) {
    EXPECT_EQ(entry.path().filename(), "scores.qsv");
    ++names;
  }
  EXPECT_EQ(names, 1);
}

TEST_F(FileServiceTest, CreateNeverReplaces) {
  const std::string file = path("new.cfg");
  ASSERT_FALSE(plat::createFile(file.c_str(), "first"));
  EXPECT_EQ(plat::createFile(file.c_str(), "second"), std::errc::file_exists);
  EXPECT_EQ(read(fromUtf8(file)), "first");
}

TEST_F(FileServiceTest, PathsInAnyAlphabetWork) {
  // The literal is split after \xBC because a hex escape takes in every hex digit that follows it,
  // and the b and e of "ber" are hex digits.
  const std::string file = path(
      "Spiele \xC3\xBC"
      "ber \xE4\xB8\x96\xE7\x95\x8C/data/settings.qsv");
  ASSERT_FALSE(plat::replaceFile(file.c_str(), "1\n"));
  EXPECT_EQ(read(fromUtf8(file)), "1\n");
  EXPECT_FALSE(plat::checkPlainFile(file.c_str()));
  EXPECT_TRUE(plat::folderUsable(path("Spiele \xC3\xBC"
                                      "ber \xE4\xB8\x96\xE7\x95\x8C")
                                     .c_str()));
}

TEST_F(FileServiceTest, PlainFilesAndFoldersAreToldApart) {
  ASSERT_FALSE(plat::replaceFile(path("file").c_str(), "x"));
  fs::create_directory(folder_ / "folder");
  EXPECT_FALSE(plat::checkPlainFile(path("file").c_str()));
  EXPECT_EQ(plat::checkPlainFile(path("folder").c_str()), std::errc::is_a_directory);
  EXPECT_EQ(plat::checkPlainFile(path("missing").c_str()), std::errc::no_such_file_or_directory);

  EXPECT_TRUE(plat::folderUsable(path("folder").c_str()));
  EXPECT_FALSE(plat::folderUsable(path("file").c_str()));  // a file in the way
  EXPECT_TRUE(plat::folderUsable(path("made").c_str()));   // missing: made now
  EXPECT_TRUE(fs::is_directory(folder_ / "made"));
  // One level is the limit here, unlike replaceFile(), which makes every missing folder on the
  // way.
  EXPECT_FALSE(plat::folderUsable(path("missing/below").c_str()));  // no parent to make it in
}

TEST_F(FileServiceTest, ReplacingWhereAFileBlocksTheFolderFails) {
  ASSERT_FALSE(plat::replaceFile(path("blocked").c_str(), "x"));
  // The error may be of any kind; what counts is that the call fails and the file in the way keeps
  // its text.
  EXPECT_TRUE(plat::replaceFile(path("blocked/data.cfg").c_str(), "y"));
  EXPECT_EQ(read(folder_ / "blocked"), "x");
}

TEST(ExecutablePathTest, NamesTheRunningProgram) {
  const fs::path self = fromUtf8(plat::executablePath());
  ASSERT_FALSE(self.empty());
  EXPECT_TRUE(fs::is_regular_file(self)) << self;
  // stem() drops an extension such as .exe. The check is tied to the test program's file name and
  // fails if that is renamed.
  EXPECT_EQ(self.stem(), "platform_tests");
}

}  // namespace
