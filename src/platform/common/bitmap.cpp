// BMP files into 5-6-5 memory surfaces. The backend decodes the file; the
// conversion to 5-6-5 here truncates each channel, so black stays 0 and a
// palette picture gives the same pixels as a true-colour one of the same image.
#include <algorithm>
#include <cstdio>

#include "platform/common/backend.h"
#include "platform/common/bmp_header.h"
#include "platform/common/for_overwrite.h"
#include "platform/common/surface.h"
#include "platform/files.h"

namespace plat {

namespace {

// Reads the whole file, or as much of it as a picture of the largest accepted
// size could need; false when it cannot be opened or its header is refused.
// The buffer is never zeroed: the reads fill it.
bool readBitmapFile(const char* path, VectorForOverwrite<uint8_t>* bytes) {
  const ReadFile opened = openRead(path);
  std::FILE* file = opened.get();
  if (file == nullptr) return false;
  bytes->resize(kBmpHeaderBytes);
  bool ok = std::fread(bytes->data(), 1, kBmpHeaderBytes, file) == kBmpHeaderBytes &&
            bmpHeaderAcceptable(bytes->data(), bytes->size());
  if (ok) {
    constexpr size_t kChunk = 1 << 16;
    // The rest of the file in one read where its size can be told, asking
    // for one byte more so that this read already meets the end.
    size_t chunk = kChunk;
    if (std::fseek(file, 0, SEEK_END) == 0) {
      const long end = std::ftell(file);
      ok = std::fseek(file, static_cast<long>(kBmpHeaderBytes), SEEK_SET) == 0;
      if (end > static_cast<long>(kBmpHeaderBytes)) {
        chunk = std::min(static_cast<size_t>(end) + 1, kMaxBmpFileBytes) - kBmpHeaderBytes;
      }
    }
    while (ok && bytes->size() < kMaxBmpFileBytes) {
      const size_t had = bytes->size();
      bytes->resize(had + chunk);
      const size_t got = std::fread(bytes->data() + had, 1, chunk, file);
      bytes->resize(had + got);
      if (got < chunk) break;
      chunk = kChunk;
    }
    ok = ok && !std::ferror(file);
  }
  return ok;
}

}  // namespace

PixelSurface* bitmapLoad(const char* path) {
  if (path == nullptr) return nullptr;
  VectorForOverwrite<uint8_t> bytes;
  if (!readBitmapFile(path, &bytes)) return nullptr;
  DecodedBitmap decoded;
  if (!decodeBitmap(bytes.data(), bytes.size(), &decoded)) return nullptr;
  if (decoded.argb.size() != static_cast<size_t>(decoded.width) * decoded.height) return nullptr;

  // Every pixel is written below.
  PixelSurface* surface = surfaceCreateMemoryForOverwrite(decoded.width, decoded.height);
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

PixelSurface* bitmapLoadDisplaySurface(const char* path) {
  PixelSurface* surface = bitmapLoad(path);
  surfaceRegister(surface);
  return surface;
}

}  // namespace plat
