// The software mixer: every sound buffer of audio.h lives here, and
// mixerRender() mixes the playing ones into 16-bit stereo at any output rate.
// One lock guards everything, because the SDL backend mixes on its audio
// thread while the game thread plays and stops sounds.
#include "platform/common/mixer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#include "platform/audio.h"
#include "platform/common/backend.h"
#include "platform/result.h"

namespace plat {

namespace {
constexpr int kDefaultFrequency = 11025;  // samples per second of the game's sounds
}  // namespace

struct SoundBuffer {
  std::shared_ptr<const std::vector<uint8_t>> samples;  // shared with duplicates
  uint64_t position = 0;                                // in samples, 32.32 fixed point
  bool playing = false;
  bool looping = false;
  int pan = 0;
  int volume = 0;
  int frequency = kDefaultFrequency;
  float gainLeft = 1.0f;  // volume and pan together
  float gainRight = 1.0f;
};

namespace {

constexpr uint32_t kMaxBytes = 0x0FFFFFFF;
// A single full-scale sound peaks at half of the 16-bit range, so a few loud
// sounds together rarely clip.
constexpr float kHeadroom = 0.5f;
constexpr float kSampleScale = 256.0f * kHeadroom;  // one 8-bit step in 16-bit units
constexpr int kChunkFrames = 256;

struct Mixer {
  std::mutex mutex;
  std::vector<SoundBuffer*> buffers;
};

Mixer& mixer() {
  static auto* m = new Mixer;  // never destroyed: sounds may be released at exit
  return *m;
}

// Gain of an attenuation in hundredths of a decibel; -10000 is silence.
float attenuationGain(int hundredthsOfDb) {
  if (hundredthsOfDb <= -10000) return 0.0f;
  return static_cast<float>(std::pow(10.0, hundredthsOfDb / 2000.0));
}

// Pan attenuates the far side only; the near side keeps its full volume.
void updateGains(SoundBuffer& b) {
  const float volume = attenuationGain(b.volume);
  b.gainLeft = volume * (b.pan > 0 ? attenuationGain(-b.pan) : 1.0f);
  b.gainRight = volume * (b.pan < 0 ? attenuationGain(b.pan) : 1.0f);
}

bool isKnown(const SoundBuffer* buffer) {
  const auto& all = mixer().buffers;
  return std::find(all.begin(), all.end(), buffer) != all.end();
}

// Mixes `frames` frames of one playing buffer into `acc` (stereo pairs).
void mixBuffer(SoundBuffer& b, float* acc, int frames, int outputRate) {
  const std::vector<uint8_t>& data = *b.samples;
  const size_t size = data.size();
  const uint64_t end = static_cast<uint64_t>(size) << 32;
  const uint64_t step = (static_cast<uint64_t>(b.frequency) << 32) / outputRate;
  const float gainLeft = b.gainLeft * kSampleScale;
  const float gainRight = b.gainRight * kSampleScale;
  for (int f = 0; f < frames; ++f) {
    if (b.position >= end) {
      if (!b.looping) {
        b.position = end;
        b.playing = false;
        return;
      }
      b.position %= end;
    }
    const size_t i = static_cast<size_t>(b.position >> 32);
    const float frac = static_cast<float>(b.position & 0xFFFFFFFFu) * (1.0f / 4294967296.0f);
    const int next = i + 1 < size ? data[i + 1] : (b.looping ? data[0] : data[i]);
    const float s0 = static_cast<float>(data[i]) - 128.0f;
    const float s1 = static_cast<float>(next) - 128.0f;
    const float v = s0 + (s1 - s0) * frac;
    acc[2 * f] += v * gainLeft;
    acc[2 * f + 1] += v * gainRight;
    b.position += step;
  }
  if (b.position >= end) {
    if (b.looping) {
      b.position %= end;
    } else {
      b.position = end;
      b.playing = false;
    }
  }
}

}  // namespace

void mixerRender(int16_t* out, int frames, int outputRate) {
  if (out == nullptr || frames <= 0) return;
  Mixer& m = mixer();
  std::lock_guard<std::mutex> lock(m.mutex);
  float acc[2 * kChunkFrames];
  for (int done = 0; done < frames;) {
    const int n = std::min(kChunkFrames, frames - done);
    std::fill_n(acc, 2 * n, 0.0f);
    if (outputRate > 0) {
      for (SoundBuffer* b : m.buffers) {
        if (b->playing) mixBuffer(*b, acc, n, outputRate);
      }
    }
    int16_t* dst = out + 2 * static_cast<size_t>(done);
    for (int i = 0; i < 2 * n; ++i) {
      const float v = std::nearbyint(acc[i]);
      dst[i] = static_cast<int16_t>(std::clamp(v, -32768.0f, 32767.0f));
    }
    done += n;
  }
}

void mixerStopAll() {
  Mixer& m = mixer();
  std::lock_guard<std::mutex> lock(m.mutex);
  for (SoundBuffer* b : m.buffers) b->playing = false;
}

void mixerReleaseAll() {
  Mixer& m = mixer();
  std::lock_guard<std::mutex> lock(m.mutex);
  for (SoundBuffer* b : m.buffers) delete b;
  m.buffers.clear();
}

SoundBuffer* soundCreate(const uint8_t* samples, uint32_t bytes) {
  if (samples == nullptr || bytes == 0 || bytes > kMaxBytes || !audioIsOpen()) return nullptr;
  auto data = std::make_shared<const std::vector<uint8_t>>(samples, samples + bytes);
  auto* buffer = new (std::nothrow) SoundBuffer;
  if (buffer == nullptr) return nullptr;
  buffer->samples = std::move(data);
  Mixer& m = mixer();
  std::lock_guard<std::mutex> lock(m.mutex);
  m.buffers.push_back(buffer);
  return buffer;
}

SoundBuffer* soundDuplicate(SoundBuffer* source) {
  if (source == nullptr || !audioIsOpen()) return nullptr;
  auto* buffer = new (std::nothrow) SoundBuffer;
  if (buffer == nullptr) return nullptr;
  Mixer& m = mixer();
  std::lock_guard<std::mutex> lock(m.mutex);
  if (!isKnown(source)) {
    delete buffer;
    return nullptr;
  }
  // Same data and settings; its own position and status.
  buffer->samples = source->samples;
  buffer->pan = source->pan;
  buffer->volume = source->volume;
  buffer->frequency = source->frequency;
  updateGains(*buffer);
  m.buffers.push_back(buffer);
  return buffer;
}

void soundRelease(SoundBuffer* buffer) {
  if (buffer == nullptr) return;
  Mixer& m = mixer();
  std::lock_guard<std::mutex> lock(m.mutex);
  auto it = std::find(m.buffers.begin(), m.buffers.end(), buffer);
  if (it == m.buffers.end()) return;
  m.buffers.erase(it);
  delete buffer;
}

// Plays from where the buffer stands; a once-played buffer left at its end
// plays nothing until it is moved back (deliberate: the caller rewinds).
int soundPlay(SoundBuffer* buffer, bool looping) {
  if (buffer == nullptr) return kErrInvalidParams;
  std::lock_guard<std::mutex> lock(mixer().mutex);
  buffer->playing = true;
  buffer->looping = looping;
  return kOk;
}

int soundStop(SoundBuffer* buffer) {
  if (buffer == nullptr) return kErrInvalidParams;
  std::lock_guard<std::mutex> lock(mixer().mutex);
  buffer->playing = false;
  return kOk;
}

int soundSetPosition(SoundBuffer* buffer, uint32_t sample) {
  if (buffer == nullptr) return kErrInvalidParams;
  std::lock_guard<std::mutex> lock(mixer().mutex);
  if (sample > buffer->samples->size()) return kErrInvalidParams;
  buffer->position = static_cast<uint64_t>(sample) << 32;
  return kOk;
}

int soundSetPan(SoundBuffer* buffer, int pan) {
  if (buffer == nullptr || pan < -10000 || pan > 10000) return kErrInvalidParams;
  std::lock_guard<std::mutex> lock(mixer().mutex);
  buffer->pan = pan;
  updateGains(*buffer);
  return kOk;
}

int soundSetVolume(SoundBuffer* buffer, int volume) {
  if (buffer == nullptr || volume < -10000 || volume > 0) return kErrInvalidParams;
  std::lock_guard<std::mutex> lock(mixer().mutex);
  buffer->volume = volume;
  updateGains(*buffer);
  return kOk;
}

int soundSetFrequency(SoundBuffer* buffer, int hertz) {
  if (buffer == nullptr || hertz < 100 || hertz > 100000) return kErrInvalidParams;
  std::lock_guard<std::mutex> lock(mixer().mutex);
  buffer->frequency = hertz;
  return kOk;
}

int soundStatus(const SoundBuffer* buffer) {
  if (buffer == nullptr) return 0;
  std::lock_guard<std::mutex> lock(mixer().mutex);
  if (!buffer->playing) return 0;
  return kSoundPlaying | (buffer->looping ? kSoundLooping : 0);
}

}  // namespace plat
