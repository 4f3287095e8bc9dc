// The software mixer: every sound buffer of audio.h lives here, and
// mixerRender() mixes the playing ones into 16-bit stereo at any output rate.
// A buffer holds 8- or 16-bit, mono or stereo frames, kept as 16-bit; one
// played at another rate than the output's is resampled through a
// band-limiting filter, so that no copies of it sound above its own band.
// Nothing is ever cut off with a step: a stopped, moved or ended sound fades
// out over a millisecond. The mix passes a look-ahead limiter, which turns the
// level down smoothly ahead of a peak that would clip, so that many loud
// sounds together never clip while one alone plays unchanged.
// One lock guards everything, because the SDL backend mixes on its audio
// thread while the game thread plays and stops sounds.
#include "platform/common/mixer.h"

#include <algorithm>
#include <bit>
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

// A buffer's frames, shared with its duplicates: interleaved 16-bit samples
// (an 8-bit sample s is stored as (s - 128) * 256, which the mix scales back
// exactly).
struct SoundData {
  std::vector<int16_t> samples;
  int channels = 1;
  int64_t frames = 0;
};
using SharedData = std::shared_ptr<const SoundData>;

}  // namespace

struct SoundBuffer {
  SharedData data;
  uint64_t position = 0;  // in frames, 32.32 fixed point
  bool playing = false;
  bool looping = false;
  int pan = 0;
  int volume = 0;
  int frequency = 0;      // frames per second
  float gainLeft = 1.0f;  // volume and pan together
  float gainRight = 1.0f;
  float fade = 1.0f;  // rises from 0 to 1 when the buffer starts somewhere in its middle
};

namespace {

constexpr uint32_t kMaxBytes = 0x0FFFFFFF;
// A single full-scale sound peaks at half of the 16-bit range, well below the
// limiter's threshold.
constexpr float kHeadroom = 0.5f;
constexpr float kSampleScale = kHeadroom;  // one stored step in output units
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
  SharedData data;
  uint64_t position;
  int frequency;
  bool looping;
  float fade;   // falls to 0 ...
  float slope;  // ... by this much of a whole fade a frame, reaching it in 1 ms
};

// ---- Look-ahead limiter ----------------------------------------------------------
//
// The mix comes out a few milliseconds late, so that the limiter knows, for
// the frame it lets out, every frame of the stretch after it. The gain it
// gives a frame is the least that any frame of that stretch needs to stay
// under the threshold, let back up slowly afterwards (the release), then
// smoothed by two moving averages whose spans together make the look-ahead:
// the gain has finished falling when the loud frame comes out, and it moves
// along a smooth curve, never by a step, which would add sounds of its own.
// Both channels get the same gain, so that nothing moves sideways. Below the
// threshold the gain is exactly 1 and the mix comes out as it went in.

constexpr float kLimiterThreshold = 29000.0f;  // about -1 dBFS
constexpr int kLookaheadPerSecond = 333;       // 3 ms of look-ahead: rate / this frames
constexpr double kReleaseSeconds = 0.1;        // nine tenths of a cut is back within this
constexpr double kReleaseLeft = 0.1;           // of a cut, after kReleaseSeconds
// Gains in fixed point, so that the moving sums stay exact and come back to
// exactly 1; a gain this close to 1 (0.01 dB) is 1.
constexpr uint32_t kUnity = 1u << 24;
constexpr uint32_t kSnap = kUnity / 1000;

struct Limiter {
  int rate = 0;  // 0: not set up for a rate yet
  int spanA = 0, spanB = 0;
  int delay = 0;            // frames: spanA + spanB - 2
  uint64_t frame = 0;       // frames taken in so far
  std::vector<float> line;  // the delayed stereo frames
  size_t linePos = 0;
  // The least gain needed over the last delay + 1 frames: a queue of
  // (frame, gain), gains rising from its head, in a ring of a power of two.
  std::vector<std::pair<uint64_t, uint32_t>> hold;
  size_t holdMask = 0, holdHead = 0, holdSize = 0;
  uint32_t released = kUnity;
  double releaseRate = 0;  // share of the way back to 1 each frame
  std::vector<uint32_t> ringA;
  std::vector<int64_t> ringB;
  size_t posA = 0, posB = 0;
  int64_t sumA = 0, sumB = 0, fullB = 0;
  int blockFrames = 1, blockFill = 0;
  bool blockLimited = false;
  MixerFigures figures;
};

