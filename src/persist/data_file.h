// Opening and replacing the small text files under "data/" that keep the
// settings and the high scores between runs, and the choice of that folder.
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>

namespace vx {

// What the two data files print on the standard error when they fail, at the
// head of a line that names the file and the reason.
inline constexpr const char* kReadErrorMessage = "Error: reading file.";
inline constexpr const char* kWriteErrorMessage = "Error: writing to file.";

// The folder the two data files live in: "data" (relative to the working
// directory) until the program chooses another at start-up.
void setDataFolder(std::string folder);
const std::string& dataFolder();

// `name` inside the data folder ("data/scores.qsv").
std::string dataPath(std::string_view name);

// Where the program keeps its data files. A portable game (`portable`: the
// build folder, a copy of it) keeps them in the game folder's own "data/" when
// it is a writable folder or can be created there; otherwise, and always for an
// installed game, in "data" under the folder `userFolder` returns (the
// player's data folder), which is only asked then. An installed game so never
// writes into its install, even when run by root. When the player's folder is
// empty too, "<gameFolder>/data" all the same: the files then fail to be
// written, as on a read-only disk.
std::string chooseDataFolder(const std::string& gameFolder,
                             const std::function<std::string()>& userFolder, bool portable);

// Replaces a data file whole (plat::replaceFile), unless the data files are
// held: then nothing is written and the result is success. A game played back
// from its recording holds them, so that it never touches the player's own.
std::error_code replaceDataFile(const std::string& path, std::string_view contents);
void holdDataFiles(bool held);

// Reads `path` whole (its first MiB: far more than any of the game's files)
// into `file` for formatted reading. Empty when it was read; otherwise why
// not: std::errc::no_such_file_or_directory when nothing is there (a first
// start, nothing to report), another reason when something is there that
// cannot be read (no permission, a folder in its place).
std::error_code openDataFile(const char* path, std::istringstream* file);

// Prints one line on the standard error: `headline` (kReadErrorMessage or
// kWriteErrorMessage), then the file and what went wrong.
void reportDataFileError(const char* headline, const std::string& path, std::string_view reason);

}  // namespace vx
