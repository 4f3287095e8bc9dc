// The cost of the display's basic work on the headless backend: a frame's
// clear and flip, fills, and the keyed copies that draw nearly every picture.
// A plain memset and memcpy of a buffer of the screen's size are the
// yardsticks: the clear and flip should cost little more than the two
// together, and the other benchmarks read best as multiples of them.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "engine/display_device.h"
#include "engine/surface.h"
#include "platform/headless/headless.h"
#include "platform/video.h"

namespace {

void openDisplay(vx::DisplayDevice& display) {
  plat::headless::reset();
  display.initialize(800, 600, 16, 0);
}

constexpr size_t kScreenPixels = 800 * 600;

void BM_MemsetBuffer(benchmark::State& state) {
  std::vector<uint16_t> buffer(kScreenPixels, 1);
  for (auto _ : state) {
    std::memset(buffer.data(), 0, kScreenPixels * sizeof(uint16_t));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * int64_t(kScreenPixels * sizeof(uint16_t)));
}
BENCHMARK(BM_MemsetBuffer);

void BM_MemcpyBuffer(benchmark::State& state) {
  std::vector<uint16_t> from(kScreenPixels, 1), to(kScreenPixels, 0);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), kScreenPixels * sizeof(uint16_t));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * int64_t(kScreenPixels * sizeof(uint16_t)));
}
BENCHMARK(BM_MemcpyBuffer);

// The whole back buffer filled with black (both bytes alike, as memset can)
// and with a colour whose two bytes differ.
void BM_FillBackBuffer(benchmark::State& state) {
  vx::DisplayDevice display;
  openDisplay(display);
  const auto colour = static_cast<uint16_t>(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(plat::surfaceFill(display.backBuffer()->surface, nullptr, colour));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * int64_t(kScreenPixels * sizeof(uint16_t)));
}
BENCHMARK(BM_FillBackBuffer)->Arg(0)->Arg(0x1234);

void BM_ClearAndFlip(benchmark::State& state) {
  vx::DisplayDevice display;
  openDisplay(display);
  for (auto _ : state) {
    display.clear(0);
    display.flip();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ClearAndFlip);

// Draws `picture` keyed all over the back buffer, once an iteration, and
// destroys it.
void drawKeyedAllOver(benchmark::State& state, plat::PixelSurface* picture) {
  vx::DisplayDevice display;
  openDisplay(display);
  vx::Surface* back = display.backBuffer();
  const int w = plat::surfaceWidth(picture), h = plat::surfaceHeight(picture);
  const plat::Rect whole{0, 0, w, h};
  int i = 0;
  for (auto _ : state) {
    const int x = (i * 53) % (800 - w), y = (i * 31) % (600 - h);
    benchmark::DoNotOptimize(plat::surfaceCopy(back->surface, x, y, picture, whole, true));
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
  plat::surfaceDestroy(picture);
}

// A 50 x 50 picture with a transparent border.
void BM_KeyedCopy50x50(benchmark::State& state) {
  plat::PixelSurface* picture = plat::surfaceCreate(50, 50);
  uint16_t* pixels = plat::surfacePixels(picture);
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 50; ++x) pixels[y * 50 + x] = (x < 5 || x > 44) ? 0 : uint16_t(0xF800 | x);
  plat::surfaceSetColorKey(picture, 0);
  drawKeyedAllOver(state, picture);
}
BENCHMARK(BM_KeyedCopy50x50);

// A 3 x 3 picture, the size of a debris particle: what a draw costs beyond
// its pixels.
void BM_KeyedCopy3x3(benchmark::State& state) {
  plat::PixelSurface* picture = plat::surfaceCreate(3, 3);
  uint16_t* pixels = plat::surfacePixels(picture);
  for (int i = 0; i < 9; ++i) pixels[i] = i % 2 == 0 ? uint16_t(0x07E0) : 0;
  plat::surfaceSetColorKey(picture, 0);
  drawKeyedAllOver(state, picture);
}
BENCHMARK(BM_KeyedCopy3x3);

}  // namespace
