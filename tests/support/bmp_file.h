// Writes small BMP files for tests: 24-bit, or 8-bit with a palette.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

// Pixels as 0xRRGGBB, row after row from the top.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  uint32_t& at(int x, int y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

Picture solidPicture(int width, int height, uint32_t colour);

// Writes `picture` as a 24-bit BMP; false on failure.
bool writeBmp24(const std::string& path, const Picture& picture);

// Writes `picture` as an 8-bit BMP with a palette of its distinct colours
// (at most 256); false on failure.
bool writeBmp8(const std::string& path, const Picture& picture);

// 5-6-5 value of an 0xRRGGBB colour, by truncation.
uint16_t to565(uint32_t rgb);

}  // namespace testing_support
