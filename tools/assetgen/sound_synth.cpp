#include "sound_synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <deque>

#include "loudness.h"
#include "output.h"

namespace assetgen::snd {

int samplesFor(double seconds) {
  return int(std::lround(std::max(0.0, seconds) * kRate));
}

double noteHz(double midi) {
  // Twelve numbers make an octave: 69 gives 440 Hz and 81 gives 880 Hz. Fractions are allowed.
  return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

namespace {

constexpr int kSineSize = 4096;

// Built on the first call. The extra entry closes the cycle, so the last interval has a right-hand
// neighbour to interpolate towards.
const std::array<double, kSineSize + 1>& sineTable() {
  static const std::array<double, kSineSize + 1> table = [] {
    std::array<double, kSineSize + 1> t{};
    for (int i = 0; i <= kSineSize; ++i) t[size_t(i)] = std::sin(2.0 * kPi * i / kSineSize);
    return t;
  }();
  return table;
}

// The correction that rounds off a step edge of a naive waveform; `t` is the
// phase since the edge, `dt` the phase step per sample.
double blep(double t, double dt) {
  // Just after an edge the correction goes from -1 back to 0; just before one it goes from 0 up to
  // 1.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

double sine(double phase) {
  double p = (phase - std::floor(phase)) * kSineSize;
  int i = int(p);
  double f = p - i;
  const auto& t = sineTable();
  return t[size_t(i)] + (t[size_t(i) + 1] - t[size_t(i)]) * f;
}

double Osc::advance(double hz) {
  // Returns the phase before the step, so the first sample is taken at the starting phase.
  double before = phase_;
  phase_ += hz / kRate;
  phase_ -= std::floor(phase_);
  return before;
}

double Osc::sine(double hz) {
  return snd::sine(advance(hz));
}

double Osc::triangle(double hz) {
  double p = advance(hz);
  return 1.0 - 4.0 * std::fabs(p - 0.5);
}

double Osc::saw(double hz) {
  // Capped at half a cycle so that the corrected zones before and after an edge do not overlap.
  double dt = std::min(hz / kRate, 0.5);
  double p = advance(hz);
  return 2.0 * p - 1.0 - blep(p, dt);
}

double Osc::pulse(double hz, double width) {
  double dt = std::min(hz / kRate, 0.5);
  width = std::clamp(width, 0.05, 0.95);
  double p = advance(hz);
  double v = p < width ? 1.0 : -1.0;
  v += blep(p, dt);
  // Phase since the falling edge: it is 0 where p equals the width.
  double q = p + 1.0 - width;
  v -= blep(q - std::floor(q), dt);
  return v - (2.0 * width - 1.0);  // no offset whatever the width
}

double Osc::pm(double hz, double mod) {
  return snd::sine(advance(hz) + mod);
}

void LowPass::setCutoff(double hz) {
  hz = std::clamp(hz, 1.0, 0.49 * kRate);
  a_ = 1.0 - std::exp(-2.0 * kPi * hz / kRate);
}

void Svf::set(double hz, double q) {
  // The tangent grows without limit towards half the sample rate, so the cutoff stays below that.
  hz = std::clamp(hz, 10.0, 0.45 * kRate);
  g_ = std::tan(kPi * hz / kRate);
  k_ = 1.0 / std::max(q, 0.1);
  a1_ = 1.0 / (1.0 + g_ * (g_ + k_));
  a2_ = g_ * a1_;
  a3_ = g_ * a2_;
}

Svf::Out Svf::operator()(double x) {
  double v3 = x - ic2_;
  double v1 = a1_ * ic1_ + a2_ * v3;
  double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  // Both states must be updated after the outputs are computed, ready for the next sample.
  ic1_ = 2.0 * v1 - ic1_;
  ic2_ = 2.0 * v2 - ic2_;
  return {v2, v1, x - k_ * v1 - v2};
}

// Expects points in rising order of time. Outside them the first or last value holds.
double Curve::operator()(double t) const {
  if (points_.empty()) return 0.0;
  if (t <= points_.front().first) return points_.front().second;
  for (size_t i = 1; i < points_.size(); ++i) {
    const auto& [t1, v1] = points_[i];
    if (t < t1) {
      const auto& [t0, v0] = points_[i - 1];
      return t1 > t0 ? v0 + (v1 - v0) * (t - t0) / (t1 - t0) : v1;
    }
  }
  return points_.back().second;
}

// The release starts from the level reached at `gate`, so a note let go during its attack does not
// jump: attack 0.1 and gate 0.05 release from 0.5. The fall is squared, leaving a quarter of the
// level halfway through.
double adsr(double t, double gate, double attack, double decay, double sustain, double release) {
  if (t < 0.0) return 0.0;
  auto held = [&](double u) {
    if (u < attack) return u / attack;
    if (decay <= 0.0) return sustain;
    return sustain + (1.0 - sustain) * std::exp(-(u - attack) / decay);
  };
  if (t < gate) return held(t);
  double u = (t - gate) / std::max(release, 0.001);
  if (u >= 1.0) return 0.0;
  return held(gate) * (1.0 - u) * (1.0 - u);
}

void mixInto(Wave& target, const Wave& source, long at, double gain) {
  // A negative position moves the whole sound to the start; nothing is cropped.
  if (at < 0) at = 0;
  size_t start = size_t(at);
  if (target.size() < start + source.size()) target.resize(start + source.size(), 0.0);
  for (size_t i = 0; i < source.size(); ++i) target[start + i] += source[i] * gain;
}

double peakOf(const Wave& wave) {
  double peak = 0.0;
  for (double v : wave) peak = std::max(peak, std::fabs(v));
  return peak;
}

void fadeEdges(Wave& wave, double inSeconds, double outSeconds) {
  const size_t n = wave.size();
  auto ramp = [](size_t i, size_t len) {
    return 0.5 - 0.5 * std::cos(kPi * double(i) / double(len));
  };
  // At least one sample is faded in any non-empty wave, so both ends become 0 even for a fade of 0
  // seconds.
  size_t in = std::min(n, size_t(samplesFor(inSeconds)) + 1);
  size_t out = std::min(n, size_t(samplesFor(outSeconds)) + 1);
  for (size_t i = 0; i < in; ++i) wave[i] *= ramp(i, in);
  for (size_t i = 0; i < out; ++i) wave[n - 1 - i] *= ramp(i, out);
}

void softClip(Wave& wave, double knee) {
  for (double& v : wave) {
    double a = std::fabs(v);
    if (a <= knee) continue;
    // Needs a knee below 1. With knee 0.8 a level of 1.0 becomes about 0.95, and louder levels
    // approach 1.
    double shaped = knee + (1.0 - knee) * std::tanh((a - knee) / (1.0 - knee));
    v = v < 0 ? -shaped : shaped;
  }
}

double decayPerSample(double tau) {
  return std::exp(-1.0 / (tau * kRate));
}

namespace {

// Turns the channels down wherever their peak passes `ceiling` (linear),
// reaching the needed gain at the peak itself over a look-ahead ramp and
// letting go over a smooth release.
void limit(Channels& channels, double ceiling) {
  const size_t n = channels.empty() ? 0 : channels[0].size();
  const size_t ahead = size_t(samplesFor(0.002)) + 1;
  const double release = 1.0 - decayPerSample(0.08);
  // The gain each sample needs, from the peaks between samples as well.
  std::vector<double> need = loudness::peakEnvelope(channels);
  for (double& v : need) v = v > ceiling ? ceiling / v : 1.0;
  // The least need over the next `ahead` samples (a running minimum), then
  // its mean over the last `ahead`: a ramp that meets each peak's need at it.
  std::vector<double> least(n);
  std::deque<size_t> window;
  for (size_t i = n; i-- > 0;) {
    while (!window.empty() && need[window.back()] >= need[i]) window.pop_back();
    window.push_back(i);
    if (window.front() >= i + ahead) window.pop_front();
    least[i] = need[window.front()];
  }
  double sum = 0.0, gain = 1.0;
  for (size_t i = 0; i < n; ++i) {
    sum += least[i] - (i >= ahead ? least[i - ahead] : 1.0);
    const double ramp = (sum + double(ahead)) / double(ahead);  // the mean; 1 before the start
    gain = std::min(ramp, gain + (1.0 - gain) * release);
    for (Wave& w : channels) w[i] *= gain;
  }
}

void scale(Channels& channels, double factor) {
  for (Wave& w : channels)
    for (double& v : w) v *= factor;
}

}  // namespace

double level(Channels& channels, double lufs, double ceiling) {
  const double top = std::pow(10.0, ceiling / 20.0);
  const double before = loudness::integrated(channels, kRate);
  if (before <= loudness::kSilent) return 0.0;
  // Peak to loudness, in dB: what the limiter takes off is how much less
  // that is at the end.
  const double crest = loudness::decibels(loudness::truePeak(channels)) - before;
  for (int round = 0; round < 16; ++round) {
    const double now = loudness::integrated(channels, kRate);
    scale(channels, std::pow(10.0, (lufs - now) / 20.0));
    if (loudness::truePeak(channels) <= top) break;
    // Each round turns down only what the last one's rescaling pushed over,
    // so the rounds settle.
    limit(channels, top * 0.98);
  }
  // Never over the ceiling, even if that costs a little loudness.
  const double peak = loudness::truePeak(channels);
  if (peak > top) scale(channels, top / peak);
  return crest -
         (loudness::decibels(loudness::truePeak(channels)) - loudness::integrated(channels, kRate));
}

bool reportSounds = false;

void finish(Output& out, const char* path, Channels& sound, double lufs, uint32_t seed) {
  const double limited = level(sound, lufs);
  if (reportSounds) {
    std::printf("%-26s %d ch %8.3f s %7.2f LUFS %7.2f dBTP  limited %5.2f dB\n", path,
                int(sound.size()), double(sound[0].size()) / kRate,
                loudness::integrated(sound, kRate), loudness::decibels(loudness::truePeak(sound)),
                limited);
  }
  out.sound(path, toPcm16(sound, seed), int(sound.size()));
}

std::vector<int16_t> toPcm16(const Channels& channels, uint32_t seed) {
  Noise noise(seed);
  const size_t n = channels.empty() ? 0 : channels[0].size();
  std::vector<int16_t> pcm(n * channels.size());
  for (size_t i = 0; i < n; ++i) {
    for (size_t c = 0; c < channels.size(); ++c) {
      const double v = channels[c][i] * 32767.0;
      const double dither = noise.unit() - noise.unit();
      const long q = v == 0.0 ? 0 : std::lround(v + dither);
      pcm[i * channels.size() + c] = int16_t(std::clamp(q, -32767L, 32767L));
    }
  }
  return pcm;
}

}  // namespace assetgen::snd
