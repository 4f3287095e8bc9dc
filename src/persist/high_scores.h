// The ten-entry high-score table and the file "data/scores.qsv" that keeps it
// between runs.
#pragma once

#include <cstdint>

namespace vx {

// ---- High-score table --------------------------------------------------------

constexpr int kHighScoreCount = 10;
constexpr int kHighScoreNameLength = 10;

// The scores, best first. 0 until the file is read.
extern int32_t highScores[kHighScoreCount];

// Ten names of exactly ten characters, one after another without separators:
// characters 10 k .. 10 k + 9 belong to entry k. Characters not typed are
// spaces. Zero bytes until the file is read.
extern char highScoreNames[kHighScoreCount * kHighScoreNameLength];

// Reads the table from "data/scores.qsv". When the file cannot be opened,
// prints "Error: reading file." and leaves the table as it is. Reading stops
// at the first missing or unreadable value; that field and all after it get
// their defaults (score 0, name byte 0). The order of the scores is not
// checked.
void readHighScores();

// Writes the table to "data/scores.qsv", creating "data/" when it is missing.
// On failure prints "Error: writing to file."; the old file and the table in
// memory stay as they were.
void writeHighScores();

}  // namespace vx
