// The display in the browser: the 800 x 600 back buffer widened to RGBA and
// put on the page's canvas once per animation frame, at 60 frames a second
// whatever the screen's refresh rate (library.js paces and scales it).
#include <cstring>
#include <vector>

#include "platform/common/display_mode.h"
#include "platform/common/surface.h"
#include "platform/result.h"
#include "platform/video.h"
#include "platform/web/web.h"

namespace plat {
namespace {

PixelSurface* primary = nullptr;
PixelSurface* back = nullptr;
std::vector<uint8_t> rgba;

// Widens 5-6-5 to 8 bits a channel, as the desktop shows it.
void toRgba(const uint16_t* pixels) {
  uint8_t* out = rgba.data();
  for (int i = 0; i < kDisplayWidth * kDisplayHeight; ++i) {
    const TrueColour colour = widenPixel(pixels[i]);
    out[0] = static_cast<uint8_t>(colour.red);
    out[1] = static_cast<uint8_t>(colour.green);
    out[2] = static_cast<uint8_t>(colour.blue);
    out[3] = 255;
    out += 4;
  }
}

}  // namespace

int displayOpen(int width, int height, int bitsPerPixel) {
  if (width != kDisplayWidth || height != kDisplayHeight || bitsPerPixel != kDisplayBitsPerPixel) {
    return kErrInvalidMode;
  }
  displayClose();
  primary = surfaceCreate(kDisplayWidth, kDisplayHeight);
  back = surfaceCreate(kDisplayWidth, kDisplayHeight);
  if (primary == nullptr || back == nullptr) {
    displayClose();
    return kErrOutOfMemory;
  }
  rgba.assign(static_cast<size_t>(kDisplayWidth) * kDisplayHeight * 4, 0);
  return kOk;
}

PixelSurface* displayPrimary() {
  return primary;
}

PixelSurface* displayBackBuffer() {
  return back;
}

int displayFlip() {
  if (primary == nullptr || back == nullptr) return kErrNoDisplay;
  if (primary->lost || back->lost) return kErrSurfaceLost;
  if (back->textLocked) return kErrBusy;
  std::memcpy(primary->pixels.data(), back->pixels.data(), back->pixels.size() * sizeof(uint16_t));
  toRgba(back->pixels.data());
  vxPresent(rgba.data());
  web::markWaited();
  return kOk;
}

int displayRestore() {
  if (primary == nullptr || back == nullptr) return kErrNoDisplay;
  const int result = surfaceRestore(primary);
  if (result != kOk) return result;
  return surfaceRestore(back);
}

void displayClose() {
  surfaceDestroy(primary);
  surfaceDestroy(back);
  primary = nullptr;
  back = nullptr;
}

}  // namespace plat
