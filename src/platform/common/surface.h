// The surface record behind the PixelSurface handle of video.h, for the code
// of the platform layer only (the engine sees the handle and the functions).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/common/for_overwrite.h"
#include "platform/common/keyed_spans.h"
#include "platform/video.h"

namespace plat {

// The pixels of a surface and their keyed spans. A pointer that can write is
// had only from the non-const data(), which drops the spans; the next keyed
// copy that needs them builds them again. So no write can leave them stale.
class SurfacePixels {
 public:
  void assign(size_t count, uint16_t value) {
    values_.assign(count, value);
    spans_.drop();
  }
  // `count` pixels left unset, for a caller about to write every one.
  void assignForOverwrite(size_t count) {
    values_.clear();
    values_.resize(count);
    spans_.drop();
  }
  size_t size() const { return values_.size(); }
  const uint16_t* data() const { return values_.data(); }
  uint16_t* data() {
    spans_.drop();
    return values_.data();
  }

  // The spans of these pixels as a width x height picture keyed with `key`.
  const KeyedSpans& spans(int width, int height, uint16_t key) {
    if (!spans_.describe(key)) spans_.build(values_.data(), width, height, key);
    return spans_;
  }

 private:
  VectorForOverwrite<uint16_t> values_;
  KeyedSpans spans_;
};

// On a cache line of its own, with everything a copy reads inside that line
// (flags and sizes first, then the pointers to the pixels and their spans):
// every copy starts by reading it, and pictures drawn many times a frame
// should not pay for a record split across lines.
struct alignas(64) PixelSurface {
  int width = 0;
  int height = 0;
  bool hasColorKey = false;
  uint16_t colorKey = 0;
  bool lost = false;
  bool registered = false;  // belongs to the display: surfacesMarkAllLost reaches it
  bool textLocked = false;  // between textBegin and textEnd
  SurfacePixels pixels;     // 5-6-5, row after row
};

// The largest width or height of any surface or picture.
constexpr int kMaxSurfaceSide = 16384;

// A black surface in plain memory: never registered, so never lost. nullptr
// for a size outside 1 .. kMaxSurfaceSide.
PixelSurface* surfaceCreateMemory(int width, int height);

// As surfaceCreateMemory, but with its pixels left unset: for a caller that
// writes every one of them before anything reads the surface.
PixelSurface* surfaceCreateMemoryForOverwrite(int width, int height);

// Makes a memory surface belong to the display, as if surfaceCreate had made
// it: from now on it is lost with the display.
void surfaceRegister(PixelSurface* surface);

// Clears the lost mark of every registered surface, keeping its pixels (a
// backend starting over).
void surfacesClearLost();

}  // namespace plat