int lookaheadFrames(int outputRate) {
  return std::max(1, outputRate / kLookaheadPerSecond);
}

// Starts the limiter afresh for `rate`; its figures, and its place in the
// current block, carry on.
void setUpLimiter(Limiter& l, int rate) {
  const MixerFigures figures = l.figures;
  const int blockFill = l.blockFill;
  const bool blockLimited = l.blockLimited;
  l = Limiter{};
  l.figures = figures;
  l.blockFill = blockFill;
  l.blockLimited = blockLimited;
  l.rate = rate;
  l.delay = lookaheadFrames(rate);
  l.spanA = (l.delay + 2) / 2;
  l.spanB = l.delay + 2 - l.spanA;
  l.line.assign(2 * static_cast<size_t>(l.delay), 0.0f);
  l.hold.resize(std::bit_ceil(static_cast<size_t>(l.delay) + 1));
  l.holdMask = l.hold.size() - 1;
  l.releaseRate = 1 - std::pow(kReleaseLeft, 1 / (kReleaseSeconds * rate));
  l.ringA.assign(static_cast<size_t>(l.spanA), kUnity);
  l.sumA = int64_t{l.spanA} * kUnity;
  l.ringB.assign(static_cast<size_t>(l.spanB), l.sumA);
  l.fullB = l.sumB = l.sumA * l.spanB;
  l.blockFrames = std::max(1, rate / 100);
  l.blockFill = std::min(l.blockFill, l.blockFrames - 1);
}

// The gain for the frame that leaves the delay line as `in` enters it.
float limiterGain(Limiter& l, const float* in) {
  const float peak = std::max(std::abs(in[0]), std::abs(in[1]));
  l.figures.peakBefore = std::max(l.figures.peakBefore, peak);
  const uint32_t need =
      peak > kLimiterThreshold ? static_cast<uint32_t>(kLimiterThreshold / peak * kUnity) : kUnity;
  // Out goes the frame that has left the stretch, and every gain that the new
  // one undercuts; in goes the new one.
  const auto window = static_cast<uint64_t>(l.delay) + 1;
  if (l.holdSize > 0 && l.hold[l.holdHead].first + window <= l.frame) {
    l.holdHead = (l.holdHead + 1) & l.holdMask;
    --l.holdSize;
  }
  while (l.holdSize > 0 && l.hold[(l.holdHead + l.holdSize - 1) & l.holdMask].second >= need)
    --l.holdSize;
  l.hold[(l.holdHead + l.holdSize) & l.holdMask] = {l.frame, need};
  ++l.holdSize;
  ++l.frame;
  const uint32_t least = l.hold[l.holdHead].second;

  if (least < l.released) {
    l.released = least;
  } else if (l.released < kUnity) {
    const auto back = static_cast<uint32_t>(std::ceil((kUnity - l.released) * l.releaseRate));
    l.released = kUnity - l.released - back < kSnap ? kUnity : l.released + back;
    l.released = std::min(l.released, least);
  }

  l.sumA += int64_t{l.released} - l.ringA[l.posA];
  l.ringA[l.posA] = l.released;
  if (++l.posA == l.ringA.size()) l.posA = 0;
  l.sumB += l.sumA - l.ringB[l.posB];
  l.ringB[l.posB] = l.sumA;
  if (++l.posB == l.ringB.size()) l.posB = 0;
  if (l.sumB == l.fullB) return 1.0f;
  return static_cast<float>(static_cast<double>(l.sumB) / static_cast<double>(l.fullB));
}

