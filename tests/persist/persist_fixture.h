// A fixture for the data-file tests: each test runs in a fresh folder of its
// own as the current directory, whose "data/" is the data folder, with the
// standard output and error captured and the settings and high scores at
// their defaults.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "persist/data_file.h"
#include "persist/high_scores.h"
#include "persist/settings.h"
#include "temp_folder.h"

namespace vx {

inline void resetPersistedGlobals() {
  settingsReserved = backgroundOn = particlesOn = explosionsOn = musicOn = soundOn = 0;
  joystickOn = joystickDeadZone = 0;
  std::memset(highScores, 0, sizeof highScores);
  std::memset(highScoreNames, 0, sizeof highScoreNames);
}

class PersistTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = testing_support::makeTempFolder("vorlanx-persist");
    ASSERT_FALSE(folder_.empty());
    previousFolder_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
    previousCout_ = std::cout.rdbuf(captured_.rdbuf());
    previousCerr_ = std::cerr.rdbuf(capturedErrors_.rdbuf());
    resetPersistedGlobals();
    setDataFolder("data");
  }

  void TearDown() override {
    setDataFolder("data");
    if (previousCout_ != nullptr) std::cout.rdbuf(previousCout_);
    if (previousCerr_ != nullptr) std::cerr.rdbuf(previousCerr_);
    if (!previousFolder_.empty()) std::filesystem::current_path(previousFolder_);
    resetPersistedGlobals();
    if (folder_.empty()) return;
    std::error_code ignored;
    std::filesystem::permissions(folder_ / "data", std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(folder_, ignored);
  }

  // Everything printed to std::cout and std::cerr since the test started or
  // since the last takeOutput() and takeErrors().
  std::string output() const { return captured_.str() + capturedErrors_.str(); }
  // What was printed to std::cout since the test started or since the last
  // takeOutput().
  std::string takeOutput() {
    std::string text = captured_.str();
    captured_.str("");
    return text;
  }

  // Everything printed to std::cerr since the test started or since the last
  // takeErrors().
  std::string takeErrors() {
    std::string text = capturedErrors_.str();
    capturedErrors_.str("");
    return text;
  }

  static void makeDataFolder() { std::filesystem::create_directory("data"); }

  static void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }

  static std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }

  static bool exists(const std::string& path) {
    std::error_code error;
    return std::filesystem::symlink_status(path, error).type() !=
           std::filesystem::file_type::not_found;
  }

 private:
  std::filesystem::path folder_;
  std::filesystem::path previousFolder_;
  std::ostringstream captured_;
  std::ostringstream capturedErrors_;
  std::streambuf* previousCout_ = nullptr;
  std::streambuf* previousCerr_ = nullptr;
};

}  // namespace vx
