// The size check every BMP file passes before any decoder sees it: a
// compressed file of a few bytes can state a picture of any size, and one of
// 16384 x 16384 would take seconds and gigabytes to decode.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/common/surface.h"

namespace plat {

// The most pixels a picture may have, far more than any picture of an
// 800 x 600 game.
constexpr int64_t kMaxBitmapPixels = int64_t{4096} * 4096;

// The bytes of the file header and the start of the info header that state
// the picture's size.
constexpr size_t kBmpHeaderBytes = 26;

// The most bytes of a file read for decoding: the largest accepted picture at
// 32 bits a pixel, its headers and a palette. Anything after is never needed.
constexpr size_t kMaxBmpFileBytes = static_cast<size_t>(kMaxBitmapPixels) * 4 + (1 << 16);

// True when `header` (at least kBmpHeaderBytes) starts a BMP file stating a
// picture of 1 .. kMaxSurfaceSide on each side and at most kMaxBitmapPixels.
inline bool bmpHeaderAcceptable(const uint8_t* header, size_t size) {
  if (size < kBmpHeaderBytes || header[0] != 'B' || header[1] != 'M') return false;
  const auto le16 = [&](size_t at) { return int64_t{header[at]} | int64_t{header[at + 1]} << 8; };
  const auto le32 = [&](size_t at) { return static_cast<uint32_t>(le16(at) | le16(at + 2) << 16); };
  const uint32_t infoSize = le32(14);
  int64_t width = 0;
  int64_t height = 0;
  if (infoSize == 12) {  // the old core header: 16-bit sizes
    width = le16(18);
    height = le16(20);
  } else if (infoSize >= 16) {
    width = static_cast<int32_t>(le32(18));
    height = static_cast<int32_t>(le32(22));
    if (height < 0) height = -height;  // rows stored top-down
  } else {
    return false;
  }
  return width >= 1 && width <= kMaxSurfaceSide && height >= 1 && height <= kMaxSurfaceSide &&
         width * height <= kMaxBitmapPixels;
}

}  // namespace plat
