// The sound device of the headless backend: the mixer runs on the virtual
// clock, and its output can be captured into a WAV file.
#include <cmath>

#include "platform/audio.h"
#include "platform/common/backend.h"
#include "platform/common/mixer.h"
#include "platform/headless/state.h"

namespace plat {

namespace {

// Samples are always mixed at this one rate, so the WAV header and the frame arithmetic in
// renderAudio() have to use the same constant.
constexpr int kOutputRate = 44100;
constexpr int kMaxRenderFrames = 4096;  // mixed at a time

// Writes the low byte first whatever the byte order of the host, as WAV wants it: 0x1234 goes out
// as 34 12.
void put16(std::FILE* f, uint32_t v) {
  std::fputc(v & 0xFF, f);
  std::fputc((v >> 8) & 0xFF, f);
}

void put32(std::FILE* f, uint32_t v) {
  put16(f, v & 0xFFFF);
  put16(f, v >> 16);
}

// The header is 44 bytes long whatever `frames` is, so finishAudio() can write it again over the
// first one without touching the samples behind it. A frame is 4 bytes: two channels of 16 bits.
void writeWavHeader(std::FILE* f, uint64_t frames) {
  const uint32_t dataBytes = static_cast<uint32_t>(frames * 4);
  std::fputs("RIFF", f);
  put32(f, 36 + dataBytes);
  std::fputs("WAVEfmt ", f);
  put32(f, 16);
  put16(f, 1);  // PCM
  put16(f, 2);  // stereo
  put32(f, kOutputRate);
  put32(f, kOutputRate * 4);
  put16(f, 4);
  put16(f, 16);
  std::fputs("data", f);
  put32(f, dataBytes);
}

}  // namespace

bool audioOpen() {
  headless::State& s = headless::state();
  if (!s.audioAvailable) return false;
  s.audioOpen = true;
  return true;
}

void audioClose() {
  mixerStopAll();
  headless::state().audioOpen = false;
}

bool audioIsOpen() {
  return headless::state().audioOpen;
}

namespace headless {

// The fraction of a frame left over is carried to the next call, so rounding never drifts from the
// clock. With 1/64 s a call asks for 689.0625 frames: 689 are mixed, and the sixteenth call mixes
// 690.
void renderAudio(double seconds) {
  State& s = state();
  const double frames = seconds * kOutputRate + s.audioFrameRemainder;
  const double whole = std::floor(frames);
  s.audioFrameRemainder = frames - whole;
  auto remaining = static_cast<int64_t>(whole);
  s.audioScratch.resize(2 * kMaxRenderFrames);
  std::vector<uint8_t> bytes;
  while (remaining > 0) {
    const int n = static_cast<int>(remaining < kMaxRenderFrames ? remaining : kMaxRenderFrames);
    mixerRender(s.audioScratch.data(), n, kOutputRate);
    remaining -= n;
    // Mixing goes on without a capture, so the mixer advances with the virtual clock either way.
    if (s.capture == nullptr) continue;
    bytes.resize(4 * static_cast<size_t>(n));
    for (int i = 0; i < 2 * n; ++i) {
      const auto v = static_cast<uint16_t>(s.audioScratch[i]);
      bytes[2 * i] = static_cast<uint8_t>(v & 0xFF);
      bytes[2 * i + 1] = static_cast<uint8_t>(v >> 8);
    }
    // A failed write doesn't stop the run; the flag makes finishAudio() return false.
    if (std::fwrite(bytes.data(), 1, bytes.size(), s.capture) != bytes.size()) {
      s.captureFailed = true;
    }
    s.capturedFrames += n;
  }
}

bool captureAudio(const std::string& path) {
  State& s = state();
  if (s.capture != nullptr) finishAudio();
  s.capture = std::fopen(path.c_str(), "wb");
  if (s.capture == nullptr) return false;
  s.capturedFrames = 0;
  s.captureFailed = false;
  writeWavHeader(s.capture, 0);  // rewritten with the sizes by finishAudio()
  return true;
}

// The stream's error flag is read before fclose(), which ends the stream. fclose() stands left of
// the && so that the file is closed even after an earlier failure.
bool finishAudio() {
  State& s = state();
  if (s.capture == nullptr) return false;
  bool ok = !s.captureFailed;
  if (std::fseek(s.capture, 0, SEEK_SET) == 0) {
    writeWavHeader(s.capture, s.capturedFrames);
  } else {
    ok = false;
  }
  ok = !std::ferror(s.capture) && ok;
  ok = std::fclose(s.capture) == 0 && ok;
  s.capture = nullptr;
  return ok;
}

void setAudioAvailable(bool available) {
  state().audioAvailable = available;
}

// Has to run before reset() replaces the State, or the open capture file would be lost with its
// sizes still zero.
void closeAudioState() {
  State& s = state();
  if (s.capture != nullptr) finishAudio();
  s.audioOpen = false;
}

}  // namespace headless

}  // namespace plat
