/*
 * Turns a real signal into the magnitudes of its windowed Fourier transform and finds the
 * strongest bin. The transform works in place on a complex copy, and the bins above n / 2 are
 * dropped because for real input they mirror the lower ones.
 */
#include "spectrum.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>

namespace testing_support {

std::vector<double> spectrum(const std::vector<double>& x) {
  constexpr double kPi = 3.14159265358979323846;
  const size_t n = x.size();
  std::vector<std::complex<double>> a(n);
  for (size_t i = 0; i < n; ++i) {
    const double t = 2 * kPi * double(i) / double(n);
    const double w =
        0.35875 - 0.48829 * std::cos(t) + 0.14128 * std::cos(2 * t) - 0.01168 * std::cos(3 * t);
    a[i] = x[i] * w;
  }
  // Iterative radix-2: bit-reversed order, then butterflies.
  for (size_t i = 1, j = 0; i < n; ++i) {
    // Adds one to j from the top bit down, so j stays i with its bits reversed: for n = 8 it runs
    // 4, 2, 6, 1, 5, 3, 7.
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    // Without i < j each pair would be swapped twice, back to where it began.
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    const std::complex<double> turn = std::polar(1.0, -2 * kPi / double(len));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> w = 1;
      for (size_t k = 0; k < len / 2; ++k, w *= turn) {
        const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
      }
    }
  }
  std::vector<double> magnitudes(n / 2 + 1);
  for (size_t k = 0; k < magnitudes.size(); ++k) magnitudes[k] = std::abs(a[k]);
  return magnitudes;
}

int peakBin(const std::vector<double>& magnitudes) {
  // Equal peaks give the lowest bin.
  return int(std::max_element(magnitudes.begin(), magnitudes.end()) - magnitudes.begin());
}

}  // namespace testing_support
