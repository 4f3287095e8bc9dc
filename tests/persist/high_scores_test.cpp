/*
 * Checks that writeHighScores and readHighScores agree on data/scores.qsv: ten scores, then the
 * 100 name characters, with a space stored as '*' and a zero byte stored as it is. The tests fill
 * the global tables, write them, overwrite memory with junk and read back, so a match proves the
 * values came from the file. The damaged cases skip the writer and feed bytes straight to the
 * reader, checking the partial table and the one-line message together.
 */
#include <array>
#include <string>

#include "persist_fixture.h"

namespace vx {
namespace {

std::string repeat(const std::string& line, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += line;
  return text;
}

// The length 2 is needed: without it the string would end at the zero byte and be empty.
const std::string kZeroLine("\0\n", 2);

// Names lie back to back without terminators, so entry 1 starts at byte 10. The array reference
// makes a literal of any other length than ten characters fail to compile, and the literal's own
// terminator is not copied.
void setName(int entry, const char (&name)[kHighScoreNameLength + 1]) {
  std::memcpy(highScoreNames + entry * kHighScoreNameLength, name, kHighScoreNameLength);
}

// The explicit size keeps zero bytes, which untyped names are made of.
std::string names() {
  return std::string(highScoreNames, sizeof highScoreNames);
}
std::array<int32_t, kHighScoreCount> scores() {
  std::array<int32_t, kHighScoreCount> copy;
  std::copy(std::begin(highScores), std::end(highScores), copy.begin());
  return copy;
}

// Stores a table that no test case expects, so that a reader that leaves a
// field alone is caught.
void fillTableWithJunk() {
  for (int32_t& score : highScores) score = 77;
  std::memset(highScoreNames, 'Q', sizeof highScoreNames);
}

using HighScoresTest = PersistTest;

// Two typed names; the other eight entries were never typed and hold zero
// bytes.
TEST_F(HighScoresTest, WritesScoresThenOneNameCharacterPerLine) {
  const int32_t table[kHighScoreCount] = {9000, 8000, 700, 60, 5, 0, 0, 0, 0, -1};
  std::copy(std::begin(table), std::end(table), highScores);
  setName(0, "ANN       ");
  setName(1, "JO E      ");
  writeHighScores();

  std::string expected = "9000\n8000\n700\n60\n5\n0\n0\n0\n0\n-1\n";
  expected += "A\nN\nN\n*\n*\n*\n*\n*\n*\n*\n";
  expected += "J\nO\n*\nE\n*\n*\n*\n*\n*\n*\n";
  // Eight untyped names of ten characters give 80 lines, each a raw zero byte rather than '*', so
  // the reader can tell them from spaces.
  expected += repeat(kZeroLine, 80);
  EXPECT_EQ(readFile("data/scores.qsv"), expected);
  EXPECT_EQ(output(), "");
}

TEST_F(HighScoresTest, RoundTripsSpacesAndZeroBytes) {
  const int32_t table[kHighScoreCount] = {2147483647, 50000, 40000, 30000, 20000,
                                          10000,      5000,  100,   1,     0};
  std::copy(std::begin(table), std::end(table), highScores);
  setName(0, "ZED       ");
  setName(1, "          ");
  setName(2, " A B C D E");
  setName(9, "ABCDEFGHIJ");
  // Copies are taken now because the junk fill below overwrites the globals they are compared
  // with.
  const auto writtenScores = scores();
  const std::string writtenNames = names();
  writeHighScores();

  // LF must come first: the second pass converts the same file in place, and the reader has to
  // skip the added '\r' instead of taking it as a name character.
  for (bool crlf : {false, true}) {
    SCOPED_TRACE(crlf ? "CRLF line ends" : "LF line ends");
    if (crlf) {
      std::string text;
      for (char c : readFile("data/scores.qsv"))
        text += c == '\n' ? std::string("\r\n") : std::string(1, c);
      writeFile("data/scores.qsv", text);
    }
    fillTableWithJunk();
    readHighScores();
    EXPECT_EQ(scores(), writtenScores);
    EXPECT_EQ(names(), writtenNames);
  }
  EXPECT_EQ(output(), "");
}

TEST_F(HighScoresTest, NeverSavedTableRoundTripsAsZeroBytes) {
  writeHighScores();
  EXPECT_EQ(readFile("data/scores.qsv"), repeat("0\n", 10) + repeat(kZeroLine, 100));
  fillTableWithJunk();
  readHighScores();
  EXPECT_EQ(scores(), (std::array<int32_t, kHighScoreCount>{}));
  EXPECT_EQ(names(), std::string(100, '\0'));
}

TEST_F(HighScoresTest, WriteCreatesMissingDataFolder) {
  ASSERT_FALSE(exists("data"));
  highScores[0] = 10;
  writeHighScores();
  EXPECT_TRUE(std::filesystem::is_directory("data"));
  EXPECT_EQ(readFile("data/scores.qsv").substr(0, 5), "10\n0\n");
  EXPECT_EQ(output(), "");
}

struct DamagedTableCase {
  const char* name;
  std::string contents;
  std::array<int32_t, kHighScoreCount> expectedScores;
  std::string expectedNames;  // padded with zero bytes to 100
  std::string damage;         // what the message says is wrong; empty for nothing
};

// Failure messages name the case instead of dumping its bytes.
void PrintTo(const DamagedTableCase& c, std::ostream* os) {
  *os << c.name;
}

// Spaces separate the scores here, unlike in written files, so these cases also show that line
// ends are not required.
const std::string kTenScores = "10 9 8 7 6 5 4 3 2 1\n";

class DamagedTableTest : public PersistTest,
                         public ::testing::WithParamInterface<DamagedTableCase> {};

TEST_P(DamagedTableTest, StopsAtFirstBadValueAndDefaultsTheRest) {
  makeDataFolder();
  writeFile("data/scores.qsv", GetParam().contents);
  fillTableWithJunk();
  readHighScores();
  EXPECT_EQ(scores(), GetParam().expectedScores);
  std::string expectedNames = GetParam().expectedNames;
  // Characters after the damage must be zero bytes, not the 'Q' left by the junk fill.
  expectedNames.resize(sizeof highScoreNames, '\0');
  EXPECT_EQ(names(), expectedNames);
  // The values are used as read; the damage is told in one line.
  EXPECT_EQ(takeOutput(), "");
  const std::string& damage = GetParam().damage;
  EXPECT_EQ(takeErrors(), damage.empty()
                              ? std::string()
                              : "Error: reading file. data/scores.qsv: damaged: " + damage + "\n");
}

// A bad value ends the reading, so valid numbers after it are dropped: in TooLargeFor32Bits,
// 3000000000 is stored as 2147483647 and scores 3 to 10 become 0. White space between name
// characters is skipped: "AB*C  d\t!" yields six characters, A, B, a space, C, d and !, so the
// seventh is reported missing. In HugeFile the table is complete after 100 names, and the 4 MiB
// that follow cause no message.
const DamagedTableCase kDamagedTables[] = {
    {"Empty", "", {}, "", "score 1 of 10 is missing or not a number"},
    {"ShortScores", "100\n90\n", {100, 90}, "", "score 3 of 10 is missing or not a number"},
    {"TextAmongScores",
     "100\n90\nbad\n70\n60\n50\n40\n30\n20\n10\n" + repeat("A\n", 100),
     {100, 90},
     "",
     "score 3 of 10 is missing or not a number"},
    {"ShortNames",
     kTenScores + "A\n*\nB\n",
     {10, 9, 8, 7, 6, 5, 4, 3, 2, 1},
     "A B",
     "name character 4 of 100 is missing"},
    {"UnsortedKeptAsRead",
     "5 100 0 -3 7 7 7 7 7 7\n",
     {5, 100, 0, -3, 7, 7, 7, 7, 7, 7},
     "",
     "name character 1 of 100 is missing"},
    {"TooLargeFor32Bits",
     "1 3000000000 3 4 5 6 7 8 9 10 A",
     {1, 2147483647},
     "",
     "score 2 of 10 is missing or not a number"},
    {"NamesWithoutLineEnds",
     kTenScores + "AB*C  d\t!",
     {10, 9, 8, 7, 6, 5, 4, 3, 2, 1},
     "AB C"
     "d!",
     "name character 7 of 100 is missing"},
    {"Binary",
     std::string("\x7f\xff\0\x80", 4),
     {},
     "",
     "score 1 of 10 is missing or not a number"},
    {"HugeFile",
     kTenScores + repeat("N\n", 100) + std::string(4 << 20, '#'),
     {10, 9, 8, 7, 6, 5, 4, 3, 2, 1},
     std::string(100, 'N'),
     ""},
};

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedTableTest, ::testing::ValuesIn(kDamagedTables),
                         [](const auto& info) { return std::string(info.param.name); });

// Without a readable file the table in memory stays as it is. A first start
// has no file yet, which is not an error.
TEST_F(HighScoresTest, ReportsUnreadableFileAndKeepsTable) {
  struct Setup {
    const char* name;
    void (*prepare)();
    const char* message;  // on the standard error
  };
  const Setup setups[] = {
      {"no data folder", [] {}, ""},
      {"no file", [] { makeDataFolder(); }, ""},
      {"folder in place of the file",
       [] { std::filesystem::create_directories("data/scores.qsv"); },
       "Error: reading file. data/scores.qsv: Is a directory\n"},
  };
  for (const Setup& setup : setups) {
    SCOPED_TRACE(setup.name);
    // Removes what the previous setup left, so that "no data folder" and "no file" are really
    // true.
    std::filesystem::remove_all("data");
    setup.prepare();
    fillTableWithJunk();
    readHighScores();
    EXPECT_EQ(takeOutput(), "");
    EXPECT_EQ(takeErrors(), setup.message);
    // An empty file zeroes the table, but a missing one must leave the junk values untouched.
    EXPECT_EQ(scores(),
              (std::array<int32_t, kHighScoreCount>{77, 77, 77, 77, 77, 77, 77, 77, 77, 77}));
    EXPECT_EQ(names(), std::string(100, 'Q'));
  }
}

}  // namespace
}  // namespace vx
