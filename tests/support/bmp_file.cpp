/*
 * Writes test pictures as uncompressed BMP files, byte by byte in little-endian order, whatever
 * the byte order of the host. Both writers put the shared headers first and the pixel rows last,
 * from the bottom row up, each padded to a multiple of four bytes; the 8-bit one has its palette
 * in between. Stream errors are not checked on the way but show in the result at the end.
 */
#include "bmp_file.h"

#include <algorithm>
#include <fstream>

namespace testing_support {

namespace {

void put16(std::ofstream& out, uint32_t v) {
  out.put(char(v & 255)).put(char((v >> 8) & 255));
}
void put32(std::ofstream& out, uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

void writeHeaders(std::ofstream& out, const Picture& p, int bits, uint32_t paletteEntries,
                  uint32_t rowBytes) {
  // File header of 14 bytes, info header of 40, then four bytes per palette entry: two colours put
  // the pixels at 54 + 8 = 62.
  const uint32_t offset = 54 + paletteEntries * 4;
  const uint32_t imageBytes = rowBytes * uint32_t(p.height);
  out.write("BM", 2);
  put32(out, offset + imageBytes);
  put32(out, 0);
  put32(out, offset);
  put32(out, 40);
  put32(out, uint32_t(p.width));
  put32(out, uint32_t(p.height));
  put16(out, 1);
  put16(out, uint32_t(bits));
  put32(out, 0);
  put32(out, imageBytes);
  put32(out, 2835);
  put32(out, 2835);
  put32(out, paletteEntries);
  put32(out, 0);
}

}  // namespace

Picture solidPicture(int width, int height, uint32_t colour) {
  return Picture{width, height, std::vector<uint32_t>(size_t(width) * size_t(height), colour)};
}

bool writeBmp24(const std::string& path, const Picture& p) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  // Rounds up to a multiple of four: a width of 5 needs 15 bytes and gets 16.
  const uint32_t rowBytes = (uint32_t(p.width) * 3 + 3) & ~3u;
  writeHeaders(out, p, 24, 0, rowBytes);
  for (int y = p.height - 1; y >= 0; --y) {
    uint32_t written = 0;
    for (int x = 0; x < p.width; ++x, written += 3) {
      const uint32_t c = p.pixels[size_t(y) * size_t(p.width) + size_t(x)];
      out.put(char(c & 255)).put(char((c >> 8) & 255)).put(char((c >> 16) & 255));
    }
    for (; written < rowBytes; ++written) out.put(0);
  }
  return bool(out);
}

bool writeBmp8(const std::string& path, const Picture& p) {
  std::vector<uint32_t> palette;
  for (uint32_t c : p.pixels)
    if (std::find(palette.begin(), palette.end(), c) == palette.end()) palette.push_back(c);
  // One byte can index 256 colours at most. Returning before the file is opened leaves an existing
  // one untouched.
  if (palette.size() > 256) return false;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  const uint32_t rowBytes = (uint32_t(p.width) + 3) & ~3u;
  writeHeaders(out, p, 8, uint32_t(palette.size()), rowBytes);
  for (uint32_t c : palette) {
    out.put(char(c & 255)).put(char((c >> 8) & 255)).put(char((c >> 16) & 255));
    out.put(0);
  }
  for (int y = p.height - 1; y >= 0; --y) {
    uint32_t written = 0;
    for (int x = 0; x < p.width; ++x, ++written) {
      const uint32_t c = p.pixels[size_t(y) * size_t(p.width) + size_t(x)];
      out.put(char(std::find(palette.begin(), palette.end(), c) - palette.begin()));
    }
    for (; written < rowBytes; ++written) out.put(0);
  }
  return bool(out);
}

uint16_t to565(uint32_t rgb) {
  const uint32_t r = (rgb >> 16) & 255, g = (rgb >> 8) & 255, b = rgb & 255;
  // Drops the low bits of each channel: 0xFF8000 gives 31, 32 and 0, packed as 0xFC00.
  return uint16_t(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

}  // namespace testing_support
