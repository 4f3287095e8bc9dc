// How some generated pictures come out where players noticed faults: the
// page counter of the instruction pages, and the smooth glow of the logos in
// 5-6-5 colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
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
  plat::PixelSurface* surface = plat::bitmapLoad((kGameDir / path).c_str());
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

}  // namespace
