// The cost of the display's basic work on the headless backend: a frame's
// clear and flip, and the keyed copies that draw nearly every picture.
#include <benchmark/benchmark.h>

#include "engine/display_device.h"
#include "engine/surface.h"
#include "platform/headless/headless.h"
#include "platform/video.h"

namespace {

void openDisplay(vx::DisplayDevice& display) {
  plat::headless::reset();
  display.initialize(800, 600, 16, 0);
}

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

// A 50 x 50 picture with a transparent border, drawn keyed all over the screen.
void BM_KeyedCopy50x50(benchmark::State& state) {
  vx::DisplayDevice display;
  openDisplay(display);
  plat::PixelSurface* picture = plat::surfaceCreate(50, 50);
  uint16_t* pixels = plat::surfacePixels(picture);
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 50; ++x) pixels[y * 50 + x] = (x < 5 || x > 44) ? 0 : uint16_t(0xF800 | x);
  plat::surfaceSetColorKey(picture, 0);
  vx::Surface* back = display.backBuffer();
  const plat::Rect whole{0, 0, 50, 50};
  int i = 0;
  for (auto _ : state) {
    const int x = (i * 53) % 750, y = (i * 31) % 550;
    benchmark::DoNotOptimize(plat::surfaceCopy(back->surface, x, y, picture, whole, true));
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
  plat::surfaceDestroy(picture);
}
BENCHMARK(BM_KeyedCopy50x50);

}  // namespace
