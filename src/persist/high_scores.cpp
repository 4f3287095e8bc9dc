#include "persist/high_scores.h"

#include <charconv>
#include <sstream>
#include <string>

#include "persist/data_file.h"
#include "platform/files.h"

namespace vx {

int32_t highScores[kHighScoreCount] = {};
char highScoreNames[kHighScoreCount * kHighScoreNameLength] = {};

namespace {

constexpr const char* kHighScoresName = "scores.qsv";  // in the data folder

// The reader skips white space, so a space in a name is stored as this
// character and turned back on reading. A name can therefore never hold a
// real '*'.
constexpr char kSpaceMark = '*';

}  // namespace

void readHighScores() {
  const std::string path = dataPath(kHighScoresName);
  std::istringstream file;
  if (const std::error_code error = openDataFile(path.c_str(), &file)) {
    // A first start has no table yet: not an error.
    if (error != std::errc::no_such_file_or_directory) {
      reportDataFileError(kReadErrorMessage, path, error.message());
    }
    return;
  }
  // Once the stream has failed, every later field gets its default instead
  // of keeping what it held before.
  std::string damage;
  for (int k = 0; k < kHighScoreCount; ++k) {
    int32_t value = 0;
    if (file) file >> value;  // the stream clamps an out-of-range number and fails
    highScores[k] = value;
    if (!file && damage.empty()) {
      damage = "score " + std::to_string(k + 1) + " of " + std::to_string(kHighScoreCount) +
               " is missing or not a number";
    }
  }
  for (size_t i = 0; i < sizeof highScoreNames; ++i) {
    char c = 0;
    if (file) file >> c;
    highScoreNames[i] = c == kSpaceMark ? ' ' : c;
    if (!file && damage.empty()) {
      damage = "name character " + std::to_string(i + 1) + " of " +
               std::to_string(sizeof highScoreNames) + " is missing";
    }
  }
  if (!damage.empty()) reportDataFileError(kReadErrorMessage, path, "damaged: " + damage);
}

void writeHighScores() {
  std::string text;
  for (int32_t entry : highScores) {
    char digits[16];
    auto end = std::to_chars(digits, digits + sizeof digits, entry).ptr;
    text.append(digits, end);
    text.push_back('\n');
  }
  // Every other byte, a zero byte of a never-saved table included, is written
  // as itself.
  for (char byte : highScoreNames) {
    text.push_back(byte == ' ' ? kSpaceMark : byte);
    text.push_back('\n');
  }
  const std::string path = dataPath(kHighScoresName);
  if (const std::error_code error = replaceDataFile(path, text)) {
    reportDataFileError(kWriteErrorMessage, path, error.message());
  }
}

}  // namespace vx
