// BMP decoding in the browser: the browser's own image decoder, awaited while
// the program is suspended. bitmapLoad has checked the stated size first.
#include <cstdint>
#include <vector>

#include "platform/common/backend.h"
#include "platform/web/web.h"

namespace plat {

namespace {

uint32_t le32(const uint8_t* bytes, size_t at) {
  return uint32_t{bytes[at]} | uint32_t{bytes[at + 1]} << 8 | uint32_t{bytes[at + 2]} << 16 |
         uint32_t{bytes[at + 3]} << 24;
}

// True for an uncompressed palette picture with a pixel whose index lies past
// the colours its palette holds. The desktop's reader refuses such a file,
// where the browser's would show those pixels black; this one refuses it too.
bool pixelOutsidePalette(const uint8_t* bytes, size_t size) {
  if (size < 54 || le32(bytes, 14) < 40) return false;  // the old core header has no count
  const int bits = bytes[28] | bytes[29] << 8;
  if ((bits != 1 && bits != 4 && bits != 8) || le32(bytes, 30) != 0) return false;
  const uint32_t colours = le32(bytes, 46);
  if (colours == 0 || colours >= (1u << bits)) return false;
  const int64_t width = static_cast<int32_t>(le32(bytes, 18));
  int64_t height = static_cast<int32_t>(le32(bytes, 22));
  if (height < 0) height = -height;
  const int64_t rowBytes = (width * bits + 31) / 32 * 4;
  const int64_t offset = le32(bytes, 10);
  for (int64_t y = 0; y < height; ++y) {
    const int64_t row = offset + y * rowBytes;
    if (row + rowBytes > static_cast<int64_t>(size)) break;  // cut short: the decoder refuses it
    for (int64_t x = 0; x < width; ++x) {
      const int64_t bit = x * bits;
      const uint32_t index = (bytes[row + bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
      if (index >= colours) return true;
    }
  }
  return false;
}

}  // namespace

bool decodeBitmap(const uint8_t* bytes, size_t size, DecodedBitmap* out) {
  if (pixelOutsidePalette(bytes, size)) return false;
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
