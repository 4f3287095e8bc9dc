// BMP files into 5-6-5 memory surfaces. SDL decodes every BMP variety; the
// conversion to 5-6-5 truncates each channel, so black stays 0 and a palette
// picture gives the same pixels as a true-colour one of the same image.
#include <SDL.h>

#include "platform/common/surface.h"

namespace plat {

namespace {

uint32_t readLe32(const uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

uint16_t readLe16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// The most pixels a picture may have, far more than any picture of an
// 800 x 600 game. A compressed file of a few bytes can state a picture of
// any size; one of 16384 x 16384 would take seconds and gigabytes to decode.
constexpr int64_t kMaxBitmapPixels = int64_t{4096} * 4096;

// Looks at the stated size before the decoder does, so that a damaged header
// claiming a huge picture is refused before anything is allocated for it.
bool headerSizeAcceptable(SDL_RWops* file) {
  uint8_t header[26];
  if (SDL_RWread(file, header, 1, sizeof header) != sizeof header) return false;
  if (header[0] != 'B' || header[1] != 'M') return false;
  const uint32_t infoSize = readLe32(header + 14);
  int64_t width = 0;
  int64_t height = 0;
  if (infoSize == 12) {  // the old core header: 16-bit sizes
    width = readLe16(header + 18);
    height = readLe16(header + 20);
  } else if (infoSize >= 16) {
    width = static_cast<int32_t>(readLe32(header + 18));
    height = static_cast<int32_t>(readLe32(header + 22));
    if (height < 0) height = -height;  // rows stored top-down
  } else {
    return false;
  }
  return width >= 1 && width <= kMaxSurfaceSide && height >= 1 && height <= kMaxSurfaceSide &&
         width * height <= kMaxBitmapPixels;
}

}  // namespace

PixelSurface* bitmapLoad(const char* path) {
  if (path == nullptr) return nullptr;
  SDL_RWops* file = SDL_RWFromFile(path, "rb");
  if (file == nullptr) return nullptr;
  if (!headerSizeAcceptable(file) || SDL_RWseek(file, 0, RW_SEEK_SET) != 0) {
    SDL_RWclose(file);
    return nullptr;
  }
  SDL_Surface* decoded = SDL_LoadBMP_RW(file, 1);  // closes the file
  if (decoded == nullptr) return nullptr;
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(decoded);
  if (rgb == nullptr) return nullptr;

  PixelSurface* surface = surfaceCreateMemory(rgb->w, rgb->h);
  if (surface != nullptr && SDL_LockSurface(rgb) == 0) {
    for (int y = 0; y < rgb->h; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgb->pixels) +
                                                          static_cast<size_t>(y) * rgb->pitch);
      uint16_t* out = surface->pixels.data() + static_cast<size_t>(y) * surface->width;
      for (int x = 0; x < rgb->w; ++x) {
        const uint32_t p = row[x];
        const uint32_t r = (p >> 16) & 0xFF;
        const uint32_t g = (p >> 8) & 0xFF;
        const uint32_t b = p & 0xFF;
        out[x] = static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
      }
    }
    SDL_UnlockSurface(rgb);
  } else if (surface != nullptr) {
    surfaceDestroy(surface);
    surface = nullptr;
  }
  SDL_FreeSurface(rgb);
  return surface;
}

}  // namespace plat
