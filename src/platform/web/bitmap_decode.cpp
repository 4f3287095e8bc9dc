// BMP decoding in the browser: the browser's own image decoder, awaited while
// the program is suspended. bitmapLoad has checked the stated size first.
#include <vector>

#include "platform/common/backend.h"
#include "platform/web/web.h"

namespace plat {

bool decodeBitmap(const uint8_t* bytes, size_t size, DecodedBitmap* out) {
  int width = 0;
  int height = 0;
  if (vxImageDecode(bytes, static_cast<int>(size), &width, &height) == 0) return false;
  if (width <= 0 || height <= 0) return false;
  const size_t pixels = static_cast<size_t>(width) * height;
  std::vector<uint8_t> rgba(pixels * 4);
  vxImageTake(rgba.data());
  out->width = width;
  out->height = height;
  out->argb.resize(pixels);
  for (size_t i = 0; i < pixels; ++i) {
    const uint8_t* p = &rgba[4 * i];
    out->argb[i] = uint32_t{p[3]} << 24 | uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
  }
  return true;
}

}  // namespace plat
