#include "persist/data_file.h"

#include <cerrno>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vx {

namespace {

std::string& currentDataFolder() {
  static std::string folder = "data";
  return folder;
}

// The folder part of `path` ("data" for "data/scores.qsv"), "." for none.
std::string folderOf(const char* path) {
  std::string folder(path);
  size_t slash = folder.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  folder.resize(slash);
  return folder;
}

bool isFolder(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Creates `folder` when it does not exist yet; true when it is a folder now.
bool makeFolder(const std::string& folder) {
  if (isFolder(folder)) return true;
  if (::mkdir(folder.c_str(), 0755) == 0) return true;
  return errno == EEXIST && isFolder(folder);
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// Makes the rename itself durable. The new file is already in place, so a
// failure here is not reported.
void syncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// True when `folder` is a folder we may create files in, or does not exist
// and could be created (and now is) in a writable parent.
bool usableFolder(const std::string& folder) {
  if (isFolder(folder)) return ::access(folder.c_str(), W_OK | X_OK) == 0;
  struct stat info;
  if (::lstat(folder.c_str(), &info) == 0) return false;  // a file or a link in the way
  return ::mkdir(folder.c_str(), 0755) == 0;
}

}  // namespace

void setDataFolder(std::string folder) {
  currentDataFolder() = std::move(folder);
}

const std::string& dataFolder() {
  return currentDataFolder();
}

std::string dataPath(std::string_view name) {
  std::string path = currentDataFolder();
  if (!path.empty() && path.back() != '/') path.push_back('/');
  path.append(name);
  return path;
}

std::string chooseDataFolder(const std::string& gameFolder,
                             const std::function<std::string()>& userFolder) {
  const std::string own = gameFolder + "/data";
  if (usableFolder(own)) return own;
  std::string user = userFolder ? userFolder() : std::string();
  if (user.empty()) return own;
  while (user.size() > 1 && user.back() == '/') user.pop_back();
  return user + "/data";
}

bool createDataFile(const char* path, std::string_view contents) {
  const std::string folder = folderOf(path);
  if (!makeFolder(folder)) return false;
  int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = writeAll(fd, contents) && ::fsync(fd) == 0;
  if (::close(fd) != 0) ok = false;
  if (!ok) {
    ::unlink(path);
    return false;
  }
  syncFolder(folder);
  return true;
}

bool openDataFile(const char* path, std::ifstream* file) {
  struct stat info;
  if (::stat(path, &info) != 0 || !S_ISREG(info.st_mode)) return false;
  file->open(path, std::ios::in);
  return file->is_open();
}

bool replaceDataFile(const char* path, std::string_view contents) {
  std::string folder = folderOf(path);
  if (!makeFolder(folder)) return false;

  // A temporary file left by a crash is replaced by a fresh one, so it gets
  // our permissions rather than whatever the old one had.
  std::string temporary = std::string(path) + kTemporarySuffix;
  ::unlink(temporary.c_str());
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;

  bool ok = writeAll(fd, contents) && ::fsync(fd) == 0;
  if (::close(fd) != 0) ok = false;
  if (ok) ok = ::rename(temporary.c_str(), path) == 0;
  if (!ok) {
    ::unlink(temporary.c_str());
    return false;
  }
  syncFolder(folder);
  return true;
}

}  // namespace vx
