// Building blocks of the generated sounds: a seeded noise source, oscillators,
// envelopes, filters and the conversion to the game's 8-bit samples.
//
// Everything works on mono buffers of doubles at the game's playback rate,
// nominally between -1 and 1. Nothing here reads the clock or any other
// outside state, so the same calls always give the same samples.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace assetgen {

class Output;

namespace snd {

constexpr int kRate = 11025;
constexpr double kPi = 3.14159265358979323846;

using Wave = std::vector<double>;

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
  int below(int n) { return int(next() % uint32_t(n)); }

 private:
  uint32_t state_;
};

// Sine from a table; `phase` in cycles (any value).
double sine(double phase);

// A phase accumulator with band-limited waveforms (polyBLEP edges keep the
// square and saw waves from aliasing badly at this low sample rate).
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

// Scales the wave to the given peak, fades its edges and converts it to
// 8-bit unsigned samples around 0x80. The first and last samples are always
// exactly 0x80.
std::vector<uint8_t> toPcm8(Wave wave, double peak, double fadeIn = 0.003, double fadeOut = 0.01);

// Writes every effect and every piece of music.
void writeEffects(Output& out);
void writeMusic(Output& out);

}  // namespace snd
}  // namespace assetgen
