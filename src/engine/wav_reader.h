// Reading the sample data of a RIFF WAVE file.
#pragma once

#include <cstdint>
#include <memory>

namespace vx {

// Largest data chunk we accept. A header stating more is treated as damaged
// rather than allocated.
constexpr uint32_t kMaxWavDataBytes = 64u * 1024u * 1024u;

// Samples used for the part of a data chunk that the file does not hold.
constexpr uint8_t kWavSilence = 0x80;

struct WavSound {
  uint32_t sampleRate = 0;             // as the header states it
  uint32_t dataSize = 0;               // the data chunk's stated size
  std::unique_ptr<uint8_t[]> samples;  // dataSize bytes
};

// Reads the PCM WAVE file at `path` into `sound`. The file must start with
// a RIFF chunk of form "WAVE" whose first sub-chunk is "fmt " with format tag
// 1; the "data" chunk is found after it. The samples are returned as stored;
// the header's channels and sample size are not looked at. False (and
// `sound` untouched) when the file is missing or damaged.
bool readWav(const char* path, WavSound* sound);

}  // namespace vx
