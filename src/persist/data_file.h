// Opening and replacing the small text files under "data/" that keep the
// settings and the high scores between runs, and the choice of that folder.
#pragma once

#include <fstream>
#include <functional>
#include <string>
#include <string_view>

namespace vx {

// What the two data files print on the standard output when they fail.
// Deliberately without a line end.
inline constexpr const char* kReadErrorMessage = "Error: reading file.";
inline constexpr const char* kWriteErrorMessage = "Error: writing to file.";

// Suffix of the temporary file a data file is written to before it replaces
// the old one ("data/scores.qsv.tmp").
inline constexpr const char* kTemporarySuffix = ".tmp";

// The folder the two data files live in: "data" (relative to the working
// directory) until the program chooses another at start-up.
void setDataFolder(std::string folder);
const std::string& dataFolder();

// `name` inside the data folder ("data/scores.qsv").
std::string dataPath(std::string_view name);

// Where the program keeps its data files. The game folder's own "data/" when
// it is a writable folder or can be created there (the build folder, a
// portable copy); otherwise "data" under the folder `userFolder` returns (the
// player's data folder of an installed game), which is only asked then. When
// that is empty too, "<gameFolder>/data" all the same: the files then fail to
// be written, as on a read-only disk.
std::string chooseDataFolder(const std::string& gameFolder,
                             const std::function<std::string()>& userFolder);

// Creates the file at `path` with exactly `contents` (mode 0644), creating
// its folder (mode 0755) when missing. Never replaces anything: false when
// something is already at `path` or the file cannot be written; a file that
// cannot be written whole is removed again.
bool createDataFile(const char* path, std::string_view contents);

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
