// Loudness as a listener hears it: integrated loudness after ITU-R BS.1770-4
// (the measure of EBU R128), and the true peak of a sound between its samples.
//
// Used by the asset generator to level every sound and by the tests to check
// the files it writes. Channels are separate buffers of equal length holding
// samples nominally between -1 and 1, all weighted alike (left, right or a
// single mono channel).
#pragma once

#include <span>
#include <vector>

namespace loudness {

using Channel = std::vector<double>;

// The reading of a sound quieter than the absolute gate throughout.
constexpr double kSilent = -1.0e9;

// A second-order section: y = b0 x + b1 x' + b2 x'' - a1 y' - a2 y''.
struct Biquad {
  double b0, b1, b2, a1, a2;
};

// The two stages of the K-weighting at any sample rate, designed from the
// analogue prototype of the standard's 48 kHz coefficients: a high shelf of
// about +4 dB above 1.5 kHz (the head), then a high pass at about 38 Hz.
Biquad shelfStage(double rate);
Biquad highPassStage(double rate);

// Integrated loudness in LUFS: mean square of the K-weighted channels over
// 400 ms blocks overlapping by 75 %, blocks under -70 LUFS left out, then
// those more than 10 LU below the loudness of the rest. A sound shorter than
// one block is measured as a single block of its own length. kSilent when
// no block passes the gates.
double integrated(std::span<const Channel> channels, double rate);

// The largest absolute value of the channels upsampled four times (where the
// waveform goes between samples), as a linear factor of full scale.
double truePeak(std::span<const Channel> channels);
// The same for every sample: the largest value of any channel at it and on
// either side of it, up to the next samples.
std::vector<double> peakEnvelope(std::span<const Channel> channels);

// 20 log10 of a linear level; kSilent for 0.
double decibels(double linear);

}  // namespace loudness
