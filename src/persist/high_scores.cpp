#include "persist/high_scores.h"

#include <charconv>
#include <iostream>
#include <string>

#include "persist/data_file.h"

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
  std::ifstream file;
  if (!openDataFile(dataPath(kHighScoresName).c_str(), &file)) {
    std::cout << kReadErrorMessage;
    return;
  }
  // Once the stream has failed, every later field gets its default instead
  // of keeping what it held before.
  for (int32_t& entry : highScores) {
    int32_t value = 0;
    if (file) file >> value;  // the stream clamps an out-of-range number and fails
    entry = value;
  }
  for (char& byte : highScoreNames) {
    char c = 0;
    if (file) file >> c;
    byte = c == kSpaceMark ? ' ' : c;
  }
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
  if (!replaceDataFile(dataPath(kHighScoresName).c_str(), text)) std::cout << kWriteErrorMessage;
}

}  // namespace vx
