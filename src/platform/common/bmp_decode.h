// A BMP decoder in plain C++, for the backends whose system has none the game
// can use as it is. It takes the same files as the desktop's reader and
// refuses the same damage: a picture cut short, a pixel outside its palette,
// a depth or header it cannot read.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/common/backend.h"

namespace plat {

// Decodes the `size` bytes of a BMP file into `out` (see DecodedBitmap). The
// stated size must have passed bmpHeaderAcceptable. False when the file
// cannot be decoded; `out` is then left unspecified.
bool decodeBmp(const uint8_t* bytes, size_t size, DecodedBitmap* out);

}  // namespace plat
