/*
 * Writes each generated picture or sound below the game directory and latches any failure in one
 * flag, so a run carries on past a bad file and the caller checks once at the end.
 */
#include "output.h"

#include <cstdio>
#include <fstream>

namespace assetgen {

void Output::picture(const std::string& relativePath, const Canvas& canvas) {
  if (!saveBmp(canvas, gameDir_ / relativePath)) {
    std::fprintf(stderr, "vorlanx-assetgen: cannot write %s\n", relativePath.c_str());
    failed_ = true;
  }
  // Kept even when the save failed, so the contact sheet still shows it.
  pictures_.emplace_back(relativePath, canvas);
}

void Output::sound(const std::string& relativePath, const std::vector<int16_t>& samples,
                   int channels) {
  std::filesystem::path path = gameDir_ / relativePath;
  // `error` is not read: without the directory the open fails, the writes do nothing and the
  // stream check below reports it.
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  // Low byte first, as RIFF requires, whatever the host's byte order.
  auto put16 = [&](uint16_t v) { file.put(char(v & 255)).put(char(v >> 8)); };
  auto put32 = [&](uint32_t v) { put16(uint16_t(v & 0xFFFF)), put16(uint16_t(v >> 16)); };
  const uint32_t rate = 44100, blockBytes = 2 * uint32_t(channels);
  const uint32_t dataBytes = uint32_t(samples.size() * 2);
  file.write("RIFF", 4);
  // Counts everything after this field: one mono second has 88,200 data bytes, giving 88,236.
  put32(4 + 8 + 16 + 8 + dataBytes);
  file.write("WAVE", 4);
  file.write("fmt ", 4);
  put32(16);
  put16(1);  // PCM
  put16(uint16_t(channels));
  put32(rate);
  put32(rate * blockBytes);  // bytes per second
  put16(uint16_t(blockBytes));
  put16(16);  // bits per sample
  file.write("data", 4);
  put32(dataBytes);
  for (int16_t v : samples) put16(uint16_t(v));
  if (!file) {
    std::fprintf(stderr, "vorlanx-assetgen: cannot write %s\n", relativePath.c_str());
    failed_ = true;
  }
}

}  // namespace assetgen
