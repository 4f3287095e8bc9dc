// The software mixer: every sound buffer of audio.h lives here, and
// mixerRender() mixes the playing ones into 16-bit stereo at any output rate,
// resampling each by cubic interpolation. Nothing is ever cut off with a step:
// a stopped, moved or ended sound fades out over a millisecond.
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
  float fade = 1.0f;  // rises from 0 to 1 when the buffer starts somewhere in its middle
};

namespace {

constexpr uint32_t kMaxBytes = 0x0FFFFFFF;
// A single full-scale sound peaks at half of the 16-bit range, so a few loud
// sounds together rarely clip.
constexpr float kHeadroom = 0.5f;
constexpr float kSampleScale = 256.0f * kHeadroom;  // one 8-bit step in 16-bit units
constexpr int kChunkFrames = 256;
// Cutting into a sound (a stop, a jump, a start in its middle, the end of one
// that does not end in silence) fades over this many output frames per second
// of output rate: 1 ms, short enough not to be heard as a fade at all.
constexpr int kFadeFramesPerSecond = 1000;

// What is left of a sound that was cut off: it plays on from where it was cut,
// on its own cursor, fading to silence over the fade time. The buffer itself
// stops (or jumps) at once, so its status and position are those of the call.
// It keeps following its buffer's volume and pan.
struct Tail {
  const SoundBuffer* owner;  // its tails go when it is released
  std::shared_ptr<const std::vector<uint8_t>> samples;
  uint64_t position;
  int frequency;
  bool looping;
  float fade;   // falls to 0 ...
  float slope;  // ... by this much of a whole fade a frame, reaching it in 1 ms
};

struct Mixer {
  std::mutex mutex;
  std::vector<SoundBuffer*> buffers;
  std::vector<Tail> tails;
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

float fadeStep(int outputRate) {
  return 1.0f / static_cast<float>(std::max(1, outputRate / kFadeFramesPerSecond));
}

uint64_t positionStep(int frequency, int outputRate) {
  return (static_cast<uint64_t>(frequency) << 32) / static_cast<uint64_t>(outputRate);
}

// Sample `i` around the centre line. A looping sound wraps; a sound played
// once holds its first and last samples beyond its ends.
float sampleAt(const std::vector<uint8_t>& data, int64_t i, bool looping) {
  const auto size = static_cast<int64_t>(data.size());
  if (looping) {
    i %= size;
    if (i < 0) i += size;
  } else {
    i = std::clamp<int64_t>(i, 0, size - 1);
  }
  return static_cast<float>(data[static_cast<size_t>(i)]) - 128.0f;
}

// The waveform at a 32.32 position: a cubic (Catmull-Rom) through the four
// nearest samples. It passes through every sample and its images above the
// sounds' band are far weaker than those of a straight line between samples.
float interpolate(const std::vector<uint8_t>& data, uint64_t position, bool looping) {
  const auto i = static_cast<int64_t>(position >> 32);
  const float t = static_cast<float>(position & 0xFFFFFFFFu) * (1.0f / 4294967296.0f);
  float a, b, c, d;
  if (i >= 1 && i + 2 < static_cast<int64_t>(data.size())) {
    const uint8_t* p = data.data() + i;
    a = static_cast<float>(p[-1]) - 128.0f;
    b = static_cast<float>(p[0]) - 128.0f;
    c = static_cast<float>(p[1]) - 128.0f;
    d = static_cast<float>(p[2]) - 128.0f;
  } else {
    a = sampleAt(data, i - 1, looping);
    b = sampleAt(data, i, looping);
    c = sampleAt(data, i + 1, looping);
    d = sampleAt(data, i + 2, looping);
  }
  return b + 0.5f * t *
                 (c - a + t * (2.0f * a - 5.0f * b + 4.0f * c - d + t * (3.0f * (b - c) + d - a)));
}

Tail tailOf(const SoundBuffer& b) {
  return Tail{&b, b.samples, b.position, b.frequency, b.looping, b.fade, b.fade};
}

// Mixes up to `frames` frames of a tail into `acc`; false once it is silent.
bool mixTail(Tail& t, float* acc, int frames, int outputRate) {
  const std::vector<uint8_t>& data = *t.samples;
  const uint64_t end = static_cast<uint64_t>(data.size()) << 32;
  const uint64_t step = positionStep(t.frequency, outputRate);
  const float fall = fadeStep(outputRate);
  const float gainLeft = t.owner->gainLeft * kSampleScale;
  const float gainRight = t.owner->gainRight * kSampleScale;
  for (int f = 0; f < frames; ++f) {
    if (t.fade <= 0.0f) return false;
    if (t.position >= end) t.position = t.looping ? t.position % end : end;
    const float v = interpolate(data, t.position, t.looping) * t.fade;
    acc[2 * f] += v * gainLeft;
    acc[2 * f + 1] += v * gainRight;
    t.position += step;
    t.fade -= fall * t.slope;
  }
  return t.fade > 0.0f;
}

// A sound played once has reached its end: it stops there, and when its last
// sample is not silence that sample fades out over the remaining `frames`.
void finishBuffer(Mixer& m, SoundBuffer& b, float* acc, int frames, int outputRate) {
  b.position = static_cast<uint64_t>(b.samples->size()) << 32;
  b.playing = false;
  if (b.samples->back() == 128) return;
  Tail tail = tailOf(b);
  tail.fade -= fadeStep(outputRate);  // the last sample itself was heard in full
  if (mixTail(tail, acc, frames, outputRate)) m.tails.push_back(std::move(tail));
}

// Mixes `frames` frames of one playing buffer into `acc` (stereo pairs).
void mixBuffer(Mixer& m, SoundBuffer& b, float* acc, int frames, int outputRate) {
  const std::vector<uint8_t>& data = *b.samples;
  const uint64_t end = static_cast<uint64_t>(data.size()) << 32;
  const uint64_t step = positionStep(b.frequency, outputRate);
  const float rise = fadeStep(outputRate);
  const float gainLeft = b.gainLeft * kSampleScale;
  const float gainRight = b.gainRight * kSampleScale;
  for (int f = 0; f < frames; ++f) {
    if (b.position >= end) {
      if (!b.looping) {
        finishBuffer(m, b, acc + 2 * f, frames - f, outputRate);
        return;
      }
      b.position %= end;
    }
    const float v = interpolate(data, b.position, b.looping) * b.fade;
    acc[2 * f] += v * gainLeft;
    acc[2 * f + 1] += v * gainRight;
    b.position += step;
    b.fade = std::min(1.0f, b.fade + rise);
  }
  if (b.position >= end) {
    if (b.looping) {
      b.position %= end;
    } else {
      finishBuffer(m, b, acc, 0, outputRate);
    }
  }
}

// The buffer is cut off where it stands: what it was playing fades out. Its
// earlier tails are set to end with the new one, so that together they fall
// as fast as the buffer rises again and a cross-fade keeps its loudness.
void cutOff(Mixer& m, const SoundBuffer& b) {
  for (Tail& t : m.tails) {
    if (t.owner == &b) t.slope = t.fade;
  }
  m.tails.push_back(tailOf(b));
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
      // Tails first: a buffer ending in this chunk adds its own tail, already
      // mixed for the rest of the chunk.
      std::erase_if(m.tails, [&](Tail& t) { return !mixTail(t, acc, n, outputRate); });
      for (SoundBuffer* b : m.buffers) {
        if (b->playing) mixBuffer(m, *b, acc, n, outputRate);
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
  m.tails.clear();
}

void mixerReleaseAll() {
  Mixer& m = mixer();
  std::lock_guard<std::mutex> lock(m.mutex);
  for (SoundBuffer* b : m.buffers) delete b;
  m.buffers.clear();
  m.tails.clear();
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
  // A freed buffer is silent at once, even while it fades out.
  std::erase_if(m.tails, [&](const Tail& t) { return t.owner == buffer; });
  delete buffer;
}

// Plays from where the buffer stands; a once-played buffer left at its end
// plays nothing until it is moved back (deliberate: the caller rewinds).
// Started from its beginning a sound is heard at once, its first samples being
// its own attack (the game's sounds begin in silence); started in its middle
// it fades in.
int soundPlay(SoundBuffer* buffer, bool looping) {
  if (buffer == nullptr) return kErrInvalidParams;
  std::lock_guard<std::mutex> lock(mixer().mutex);
  if (!buffer->playing) buffer->fade = buffer->position == 0 ? 1.0f : 0.0f;
  buffer->playing = true;
  buffer->looping = looping;
  return kOk;
}

int soundStop(SoundBuffer* buffer) {
  if (buffer == nullptr) return kErrInvalidParams;
  Mixer& m = mixer();
  std::lock_guard<std::mutex> lock(m.mutex);
  if (buffer->playing) cutOff(m, *buffer);
  buffer->playing = false;
  return kOk;
}

int soundSetPosition(SoundBuffer* buffer, uint32_t sample) {
  if (buffer == nullptr) return kErrInvalidParams;
  Mixer& m = mixer();
  std::lock_guard<std::mutex> lock(m.mutex);
  if (sample > buffer->samples->size()) return kErrInvalidParams;
  const uint64_t position = static_cast<uint64_t>(sample) << 32;
  // A jump while playing cross-fades from the old place to the new one.
  if (buffer->playing && position != buffer->position) {
    cutOff(m, *buffer);
    buffer->fade = 0.0f;
  }
  buffer->position = position;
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
