/*
 * Saves generated pictures and sounds below the game directory; a failed write is reported and
 * remembered in failed_ while the run goes on, so the caller can ask once at the end.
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
  pictures_.emplace_back(relativePath, canvas);
}

void Output::sound(const std::string& relativePath, const std::vector<uint8_t>& samples) {
  std::filesystem::path path = gameDir_ / relativePath;
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  auto put16 = [&](uint16_t v) { file.put(char(v & 255)).put(char(v >> 8)); };
  auto put32 = [&](uint32_t v) { put16(uint16_t(v & 0xFFFF)), put16(uint16_t(v >> 16)); };
  const uint32_t dataBytes = uint32_t(samples.size());
  file.write("RIFF", 4);
  // The RIFF size leaves out its own 8-byte header but counts the pad byte: 3 samples give 36 + 3
  // + 1 = 40.
  put32(4 + 8 + 16 + 8 + dataBytes + (dataBytes & 1));
  file.write("WAVE", 4);
  file.write("fmt ", 4);
  put32(16);
  put16(1);      // PCM
  put16(1);      // mono
  put32(11025);  // samples per second
  put32(11025);  // bytes per second
  put16(1);      // block alignment
  put16(8);      // bits per sample
  file.write("data", 4);
  put32(dataBytes);
  file.write(reinterpret_cast<const char*>(samples.data()), std::streamsize(dataBytes));
  if (dataBytes & 1) file.put(char(0x80));
  // Errors from creating the directory or opening the file are not checked earlier; the stream
  // stays failed, so this one test catches them.
  if (!file) {
    std::fprintf(stderr, "vorlanx-assetgen: cannot write %s\n", relativePath.c_str());
    failed_ = true;
  }
}

}  // namespace assetgen
