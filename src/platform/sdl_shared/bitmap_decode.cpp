// BMP decoding for the backends built on SDL: SDL reads every BMP variety.
#include <SDL.h>

#include "platform/common/backend.h"

namespace plat {

bool decodeBitmap(const uint8_t* bytes, size_t size, DecodedBitmap* out) {
  SDL_RWops* file = SDL_RWFromConstMem(bytes, static_cast<int>(size));
  if (file == nullptr) return false;
  SDL_Surface* decoded = SDL_LoadBMP_RW(file, 1);  // closes the file
  if (decoded == nullptr) return false;
  // Converted by a plain copy (no blending, no key), as SDL_ConvertSurfaceFormat
  // does, but straight into `out`: SDL's own conversion would first fill a
  // zeroed surface of its own, to be copied again.
  const int width = decoded->w;
  const int height = decoded->h;
  out->argb.resize(static_cast<size_t>(width) * height);
  SDL_Surface* argb = SDL_CreateRGBSurfaceWithFormatFrom(out->argb.data(), width, height, 32,
                                                         width * 4, SDL_PIXELFORMAT_ARGB8888);
  bool ok = argb != nullptr && SDL_SetSurfaceBlendMode(decoded, SDL_BLENDMODE_NONE) == 0 &&
            SDL_SetColorKey(decoded, SDL_FALSE, 0) == 0 &&
            SDL_BlitSurface(decoded, nullptr, argb, nullptr) == 0;
  SDL_FreeSurface(argb);
  SDL_FreeSurface(decoded);
  if (ok) {
    out->width = width;
    out->height = height;
  }
  return ok;
}

}  // namespace plat
