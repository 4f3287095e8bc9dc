// Any file handed to the WAV reader gives false with the sound untouched, or
// the samples of one of its "data" chunks, all dataSize bytes of them; never
// a crash, a leak or a read out of bounds.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/wav_reader.h"
#include "fuzz_input.h"

namespace {

std::string inputPath;

uint32_t le32(const uint8_t* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}

// True when the samples are the bytes after a "data" chunk header of the file
// that states dataSize, padded with silence where the file ends first. The
// comparisons read the whole buffer, so AddressSanitizer stops one shorter
// than dataSize.
bool samplesOfADataChunk(const uint8_t* data, size_t size, const vx::WavSound& sound) {
  static const std::vector<uint8_t> silence(4096, vx::kWavSilence);
  for (size_t at = 12; at + 8 <= size; ++at) {
    if (std::memcmp(data + at, "data", 4) != 0 || le32(data + at + 4) != sound.dataSize) continue;
    const size_t held = std::min<size_t>(sound.dataSize, size - at - 8);
    if (std::memcmp(sound.samples.get(), data + at + 8, held) != 0) continue;
    bool silent = true;
    for (size_t i = held; silent && i < sound.dataSize; i += silence.size()) {
      const size_t n = std::min<size_t>(silence.size(), sound.dataSize - i);
      silent = std::memcmp(sound.samples.get() + i, silence.data(), n) == 0;
    }
    if (silent) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  inputPath = fuzzing::privateFolder() + "/input.wav";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::writeInput(inputPath, data, size);
  vx::WavSound sound;
  sound.sampleRate = 12345;
  sound.dataSize = 678;
  if (!vx::readWav(inputPath.c_str(), &sound)) {
    if (sound.sampleRate != 12345 || sound.dataSize != 678 || sound.samples) {
      fuzzing::fail("a refused file changed the sound");
    }
    return 0;
  }
  // Only a RIFF WAVE file whose first chunk is a PCM format chunk is read,
  // and its 18 bytes of format must be there.
  if (size < 38 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVEfmt ", 8) != 0 ||
      (data[20] | data[21] << 8) != 1) {
    fuzzing::fail("read a file that is not a PCM WAVE file");
  }
  if (sound.sampleRate != le32(data + 24)) fuzzing::fail("not the header's sample rate");
  if (sound.dataSize > vx::kMaxWavDataBytes) fuzzing::fail("data above the limit");
  if (!sound.samples) fuzzing::fail("no samples buffer");
  if (!samplesOfADataChunk(data, size, sound)) fuzzing::fail("samples of no data chunk");
  return 0;
}
