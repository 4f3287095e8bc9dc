// The small files the game keeps between runs (settings, high scores, the
// display choice), replaced whole so that a crash, a full disk or a second
// copy of the game saving at the same moment never leaves a half-written or
// mixed file behind.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

namespace plat {

// Replaces the file at `path` with exactly `contents`: they go to a new file
// in the same folder under a name no other writer uses, are flushed to the
// disk and renamed over `path`, and then the folder is flushed too. The
// folder is created (mode 0755) when it is missing; the file gets mode 0644
// less the umask. On failure the old file is untouched, the new one removed,
// and the result says why; an empty result is success.
std::error_code replaceFile(const char* path, std::string_view contents);

// As replaceFile, but only where nothing is at `path` yet: when something is
// (or appears meanwhile), nothing changes and the result is
// std::errc::file_exists.
std::error_code createFile(const char* path, std::string_view contents);

// Empty when `path` is a plain file that can be opened for reading; otherwise
// why not: std::errc::no_such_file_or_directory when nothing is there,
// std::errc::is_a_directory for a folder, std::errc::invalid_argument for
// anything else that is not a plain file.
std::error_code checkPlainFile(const char* path);

// True when `folder` is a folder this program may create files in, or did not
// exist and has just been created in a writable parent. False for a file or a
// link in its place.
bool folderUsable(const char* folder);

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using ReadFile = std::unique_ptr<std::FILE, FileCloser>;

// Opens the file at `path` (UTF-8, whatever the system's own code page) to
// read its bytes; empty when it cannot be opened, with errno saying why.
ReadFile openRead(const char* path);

// Puts the bytes of the file at `path` into `contents`, at most `limit` of
// them; false when it cannot be opened or read (errno says why).
bool readWhole(const char* path, size_t limit, std::string* contents);

// The full path of the running program (UTF-8, '/' or the system's own
// separators); empty when it cannot be told.
std::string executablePath();

}  // namespace plat
