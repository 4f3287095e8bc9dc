#include "engine/wav_reader.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <new>
#include <utility>

#include "platform/files.h"

namespace vx {

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

constexpr uint64_t kRiffHeaderBytes = 12;  // "RIFF", size, "WAVE"
constexpr uint64_t kChunkHeaderBytes = 8;  // identifier, size
constexpr uint64_t kFormatStart = kRiffHeaderBytes + kChunkHeaderBytes;
constexpr size_t kFormatBytes = 18;  // tag, channels, rate, byte rate, align, bits, extra size
constexpr uint16_t kFormatPcm = 1;

uint16_t readLe16(const uint8_t* bytes) {
  return uint16_t(bytes[0] | bytes[1] << 8);
}

uint32_t readLe32(const uint8_t* bytes) {
  return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
         uint32_t(bytes[3]) << 24;
}

// Reads exactly `count` bytes at `offset`; false when the file ends first.
bool readAt(std::FILE* file, uint64_t offset, void* out, size_t count) {
  if (offset > uint64_t(LONG_MAX)) return false;
  if (std::fseek(file, long(offset), SEEK_SET) != 0) return false;
  return std::fread(out, 1, count, file) == count;
}

}  // namespace

bool readWav(const char* path, WavSound* sound) {
  if (path == nullptr || sound == nullptr) return false;
  File file(plat::openRead(path).release());
  if (!file) return false;
  if (std::fseek(file.get(), 0, SEEK_END) != 0) return false;
  const long end = std::ftell(file.get());
  if (end < 0) return false;
  const uint64_t fileSize = uint64_t(end);

  uint8_t riff[kRiffHeaderBytes];
  if (!readAt(file.get(), 0, riff, sizeof riff)) return false;
  if (std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) return false;
  const uint64_t riffEnd = std::min<uint64_t>(kChunkHeaderBytes + readLe32(riff + 4), fileSize);

  // The format chunk must come first; it is not searched for.
  uint8_t formatHeader[kChunkHeaderBytes];
  if (!readAt(file.get(), kRiffHeaderBytes, formatHeader, sizeof formatHeader)) return false;
  if (std::memcmp(formatHeader, "fmt ", 4) != 0) return false;
  const uint32_t formatSize = readLe32(formatHeader + 4);

  // Deliberately reads 18 bytes whatever the chunk's size: a plain 16-byte
  // PCM format chunk lends its last two from the next chunk's header. They
  // are the extra-size word, which is never used.
  uint8_t format[kFormatBytes];
  if (!readAt(file.get(), kFormatStart, format, sizeof format)) return false;
  if (readLe16(format) != kFormatPcm) return false;
  const uint32_t sampleRate = readLe32(format + 4);

  // Look for "data" among the chunks after the format chunk, inside the RIFF
  // chunk. A chunk of odd size is followed by a pad byte.
  uint64_t position = kFormatStart + formatSize + (formatSize & 1);
  uint64_t dataStart = 0;
  uint32_t dataSize = 0;
  for (;;) {
    if (position + kChunkHeaderBytes > riffEnd) return false;
    uint8_t header[kChunkHeaderBytes];
    if (!readAt(file.get(), position, header, sizeof header)) return false;
    const uint32_t size = readLe32(header + 4);
    if (std::memcmp(header, "data", 4) == 0) {
      dataStart = position + kChunkHeaderBytes;
      dataSize = size;
      break;
    }
    position += kChunkHeaderBytes + size + (size & 1);
  }
  if (dataSize > kMaxWavDataBytes) return false;

  // The stated size sizes the sound. Whatever the file does not hold of it
  // plays as silence.
  std::unique_ptr<uint8_t[]> samples(new (std::nothrow) uint8_t[dataSize]);
  if (!samples) return false;
  const uint64_t held =
      fileSize > dataStart ? std::min<uint64_t>(dataSize, fileSize - dataStart) : 0;
  if (held > 0 && !readAt(file.get(), dataStart, samples.get(), size_t(held))) return false;
  std::memset(samples.get() + held, kWavSilence, dataSize - held);

  sound->sampleRate = sampleRate;
  sound->dataSize = dataSize;
  sound->samples = std::move(samples);
  return true;
}

}  // namespace vx
