// A new, empty folder of a test's own under the system's temporary folder,
// made with the standard library alone so that it works on every system.
#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace testing_support {

// Creates "<temp>/<prefix>-<random>" and returns its path; empty on failure.
inline std::filesystem::path makeTempFolder(const std::string& prefix) {
  static std::mt19937_64 names{std::random_device{}()};
  std::error_code error;
  const std::filesystem::path temp = std::filesystem::temp_directory_path(error);
  if (error) return {};
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path folder = temp / (prefix + "-" + std::to_string(names()));
    // create_directory is false when something is there already.
    if (std::filesystem::create_directory(folder, error)) return folder;
    if (error) return {};
  }
  return {};
}

// Makes the folder `from` appear at `to`: a link to it where the system
// makes links to folders, else a copy. (Not hard links: on Windows a hard
// link cannot be removed while another test has the original open.)
inline void shareFolder(const std::filesystem::path& from, const std::filesystem::path& to) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::create_directory_symlink(from, to, error);
  if (!error) return;
  fs::copy(from, to, fs::copy_options::recursive);
}

}  // namespace testing_support
