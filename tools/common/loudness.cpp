/*
 * Measures sound in two independent ways. Integrated loudness runs each channel through two
 * cascaded filters, adds the squares of all channels into one running sum, cuts that into
 * overlapping blocks and averages the blocks that pass two gates. True peak works on the
 * unfiltered samples instead: it interpolates between them, keeps the largest value around each
 * one, and takes the maximum of that envelope. Only the interpolation weights outlive a call.
 */
#include "loudness.h"

#include <algorithm>
#include <cmath>

namespace loudness {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kBlockSeconds = 0.4;
constexpr int kBlockSteps = 4;  // a new block every quarter block: 75 % overlap
constexpr double kAbsoluteGate = -70.0;
constexpr double kRelativeGate = -10.0;

// A mean square of 0.5 gives -0.691 - 3.01, about -3.70; zero is caught first because its
// logarithm is minus infinity.
double loudnessOf(double meanSquare) {
  return meanSquare > 0.0 ? -0.691 + 10.0 * std::log10(meanSquare) : kSilent;
}

Channel weighted(const Channel& in, double rate) {
  Channel out(in.size());
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0, z1 = 0, z2 = 0;
  const Biquad s = shelfStage(rate), h = highPassStage(rate);
  for (size_t i = 0; i < in.size(); ++i) {
    const double x = in[i];
    const double y = s.b0 * x + s.b1 * x1 + s.b2 * x2 - s.a1 * y1 - s.a2 * y2;
    x2 = x1, x1 = x;
    // y1 and y2 are both the shelf's past outputs and the high pass's past inputs, so they may
    // shift only after z is computed.
    const double z = h.b0 * y + h.b1 * y1 + h.b2 * y2 - h.a1 * z1 - h.a2 * z2;
    y2 = y1, y1 = y;
    z2 = z1, z1 = z;
    out[i] = z;
  }
  return out;
}

}  // namespace

Biquad shelfStage(double rate) {
  const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
  const double k = std::tan(kPi * f0 / rate);
  const double vh = std::pow(10.0, gainDb / 20.0);
  const double vb = std::pow(vh, 0.4996667741545416);
  const double a0 = 1.0 + k / q + k * k;
  // Dividing by a0 makes the leading feedback coefficient 1, which the filter loop assumes.
  return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
          2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

Biquad highPassStage(double rate) {
  const double f0 = 38.13547087602444, q = 0.5003270373238773;
  const double k = std::tan(kPi * f0 / rate);
  const double a0 = 1.0 + k / q + k * k;
  return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

double integrated(std::span<const Channel> channels, double rate) {
  if (channels.empty() || rate <= 0.0) return kSilent;
  const size_t length = channels[0].size();
  if (length == 0) return kSilent;
  // Running sums of the weighted squares make every block's mean one subtraction.
  std::vector<double> sums(length + 1, 0.0);
  for (const Channel& channel : channels) {
    const Channel w = weighted(channel, rate);
    double total = 0.0;
    for (size_t i = 0; i < std::min(length, w.size()); ++i) {
      total += w[i] * w[i];
      // Adding rather than assigning sums the power of all channels, so two identical channels
      // read about 3 dB above one.
      sums[i + 1] += total;
    }
    // A shorter channel carries its final total onward, counting as silence there.
    for (size_t i = w.size(); i < length; ++i) sums[i + 1] += total;
  }
  const size_t block = std::max<size_t>(1, size_t(std::lround(kBlockSeconds * rate)));
  const size_t step = std::max<size_t>(1, block / kBlockSteps);
  std::vector<double> blocks;  // mean square of each block
  if (length < block) {
    blocks.push_back(sums[length] / double(length));
  } else {
    // At 44,100 Hz a block is 17,640 samples and a step 4,410, so one second yields 7 blocks; a
    // tail that fills no block is left out.
    for (size_t start = 0; start + block <= length; start += step)
      blocks.push_back((sums[start + block] - sums[start]) / double(block));
  }
  const auto gatedMean = [&](double gate) {
    double total = 0.0;
    size_t count = 0;
    for (double z : blocks) {
      if (loudnessOf(z) > gate) total += z, ++count;
    }
    return count > 0 ? total / double(count) : 0.0;
  };
  const double ungated = gatedMean(kAbsoluteGate);
  if (ungated <= 0.0) return kSilent;
  // The mean is taken over power, not decibels. An ungated -20 sets the second gate at -30; an
  // ungated -65 would give -75, so the absolute -70 stays in force.
  return loudnessOf(gatedMean(std::max(kAbsoluteGate, loudnessOf(ungated) + kRelativeGate)));
}

std::vector<double> peakEnvelope(std::span<const Channel> channels) {
  // Each channel at four times its rate: the samples themselves, and three
  // points between each two from a windowed sinc over the twelve nearest.
  constexpr int kFactor = 4, kTaps = 12, kHalf = kTaps / 2;
  static const auto kWeights = [] {
    std::vector<std::vector<double>> w(kFactor, std::vector<double>(kTaps));
    // Phase 0 is skipped because the samples themselves serve there; t is then never a whole
    // number, so the sinc never divides by zero.
    for (int phase = 1; phase < kFactor; ++phase) {
      for (int m = 0; m < kTaps; ++m) {
        const double t = double(phase) / kFactor - double(m - kHalf + 1);
        const double sinc = std::sin(kPi * t) / (kPi * t);
        const double u = kPi * t / kHalf;
        w[size_t(phase)][size_t(m)] = sinc * (0.42 + 0.5 * std::cos(u) + 0.08 * std::cos(2 * u));
      }
    }
    return w;
  }();
  const size_t n = channels.empty() ? 0 : channels[0].size();
  std::vector<double> envelope(n, 0.0);
  for (const Channel& x : channels) {
    // Starting at -1 covers the gap before the first sample, where the interpolated wave can
    // already swing; neighbours outside the channel count as zero.
    for (long i = -1; i < long(std::min(n, x.size())); ++i) {
      double peak = i >= 0 ? std::fabs(x[size_t(i)]) : 0.0;
      for (int phase = 1; phase < kFactor; ++phase) {
        const std::vector<double>& w = kWeights[size_t(phase)];
        double v = 0.0;
        for (int m = 0; m < kTaps; ++m) {
          const long at = i + m - kHalf + 1;
          if (at >= 0 && at < long(x.size())) v += x[size_t(at)] * w[size_t(m)];
        }
        peak = std::max(peak, std::fabs(v));
      }
      // What lies between two samples counts for both.
      if (i >= 0) envelope[size_t(i)] = std::max(envelope[size_t(i)], peak);
      if (size_t(i + 1) < n) envelope[size_t(i + 1)] = std::max(envelope[size_t(i + 1)], peak);
    }
  }
  return envelope;
}

double truePeak(std::span<const Channel> channels) {
  const std::vector<double> envelope = peakEnvelope(channels);
  return envelope.empty() ? 0.0 : *std::max_element(envelope.begin(), envelope.end());
}

double decibels(double linear) {
  return linear > 0.0 ? 20.0 * std::log10(linear) : kSilent;
}

}  // namespace loudness
