/*
 * Picks the folder for the data files, builds paths in it, and reads or replaces files whole. The
 * folder and the hold flag are shared state: paths follow the latest setDataFolder, and during a
 * hold replacements report success without writing, while reads carry on.
 */
#include "persist/data_file.h"

#include <cerrno>
#include <iostream>
#include <string>
#include <utility>

#include "platform/files.h"

namespace vx {

namespace {

std::string& currentDataFolder() {
  static std::string folder = "data";
  return folder;
}

bool dataFilesHeld = false;

}  // namespace

void setDataFolder(std::string folder) {
  currentDataFolder() = std::move(folder);
}

const std::string& dataFolder() {
  return currentDataFolder();
}

std::string dataPath(std::string_view name) {
  std::string path = currentDataFolder();
  // An empty folder gets no slash, so the name stays relative instead of landing in the root;
  // "data" and "x" give "data/x".
  if (!path.empty() && path.back() != '/') path.push_back('/');
  path.append(name);
  return path;
}

std::string chooseDataFolder(const std::string& gameFolder,
                             const std::function<std::string()>& userFolder, bool portable) {
  const std::string own = gameFolder + "/data";
  if (portable && plat::folderUsable(own.c_str())) return own;
  std::string user = userFolder ? userFolder() : std::string();
  // Falls back to the game's own folder even if it was just found unusable.
  if (user.empty()) return own;
  while (user.size() > 1 && user.back() == '/') user.pop_back();
  return user + "/data";
}

std::error_code replaceDataFile(const std::string& path, std::string_view contents) {
  if (dataFilesHeld) return {};
  return plat::replaceFile(path.c_str(), contents);
}

void holdDataFiles(bool held) {
  dataFilesHeld = held;
}

std::error_code openDataFile(const char* path, std::istringstream* file) {
  if (const std::error_code error = plat::checkPlainFile(path)) return error;
  constexpr size_t kMostBytes = size_t{1} << 20;
  std::string contents;
  // Cleared so a failure that sets no errno yields EACCES, not a stale code.
  errno = 0;
  if (!plat::readWhole(path, kMostBytes, &contents)) {
    return {errno != 0 ? errno : EACCES, std::generic_category()};
  }
  file->str(std::move(contents));
  // str() leaves the stream's state flags alone, so a reused stream could still be at end of file.
  file->clear();
  return {};
}

void reportDataFileError(const char* headline, const std::string& path, std::string_view reason) {
  std::cerr << headline << ' ' << path << ": " << reason << std::endl;
}

}  // namespace vx
