// The sound device of the headless backend: the mixer runs on the virtual
// clock, and its output can be captured into a WAV file.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/common/backend.h"
#include "platform/common/mixer.h"
#include "platform/headless/state.h"

namespace plat {

namespace {

constexpr int kOutputRate = 44100;
constexpr int kMaxRenderFrames = 4096;           // mixed at a time
constexpr int kBlockFrames = kOutputRate / 100;  // the limiter's record counts 10 ms blocks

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

// Writes the limiter's record beside the capture; false when it cannot.
bool writeLimiterRecord(const std::string& path, const std::vector<uint8_t>& blocks) {
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (f == nullptr) return false;
  const MixerFigures figures = mixerFigures();
  std::fprintf(f, "block %d\npeak-before %.1f\npeak-after %.1f\nlimited ", kBlockFrames,
               static_cast<double>(figures.peakBefore), static_cast<double>(figures.peakAfter));
  for (uint8_t limited : blocks) std::fputc(limited ? '1' : '0', f);
  std::fputc('\n', f);
  const bool ok = !std::ferror(f);
  return std::fclose(f) == 0 && ok;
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

void renderAudio(double seconds) {
  State& s = state();
  const double frames = seconds * kOutputRate + s.audioFrameRemainder;
  const double whole = std::floor(frames);
  s.audioFrameRemainder = frames - whole;
  auto remaining = static_cast<int64_t>(whole);
  if (!s.mixSound && s.capture == nullptr) {
    mixerDropTails();  // what would have faded out, unheard
    return;
  }
  s.audioScratch.resize(2 * kMaxRenderFrames);
  std::vector<uint8_t> bytes;
  while (remaining > 0) {
    int n = static_cast<int>(remaining < kMaxRenderFrames ? remaining : kMaxRenderFrames);
    // A capture is mixed in pieces that end where its 10 ms blocks do, so
    // that the limiter's count tells which block it acted in.
    if (s.capture != nullptr) {
      n = std::min(n, kBlockFrames - static_cast<int>(s.capturedFrames % kBlockFrames));
    }
    mixerRender(s.audioScratch.data(), n, kOutputRate);
    remaining -= n;
    if (s.capture == nullptr) continue;
    bytes.resize(4 * static_cast<size_t>(n));
    for (int i = 0; i < 2 * n; ++i) {
      const auto v = static_cast<uint16_t>(s.audioScratch[i]);
      bytes[2 * i] = static_cast<uint8_t>(v & 0xFF);
      bytes[2 * i + 1] = static_cast<uint8_t>(v >> 8);
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), s.capture) != bytes.size()) {
      s.captureFailed = true;
    }
    s.capturedFrames += n;
    if (s.capturedFrames % kBlockFrames == 0) {
      const uint64_t limited = mixerFigures().limitedBlocks;
      s.limitedBlocks.push_back(limited > s.limitedSoFar ? 1 : 0);
      s.limitedSoFar = limited;
    }
  }
}

bool captureAudio(const std::string& path) {
  State& s = state();
  if (s.capture != nullptr) finishAudio();
  s.capture = std::fopen(path.c_str(), "wb");
  if (s.capture == nullptr) return false;
  s.capturedFrames = 0;
  s.captureFailed = false;
  s.capturePath = path;
  s.limitedBlocks.clear();
  s.limitedSoFar = 0;
  mixerResetFigures();
  writeWavHeader(s.capture, 0);  // rewritten with the sizes by finishAudio()
  return true;
}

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
  ok = writeLimiterRecord(s.capturePath + ".limiter", s.limitedBlocks) && ok;
  return ok;
}

void setAudioAvailable(bool available) {
  state().audioAvailable = available;
}

void setMixSound(bool mix) {
  state().mixSound = mix;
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
