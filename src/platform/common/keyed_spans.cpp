#include "platform/common/keyed_spans.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace plat {

namespace {

// Eight pixels in one vector register (SSE2 on x86-64, plain code where the
// target has none).
typedef uint16_t Pixels8 __attribute__((vector_size(16)));

// The eight pixels at `src` where they are not the key, else those at `dst`.
inline Pixels8 select8(const uint16_t* dst, const uint16_t* src, Pixels8 keys) {
  Pixels8 s, d;
  std::memcpy(&s, src, sizeof s);
  std::memcpy(&d, dst, sizeof d);
  const Pixels8 transparent = reinterpret_cast<Pixels8>(s == keys);
  return (s & ~transparent) | (d & transparent);
}

// Keyed copy of `count` >= 8 pixels, eight at a time. The last eight may
// overlap the eight before them: they are read before anything is stored, so
// no read waits on a store that half covers it, and the pixels both cover
// come out the same either way.
inline void selectRow(uint16_t* dst, const uint16_t* src, int count, Pixels8 keys) {
  const Pixels8 last = select8(dst + count - 8, src + count - 8, keys);
  for (int i = 0; i + 8 < count; i += 8) {
    const Pixels8 block = select8(dst + i, src + i, keys);
    std::memcpy(dst + i, &block, sizeof block);
  }
  std::memcpy(dst + count - 8, &last, sizeof last);
}

}  // namespace

void KeyedSpans::build(const uint16_t* pixels, int width, int height, uint16_t key) {
  spans_.assign(static_cast<size_t>(height), Span{0, 0});
  firstRow_ = height;
  lastRow_ = 0;
  for (int y = 0; y < height; ++y) {
    const uint16_t* row = pixels + static_cast<size_t>(y) * width;
    int start = 0, end = width;
    while (start < width && row[start] == key) ++start;
    if (start == width) continue;
    while (row[end - 1] == key) --end;
    spans_[y] = Span{static_cast<uint16_t>(start), static_cast<uint16_t>(end)};
    firstRow_ = std::min(firstRow_, y);
    lastRow_ = y + 1;
  }
  key_ = key;
  built_ = true;
}

void KeyedSpans::copy(uint16_t* dst, int dstPitch, const uint16_t* src, int srcPitch, int left,
                      int top, int right, int bottom) const {
  const int first = std::max(top, firstRow_);
  const int last = std::min(bottom, lastRow_);
  if (first >= last) return;
  dst += static_cast<std::ptrdiff_t>(first - top) * dstPitch;
  src += static_cast<std::ptrdiff_t>(first - top) * srcPitch;
  const int width = right - left;
  if (width < 8) {  // too narrow for a block: pixel by pixel
    for (int y = first; y < last; ++y, dst += dstPitch, src += srcPitch) {
      const int end = std::min<int>(spans_[y].end, right) - left;
      for (int x = std::max<int>(spans_[y].start, left) - left; x < end; ++x) {
        if (src[x] != key_) dst[x] = src[x];
      }
    }
    return;
  }
  const Pixels8 keys = Pixels8{} + key_;
  for (int y = first; y < last; ++y, dst += dstPitch, src += srcPitch) {
    // Columns a .. b - 1 of the rectangle hold the row's pixels.
    int a = std::max<int>(spans_[y].start, left) - left;
    int b = std::min<int>(spans_[y].end, right) - left;
    if (b - a < 8) {
      if (b <= a) continue;
      // Widened to one block inside the rectangle: the key pixels it takes
      // in leave the target as it is.
      a = std::min(a, width - 8);
      b = a + 8;
    }
    selectRow(dst + a, src + a, b - a, keys);
  }
}

bool KeyedSpans::cover(const uint16_t* src, int srcPitch, int left, int top, int right,
                       int bottom) const {
  for (int y = top; y < bottom; ++y, src += srcPitch) {
    const bool inRows = y >= firstRow_ && y < lastRow_;
    for (int x = left; x < right; ++x) {
      const bool inSpan = inRows && x >= spans_[y].start && x < spans_[y].end;
      if (src[x - left] != key_ && !inSpan) return false;
    }
  }
  return true;
}

}  // namespace plat
