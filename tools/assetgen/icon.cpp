// The program's icon for the Windows build: the player's ship on black, in
// the hull and cockpit colours, the same picture the desktop's window shows.
// Written as an .ico file of 64, 32 and 16 pixels beside the game folder's
// pictures, for the Windows build to carry in its program file.
#include <array>
#include <cstdint>
#include <fstream>
#include <vector>

#include "output.h"

namespace assetgen {

namespace {

constexpr int kSide = 64;

using Pixels = std::vector<uint32_t>;  // 0xAARRGGBB, row after row from the top

Pixels drawShip() {
  Pixels pixels(kSide * kSide, 0xFF08'0A18);
  const auto fill = [&](int x, int y, int w, int h, uint32_t rgb) {
    for (int row = y; row < y + h; ++row) {
      for (int column = x; column < x + w; ++column) {
        if (row >= 0 && row < kSide && column >= 0 && column < kSide) {
          pixels[row * kSide + column] = 0xFF00'0000 | rgb;
        }
      }
    }
  };
  for (const std::array<int, 2> star :
       {std::array{9, 8}, std::array{50, 6}, std::array{20, 22}, std::array{55, 26},
        std::array{6, 34}, std::array{42, 15}}) {
    fill(star[0], star[1], 2, 2, 0xC8D2F0);
  }
  // The hull widens towards its base, row by row.
  for (int row = 0; row < 22; ++row) {
    const int half = 6 + row;
    fill(32 - half, 36 + row, 2 * half, 1, 0xA2B0CE);
    fill(32 - half, 36 + row, 2, 1, 0xE8EEFA);
    fill(32 + half - 2, 36 + row, 2, 1, 0x5C6892);
  }
  fill(4, 54, 56, 4, 0x5C6892);
  fill(28, 14, 8, 24, 0xE8EEFA);  // the cannon
  fill(29, 10, 6, 4, 0xFF922C);   // its muzzle
  fill(26, 40, 12, 8, 0x46E0FF);  // the cockpit
  return pixels;
}

// `pixels` (side x side) made `factor` times smaller by averaging.
Pixels shrink(const Pixels& pixels, int side, int factor) {
  const int small = side / factor;
  Pixels out(small * small);
  for (int y = 0; y < small; ++y) {
    for (int x = 0; x < small; ++x) {
      uint32_t sums[4] = {0, 0, 0, 0};
      for (int dy = 0; dy < factor; ++dy) {
        for (int dx = 0; dx < factor; ++dx) {
          const uint32_t p = pixels[(y * factor + dy) * side + x * factor + dx];
          for (int c = 0; c < 4; ++c) sums[c] += (p >> (8 * c)) & 0xFF;
        }
      }
      uint32_t averaged = 0;
      for (int c = 0; c < 4; ++c) averaged |= (sums[c] / (factor * factor)) << (8 * c);
      out[y * small + x] = averaged;
    }
  }
  return out;
}

void put(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// One image of an .ico file: a 32-bit bitmap of twice the height (the colour
// rows from the bottom up, then an all-clear mask).
std::vector<uint8_t> iconImage(const Pixels& pixels, int side) {
  std::vector<uint8_t> out;
  const int maskRowBytes = (side + 31) / 32 * 4;
  put(out, 40, 4);
  put(out, side, 4);
  put(out, 2 * side, 4);
  put(out, 1, 2);
  put(out, 32, 2);
  put(out, 0, 4);
  put(out, side * side * 4 + maskRowBytes * side, 4);
  put(out, 0, 4);
  put(out, 0, 4);
  put(out, 0, 4);
  put(out, 0, 4);
  for (int y = side - 1; y >= 0; --y) {
    for (int x = 0; x < side; ++x) put(out, pixels[y * side + x], 4);  // B, G, R, A
  }
  out.insert(out.end(), static_cast<size_t>(maskRowBytes) * side, 0);
  return out;
}

}  // namespace

bool writeIcon(const std::filesystem::path& path) {
  const Pixels large = drawShip();
  const std::vector<std::pair<int, Pixels>> sizes = {
      {64, large}, {32, shrink(large, kSide, 2)}, {16, shrink(large, kSide, 4)}};
  std::vector<uint8_t> file;
  put(file, 0, 2);
  put(file, 1, 2);  // an icon
  put(file, static_cast<uint32_t>(sizes.size()), 2);
  std::vector<std::vector<uint8_t>> images;
  uint32_t offset = 6 + 16 * static_cast<uint32_t>(sizes.size());
  for (const auto& [side, pixels] : sizes) {
    images.push_back(iconImage(pixels, side));
    file.push_back(static_cast<uint8_t>(side));
    file.push_back(static_cast<uint8_t>(side));
    put(file, 0, 2);  // no palette
    put(file, 1, 2);  // planes
    put(file, 32, 2);
    put(file, static_cast<uint32_t>(images.back().size()), 4);
    put(file, offset, 4);
    offset += static_cast<uint32_t>(images.back().size());
  }
  for (const std::vector<uint8_t>& image : images)
    file.insert(file.end(), image.begin(), image.end());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  return static_cast<bool>(out);
}

}  // namespace assetgen
