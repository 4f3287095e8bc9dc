// Opening and replacing the small text files under "data/" that keep the
// settings and the high scores between runs.
#pragma once

#include <fstream>
#include <string_view>

namespace vx {

// What the two data files print on the standard output when they fail.
// Deliberately without a line end.
inline constexpr const char* kReadErrorMessage = "Error: reading file.";
inline constexpr const char* kWriteErrorMessage = "Error: writing to file.";

// Suffix of the temporary file a data file is written to before it replaces
// the old one ("data/scores.qsv.tmp").
inline constexpr const char* kTemporarySuffix = ".tmp";

// Opens `path` for formatted reading. False when it cannot be opened; a path
// that is not a regular file (a folder, a pipe) counts as not openable.
bool openDataFile(const char* path, std::ifstream* file);

// Replaces the file at `path` with exactly `contents`. The folder of `path`
// is created (mode 0755) when it is missing; the contents go to `path` plus
// kTemporarySuffix (mode 0644), are synced to the disk and renamed over the
// old file, so a crash or a full disk never leaves a half-written file. On
// failure the temporary file is removed, the old file is untouched and the
// result is false.
bool replaceDataFile(const char* path, std::string_view contents);

}  // namespace vx
