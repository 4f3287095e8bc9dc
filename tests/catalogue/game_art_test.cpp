// How some generated pictures and sounds come out where players noticed
// faults: the page counter of the instruction pages, the smooth glow of the
// logos in 5-6-5 colour, and four explosions that each sound their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include "catalogue_fixture.h"
#include "platform/video.h"

namespace {

using catalogue_test::kGameDir;

// A picture as the game shows it: 5-6-5 pixels, row after row.
struct Pixels {
  int width = 0, height = 0;
  std::vector<uint16_t> values;
  uint16_t at(int x, int y) const { return values[size_t(y) * size_t(width) + size_t(x)]; }
};

Pixels load(const std::string& path) {
  Pixels p;
  plat::PixelSurface* surface = plat::bitmapLoad((kGameDir / path).string().c_str());
  if (surface == nullptr) return p;
  p.width = plat::surfaceWidth(surface);
  p.height = plat::surfaceHeight(surface);
  const uint16_t* values = plat::surfacePixels(surface);
  p.values.assign(values, values + size_t(p.width) * size_t(p.height));
  plat::surfaceDestroy(surface);
  return p;
}

// The channels of a 5-6-5 pixel, green halved to 5 bits.
std::array<int, 3> channels(uint16_t v) {
  return {v >> 11, ((v >> 5) & 0x3F) / 2, v & 0x1F};
}

// Whether two pixels differ by a quarter of a channel's range or more.
bool farApart(uint16_t a, uint16_t b) {
  const auto x = channels(a), y = channels(b);
  for (int i = 0; i < 3; ++i)
    if (std::abs(x[size_t(i)] - y[size_t(i)]) >= 8) return true;
  return false;
}

TEST(GameArt, ThePageCounterStandsClearOfThePanelFrame) {
  for (int page = 1; page <= 6; ++page) {
    SCOPED_TRACE(page);
    const Pixels p = load("pics/options/in/in" + std::to_string(page) + ".bmp");
    ASSERT_EQ(p.width, 779);
    // Row 44 holds nothing but the panel and its frame at the right; the
    // frame's inner line is its first bright column there.
    constexpr int kPlainRow = 44;
    int frame = 700;
    while (frame < p.width && channels(p.at(frame, kPlainRow))[1] < 8) ++frame;
    ASSERT_LT(frame, p.width);
    // The counter's rows: its last column of ink, where they differ from the
    // plain row.
    int ink = -1;
    for (int x = 700; x < frame; ++x)
      for (int y = 18; y < 34; ++y)
        if (farApart(p.at(x, y), p.at(x, kPlainRow))) ink = x;
    ASSERT_GT(ink, 700) << "no counter found";
    EXPECT_GE(frame - ink, 12) << "the counter ends at " << ink << ", the frame is at " << frame;
  }
}

TEST(GameArt, TheLogosGlowWithoutBandsInFiveSixFiveColour) {
  // Centres of the glow, and how far it reaches.
  const struct {
    const char* path;
    int cx, cy, inner, outer;
  } kLogos[] = {
      {"pics/logo/tw/twlogo1.bmp", 320, 188, 140, 220},
      {"pics/logo/qmk/qmklogo.bmp", 320, 180, 110, 200},
  };
  for (const auto& logo : kLogos) {
    SCOPED_TRACE(logo.path);
    const Pixels p = load(logo.path);
    ASSERT_EQ(p.width, 640);
    // 8 x 8 blocks of the glow beside the mark, above the name. In a smooth
    // gradient cut to 5-6-5 without a dither nearly every block is a single
    // flat value (the bands); dithered, blocks mix two neighbouring values.
    int blocks = 0, flat = 0;
    for (int by = 0; by + 8 <= 330; by += 8)
      for (int bx = 0; bx + 8 <= p.width; bx += 8) {
        const double d = std::hypot(bx + 4 - logo.cx, (by + 4 - logo.cy) * 1.2);
        if (d < logo.inner || d > logo.outer) continue;
        const uint16_t first = p.at(bx, by);
        if (first == 0) continue;
        bool same = true;
        for (int y = by; y < by + 8 && same; ++y)
          for (int x = bx; x < bx + 8 && same; ++x) same = p.at(x, y) == first;
        ++blocks;
        flat += same;
      }
    ASSERT_GT(blocks, 100);
    EXPECT_LT(flat, blocks / 20) << flat << " of " << blocks << " blocks are flat";
  }
}

// ---- Explosions ---------------------------------------------------------------------

constexpr double kRate = 44100;

// The samples of a generated 16-bit mono sound.
std::vector<double> samples(const std::string& path) {
  std::ifstream file(kGameDir / path, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(file)),
                                std::istreambuf_iterator<char>());
  std::vector<double> out;
  for (size_t i = 12; i + 8 <= bytes.size();) {
    const std::string id(&bytes[i], 4);
    uint32_t size = 0;
    for (int k = 3; k >= 0; --k) size = size << 8 | uint8_t(bytes[i + 4 + size_t(k)]);
    if (id == "data") {
      for (size_t k = i + 8; k + 1 < i + 8 + size && k + 1 < bytes.size(); k += 2)
        out.push_back(int16_t(uint8_t(bytes[k]) | uint8_t(bytes[k + 1]) << 8));
      break;
    }
    i += 8 + size + (size & 1);
  }
  return out;
}

