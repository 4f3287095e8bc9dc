// Loading BMP files into display surfaces, and reloading them after a loss.
#pragma once

#include "platform/video.h"

namespace vx {

// A new off-screen surface holding the picture at `path`, its size in
// `width` and `height`; nullptr when the file cannot be read.
plat::PixelSurface* loadBitmapSurface(const char* path, int* width, int* height);

// Loads the picture again into the existing `surface`. 0 or an error.
int reloadBitmap(plat::PixelSurface* surface, const char* path);

// Copies the part of `bitmap` at (x, y) of the given size over the whole of
// `surface`, stretching; a size of 0 means the bitmap's full width or height.
int copyBitmapToSurface(plat::PixelSurface* surface, plat::PixelSurface* bitmap, int x, int y,
                        int sourceWidth, int sourceHeight);

}  // namespace vx
