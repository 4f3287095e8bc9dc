/*
 * Resolves where the data files live and opens them for reading, turning failures into error
 * codes. One shared string holds the folder: setDataFolder replaces it, and dataPath reads it
 * afresh on each call, so paths built earlier keep the old folder. chooseDataFolder may create a
 * folder but only returns its choice, without storing it.
 */
#include "persist/data_file.h"

#include <cerrno>
#include <iostream>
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

bool isFolder(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// True when `folder` is a folder we may create files in, or does not exist
// and could be created (and now is) in a writable parent.
bool usableFolder(const std::string& folder) {
  // W_OK alone is not enough: creating a file in a folder also needs search permission, X_OK.
  if (isFolder(folder)) return ::access(folder.c_str(), W_OK | X_OK) == 0;
  // lstat does not follow links, so a dangling link, which isFolder reports as no folder, still
  // counts as occupied.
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
  // "data" gains a slash, "data/" does not; an empty folder leaves the name relative to the
  // working directory.
  if (!path.empty() && path.back() != '/') path.push_back('/');
  path.append(name);
  return path;
}

std::string chooseDataFolder(const std::string& gameFolder,
                             const std::function<std::string()>& userFolder, bool portable) {
  const std::string own = gameFolder + "/data";
  if (portable && usableFolder(own)) return own;
  std::string user = userFolder ? userFolder() : std::string();
  if (user.empty()) return own;
  while (user.size() > 1 && user.back() == '/') user.pop_back();
  return user + "/data";
}

std::error_code openDataFile(const char* path, std::ifstream* file) {
  struct stat info;
  if (::stat(path, &info) != 0) return {errno, std::generic_category()};
  if (S_ISDIR(info.st_mode)) return make_error_code(std::errc::is_a_directory);
  // Refuses pipes and devices before the open, which could block on them.
  if (!S_ISREG(info.st_mode)) return make_error_code(std::errc::invalid_argument);
  // Cleared so that a stale errno is not reported; EACCES stands in when the failed open sets
  // none.
  errno = 0;
  file->open(path, std::ios::in);
  if (!file->is_open()) return {errno != 0 ? errno : EACCES, std::generic_category()};
  return {};
}

void reportDataFileError(const char* headline, const std::string& path, std::string_view reason) {
  std::cerr << headline << ' ' << path << ": " << reason << std::endl;
}

}  // namespace vx
