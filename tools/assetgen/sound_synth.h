// Building blocks of the generated sounds: a seeded noise source, oscillators,
// envelopes, filters, levelling by loudness and the conversion to 16-bit
// samples.
//
// Everything works on buffers of doubles at 44,100 samples a second,
// nominally between -1 and 1; a finished sound is one channel (an effect) or
// two (music). Nothing here reads the clock or any other outside state, so
// the same calls always give the same samples.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace assetgen {

class Output;

namespace snd {

// CD rate: the whole audible band up to 20 kHz with room for the filters
// above it, and the rate every sound device mixes at natively or resamples
// from cheaply (the game's mixer runs at it too).
constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

using Wave = std::vector<double>;
using Channels = std::vector<Wave>;  // one a channel, all of one length

// Sample count of a duration, rounded.
int samplesFor(double seconds);

// Frequency of a MIDI note number in equal temperament (A4 = 69 = 440 Hz).
// Fractional notes give glides and bends.
double noteHz(double midi);

// xorshift32 with a fixed seed: the only source of randomness.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  uint32_t next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  double unit() { return double(next() >> 8) / double(1u << 24); }  // 0 .. 1
  double bipolar() { return unit() * 2.0 - 1.0; }                   // -1 .. 1
  // White noise whose level per hertz is that of -1 .. 1 noise a quarter of
  // this rate: what filters keep of it stays in balance with the tones,
  // whatever the rate.
  double white() { return 2.0 * bipolar(); }
  int below(int n) { return int(next() % uint32_t(n)); }

 private:
  uint32_t state_;
};

// Sine from a table; `phase` in cycles (any value).
double sine(double phase);

// A phase accumulator with band-limited waveforms (polyBLEP edges keep the
// square and saw waves from aliasing).
class Osc {
 public:
  explicit Osc(double phase = 0.0) : phase_(phase) {}
  double sine(double hz);
  double triangle(double hz);
  double saw(double hz);
  double pulse(double hz, double width);
  // Phase modulation: `mod` in cycles is added to the phase of a sine.
  double pm(double hz, double mod);
  double phase() const { return phase_; }

 private:
  double advance(double hz);  // returns the phase before the step
  double phase_;
};

// One-pole low-pass; `hz` may change every sample.
class LowPass {
 public:
  void setCutoff(double hz);
  double operator()(double x) {
    z_ += a_ * (x - z_);
    return z_;
  }

 private:
  double a_ = 1.0, z_ = 0.0;
};

// The top of noisy sounds (cymbals, crackle, fizz): two poles at `hz`, so
// that they reach up into the highs without turning into a hiss.
class Air {
 public:
  explicit Air(double hz = 9000.0) {
    a_.setCutoff(hz);
    b_.setCutoff(hz);
  }
  double operator()(double x) { return b_(a_(x)); }

 private:
  LowPass a_, b_;
};

// State-variable filter (trapezoidal form): stable for any cutoff below the
// Nyquist limit, with low-, band- and high-pass outputs at once.
class Svf {
 public:
  struct Out {
    double low, band, high;
  };
  // `q` around 0.7 is flat; higher values ring.
  void set(double hz, double q);
  Out operator()(double x);

 private:
  double g_ = 0.1, k_ = 1.4, a1_ = 0, a2_ = 0, a3_ = 0;
  double ic1_ = 0, ic2_ = 0;
};

// A curve through (time in seconds, value) points, linear between them and
// holding the last value after the end.
class Curve {
 public:
  Curve(std::initializer_list<std::pair<double, double>> points) : points_(points) {}
  double operator()(double t) const;
  double end() const { return points_.empty() ? 0.0 : points_.back().first; }

 private:
  std::vector<std::pair<double, double>> points_;
};

// Attack-decay-sustain-release gain of a note held for `gate` seconds, at
// time `t` after its start. The release ends exactly at 0 with a flat slope,
// so notes never click.
double adsr(double t, double gate, double attack, double decay, double sustain, double release);

// Adds `source` times `gain` into `target` from sample `at`, growing the
// target when needed.
void mixInto(Wave& target, const Wave& source, long at, double gain = 1.0);

// Largest absolute sample.
double peakOf(const Wave& wave);

// Raised-cosine fades over the first and last samples of the wave.
void fadeEdges(Wave& wave, double inSeconds, double outSeconds);

// Soft saturation that keeps small signals as they are and rounds off peaks.
void softClip(Wave& wave, double knee);

// Decay factor per sample of an exponential with time constant `tau` seconds.
double decayPerSample(double tau);

// Scales the channels to an integrated loudness of `lufs` (ITU-R BS.1770)
// with true peaks below `ceiling` dBFS: where the scaled sound would pass
// the ceiling, a look-ahead limiter turns it down for a moment, and the
// whole is scaled up again, until both hold. Returns how much the limiter
// took off the ratio of peak to loudness, in dB.
double level(Channels& channels, double lufs, double ceiling = -1.2);

// Interleaved 16-bit samples: each value rounded with triangular (TPDF)
// dither of one step either way, seeded; exact zeros stay zero, so silence
// stays silent.
std::vector<int16_t> toPcm16(const Channels& channels, uint32_t seed);

// The loudness of every piece of music, in LUFS: a little under the middle
// of the effects, leaving the mixer's headroom (each sound at half of full
// scale) to the effects that play over it.
constexpr double kMusicLufs = -18.0;

// Levels a finished sound to `lufs` and writes it as 16-bit samples; with
// reportSounds set, prints its figures.
void finish(Output& out, const char* path, Channels& sound, double lufs, uint32_t seed);
extern bool reportSounds;

// Writes every effect and every piece of music.
void writeEffects(Output& out);
void writeMusic(Output& out);

}  // namespace snd
}  // namespace assetgen
