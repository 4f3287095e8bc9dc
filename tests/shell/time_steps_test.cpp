// A recording's frame time steps: every kind of clock's steps read back
// exactly, in few bytes where the clock reads whole ticks.
#include "shell/time_steps.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using vx::replay::Reader;
using vx::replay::Writer;

float ticks(int n) {
  return float(double(n) / 7200.0);
}

// A repeatable noise.
struct Noise {
  uint32_t state = 12345;
  int next(int below) {
    state = state * 1103515245u + 12345u;
    return int((state >> 16) % uint32_t(below));
  }
};

std::vector<float> repeat(std::vector<float> pattern, int times) {
  std::vector<float> steps;
  for (int i = 0; i < times; ++i) steps.insert(steps.end(), pattern.begin(), pattern.end());
  return steps;
}

// A real clock: a frame a few ticks either side of 1/60 s, and now and then
// a stall, a step of one tick, or an hour away from the game.
std::vector<float> jitter(int frames, int spread, bool stalls) {
  Noise noise;
  std::vector<float> steps;
  for (int f = 0; f < frames; ++f) {
    int n = 120 + noise.next(2 * spread + 1) - spread;
    if (stalls && f % 500 == 250) n = 1 + noise.next(3000);
    if (stalls && f == frames / 2) n = 7200 * 3600;
    if (stalls && f == frames / 3) n = 1;
    steps.push_back(ticks(n));
  }
  return steps;
}

std::vector<float> bitsWanderingFloats(int frames) {
  Noise noise;
  std::vector<float> steps;
  for (int f = 0; f < frames; ++f) steps.push_back(0.001f * float(1 + noise.next(40)) / 3.0f);
  return steps;
}

std::string written(const std::vector<float>& steps) {
  Writer w;
  vx::replay::writeTimeSteps(w, steps, vx::replay::timePeriod(steps));
  return w.out();
}

bool sameBits(const std::vector<float>& a, const std::vector<float>& b) {
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0);
}

TEST(TimeStepsTest, EveryClocksStepsReadBackExactlyInFewBytes) {
  std::vector<float> mixed = jitter(2000, 3, false);
  for (size_t i = 7; i < mixed.size(); i += 97) mixed[i] = 0.0166666f;  // not whole ticks
  std::vector<float> pausedJitter = jitter(1000, 2, false);
  const std::vector<float> still(300, ticks(120));
  pausedJitter.insert(pausedJitter.begin() + 500, still.begin(), still.end());
  const struct {
    const char* name;
    std::vector<float> steps;
    size_t atMost;  // bytes
  } cases[] = {
      {"a fixed frame time", std::vector<float>(36000, ticks(120)), 8},
      {"a clock read to the nanosecond: three steps repeating",
       repeat({0.016666666f, 0.016666668f, 0.016666668f}, 12000), 16},
      {"a real clock's jitter of three ticks either way", jitter(36000, 3, false), 36000 / 2},
      {"a busier clock's jitter of eight ticks", jitter(36000, 8, false), 36000 * 7 / 10},
      {"jitter with stalls, a one-tick step and an hour away", jitter(36000, 3, true),
       36000 / 2 + 200},
      {"jitter with steps that are not whole ticks", mixed, 2000 / 2 + 21 * 6},
      {"jitter, a steady stretch, jitter", pausedJitter, 1300 / 2},
      {"floats of no clock at all", bitsWanderingFloats(3000), 3000 * 4},
      {"one step", {ticks(121)}, 8},
      {"none", {}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string bytes = written(c.steps);
    Reader r(bytes);
    std::vector<float> back;
    EXPECT_TRUE(vx::replay::readTimeSteps(r, 2, vx::replay::timePeriod(c.steps),
                                          uint32_t(c.steps.size()), &back));
    EXPECT_TRUE(r.atEnd());
    EXPECT_TRUE(sameBits(back, c.steps));
    EXPECT_LE(bytes.size(), c.atMost);
  }
}

TEST(TimeStepsTest, StepsThatDoNotReadAreRefused) {
  const std::vector<float> steps = jitter(1000, 3, true);
  const int period = vx::replay::timePeriod(steps);
  const std::string bytes = written(steps);
  auto reads = [&](const std::string& in, uint32_t count) {
    Reader r(in);
    std::vector<float> back;
    return vx::replay::readTimeSteps(r, 2, period, count, &back);
  };
  ASSERT_TRUE(reads(bytes, 1000));
  EXPECT_FALSE(reads(bytes, 1001));  // more steps than there are
  for (size_t size = 0; size < bytes.size(); size += 7) {
    SCOPED_TRACE(size);
    EXPECT_FALSE(reads(bytes.substr(0, size), 1000));
  }
  // A block whose codes run past the end of the file.
  Writer block;
  block.varint((uint64_t(50) << 2) | 3);
  block.varint(120);
  block.byte(0);
  block.byte(0);  // eight zero bits: a code longer than what follows
  EXPECT_FALSE(reads(block.out(), 50));
  // A code of more bits than any tick count has: 44 zeros, then 65 bits whose
  // number, read on, would not fit (nor would the centre plus it).
  Writer wide;
  wide.varint((uint64_t(1) << 2) | 3);
  wide.varint(uint64_t(1) << 20);
  wide.byte(20);
  std::vector<bool> bits(44, false);
  bits.insert(bits.end(), 64, true);
  bits.push_back(false);
  for (size_t i = 0; i < bits.size(); i += 8) {
    uint8_t byte = 0;
    for (size_t j = 0; j < 8 && i + j < bits.size(); ++j) byte |= uint8_t(bits[i + j] << j);
    wide.byte(byte);
  }
  EXPECT_FALSE(reads(wide.out(), 1));
  // A block of an order no file has.
  Writer order;
  order.varint((uint64_t(1) << 2) | 3);
  order.varint(120);
  order.byte(60);
  order.byte(0xFF);
  EXPECT_FALSE(reads(order.out(), 1));
}

}  // namespace
