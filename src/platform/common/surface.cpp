// Pixel surfaces: 5-6-5 pictures in memory with the copy rules of a display
// blitter (a fast copy that does not fit is refused, not clipped). Copies are
// the hot path of every frame: opaque rows go by memcpy, keyed copies by the
// source's spans of pixels that are not the key (see keyed_spans.h), fills at
// the speed of memset.
#include "platform/common/surface.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <new>
#include <utility>

#include "platform/checks.h"
#include "platform/result.h"

namespace plat {

namespace {

// Every surface that belongs to the display (see surfacesMarkAllLost).
std::vector<PixelSurface*>& registry() {
  // Never destroyed: pictures held in the game's globals are freed at exit,
  // after every ordinary static object is gone.
  static auto* surfaces = new std::vector<PixelSurface*>;
  return *surfaces;
}

// A surface of black pixels, or of pixels left unset when not `black`.
PixelSurface* makeSurface(int width, int height, bool black) {
  if (width <= 0 || height <= 0 || width > kMaxSurfaceSide || height > kMaxSurfaceSide) {
    return nullptr;
  }
  auto* surface = new (std::nothrow) PixelSurface;
  if (surface == nullptr) return nullptr;
  surface->width = width;
  surface->height = height;
  const size_t count = static_cast<size_t>(width) * height;
  if (black) {
    surface->pixels.assign(count, 0);
  } else {
    surface->pixels.assignForOverwrite(count);
  }
  return surface;
}

bool rectValid(const Rect& r) {
  return r.left < r.right && r.top < r.bottom;
}

bool rectInside(const Rect& r, int width, int height) {
  return rectValid(r) && r.left >= 0 && r.top >= 0 && r.right <= width && r.bottom <= height;
}

// Eight pixels in one SSE register (or whatever the target offers).
typedef uint16_t Pixels8 __attribute__((vector_size(16)));

// A wide character holds two pixels (four bytes, as on Linux) or one (two
// bytes, as on Windows).
static_assert(sizeof(wchar_t) == 2 * sizeof(uint16_t) || sizeof(wchar_t) == sizeof(uint16_t));

// Sets `count` pixels to `colour` at the speed of memset, in every build:
// memset itself when both bytes of the colour are alike (black among them),
// else the C library's wmemset with the colour in each wide character.
void fillSpan(uint16_t* pixels, size_t count, uint16_t colour) {
  if ((colour >> 8) == (colour & 0xFF)) {
    std::memset(pixels, colour & 0xFF, count * sizeof(uint16_t));
    return;
  }
  if constexpr (sizeof(wchar_t) == sizeof(uint16_t)) {
    std::wmemset(reinterpret_cast<wchar_t*>(pixels), static_cast<wchar_t>(colour), count);
    return;
  }
  if (count > 0 && reinterpret_cast<uintptr_t>(pixels) % sizeof(wchar_t) != 0) {
    *pixels++ = colour;  // to the wide characters' alignment
    --count;
  }
  const auto pair = static_cast<wchar_t>(static_cast<uint32_t>(colour) * 0x10001u);
  std::wmemset(reinterpret_cast<wchar_t*>(pixels), pair, count / 2);
  if (count % 2 != 0) pixels[count - 1] = colour;
}

// Copies `count` pixels, leaving out those equal to `key`.
inline void copyRowKeyed(uint16_t* dst, const uint16_t* src, int count, uint16_t key) {
  int i = 0;
  Pixels8 keys;
  for (int k = 0; k < 8; ++k) keys[k] = key;
  for (; i + 8 <= count; i += 8) {
    Pixels8 s, d;
    std::memcpy(&s, src + i, sizeof s);
    std::memcpy(&d, dst + i, sizeof d);
    const Pixels8 transparent = reinterpret_cast<Pixels8>(s == keys);
    const Pixels8 result = (s & ~transparent) | (d & transparent);
    std::memcpy(dst + i, &result, sizeof result);
  }
  for (; i < count; ++i) {
    if (src[i] != key) dst[i] = src[i];
  }
}

// A surface copied onto itself with overlapping rectangles must read the
// pixels as they were before the copy.
bool overlaps(const PixelSurface* target, int x, int y, const PixelSurface* source,
              const Rect& from) {
  if (target != source) return false;
  const int w = from.right - from.left;
  const int h = from.bottom - from.top;
  return x < from.right && from.left < x + w && y < from.bottom && from.top < y + h;
}

}  // namespace

PixelSurface* surfaceCreate(int width, int height) {
  PixelSurface* surface = makeSurface(width, height, true);
  if (surface == nullptr) return nullptr;
  surfaceRegister(surface);
  return surface;
}

PixelSurface* surfaceCreateMemory(int width, int height) {
  return makeSurface(width, height, true);
}

PixelSurface* surfaceCreateMemoryForOverwrite(int width, int height) {
  return makeSurface(width, height, false);
}

void surfaceRegister(PixelSurface* surface) {
  if (surface == nullptr || surface->registered) return;
  surface->registered = true;
  registry().push_back(surface);
}

void surfaceDestroy(PixelSurface* surface) {
  if (surface == nullptr) return;
  if (surface->registered) {
    auto& surfaces = registry();
    auto it = std::find(surfaces.begin(), surfaces.end(), surface);
    if (it != surfaces.end()) {
      *it = surfaces.back();
      surfaces.pop_back();
    }
  }
  delete surface;
}

int surfaceWidth(const PixelSurface* surface) {
  return surface ? surface->width : 0;
}
int surfaceHeight(const PixelSurface* surface) {
  return surface ? surface->height : 0;
}

uint16_t* surfacePixels(PixelSurface* surface) {
  return surface ? surface->pixels.data() : nullptr;  // drops the keyed spans
}

const uint16_t* surfacePixels(const PixelSurface* surface) {
  return surface ? surface->pixels.data() : nullptr;
}

void surfaceSetColorKey(PixelSurface* surface, uint16_t key) {
  if (surface == nullptr) return;
  surface->hasColorKey = true;
  surface->colorKey = key;
  // The spans are left to the first keyed copy: every picture gets its key
  // when loaded, and building them all then lengthened start-up, where a
  // frame builds only those of the few pictures it draws for the first time.
}

bool surfaceIsLost(const PixelSurface* surface) {
  return surface != nullptr && surface->lost;
}

int surfaceRestore(PixelSurface* surface) {
  if (surface == nullptr) return kErrNoSurface;
  if (surface->lost) {
    surface->lost = false;
    std::fill_n(surface->pixels.data(), surface->pixels.size(), 0);
  }
  return kOk;
}

void surfacesMarkAllLost() {
  for (PixelSurface* surface : registry()) {
    surface->lost = true;
    std::fill_n(surface->pixels.data(), surface->pixels.size(), 0);
  }
}

void surfacesClearLost() {
  for (PixelSurface* surface : registry()) surface->lost = false;
}

int surfaceFill(PixelSurface* target, const Rect* area, uint16_t colour) {
  if (target == nullptr) return kErrNoSurface;
  if (target->lost) return kErrSurfaceLost;
  if (target->textLocked) return kErrBusy;
  Rect r{0, 0, target->width, target->height};
  if (area != nullptr) {
    if (!rectValid(*area)) return kErrInvalidRect;
    r.left = std::max(area->left, 0);
    r.top = std::max(area->top, 0);
    r.right = std::min(area->right, target->width);
    r.bottom = std::min(area->bottom, target->height);
    if (!rectValid(r)) return kOk;  // wholly outside: nothing to fill
  }
  const int w = r.right - r.left;
  uint16_t* row = target->pixels.data() + static_cast<size_t>(r.top) * target->width + r.left;
  if (w == target->width) {  // whole rows lie one after the other
    fillSpan(row, static_cast<size_t>(w) * (r.bottom - r.top), colour);
    return kOk;
  }
  for (int y = r.top; y < r.bottom; ++y, row += target->width) fillSpan(row, w, colour);
  return kOk;
}

int surfaceCopy(PixelSurface* target, int x, int y, PixelSurface* source, const Rect& from,
                bool keyed) {
  if (target == nullptr || source == nullptr) return kErrNoSurface;
  if (target->lost || source->lost) return kErrSurfaceLost;
  if (target->textLocked) return kErrBusy;
  if (!rectInside(from, source->width, source->height)) return kErrInvalidRect;
  const int w = from.right - from.left;
  const int h = from.bottom - from.top;
  if (x < 0 || y < 0 || static_cast<int64_t>(x) + w > target->width ||
      static_cast<int64_t>(y) + h > target->height) {
    return kErrInvalidRect;
  }

  const bool useKey = keyed && source->hasColorKey;
  const uint16_t* src = std::as_const(source->pixels).data() +
                        static_cast<size_t>(from.top) * source->width + from.left;
  uint16_t* dst = target->pixels.data() + static_cast<size_t>(y) * target->width + x;
  const int dstPitch = target->width;
  int srcPitch = source->width;

  if (useKey && source != target) {
    // The hot path of every frame: a picture keyed onto another surface, by
    // the picture's spans (built now if out of date).
    const KeyedSpans& spans = source->pixels.spans(source->width, source->height, source->colorKey);
    // The picture is seldom in the nearest cache: its first row and spans are
    // asked for together rather than one after the other.
    __builtin_prefetch(src);
    spans.prefetch(from.top);
    // Developers' builds catch a write through a pointer kept across copies.
    VORLANX_CHECK(spans.cover(src, srcPitch, from.left, from.top, from.right, from.bottom));
    spans.copy(dst, dstPitch, src, srcPitch, from.left, from.top, from.right, from.bottom);
    return kOk;
  }

  std::vector<uint16_t> before;
  if (overlaps(target, x, y, source, from)) {
    before.resize(static_cast<size_t>(w) * h);
    for (int row = 0; row < h; ++row) {
      std::memcpy(before.data() + static_cast<size_t>(row) * w,
                  src + static_cast<size_t>(row) * srcPitch, w * sizeof(uint16_t));
    }
    src = before.data();
    srcPitch = w;
  }

  if (useKey) {  // a surface keyed onto itself: pixel by pixel
    const uint16_t key = source->colorKey;
    for (int row = 0; row < h; ++row, src += srcPitch, dst += dstPitch) {
      copyRowKeyed(dst, src, w, key);
    }
  } else if (w == srcPitch && w == dstPitch) {  // whole rows on both sides: one block
    std::memcpy(dst, src, static_cast<size_t>(w) * h * sizeof(uint16_t));
  } else {
    for (int row = 0; row < h; ++row, src += srcPitch, dst += dstPitch) {
      std::memcpy(dst, src, w * sizeof(uint16_t));
    }
  }
  return kOk;
}

int surfaceStretch(PixelSurface* target, const Rect& to, PixelSurface* source, const Rect& from,
                   bool keyed) {
  if (target == nullptr || source == nullptr) return kErrNoSurface;
  if (target->lost || source->lost) return kErrSurfaceLost;
  if (target->textLocked) return kErrBusy;
  if (!rectValid(to) || !rectValid(from)) return kErrInvalidRect;

  const int x0 = std::max(to.left, 0);
  const int y0 = std::max(to.top, 0);
  const int x1 = std::min(to.right, target->width);
  const int y1 = std::min(to.bottom, target->height);
  if (x0 >= x1 || y0 >= y1) return kOk;  // nothing of it on the target

  // Each target pixel takes the source pixel under its centre; source
  // coordinates outside the source are left out (clipping to the source).
  const int64_t fw = static_cast<int64_t>(from.right) - from.left;
  const int64_t fh = static_cast<int64_t>(from.bottom) - from.top;
  const int64_t tw = static_cast<int64_t>(to.right) - to.left;
  const int64_t th = static_cast<int64_t>(to.bottom) - to.top;
  std::vector<int> columns(x1 - x0);
  for (int dx = x0; dx < x1; ++dx) {
    const int64_t sx = from.left + ((2 * (dx - static_cast<int64_t>(to.left)) + 1) * fw) / (2 * tw);
    columns[dx - x0] = (sx >= 0 && sx < source->width) ? static_cast<int>(sx) : -1;
  }

  std::vector<uint16_t> copyOfSource;
  const uint16_t* srcPixels = std::as_const(source->pixels).data();
  if (source == target) {
    copyOfSource.assign(srcPixels, srcPixels + source->pixels.size());
    srcPixels = copyOfSource.data();
  }
  const bool useKey = keyed && source->hasColorKey;
  const uint16_t key = source->colorKey;
  for (int dy = y0; dy < y1; ++dy) {
    const int64_t sy = from.top + ((2 * (dy - static_cast<int64_t>(to.top)) + 1) * fh) / (2 * th);
    if (sy < 0 || sy >= source->height) continue;
    const uint16_t* srcRow = srcPixels + static_cast<size_t>(sy) * source->width;
    uint16_t* dstRow = target->pixels.data() + static_cast<size_t>(dy) * target->width;
    for (int dx = x0; dx < x1; ++dx) {
      const int sx = columns[dx - x0];
      if (sx < 0) continue;
      const uint16_t p = srcRow[sx];
      if (useKey && p == key) continue;
      dstRow[dx] = p;
    }
  }
  return kOk;
}

}  // namespace plat
