// Writing a data file either replaces it completely or leaves everything on
// disk as it was; the values in memory survive either way.
#include <csignal>
#include <map>
#include <string>

#include <sys/resource.h>
#include <unistd.h>

#include "persist_fixture.h"

namespace vx {
namespace {

// Both data files, with a way to put recognisable values in memory and to
// compare them afterwards.
struct DataFile {
  const char* path;
  void (*write)();
  void (*read)();
  void (*fillMemory)();
  std::string (*memory)();
};

const DataFile kDataFiles[] = {
    {"data/gameinfo.qsv", writeSettings, readSettings,
     [] {
       settingsReserved = 3;
       backgroundOn = soundOn = 1;
       joystickDeadZone = 995;
     },
     [] {
       return std::to_string(settingsReserved) + ' ' + std::to_string(backgroundOn) + ' ' +
              std::to_string(particlesOn) + ' ' + std::to_string(explosionsOn) + ' ' +
              std::to_string(joystickOn) + ' ' + std::to_string(joystickDeadZone) + ' ' +
              std::to_string(musicOn) + ' ' + std::to_string(soundOn);
     }},
    {"data/scores.qsv", writeHighScores, readHighScores,
     [] {
       highScores[0] = 12345;
       std::memcpy(highScoreNames, "MAX       ", 10);
     },
     [] {
       std::string text(highScoreNames, sizeof highScoreNames);
       for (int32_t score : highScores) text += ' ' + std::to_string(score);
       return text;
     }},
};

const char kPreviousContents[] = "previous contents\n";

// Every path under the current folder with its contents ("/" for a folder).
std::map<std::string, std::string> diskState() {
  std::map<std::string, std::string> state;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(".")) {
    std::string path = entry.path().string();
    if (entry.is_directory()) {
      state[path] = "/";
    } else {
      std::ifstream file(path, std::ios::binary);
      state[path] = std::string(std::istreambuf_iterator<char>(file), {});
    }
  }
  return state;
}

struct WriteFault {
  const char* name;
  bool worksAsRoot;    // root writes into read-only folders
  const char* reason;  // what the message says went wrong
  // Prepares the disk for writing `path`.
  void (*prepare)(const std::string& path);
  // Calls `write` under the fault.
  void (*run)(void (*write)());
};

// Failure messages name the case instead of dumping its bytes.
void PrintTo(const WriteFault& c, std::ostream* os) {
  *os << c.name;
}

void runPlain(void (*write)()) {
  write();
}

void makeFolderWithPreviousFile(const std::string& path) {
  std::filesystem::create_directory("data");
  std::ofstream(path, std::ios::binary) << kPreviousContents;
}

// Stands in for a full disk: the file-size limit makes every write past the
// fourth byte fail.
void runWithTinyFileSizeLimit(void (*write)()) {
  rlimit previous;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
  rlimit limited = previous;
  limited.rlim_cur = 4;
  auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  const bool isLimited = setrlimit(RLIMIT_FSIZE, &limited) == 0;
  if (isLimited) write();
  setrlimit(RLIMIT_FSIZE, &previous);
  std::signal(SIGXFSZ, previousHandler);
  ASSERT_TRUE(isLimited);
}

const WriteFault kWriteFaults[] = {
    {"DataIsAFile", true, "Not a directory",
     [](const std::string&) { std::ofstream("data") << "not a folder"; }, runPlain},
    {"TargetIsAFolder", true, "Is a directory",
     [](const std::string& path) { std::filesystem::create_directories(path + "/inside"); },
     runPlain},
    {"WriteError", true, "File too large", makeFolderWithPreviousFile, runWithTinyFileSizeLimit},
    {"ReadOnlyFolder", false, "Permission denied",
     [](const std::string& path) {
       makeFolderWithPreviousFile(path);
       std::filesystem::permissions("data", std::filesystem::perms(0555));
     },
     runPlain},
};

class WriteFailureTest : public PersistTest, public ::testing::WithParamInterface<WriteFault> {};

TEST_P(WriteFailureTest, ReportsAndLeavesDiskAndMemoryAsTheyWere) {
  if (!GetParam().worksAsRoot && geteuid() == 0) GTEST_SKIP() << "root can write anywhere";
  for (const DataFile& file : kDataFiles) {
    SCOPED_TRACE(file.path);
    std::filesystem::remove_all("data");
    GetParam().prepare(file.path);
    file.fillMemory();
    const std::string memoryBefore = file.memory();
    const auto diskBefore = diskState();

    GetParam().run(file.write);

    EXPECT_EQ(takeOutput(), "");
    EXPECT_EQ(takeErrors(), std::string("Error: writing to file. ") + file.path + ": " +
                                GetParam().reason + "\n");
    EXPECT_EQ(diskState(), diskBefore);  // no temporary file, the old file byte for byte
    EXPECT_EQ(file.memory(), memoryBefore);
    std::error_code ignored;
    std::filesystem::permissions("data", std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, WriteFailureTest, ::testing::ValuesIn(kWriteFaults),
                         [](const auto& info) { return std::string(info.param.name); });

using DataFileWriteTest = PersistTest;

TEST_F(DataFileWriteTest, ReplacesPreviousFileAndLeavesNoTemporaryFile) {
  for (const DataFile& file : kDataFiles) {
    SCOPED_TRACE(file.path);
    std::filesystem::remove_all("data");
    makeFolderWithPreviousFile(file.path);
    // A temporary file left by a crash, even a read-only one, does not block
    // the write.
    const std::string temporary = std::string(file.path) + ".tmp";
    writeFile(temporary, "half a fi");
    std::filesystem::permissions(temporary, std::filesystem::perms(0444));
    const auto diskBefore = diskState();

    file.fillMemory();
    file.write();

    EXPECT_EQ(takeOutput(), "");
    EXPECT_EQ(takeErrors(), "");
    // The write leaves no file of its own beside the data file.
    auto diskAfter = diskState();
    EXPECT_EQ(diskAfter.size(), diskBefore.size());
    EXPECT_EQ(diskAfter.count("./" + temporary), 1u);
    EXPECT_NE(readFile(file.path), kPreviousContents);
    // The new file is complete: it reads back to the values in memory.
    const std::string written = file.memory();
    resetPersistedGlobals();
    file.read();
    EXPECT_EQ(file.memory(), written);
  }
}

}  // namespace
}  // namespace vx
