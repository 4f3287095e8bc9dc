// Reading the sample data of a RIFF WAVE file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace vx {

// Largest data chunk we accept. A header stating more is treated as damaged
// rather than allocated.
constexpr uint32_t kMaxWavDataBytes = 64u * 1024u * 1024u;

// The sample formats we play: PCM of 8 (unsigned) or 16 (signed) bits, one or
// two interleaved channels, at any rate in this range.
constexpr uint32_t kMinWavRate = 8000;
constexpr uint32_t kMaxWavRate = 48000;

struct WavSound {
  uint32_t sampleRate = 0;             // frames per second, as the header states it
  uint16_t channels = 0;               // 1 or 2
  uint16_t bitsPerSample = 0;          // 8 or 16
  uint32_t dataSize = 0;               // bytes of samples: whole frames of the data chunk
  std::unique_ptr<uint8_t[]> samples;  // dataSize bytes, as stored
};

// Reads the PCM WAVE file at `path` into `sound`. The file must start with
// a RIFF chunk of form "WAVE" whose first sub-chunk is "fmt " (format tag 1,
// or the extensible tag with the PCM sub-format); the "data" chunk is found
// after it. The samples are returned as stored, without a last partial frame.
// False (and `sound` untouched) when the file is missing, damaged or of a
// form we cannot play; in the last case, and when the header states more
// data than the file holds, `refusal` (when given) says why, for a message.
bool readWav(const char* path, WavSound* sound, std::string* refusal = nullptr);

}  // namespace vx
