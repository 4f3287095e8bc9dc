/*
 * Turns picture files into display surfaces and fills those surfaces again after a loss. A reload
 * goes through a temporary bitmap that is copied into the existing surface, so pointers to that
 * surface stay good.
 */
#include "engine/bitmap.h"

#include <string>

#include "platform/result.h"
#include "platform/system.h"

namespace vx {

plat::PixelSurface* loadBitmapSurface(const char* path, int* width, int* height) {
  plat::PixelSurface* surface = plat::bitmapLoadDisplaySurface(path);
  // On failure width and height are left unwritten, so the caller must test the result before
  // using them.
  if (surface == nullptr) return nullptr;
  *width = plat::surfaceWidth(surface);
  *height = plat::surfaceHeight(surface);
  return surface;
}

int copyBitmapToSurface(plat::PixelSurface* surface, plat::PixelSurface* bitmap, int x, int y,
                        int sourceWidth, int sourceHeight) {
  if (bitmap == nullptr || surface == nullptr) return plat::kErrGeneric;
  plat::surfaceRestore(surface);  // harmless when it was not lost
  if (sourceWidth == 0) sourceWidth = plat::surfaceWidth(bitmap);
  if (sourceHeight == 0) sourceHeight = plat::surfaceHeight(bitmap);
  const plat::Rect from{x, y, x + sourceWidth, y + sourceHeight};
  const plat::Rect to{0, 0, plat::surfaceWidth(surface), plat::surfaceHeight(surface)};
  return plat::surfaceStretch(surface, to, bitmap, from, false);
}

int reloadBitmap(plat::PixelSurface* surface, const char* path) {
  plat::PixelSurface* bitmap = plat::bitmapLoad(path);
  if (bitmap == nullptr) {
    plat::debugOutput((std::string("picture ") + path + ": cannot be loaded again\n").c_str());
    return plat::kErrGeneric;
  }
  // The four zeros select the whole bitmap, stretched to whatever size the surface has.
  int result = copyBitmapToSurface(surface, bitmap, 0, 0, 0, 0);
  if (result != plat::kOk) {
    plat::debugOutput(
        (std::string("picture ") + path + ": cannot be copied into its surface\n").c_str());
  }
  // The temporary bitmap is freed whether or not the copy worked.
  plat::surfaceDestroy(bitmap);
  return result;
}

}  // namespace vx
