// The surface record behind the PixelSurface handle of video.h, for the code
// of the platform layer only (the engine sees the handle and the functions).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/video.h"

namespace plat {

struct PixelSurface {
  int width = 0;
  int height = 0;
  std::vector<uint16_t> pixels;  // 5-6-5, row after row
  bool hasColorKey = false;
  uint16_t colorKey = 0;
  bool lost = false;
  bool registered = false;  // belongs to the display: surfacesMarkAllLost reaches it
  bool textLocked = false;  // between textBegin and textEnd
};

// The largest width or height of any surface or picture.
constexpr int kMaxSurfaceSide = 16384;

// A black surface in plain memory: never registered, so never lost. nullptr
// for a size outside 1 .. kMaxSurfaceSide.
PixelSurface* surfaceCreateMemory(int width, int height);

// Clears the lost mark of every registered surface, keeping its pixels (a
// backend starting over).
void surfacesClearLost();

}  // namespace plat
