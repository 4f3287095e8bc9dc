#include "platform/files.h"

#include <atomic>
#include <cerrno>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {

std::error_code lastError() {
  return {errno, std::generic_category()};
}

// The folder part of `path` ("data" for "data/scores.qsv"), "." for none.
std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Creates `folder`, and the folders above it, where they do not exist yet.
std::error_code makeFolder(const std::string& folder) {
  struct stat info;
  if (::stat(folder.c_str(), &info) == 0) {
    return S_ISDIR(info.st_mode) ? std::error_code() : make_error_code(std::errc::not_a_directory);
  }
  if (errno != ENOENT) return lastError();
  const std::string parent = folderOf(folder);
  if (parent != folder && parent != ".") {
    if (std::error_code error = makeFolder(parent)) return error;
  }
  if (::mkdir(folder.c_str(), 0755) == 0 || errno == EEXIST) return {};
  return lastError();
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return false;
    if (written == 0) {
      errno = ENOSPC;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// Makes the rename itself durable. The new file is already in place, so a
// failure here is not reported.
void syncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Writes `contents` to a new file beside `path`, named after the path, this
// process and a count, so that neither another thread nor another copy of
// the game writes the same file. Its name lands in `temporary`.
std::error_code writeTemporary(const std::string& path, std::string_view contents,
                               std::string* temporary) {
  static std::atomic<unsigned> count{0};
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    *temporary = path + "." + std::to_string(::getpid()) + "-" + std::to_string(count++) + ".tmp";
    fd = ::open(temporary->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) return lastError();
  }
  if (fd < 0) return make_error_code(std::errc::file_exists);
  std::error_code error;
  if (!writeAll(fd, contents) || ::fsync(fd) != 0) error = lastError();
  if (::close(fd) != 0 && !error) error = lastError();
  if (error) ::unlink(temporary->c_str());
  return error;
}

// Puts the written temporary file at `path` without replacing anything: a
// hard link fails when `path` exists. Where the file system has no hard links,
// a rename after a check is the nearest.
std::error_code linkWithoutReplacing(const std::string& temporary, const char* path) {
  if (::link(temporary.c_str(), path) == 0) return {};
  if (errno == EEXIST) return lastError();
  if (errno != EPERM && errno != ENOSYS && errno != EOPNOTSUPP && errno != EMLINK) {
    return lastError();
  }
  struct stat info;
  if (::lstat(path, &info) == 0) return make_error_code(std::errc::file_exists);
  if (::rename(temporary.c_str(), path) != 0) return lastError();
  return {};
}

std::error_code writeFile(const char* path, std::string_view contents, bool replace) {
  const std::string folder = folderOf(path);
  if (std::error_code error = makeFolder(folder)) return error;
  struct stat info;
  if (!replace && ::lstat(path, &info) == 0) return make_error_code(std::errc::file_exists);

  std::string temporary;
  if (std::error_code error = writeTemporary(path, contents, &temporary)) return error;
  std::error_code error;
  if (replace) {
    if (::rename(temporary.c_str(), path) != 0) error = lastError();
  } else {
    error = linkWithoutReplacing(temporary, path);
  }
  // A link leaves the temporary name behind, a failed rename the whole file.
  if (!replace || error) ::unlink(temporary.c_str());
  if (!error) syncFolder(folder);
  return error;
}

}  // namespace

std::error_code replaceFile(const char* path, std::string_view contents) {
  return writeFile(path, contents, true);
}

std::error_code createFile(const char* path, std::string_view contents) {
  return writeFile(path, contents, false);
}

std::error_code checkPlainFile(const char* path) {
  struct stat info;
  if (::stat(path, &info) != 0) return lastError();
  if (S_ISDIR(info.st_mode)) return make_error_code(std::errc::is_a_directory);
  if (!S_ISREG(info.st_mode)) return make_error_code(std::errc::invalid_argument);
  return {};
}

bool folderUsable(const char* folder) {
  struct stat info;
  if (::stat(folder, &info) == 0 && S_ISDIR(info.st_mode)) {
    return ::access(folder, W_OK | X_OK) == 0;
  }
  if (::lstat(folder, &info) == 0) return false;  // a file or a link in the way
  return ::mkdir(folder, 0755) == 0;
}

ReadFile openRead(const char* path) {
  return ReadFile(path != nullptr ? std::fopen(path, "rb") : nullptr);
}

std::string executablePath() {
  std::string path(4096, '\0');
  const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
  if (length <= 0 || static_cast<size_t>(length) >= path.size()) return {};
  path.resize(static_cast<size_t>(length));
  return path;
}

}  // namespace plat
