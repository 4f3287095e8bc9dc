// Shared pieces of the catalogue tests: the generated game folder, a working
// directory that is put back afterwards, and walks over the load lists.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "catalogue/picture_catalogue.h"

namespace catalogue_test {

inline const std::filesystem::path kGameDir = VORLANX_GAME_DIR;

// Every start-up load list, in loading order.
inline std::vector<std::span<const vx::PictureGroup>> startUpLists() {
  return {vx::picturesBeforeAliens(), vx::alienPictures(), vx::picturesAfterAliens()};
}

// Calls `sprite` or `surface` with every slot of the start-up lists.
inline void forEachSlot(const std::function<void(vx::Sprite*&)>& sprite,
                        const std::function<void(vx::Surface*&)>& surface) {
  for (auto list : startUpLists()) {
    for (const vx::PictureGroup& group : list) {
      for (int i = 0; i < group.count; ++i) {
        if (group.surfaces) {
          surface(group.surfaces[i]);
        } else {
          sprite(group.sprites[i]);
        }
      }
    }
  }
}

// Runs a test with another working directory and puts the old one back.
class WorkingDirectory {
 public:
  explicit WorkingDirectory(const std::filesystem::path& dir)
      : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
  }
  ~WorkingDirectory() { std::filesystem::current_path(previous_); }

 private:
  std::filesystem::path previous_;
};

// A fresh, empty folder under the system's temporary folder, removed at the end.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    path_ = std::filesystem::temp_directory_path() /
            ("vorlanx-catalogue-" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace catalogue_test