// Passes `frames` stereo frames of the mix through the limiter into `out`.
void limit(Limiter& l, const float* acc, int frames, int16_t* out) {
  for (int f = 0; f < frames; ++f) {
    const float gain = limiterGain(l, acc + 2 * f);
    float* delayed = l.line.data() + 2 * l.linePos;
    for (int c = 0; c < 2; ++c) {
      const float v = std::clamp(delayed[c] * gain, -32767.0f, 32767.0f);
      out[2 * f + c] = static_cast<int16_t>(std::nearbyint(v));
      l.figures.peakAfter = std::max(l.figures.peakAfter, std::abs(v));
      delayed[c] = acc[2 * f + c];
    }
    if (++l.linePos == static_cast<size_t>(l.delay)) l.linePos = 0;
    l.blockLimited = l.blockLimited || gain < 1.0f;
    if (++l.blockFill == l.blockFrames) {
      ++l.figures.blocks;
      if (l.blockLimited) ++l.figures.limitedBlocks;
      l.blockFill = 0;
      l.blockLimited = false;
    }
  }
}

struct Mixer {
  std::mutex mutex;
  std::vector<SoundBuffer*> buffers;
  std::vector<Tail> tails;
  Limiter limiter;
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

// Frame `i`, channel by channel. A looping sound wraps; a sound played once
// holds its first and last frames beyond its ends.
template <int C>
void frameAt(const SoundData& data, int64_t i, bool looping, float* out) {
  const int64_t size = data.frames;
  if (looping) {
    i %= size;
    if (i < 0) i += size;
  } else {
    i = std::clamp<int64_t>(i, 0, size - 1);
  }
  const int16_t* frame = data.samples.data() + static_cast<size_t>(i) * C;
  for (int c = 0; c < C; ++c) out[c] = static_cast<float>(frame[c]);
}

// ---- Resampling ------------------------------------------------------------------
//
// The waveform between samples comes from a windowed-sinc filter of 32 taps
// (a Kaiser window, beta 6.5) cutting off at 0.43 of the sound's own rate: flat
// to 0.375 of it (4.1 kHz for the game's 11025 Hz sounds) and at least 68 dB
// down from half of it on, where the copies that resampling makes begin. Its
// coefficients are tabled for 256 places between two samples, and a place in
// between blends the two nearest rows.

constexpr int kTaps = 32;
constexpr int kTapsBefore = kTaps / 2 - 1;  // taps before the sample at or left of the point
constexpr int kPhaseBits = 8;
constexpr int kPhases = 1 << kPhaseBits;
constexpr double kCutoff = 0.43;  // of the sound's own rate
constexpr double kKaiserBeta = 6.5;
constexpr uint64_t kFractionMask = 0xFFFFFFFFu;  // the part of a 32.32 position between samples

struct FilterTable {
  // Row p weighs the samples around a point p / 256 of the way to the next
  // sample; row 256 is row 0 moved by one sample. Each row sums to 1, so a
  // steady level stays exactly that level.
  alignas(32) float rows[kPhases + 1][kTaps];
};

// The zeroth-order modified Bessel function of the first kind, by its series.
double besselI0(double x) {
  double sum = 1.0, term = 1.0;
  for (int k = 1; term > 1e-12 * sum; ++k) {
    term *= (x / (2 * k)) * (x / (2 * k));
    sum += term;
  }
  return sum;
}

FilterTable makeFilterTable() {
  constexpr double kPi = 3.14159265358979323846;
  FilterTable table{};
  const double half = kTaps / 2;
  for (int p = 0; p <= kPhases; ++p) {
    double sum = 0;
    double row[kTaps];
    for (int k = 0; k < kTaps; ++k) {
      const double t = k - kTapsBefore - static_cast<double>(p) / kPhases;  // from the point
      const double x = 2 * kCutoff * t;
      const double sinc = x == 0 ? 1.0 : std::sin(kPi * x) / (kPi * x);
      const double r = t / half;
      const double window =
          std::abs(r) >= 1 ? 0.0
                           : besselI0(kKaiserBeta * std::sqrt(1 - r * r)) / besselI0(kKaiserBeta);
      row[k] = sinc * window;
      sum += row[k];
    }
    for (int k = 0; k < kTaps; ++k) table.rows[p][k] = static_cast<float>(row[k] / sum);
  }
  return table;
}

const FilterTable& filterTable() {
  static const FilterTable table = makeFilterTable();
  return table;
}

// The waveform at a 32.32 position, band-limited by the filter above, channel
// by channel.
template <int C>
void resampled(const SoundData& data, uint64_t position, bool looping, float* out) {
  const auto i = static_cast<int64_t>(position >> 32);
  const auto fraction = static_cast<uint32_t>(position);
  const int phase = static_cast<int>(fraction >> (32 - kPhaseBits));
  const float blend = static_cast<float>(fraction & ((1u << (32 - kPhaseBits)) - 1)) *
                      (1.0f / static_cast<float>(1u << (32 - kPhaseBits)));
  float x[C][kTaps];
  const int64_t first = i - kTapsBefore;
  if (first >= 0 && first + kTaps <= data.frames) {
    const int16_t* p = data.samples.data() + static_cast<size_t>(first) * C;
    for (int k = 0; k < kTaps; ++k)
      for (int c = 0; c < C; ++c) x[c][k] = static_cast<float>(p[k * C + c]);
  } else {
    for (int k = 0; k < kTaps; ++k) {
      float frame[C];
      frameAt<C>(data, first + k, looping, frame);
      for (int c = 0; c < C; ++c) x[c][k] = frame[c];
    }
  }
  const float* lower = filterTable().rows[phase];
  const float* upper = filterTable().rows[phase + 1];
  // Eight running sums a channel side by side, so that the compiler can keep
  // them in vector registers without reordering any one sum.
  constexpr int kLanes = 8;
  float sums[C][kLanes] = {};
  for (int k = 0; k < kTaps; k += kLanes) {
    for (int l = 0; l < kLanes; ++l) {
      const float weight = lower[k + l] + blend * (upper[k + l] - lower[k + l]);
      for (int c = 0; c < C; ++c) sums[c][l] += weight * x[c][k + l];
    }
  }
  for (int c = 0; c < C; ++c) {
    float sum = 0;
    for (float lane : sums[c]) sum += lane;
    out[c] = sum;
  }
}

// The sound at a position. When every output frame falls on one of its
// frames (played at the output's rate, or at a whole multiple of it) the
// frames play as they are: resampling has made no copies to filter.
template <int C>
void waveformAt(const SoundData& data, uint64_t position, uint64_t step, bool looping, float* out) {
  if (((position | step) & kFractionMask) == 0) {
    frameAt<C>(data, static_cast<int64_t>(position >> 32), looping, out);
  } else {
    resampled<C>(data, position, looping, out);
  }
}

// Adds one frame of a sound, scaled by `fade`, to a stereo pair: a mono
// sound on both sides, a stereo one channel by channel.
template <int C>
void addFrame(const float* v, float fade, float gainLeft, float gainRight, float* acc) {
  const float left = v[0] * fade;
  const float right = v[C - 1] * fade;
  acc[0] += left * gainLeft;
  acc[1] += right * gainRight;
}

Tail tailOf(const SoundBuffer& b) {
  return Tail{&b, b.data, b.position, b.frequency, b.looping, b.fade, b.fade};
}

// Mixes up to `frames` frames of a tail into `acc`; false once it is silent.
template <int C>
bool mixTailOf(Tail& t, float* acc, int frames, int outputRate) {
  const SoundData& data = *t.data;
  const uint64_t end = static_cast<uint64_t>(data.frames) << 32;
  const uint64_t step = positionStep(t.frequency, outputRate);
  const float fall = fadeStep(outputRate);
  const float gainLeft = t.owner->gainLeft * kSampleScale;
  const float gainRight = t.owner->gainRight * kSampleScale;
  for (int f = 0; f < frames; ++f) {
    if (t.fade <= 0.0f) return false;
    if (t.position >= end) t.position = t.looping ? t.position % end : end;
    float v[C];
    waveformAt<C>(data, t.position, step, t.looping, v);
    addFrame<C>(v, t.fade, gainLeft, gainRight, acc + 2 * f);
    t.position += step;
    t.fade -= fall * t.slope;
  }
  return t.fade > 0.0f;
}

bool mixTail(Tail& t, float* acc, int frames, int outputRate) {
  return t.data->channels == 2 ? mixTailOf<2>(t, acc, frames, outputRate)
                               : mixTailOf<1>(t, acc, frames, outputRate);
}

// A sound played once has reached its end: it stops there, and when its last
// frame is not silence that frame fades out over the remaining `frames`.
void finishBuffer(Mixer& m, SoundBuffer& b, float* acc, int frames, int outputRate) {
  const SoundData& data = *b.data;
  b.position = static_cast<uint64_t>(data.frames) << 32;
  b.playing = false;
  const auto last = data.samples.end() - data.channels;
  if (std::all_of(last, data.samples.end(), [](int16_t v) { return v == 0; })) return;
  Tail tail = tailOf(b);
  tail.fade -= fadeStep(outputRate);  // the last frame itself was heard in full
  if (mixTail(tail, acc, frames, outputRate)) m.tails.push_back(std::move(tail));
}

// Mixes `frames` frames of one playing buffer into `acc` (stereo pairs).
template <int C>
void mixBufferOf(Mixer& m, SoundBuffer& b, float* acc, int frames, int outputRate) {
  const SoundData& data = *b.data;
  const uint64_t end = static_cast<uint64_t>(data.frames) << 32;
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
    float v[C];
    waveformAt<C>(data, b.position, step, b.looping, v);
    addFrame<C>(v, b.fade, gainLeft, gainRight, acc + 2 * f);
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

void mixBuffer(Mixer& m, SoundBuffer& b, float* acc, int frames, int outputRate) {
  if (b.data->channels == 2) {
    mixBufferOf<2>(m, b, acc, frames, outputRate);
  } else {
    mixBufferOf<1>(m, b, acc, frames, outputRate);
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
    if (outputRate > 0) {
      if (m.limiter.rate != outputRate) setUpLimiter(m.limiter, outputRate);
      limit(m.limiter, acc, n, dst);
    } else {
      std::fill_n(dst, 2 * n, int16_t{0});
    }
    done += n;
  }
}

void mixerStopAll() {
  Mixer& m = mixer();
  std::lock_guard<std::mutex> lock(m.mutex);
  for (SoundBuffer* b : m.buffers) b->playing = false;
  m.tails.clear();
  m.limiter.rate = 0;  // what it held of the mix goes too
}

void mixerDropTails() {
  Mixer& m = mixer();
  std::lock_guard<std::mutex> lock(m.mutex);
  m.tails.clear();
}

int mixerLatencyFrames(int outputRate) {
  return outputRate > 0 ? lookaheadFrames(outputRate) : 0;
}

MixerFigures mixerFigures() {
  Mixer& m = mixer();
  std::lock_guard<std::mutex> lock(m.mutex);
  return m.limiter.figures;
}

void mixerResetFigures() {
  Mixer& m = mixer();
  std::lock_guard<std::mutex> lock(m.mutex);
  m.limiter.figures = MixerFigures{};
  m.limiter.blockFill = 0;
  m.limiter.blockLimited = false;
}

void mixerReleaseAll() {
  Mixer& m = mixer();
  std::lock_guard<std::mutex> lock(m.mutex);
  for (SoundBuffer* b : m.buffers) delete b;
  m.buffers.clear();
  m.tails.clear();
  m.limiter.rate = 0;
}

SoundBuffer* soundCreate(const uint8_t* samples, uint32_t bytes, const SoundFormat& format) {
  const int channels = format.channels;
  const int width = format.bitsPerSample / 8;
  if ((channels != 1 && channels != 2) || (format.bitsPerSample != 8 && format.bitsPerSample != 16))
    return nullptr;
  if (format.rate < 100 || format.rate > 100000) return nullptr;
  const uint32_t frames = bytes / static_cast<uint32_t>(channels * width);
  if (samples == nullptr || frames == 0 || bytes > kMaxBytes || !audioIsOpen()) return nullptr;
  auto data = std::make_shared<SoundData>();
  data->channels = channels;
  data->frames = frames;
  data->samples.resize(static_cast<size_t>(frames) * static_cast<size_t>(channels));
  for (size_t i = 0; i < data->samples.size(); ++i) {
    data->samples[i] =
        width == 1
            ? static_cast<int16_t>((samples[i] - 128) * 256)
            : static_cast<int16_t>(static_cast<uint16_t>(samples[2 * i] | samples[2 * i + 1] << 8));
  }
  auto* buffer = new (std::nothrow) SoundBuffer;
  if (buffer == nullptr) return nullptr;
  buffer->data = std::move(data);
  buffer->frequency = format.rate;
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
  buffer->data = source->data;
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
  if (sample > buffer->data->frames) return kErrInvalidParams;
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
