// BMP decoding for the backends built on SDL: SDL reads every BMP variety.
#include <SDL.h>

#include "platform/common/backend.h"

namespace plat {

bool decodeBitmap(const uint8_t* bytes, size_t size, DecodedBitmap* out) {
  SDL_RWops* file = SDL_RWFromConstMem(bytes, static_cast<int>(size));
  if (file == nullptr) return false;
  SDL_Surface* decoded = SDL_LoadBMP_RW(file, 1);  // closes the file
  if (decoded == nullptr) return false;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(decoded);
  if (argb == nullptr) return false;
  bool ok = SDL_LockSurface(argb) == 0;
  if (ok) {
    out->width = argb->w;
    out->height = argb->h;
    out->argb.resize(static_cast<size_t>(argb->w) * argb->h);
    for (int y = 0; y < argb->h; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(
          static_cast<const uint8_t*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch);
      std::copy(row, row + argb->w, out->argb.begin() + static_cast<ptrdiff_t>(y) * argb->w);
    }
    SDL_UnlockSurface(argb);
  }
  SDL_FreeSurface(argb);
  return ok;
}

}  // namespace plat
