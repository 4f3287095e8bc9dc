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

constexpr uint64_t kRiffHeaderBytes = 12;  // "RIFF", size, "WAVE"
constexpr uint64_t kChunkHeaderBytes = 8;  // identifier, size
constexpr uint64_t kFormatStart = kRiffHeaderBytes + kChunkHeaderBytes;
constexpr size_t kFormatBytes = 18;  // tag, channels, rate, byte rate, align, bits, extra size
constexpr uint32_t kPlainFormatBytes = 16;
constexpr size_t kExtensibleBytes = 40;  // the above, valid bits, channel mask, sub-format
constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;
// The sub-format of extensible PCM after its leading tag: the rest of
// 00000001-0000-0010-8000-00AA00389B71 as stored.
constexpr uint8_t kPcmGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                      0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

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

struct Format {
  uint16_t tag, channels;
  uint32_t rate, byteRate;
  uint16_t blockAlign, bits;
};

// Why we cannot play a format, or an empty string when we can.
std::string formatRefusal(const Format& f) {
  char reason[160];
  if (f.tag != kFormatPcm)
    std::snprintf(reason, sizeof reason, "compressed or unknown sample format (tag 0x%04X)", f.tag);
  else if (f.bits != 8 && f.bits != 16)
    std::snprintf(reason, sizeof reason, "%u-bit samples (8 or 16 play)", f.bits);
  else if (f.channels != 1 && f.channels != 2)
    std::snprintf(reason, sizeof reason, "%u channels (1 or 2 play)", f.channels);
  else if (f.rate < kMinWavRate || f.rate > kMaxWavRate)
    std::snprintf(reason, sizeof reason, "%u samples per second (%u to %u play)", f.rate,
                  kMinWavRate, kMaxWavRate);
  else if (f.blockAlign != f.channels * f.bits / 8)
    std::snprintf(reason, sizeof reason, "block align %u for %u channels of %u bits", f.blockAlign,
                  f.channels, f.bits);
  else if (f.byteRate != f.rate * f.blockAlign)
    std::snprintf(reason, sizeof reason, "%u bytes per second for %u frames of %u bytes",
                  f.byteRate, f.rate, f.blockAlign);
  else
    return {};
  return reason;
}

bool refuse(std::string* refusal, std::string reason) {
  if (refusal != nullptr) *refusal = std::move(reason);
  return false;
}

}  // namespace

bool readWav(const char* path, WavSound* sound, std::string* refusal) {
  if (path == nullptr || sound == nullptr) return false;
  const plat::ReadFile file = plat::openRead(path);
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
  if (formatSize < kPlainFormatBytes) return false;

  // Deliberately reads 18 bytes whatever the chunk's size: a plain 16-byte
  // PCM format chunk lends its last two from the next chunk's header. They
  // are the extra-size word, which a plain format does not use.
  uint8_t format[kExtensibleBytes];
  if (!readAt(file.get(), kFormatStart, format, kFormatBytes)) return false;
  Format f{readLe16(format),     readLe16(format + 2),  readLe32(format + 4),
           readLe32(format + 8), readLe16(format + 12), readLe16(format + 14)};
  if (f.tag == kFormatExtensible) {
    // Extensible PCM is plain PCM with a channel mask, which we ignore; the
    // valid bits may be fewer than the stored ones, which play the same.
    if (formatSize < kExtensibleBytes || readLe16(format + 16) < kExtensibleBytes - kFormatBytes)
      return false;
    if (!readAt(file.get(), kFormatStart + kFormatBytes, format + kFormatBytes,
                kExtensibleBytes - kFormatBytes))
      return false;
    const uint16_t validBits = readLe16(format + 18);
    if (readLe16(format + 24) == kFormatPcm && std::memcmp(format + 26, kPcmGuidTail, 14) == 0 &&
        validBits <= f.bits)
      f.tag = kFormatPcm;
  }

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
  if (std::string reason = formatRefusal(f); !reason.empty()) return refuse(refusal, reason);
  // A header that states more data than the file holds lies about the rest
  // of it too; what it does hold would play as a broken sound.
  if (dataStart + dataSize > fileSize) {
    return refuse(refusal, "the data chunk states " + std::to_string(dataSize) +
                               " bytes, the file holds " + std::to_string(fileSize - dataStart));
  }

  dataSize -= dataSize % f.blockAlign;  // a last partial frame would not play
  std::unique_ptr<uint8_t[]> samples(new (std::nothrow) uint8_t[std::max<uint32_t>(dataSize, 1)]);
  if (!samples) return false;
  if (dataSize > 0 && !readAt(file.get(), dataStart, samples.get(), dataSize)) return false;

  sound->sampleRate = f.rate;
  sound->channels = f.channels;
  sound->bitsPerSample = f.bits;
  sound->dataSize = dataSize;
  sound->samples = std::move(samples);
  return true;
}

}  // namespace vx
