// A headless display and a folder of small pictures for engine tests.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>

#include "bmp_file.h"
#include "engine/display_device.h"
#include "platform/headless/headless.h"

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::headless::reset();
    ASSERT_EQ(display.initialize(800, 600, 16, 0), 1);
    dir = std::filesystem::temp_directory_path() /
          ("vorlanx-engine-" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // Writes a 24-bit picture and returns its path. The path string lives as
  // long as the fixture: surfaces keep a pointer to it.
  const char* picture(const std::string& name, const testing_support::Picture& p) {
    paths.push_back((dir / name).string());
    EXPECT_TRUE(testing_support::writeBmp24(paths.back(), p));
    return paths.back().c_str();
  }

  uint16_t screenPixel(int x, int y) {
    return plat::surfacePixels(display.backBuffer()->surface)[y * 800 + x];
  }

  vx::DisplayDevice display;
  std::filesystem::path dir;
  std::deque<std::string> paths;
};
