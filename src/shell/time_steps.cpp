#include "shell/time_steps.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace vx::replay {

namespace {

uint32_t floatBits(float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

float bitsFloat(uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

// The frame clock counts ticks of 1/7200 s; a step of so many ticks is the
// float nearest to ticks / 7200, computed in double as the clock computes it.
constexpr int kTicksPerSecond = 7200;
constexpr int64_t kMaxTicks = int64_t(1) << 40;

float tickStep(int64_t ticks) {
  return float(double(ticks) / kTicksPerSecond);
}

// The ticks of a step, or 0 when it is not a whole number of them.
int64_t ticksOf(float step) {
  if (!(step > 0.0f) || double(step) * kTicksPerSecond > double(kMaxTicks)) return 0;
  const int64_t ticks = std::llround(double(step) * kTicksPerSecond);
  return ticks > 0 && floatBits(tickStep(ticks)) == floatBits(step) ? ticks : 0;
}

// Items: `n << 1` is n repeats; `(z << 2) | 1` a step whose float bits differ
// from the last such step's by the zig-zag number z; `(n << 2) | 3` a block of
// n steps of whole ticks.
//
// A run of repeats shorter than this goes inside a block, where a repeat costs
// a few bits; a run between two blocks costs the second block's head.
constexpr size_t kMinRun = 8;
// The largest Exp-Golomb order of a block.
constexpr int kMaxOrder = 20;
// A code's leading zeros and its order together stay under this, so that it
// reads into 63 bits; a tick count up to kMaxTicks needs at most 42.
constexpr int kMaxCodeBits = 62;

class BitWriter {
 public:
  explicit BitWriter(std::string& out) : out_(out) {}
  void bit(bool b) {
    acc_ = uint8_t(acc_ | (b ? 1 : 0) << count_);
    if (++count_ == 8) flush();
  }
  void flush() {
    if (count_ == 0) return;
    out_.push_back(char(acc_));
    acc_ = 0;
    count_ = 0;
  }

 private:
  std::string& out_;
  uint8_t acc_ = 0;
  int count_ = 0;
};

class BitReader {
 public:
  explicit BitReader(std::string_view in) : in_(in) {}
  bool ok() const { return ok_; }
  void fail() { ok_ = false; }
  bool bit() {
    if (at_ / 8 >= in_.size()) return ok_ = false;
    const bool b = (uint8_t(in_[at_ / 8]) >> (at_ % 8)) & 1;
    ++at_;
    return b;
  }
  size_t bytesUsed() const { return (at_ + 7) / 8; }

 private:
  std::string_view in_;
  size_t at_ = 0;
  bool ok_ = true;
};

// Exp-Golomb of order k: v + 2^k in binary, after as many zeros as it has
// bits beyond k + 1. Small numbers in few bits, and a rare large one in a few
// dozen, never more.
int codeLength(uint64_t v, int k) {
  const int width = std::bit_width(v + (uint64_t(1) << k));
  return 2 * width - 1 - k;
}

void writeCode(BitWriter& b, uint64_t v, int k) {
  const uint64_t w = v + (uint64_t(1) << k);
  const int width = std::bit_width(w);
  for (int i = 0; i < width - 1 - k; ++i) b.bit(false);
  for (int i = width - 1; i >= 0; --i) b.bit((w >> i) & 1);
}

uint64_t readCode(BitReader& b, int k) {
  int zeros = 0;
  while (b.ok() && !b.bit()) {
    if (++zeros + k > kMaxCodeBits) return b.fail(), 0;
  }
  uint64_t w = 1;
  for (int i = 0; i < zeros + k; ++i) w = (w << 1) | (b.bit() ? 1 : 0);
  return w - (uint64_t(1) << k);
}

// A block: n, the centre (the median tick count), the order with the fewest
// bits, then each step's difference from the centre, zig-zag and Exp-Golomb
// coded, filling bytes from their low bit.
void writeBlock(Writer& w, const std::vector<int64_t>& ticks, size_t from, size_t to) {
  std::vector<int64_t> sorted(ticks.begin() + from, ticks.begin() + to);
  std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
  const int64_t centre = sorted[sorted.size() / 2];
  int order = 0;
  uint64_t fewest = std::numeric_limits<uint64_t>::max();
  for (int k = 0; k <= kMaxOrder; ++k) {
    uint64_t length = 0;
    for (size_t i = from; i < to; ++i) length += codeLength(zigzag(ticks[i] - centre), k);
    if (length < fewest) fewest = length, order = k;
  }
  w.varint((uint64_t(to - from) << 2) | 3);
  w.varint(uint64_t(centre));
  w.byte(uint8_t(order));
  BitWriter bits(w.out());
  for (size_t i = from; i < to; ++i) writeCode(bits, zigzag(ticks[i] - centre), order);
  bits.flush();
}

}  // namespace

int timePeriod(const std::vector<float>& steps) {
  int period = 1;
  size_t best = 0;
  for (int p = 1; p <= kMaxTimePeriod; ++p) {
    size_t repeats = 0;
    for (size_t i = p; i < steps.size(); ++i)
      repeats += floatBits(steps[i]) == floatBits(steps[i - p]);
    if (repeats > best) best = repeats, period = p;
  }
  return period;
}

void writeTimeSteps(Writer& w, const std::vector<float>& steps, int period) {
  const size_t n = steps.size();
  std::vector<int64_t> ticks(n);
  for (size_t i = 0; i < n; ++i) ticks[i] = ticksOf(steps[i]);
  // The repeats from each step on.
  std::vector<size_t> run(n + 1, 0);
  for (size_t i = n; i-- > size_t(period);)
    if (floatBits(steps[i]) == floatBits(steps[i - period])) run[i] = run[i + 1] + 1;

  uint32_t lastBits = 0;
  for (size_t i = 0; i < n;) {
    if (run[i] >= kMinRun || (run[i] > 0 && ticks[i] == 0)) {
      w.varint(uint64_t(run[i]) << 1);
      i += run[i];
    } else if (ticks[i] == 0) {
      const uint32_t bits = floatBits(steps[i]);
      w.varint((zigzag(int64_t(int32_t(bits - lastBits))) << 2) | 1);
      lastBits = bits;
      ++i;
    } else {
      size_t end = i;
      while (end < n && ticks[end] != 0 && run[end] < kMinRun) ++end;
      writeBlock(w, ticks, i, end);
      i = end;
    }
  }
}

bool readTimeSteps(Reader& r, int format, int period, uint32_t count, std::vector<float>* steps) {
  steps->clear();
  if (r.ok()) steps->reserve(count);
  uint32_t lastBits = 0;
  while (r.ok() && steps->size() < count) {
    const uint64_t item = r.varint();
    const size_t left = count - steps->size();
    if ((item & 1) == 0) {
      const uint64_t repeats = item >> 1;
      if (repeats == 0 || repeats > left || steps->size() < size_t(period)) break;
      for (uint64_t i = 0; i < repeats; ++i) steps->push_back((*steps)[steps->size() - period]);
    } else if (format == 1 || (item & 3) == 1) {
      lastBits += uint32_t(unzigzag(item >> (format == 1 ? 1 : 2)));
      steps->push_back(bitsFloat(lastBits));
    } else {
      const uint64_t n = item >> 2;
      const uint64_t centre = r.varint();
      const uint8_t order = r.byte();
      if (n == 0 || n > left || centre > uint64_t(kMaxTicks) || order > kMaxOrder) break;
      BitReader bits(r.rest());
      for (uint64_t i = 0; i < n; ++i) {
        const int64_t ticks = int64_t(centre) + unzigzag(readCode(bits, order));
        if (!bits.ok() || ticks <= 0 || ticks > kMaxTicks) return r.fail(), false;
        steps->push_back(tickStep(ticks));
      }
      r.skip(bits.bytesUsed());
    }
  }
  if (steps->size() != count) r.fail();
  return r.ok();
}

}  // namespace vx::replay
