#include "platform/common/keyed_runs.h"

#include <algorithm>
#include <cstring>

namespace plat {

namespace {

// Copies `count` pixels. Short spans, the most common in sprites, are moved in
// 16-byte blocks inline (the last block overlapping the one before), longer
// ones by memcpy.
inline void copySpan(uint16_t* dst, const uint16_t* src, int count) {
  if (count >= 8) {
    if (count > 64) {
      std::memcpy(dst, src, count * sizeof(uint16_t));
      return;
    }
    for (int i = 0; i + 8 < count; i += 8) std::memcpy(dst + i, src + i, 16);
    std::memcpy(dst + count - 8, src + count - 8, 16);
  } else if (count >= 4) {
    std::memcpy(dst, src, 8);
    std::memcpy(dst + count - 4, src + count - 4, 8);
  } else if (count >= 2) {
    std::memcpy(dst, src, 4);
    std::memcpy(dst + count - 2, src + count - 2, 4);
  } else if (count == 1) {
    *dst = *src;
  }
}

}  // namespace

void KeyedRuns::build(const uint16_t* pixels, int width, int height, uint16_t key) {
  runs_.clear();
  rowFirst_.clear();
  rowFirst_.reserve(static_cast<size_t>(height) + 1);
  for (int y = 0; y < height; ++y) {
    rowFirst_.push_back(static_cast<uint32_t>(runs_.size()));
    const uint16_t* row = pixels + static_cast<size_t>(y) * width;
    int x = 0;
    while (x < width) {
      while (x < width && row[x] == key) ++x;
      if (x == width) break;
      const int start = x;
      while (x < width && row[x] != key) ++x;
      runs_.push_back(Run{static_cast<uint16_t>(start), static_cast<uint16_t>(x)});
    }
  }
  rowFirst_.push_back(static_cast<uint32_t>(runs_.size()));
  key_ = key;
  built_ = true;
}

void KeyedRuns::copy(uint16_t* dst, int dstPitch, const uint16_t* src, int srcPitch, int left,
                     int top, int right, int bottom) const {
  for (int y = top; y < bottom; ++y, dst += dstPitch, src += srcPitch) {
    // The target rows are rarely in the nearest cache: ask for the ends of
    // the row four below while this one is copied.
    if (y + 4 < bottom) {
      __builtin_prefetch(dst + 4 * dstPitch, 1);
      __builtin_prefetch(dst + 4 * dstPitch + (right - left) - 1, 1);
    }
    const Run* run = runs_.data() + rowFirst_[y];
    const Run* const last = runs_.data() + rowFirst_[y + 1];
    // Runs wholly left of the rectangle are passed over.
    if (left > 0) {
      run = std::partition_point(run, last, [left](const Run& r) { return r.end <= left; });
    }
    for (; run != last && run->start < right; ++run) {
      const int from = std::max<int>(run->start, left);
      const int to = std::min<int>(run->end, right);
      copySpan(dst + (from - left), src + (from - left), to - from);
    }
  }
}

bool KeyedRuns::cover(const uint16_t* src, int srcPitch, int left, int top, int right,
                      int bottom) const {
  for (int y = top; y < bottom; ++y, src += srcPitch) {
    const Run* run = runs_.data() + rowFirst_[y];
    const Run* const last = runs_.data() + rowFirst_[y + 1];
    for (int x = left; x < right; ++x) {
      while (run != last && run->end <= x) ++run;
      const bool inRun = run != last && run->start <= x;
      if (inRun != (src[x - left] != key_)) return false;
    }
  }
  return true;
}

}  // namespace plat
