// The small files the game keeps between runs (settings, high scores, the
// display choice), replaced whole so that a crash, a full disk or a second
// copy of the game saving at the same moment never leaves a half-written or
// mixed file behind.
#pragma once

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

}  // namespace plat
