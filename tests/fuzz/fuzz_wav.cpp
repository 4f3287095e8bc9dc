// Any file handed to the WAV reader gives false with the sound untouched, or
// a format we play and the whole frames of one of its "data" chunks, all of
// them held by the file; never a crash, a leak or a read out of bounds.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/wav_reader.h"
#include "fuzz_input.h"

namespace {

std::string inputPath;

uint32_t le32(const uint8_t* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}

// True when the samples are the bytes after a "data" chunk header of the file
// whose stated size, cut to whole frames of `frameBytes`, is dataSize. The
// comparison reads the whole buffer, so AddressSanitizer stops one shorter
// than dataSize.
bool samplesOfADataChunk(const uint8_t* data, size_t size, const vx::WavSound& sound,
                         uint32_t frameBytes) {
  for (size_t at = 12; at + 8 <= size; ++at) {
    if (std::memcmp(data + at, "data", 4) != 0) continue;
    const uint32_t stated = le32(data + at + 4);
    if (stated - stated % frameBytes != sound.dataSize || size - at - 8 < stated) continue;
    if (std::memcmp(sound.samples.get(), data + at + 8, sound.dataSize) == 0) return true;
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
  std::string refusal;
  if (!vx::readWav(inputPath.c_str(), &sound, &refusal)) {
    if (sound.sampleRate != 12345 || sound.dataSize != 678 || sound.samples) {
      fuzzing::fail("a refused file changed the sound");
    }
    return 0;
  }
  if (!refusal.empty()) fuzzing::fail("a refusal for a file that was read");
  // Only a RIFF WAVE file whose first chunk is a format chunk of PCM (plain
  // or extensible) is read, and its 18 bytes of format must be there.
  if (size < 38 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVEfmt ", 8) != 0 ||
      ((data[20] | data[21] << 8) != 1 && (data[20] | data[21] << 8) != 0xFFFE)) {
    fuzzing::fail("read a file that is not a PCM WAVE file");
  }
  if (sound.sampleRate != le32(data + 24)) fuzzing::fail("not the header's sample rate");
  if (sound.sampleRate < vx::kMinWavRate || sound.sampleRate > vx::kMaxWavRate)
    fuzzing::fail("a rate we do not play");
  if ((sound.channels != 1 && sound.channels != 2) ||
      (sound.bitsPerSample != 8 && sound.bitsPerSample != 16))
    fuzzing::fail("a sample format we do not play");
  if (sound.channels != (data[22] | data[23] << 8) ||
      sound.bitsPerSample != (data[34] | data[35] << 8))
    fuzzing::fail("not the header's format");
  const uint32_t frameBytes = sound.channels * sound.bitsPerSample / 8u;
  if (sound.dataSize % frameBytes != 0) fuzzing::fail("part of a frame");
  if (sound.dataSize > vx::kMaxWavDataBytes) fuzzing::fail("data above the limit");
  if (!sound.samples) fuzzing::fail("no samples buffer");
  if (!samplesOfADataChunk(data, size, sound, frameBytes))
    fuzzing::fail("samples of no data chunk");
  return 0;
}
