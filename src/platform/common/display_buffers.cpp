/*
 * Keeps two surfaces of one size, so that showing a frame is a straight copy from back to primary.
 * show tests neither pointer: make must have succeeded first, and readyToShow tells.
 */
#include "platform/common/display_buffers.h"

#include <cstring>

#include "platform/common/display_mode.h"
#include "platform/result.h"

namespace plat {

bool DisplayBuffers::make() {
  primary = surfaceCreate(kDisplayWidth, kDisplayHeight);
  back = surfaceCreate(kDisplayWidth, kDisplayHeight);
  return primary != nullptr && back != nullptr;
}

void DisplayBuffers::release() {
  surfaceDestroy(primary);
  surfaceDestroy(back);
  primary = nullptr;
  back = nullptr;
}

int DisplayBuffers::readyToShow() const {
  if (primary == nullptr || back == nullptr) return kErrNoDisplay;
  if (surfaceIsLost(primary) || surfaceIsLost(back)) return kErrSurfaceLost;
  return kOk;
}

const uint16_t* DisplayBuffers::show() {
  const uint16_t* pixels = surfacePixels(back);
  // One block of 800 x 600 pixels at 2 bytes, 960000 bytes, which relies on rows without gaps.
  std::memcpy(surfacePixels(primary), pixels, sizeof(uint16_t) * kDisplayWidth * kDisplayHeight);
  return pixels;
}

int DisplayBuffers::restore() {
  if (primary == nullptr || back == nullptr) return kErrNoDisplay;
  const int result = surfaceRestore(primary);
  // On failure the back buffer is not tried.
  if (result != kOk) return result;
  return surfaceRestore(back);
}

}  // namespace plat
