// Loads pictures with the linked backend's bitmap reader and prints, for each,
// its size and a hash of its 5-6-5 pixels, so that two backends can be shown
// to read every picture alike. Built for the desktop (over the headless
// backend) and for the browser; the browser tests compare the two outputs.
//
//   vorlanx-bitmap-probe PICTURE_FOLDER SAMPLE_FOLDER
//
// Every .bmp under PICTURE_FOLDER is read, and samples written into
// SAMPLE_FOLDER first: one picture as an 8-bit, a 24-bit and a 32-bit BMP,
// with colours too dark for 5-6-5 and every channel's low bits in use, then
// damaged copies of them.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/video.h"

namespace {

constexpr int kWidth = 61;  // odd: rows of 8 and 24 bits need padding
constexpr int kHeight = 37;

// The sample's colour at (x, y) as 0xRRGGBB.
uint32_t sampleColour(int x, int y) {
  const uint32_t red = (x * 37 + y) & 0xFF;
  const uint32_t green = (y * 53 + x * 3) & 0xFF;
  const uint32_t blue = ((x ^ y) * 11) & 0xFF;
  return red << 16 | green << 8 | blue;
}

// The 8-bit sample's palette: 256 colours of every kind, dark ones first.
uint32_t paletteColour(int index) {
  return sampleColour(index % 16, index / 16 + (index & 1) * 40);
}

void put(std::vector<uint8_t>* out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out->push_back(static_cast<uint8_t>(value >> (8 * i)));
}

std::vector<uint8_t> sampleFile(int bits) {
  const int paletteSize = bits == 8 ? 256 : 0;
  const uint32_t rowBytes = (kWidth * bits / 8 + 3) & ~3u;
  const uint32_t offset = 54 + 4 * paletteSize;
  std::vector<uint8_t> file;
  file.push_back('B');
  file.push_back('M');
  put(&file, offset + rowBytes * kHeight, 4);
  put(&file, 0, 4);
  put(&file, offset, 4);
  put(&file, 40, 4);
  put(&file, kWidth, 4);
  put(&file, kHeight, 4);  // rows bottom-up
  put(&file, 1, 2);
  put(&file, bits, 2);
  put(&file, 0, 4);  // uncompressed
  put(&file, rowBytes * kHeight, 4);
  put(&file, 2835, 4);
  put(&file, 2835, 4);
  put(&file, paletteSize, 4);
  put(&file, 0, 4);
  for (int i = 0; i < paletteSize; ++i) put(&file, paletteColour(i), 4);
  for (int y = kHeight - 1; y >= 0; --y) {
    const size_t rowStart = file.size();
    for (int x = 0; x < kWidth; ++x) {
      if (bits == 8) {
        file.push_back(static_cast<uint8_t>((x * 7 + y * 13) & 0xFF));
      } else {
        put(&file, sampleColour(x, y), bits / 8);  // 32 bits: the fourth byte 0, unused
      }
    }
    file.resize(rowStart + rowBytes, 0);
  }
  return file;
}

void putAt(std::vector<uint8_t>* file, size_t at, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) (*file)[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Damaged copies of the samples, as a broken download or a hostile file
// gives them.
std::vector<std::pair<std::string, std::vector<uint8_t>>> damagedSamples() {
  std::vector<std::pair<std::string, std::vector<uint8_t>>> damaged;
  std::vector<uint8_t> file = sampleFile(24);
  file.resize(file.size() / 2);
  damaged.emplace_back("cut-in-half.bmp", file);
  file = sampleFile(24);
  putAt(&file, 10, static_cast<uint32_t>(file.size()) + 100, 4);  // pixels after the end
  damaged.emplace_back("pixels-past-the-end.bmp", file);
  file = sampleFile(24);
  putAt(&file, 28, 7, 2);  // 7 bits a pixel
  damaged.emplace_back("seven-bits.bmp", file);
  file = sampleFile(8);
  putAt(&file, 46, 2, 4);  // two palette colours, indices up to 255
  damaged.emplace_back("outside-the-palette.bmp", file);
  file = sampleFile(24);
  putAt(&file, 18, 60000, 4);  // wider than any surface
  damaged.emplace_back("too-wide.bmp", file);
  file = sampleFile(24);
  putAt(&file, 22, 0x7FFFFFFF, 4);  // higher than any surface, and overflowing sizes
  damaged.emplace_back("too-high.bmp", file);
  return damaged;
}

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  return std::fclose(out) == 0 && ok;
}

void probe(const std::string& path, const std::string& name) {
  plat::PixelSurface* surface = plat::bitmapLoad(path.c_str());
  if (surface == nullptr) {
    std::printf("%s refused\n", name.c_str());
    return;
  }
  const int width = plat::surfaceWidth(surface);
  const int height = plat::surfaceHeight(surface);
  const uint16_t* pixels = plat::surfacePixels(surface);
  uint64_t hash = 14695981039346656037ull;  // FNV-1a over the pixels' bytes
  for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) {
    for (const int shift : {0, 8}) {
      hash = (hash ^ ((pixels[i] >> shift) & 0xFF)) * 1099511628211ull;
    }
  }
  std::printf("%s %dx%d %016llx\n", name.c_str(), width, height,
              static_cast<unsigned long long>(hash));
  plat::surfaceDestroy(surface);
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  if (argc != 3) {
    std::fprintf(stderr, "usage: vorlanx-bitmap-probe PICTURE_FOLDER SAMPLE_FOLDER\n");
    return 2;
  }
  const fs::path pictures = argv[1];
  const fs::path samples = argv[2];
  std::error_code error;
  fs::create_directories(samples, error);
  std::vector<std::pair<std::string, std::vector<uint8_t>>> sampleFiles;
  for (const int bits : {8, 24, 32})
    sampleFiles.emplace_back("sample" + std::to_string(bits) + ".bmp", sampleFile(bits));
  for (auto& damaged : damagedSamples()) sampleFiles.push_back(std::move(damaged));
  for (const auto& [name, bytes] : sampleFiles) {
    if (!writeFile((samples / name).string(), bytes)) {
      std::fprintf(stderr, "cannot write %s\n", name.c_str());
      return 1;
    }
    probe((samples / name).string(), name);
  }
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(pictures, error)) {
    if (entry.path().extension() == ".bmp") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files)
    probe(file.string(), file.lexically_relative(pictures).string());
  std::printf("probed %zu pictures\n", files.size());
  return 0;
}