// The mean frequency of a stretch of sound, from how much its samples differ
// from their neighbours: a bright sound changes faster than a dull one.
double meanFrequency(const std::vector<double>& x, size_t from, size_t to) {
  to = std::min(to, x.size());
  double energy = 0, change = 0;
  for (size_t i = from + 1; i < to; ++i) {
    energy += x[i] * x[i];
    change += (x[i] - x[i - 1]) * (x[i] - x[i - 1]);
  }
  const double correlation = std::clamp(1 - change / (2 * energy), -1.0, 1.0);
  return std::acos(correlation) / (2 * std::numbers::pi) * kRate;
}

// Size: the mean frequency of the first 0.1 s, the bang. Body: how long the
// sound stays within 20 dB of its loudest 10 ms. Tail: the mean frequency of
// the 0.25 s after that.
struct Character {
  double size, body, tail;
};

Character characterOf(const std::vector<double>& x) {
  constexpr size_t kWindow = 441;  // 10 ms
  std::vector<double> loudness;
  for (size_t k = 0; k + kWindow <= x.size(); k += kWindow) {
    double sum = 0;
    for (size_t i = k; i < k + kWindow; ++i) sum += x[i] * x[i];
    loudness.push_back(std::sqrt(sum / kWindow));
  }
  const double loudest = *std::max_element(loudness.begin(), loudness.end());
  size_t last = 0;
  for (size_t k = 0; k < loudness.size(); ++k)
    if (loudness[k] >= loudest / 10) last = k;
  const size_t bodyEnd = (last + 1) * kWindow;
  return {meanFrequency(x, 0, 4410), double(bodyEnd) / kRate,
          meanFrequency(x, bodyEnd, bodyEnd + 11025)};
}

TEST(GameArt, TheFourExplosionsDifferInSizeBodyAndTail) {
  const struct {
    const char* path;
    double seconds;
  } kExplosions[] = {
      {"sounds/EXP.WAV", 0.9},
      {"sounds/EXP2.WAV", 1.0},
      {"sounds/EXP3.WAV", 0.8},
      {"sounds/EXP4.WAV", 1.3},
  };
  std::vector<Character> characters;
  for (const auto& e : kExplosions) {
    const std::vector<double> x = samples(e.path);
    ASSERT_NEAR(double(x.size()) / kRate, e.seconds, 0.001) << e.path;
    characters.push_back(characterOf(x));
  }
  // Every two of them lie at least 1.4 times apart in each of the three.
  constexpr double kApart = 1.4;
  const auto apart = [](double a, double b) { return std::max(a, b) / std::min(a, b); };
  for (size_t i = 0; i < characters.size(); ++i)
    for (size_t j = i + 1; j < characters.size(); ++j) {
      SCOPED_TRACE(std::string(kExplosions[i].path) + " and " + kExplosions[j].path);
      const Character& a = characters[i];
      const Character& b = characters[j];
      EXPECT_GE(apart(a.size, b.size), kApart) << a.size << " Hz, " << b.size << " Hz";
      EXPECT_GE(apart(a.body, b.body), kApart) << a.body << " s, " << b.body << " s";
      EXPECT_GE(apart(a.tail, b.tail), kApart) << a.tail << " Hz, " << b.tail << " Hz";
    }
}

}  // namespace
