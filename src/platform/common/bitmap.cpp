// BMP files into 5-6-5 memory surfaces. The backend decodes the file; the
// conversion to 5-6-5 here truncates each channel, so black stays 0 and a
// palette picture gives the same pixels as a true-colour one of the same image.
#include <cstdio>
#include <vector>

#include "platform/common/backend.h"
#include "platform/common/bmp_header.h"
#include "platform/common/surface.h"

namespace plat {

namespace {

// Reads the whole file, or as much of it as a picture of the largest accepted
// size could need; false when it cannot be opened or its header is refused.
bool readBitmapFile(const char* path, std::vector<uint8_t>* bytes) {
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return false;
  bytes->resize(kBmpHeaderBytes);
  bool ok = std::fread(bytes->data(), 1, kBmpHeaderBytes, file) == kBmpHeaderBytes &&
            bmpHeaderAcceptable(bytes->data(), bytes->size());
  if (ok) {
    constexpr size_t kChunk = 1 << 16;
    while (bytes->size() < kMaxBmpFileBytes) {
      const size_t had = bytes->size();
      bytes->resize(had + kChunk);
      const size_t got = std::fread(bytes->data() + had, 1, kChunk, file);
      bytes->resize(had + got);
      if (got < kChunk) break;
    }
    ok = !std::ferror(file);
  }
  std::fclose(file);
  return ok;
}

}  // namespace

PixelSurface* bitmapLoad(const char* path) {
  if (path == nullptr) return nullptr;
  std::vector<uint8_t> bytes;
  if (!readBitmapFile(path, &bytes)) return nullptr;
  DecodedBitmap decoded;
  if (!decodeBitmap(bytes.data(), bytes.size(), &decoded)) return nullptr;
  if (decoded.argb.size() != static_cast<size_t>(decoded.width) * decoded.height) return nullptr;

  PixelSurface* surface = surfaceCreateMemory(decoded.width, decoded.height);
  if (surface == nullptr) return nullptr;
  uint16_t* pixels = surface->pixels.data();
  for (size_t i = 0; i < decoded.argb.size(); ++i) {
    const uint32_t p = decoded.argb[i];
    const uint32_t r = (p >> 16) & 0xFF;
    const uint32_t g = (p >> 8) & 0xFF;
    const uint32_t b = p & 0xFF;
    pixels[i] = static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
  }
  return surface;
}

}  // namespace plat
