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

// Reads the table from "data/scores.qsv". When there is no file (a first
// start), leaves the table as it is; when there is one that cannot be opened,
// does the same and prints a line "Error: reading file." naming the file and
// the reason on the standard error. Reading stops at the first missing or
// unreadable value, which is reported the same way; that field and all after
// it get their defaults (score 0, name byte 0). The order of the scores is
// not checked.
void readHighScores();

// Replaces "data/scores.qsv" with the table, creating "data/" when it is
// missing. On failure prints a line "Error: writing to file." with the file
// and the reason on the standard error; the old file and the table in memory
// stay as they were.
void writeHighScores();

}  // namespace vx
