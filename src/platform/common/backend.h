// What the shared platform code needs from the backend that is linked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/common/for_overwrite.h"

namespace plat {

// True between a successful audioOpen() and audioClose(). Buffers can only be
// created while the device is open.
bool audioIsOpen();

// A decoded picture: width x height pixels, row after row from the top, each
// 0xAARRGGBB with the colour channels as the file states them (not
// premultiplied by alpha). The decoder writes every pixel of `argb`.
struct DecodedBitmap {
  int width = 0;
  int height = 0;
  VectorForOverwrite<uint32_t> argb;
};

// Decodes the `size` bytes of a BMP file whose header bitmapLoad has already
// checked. False when the file cannot be decoded.
bool decodeBitmap(const uint8_t* bytes, size_t size, DecodedBitmap* out);

// One line of text rendered in the game's bold sans-serif face at 12 pixels to
// the em: the coverage of each pixel (0 .. 255), row after row, with the top
// row at the face's ascent above the baseline.
struct TextMask {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> alpha;
};

// Renders `text` (UTF-8, not empty). False when there is no face or the line
// cannot be rendered.
bool renderTextMask(const char* text, TextMask* out);

}  // namespace plat
