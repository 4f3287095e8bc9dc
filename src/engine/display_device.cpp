/*
 * Opens the platform display, wraps its primary and back buffers in Surface objects and presents
 * finished frames. initialize has to succeed first: until then clear does nothing and flip returns
 * kErrNoDisplay.
 */
#include "engine/display_device.h"

#include "engine/display_error.h"
#include "platform/result.h"

namespace vx {

int DisplayDevice::initialize(int w, int h, int bpp, int /*standardVga: no such mode here*/) {
  width = w;
  height = h;
  bitsPerPixel = bpp;
  fullScreen = 1;
  int result = plat::displayOpen(w, h, bpp);
  if (result != plat::kOk) {
    reportDisplayError(result);
    return 0;
  }
  directDraw = true;
  primary = std::make_unique<Surface>();
  back = std::make_unique<Surface>();
  primary->bindDisplayBuffer(plat::displayPrimary());
  back->bindDisplayBuffer(plat::displayBackBuffer());
  return 1;
}

void DisplayDevice::clear(uint16_t colour) {
  if (back && back->surface) plat::surfaceFill(back->surface, nullptr, colour);
}

int DisplayDevice::flip() {
  if (!directDraw) return plat::kErrNoDisplay;
  // With showEvery_ at 3, two calls raise dropped_ to 1 and 2 and return kOk unseen; the third
  // resets it and flips.
  if (++dropped_ < showEvery_) return plat::kOk;
  dropped_ = 0;
  int result = plat::displayFlip();
  if (result == plat::kErrSurfaceLost) restore();
  return result;
}

void DisplayDevice::restore() {
  if (primary && primary->surface && plat::surfaceIsLost(primary->surface)) plat::displayRestore();
}

}  // namespace vx
