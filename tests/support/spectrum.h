// The spectrum of a stretch of sound, for tests that check pitch or look for
// content where there should be none.
#pragma once

#include <vector>

namespace testing_support {

// Magnitudes of the first size/2 + 1 bins of the discrete Fourier transform
// of `x` under a 4-term Blackman-Harris window (side lobes 92 dB down), whose
// size must be a power of two. Bin k is k * rate / size hertz.
std::vector<double> spectrum(const std::vector<double>& x);

// The bin of the largest magnitude.
int peakBin(const std::vector<double>& magnitudes);

}  // namespace testing_support
