// The display's two surfaces on a desktop backend: the primary, which holds
// what is on the screen, and the back buffer the game draws into.
#pragma once

#include <cstdint>

#include "platform/video.h"

namespace plat {

struct DisplayBuffers {
  PixelSurface* primary = nullptr;
  PixelSurface* back = nullptr;

  // Makes both at the display's size; false when out of memory.
  bool make();
  // Frees both (nothing when not made).
  void release();
  // kOk when a frame can be shown; kErrNoDisplay or kErrSurfaceLost.
  int readyToShow() const;
  // The back buffer becomes what is on the screen: its pixels, copied to
  // the primary.
  const uint16_t* show();
  // displayRestore: both restored, the first failure returned.
  int restore();
};

}  // namespace plat
