// Any high-score file is read without a crash, a leak or a message; reading
// it gives the same table whatever the table held before, and no name holds
// a '*' or white space other than a space.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

#include "fuzz_input.h"
#include "persist/data_file.h"
#include "persist/high_scores.h"

namespace {

std::string inputPath;
// The standard output stream, captured. Never destroyed: the stream flushes
// into it at exit.
std::stringbuf* output = nullptr;

struct Table {
  int32_t scores[vx::kHighScoreCount];
  char names[vx::kHighScoreCount * vx::kHighScoreNameLength];
  bool operator==(const Table&) const = default;
};

Table current() {
  Table table;
  std::memcpy(table.scores, vx::highScores, sizeof table.scores);
  std::memcpy(table.names, vx::highScoreNames, sizeof table.names);
  return table;
}

void fill(int32_t score, char name) {
  for (int32_t& entry : vx::highScores) entry = score;
  std::memset(vx::highScoreNames, name, sizeof vx::highScoreNames);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  vx::setDataFolder(fuzzing::privateFolder());
  inputPath = vx::dataPath("scores.qsv");
  output = new std::stringbuf;
  std::cout.rdbuf(output);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::writeInput(inputPath, data, size);
  fill(-7, 'Q');
  vx::readHighScores();
  const Table first = current();
  fill(99999, 'Z');
  vx::readHighScores();
  if (!(current() == first)) fuzzing::fail("a second read gives other values");
  // Names are read character by character with white space skipped, and every
  // '*' becomes a space.
  for (char c : first.names) {
    if (c == '*' || (c != '\0' && std::strchr("\t\n\v\f\r", c) != nullptr)) {
      fuzzing::fail("a name holds '*' or white space");
    }
  }
  if (!output->str().empty()) fuzzing::fail("a readable file was reported");
  return 0;
}
