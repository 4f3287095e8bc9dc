/*
 * Loads a picture into a platform surface and copies it onto others. The copies need pixels on
 * both sides and hand their platform result to one function, which restores a lost source and
 * reloads its file. An ownership flag separates pixels loaded here, which the destructor frees,
 * from display buffers that are only borrowed.
 */
#include "engine/surface.h"

#include <cmath>

#include "engine/bitmap.h"
#include "platform/result.h"

namespace vx {

Surface::Surface() = default;

Surface::Surface(DisplayDevice* owner, const char* path) {
  // Both early returns leave surface null and ownsSurface_ false, so the destructor frees nothing
  // and copies return kErrNoSurface.
  if (path == nullptr) return;
  int w = 0, h = 0;
  surface = loadBitmapSurface(path, &w, &h);
  if (surface == nullptr) return;
  ownsSurface_ = true;
  width = w;
  height = h;
  fileName = path;
  display = owner;
  sourceRect = {0, 0, w, h};
  destRect = {0, 0, w, h};
}

Surface::~Surface() {
  if (ownsSurface_) plat::surfaceDestroy(surface);
  surface = nullptr;
}

void Surface::bindDisplayBuffer(plat::PixelSurface* buffer) {
  if (ownsSurface_) plat::surfaceDestroy(surface);
  // Cleared so that the destructor does not destroy a buffer belonging to the display.
  ownsSurface_ = false;
  surface = buffer;
  width = buffer ? plat::surfaceWidth(buffer) : 0;
  height = buffer ? plat::surfaceHeight(buffer) : 0;
}

void Surface::setColorKey(int value) {
  colorKey = value;
  if (surface != nullptr) plat::surfaceSetColorKey(surface, uint16_t(value));
}

int Surface::afterCopy(int result) {
  // The failed copy is not repeated: the caller still gets the lost result, and the picture has to
  // wait for a later draw.
  if (result == plat::kErrSurfaceLost) restore();
  return result;
}

int Surface::blit(Surface* target) {
  if (surface == nullptr || target == nullptr || target->surface == nullptr)
    return plat::kErrNoSurface;
  return afterCopy(plat::surfaceStretch(target->surface, destRect, surface, sourceRect, false));
}

int Surface::blitFast(int x, int y, Surface* target) {
  if (surface == nullptr || target == nullptr || target->surface == nullptr)
    return plat::kErrNoSurface;
  return afterCopy(plat::surfaceCopy(target->surface, x, y, surface, sourceRect, false));
}

int Surface::blitKeyed(int x, int y, Surface* target) {
  if (surface == nullptr || target == nullptr || target->surface == nullptr)
    return plat::kErrNoSurface;
  return afterCopy(plat::surfaceCopy(target->surface, x, y, surface, sourceRect, true));
}

int Surface::blitClipped(int x, int y, Surface* target, const plat::Rect& clipRect) {
  if (surface == nullptr || target == nullptr || target->surface == nullptr)
    return plat::kErrNoSurface;
  // Cuts a local copy, so sourceRect stays whole. A frame 64 wide at x = 780 with a right edge of
  // 800 loses 44 columns and keeps 20; at x = -10 with a left edge of 0 it skips its first 10
  // columns and is drawn at 0.
  plat::Rect from = sourceRect;
  // Right, left, top, then bottom, each with the point as adjusted so far.
  if (x + (from.right - from.left) > clipRect.right)
    from.right -= x + (from.right - from.left) - clipRect.right;
  if (clipRect.left > x) {
    from.left += clipRect.left - x;
    x = clipRect.left;
  }
  if (clipRect.top > y) {
    from.top += clipRect.top - y;
    y = clipRect.top;
  }
  if (y + (from.bottom - from.top) > clipRect.bottom)
    from.bottom -= y + (from.bottom - from.top) - clipRect.bottom;
  return afterCopy(plat::surfaceCopy(target->surface, x, y, surface, from, true));
}

int Surface::restore() {
  if (surface == nullptr) return plat::kErrNoSurface;
  // Results are ignored: if the file has gone, the surface keeps what the
  // platform left in it. The colour key belongs to the surface and survives.
  plat::surfaceRestore(surface);
  if (!fileName.empty()) reloadBitmap(surface, fileName.c_str());
  return plat::kOk;
}

int Surface::beginText() {
  if (surface == nullptr) return plat::kErrNoSurface;
  int result = plat::textBegin(surface);
  // Only a successful start opens text output; otherwise drawText does nothing and endText returns
  // kErrGeneric.
  textDC = result == plat::kOk;
  return result;
}

void Surface::drawText(int x, int y, uint32_t colour, const char* text) {
  if (textDC && text != nullptr) plat::textDraw(surface, x, y, colour, text);
}

int Surface::endText() {
  if (!textDC) return plat::kErrGeneric;
  textDC = false;
  return plat::textEnd(surface);
}

FrameSheet::FrameSheet(DisplayDevice* owner, const char* path, int frameW, int frameH, int count)
    : Surface(owner, path), frameWidth(frameW), frameHeight(frameH), frameCount(count) {}

}  // namespace vx
