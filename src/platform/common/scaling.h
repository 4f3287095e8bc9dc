// Where the fixed-size picture goes on a window of any size: sharp scaling
// draws it by nearest neighbour at the largest whole multiple that fits, then
// smooths that onto the final rectangle, which keeps the picture's shape and
// is centred with black bars around it.
#pragma once

#include <algorithm>

namespace plat {

struct PictureScaling {
  int factor;  // whole multiple of the picture for the nearest-neighbour pass, at least 1
  int x, y;    // top-left corner of the final rectangle in the output
  int width, height;
};

// The scaling of a pictureWidth x pictureHeight picture on an output of
// outputWidth x outputHeight pixels. An empty output gives an empty rectangle.
constexpr PictureScaling pictureScaling(int pictureWidth, int pictureHeight, int outputWidth,
                                        int outputHeight) {
  PictureScaling scaling{1, 0, 0, 0, 0};
  if (pictureWidth <= 0 || pictureHeight <= 0 || outputWidth <= 0 || outputHeight <= 0) {
    return scaling;
  }
  scaling.factor = std::max(1, std::min(outputWidth / pictureWidth, outputHeight / pictureHeight));
  // The widest rectangle of the picture's shape that fits: full width when the
  // output is taller than the picture's shape, full height otherwise.
  const long long wide = static_cast<long long>(outputWidth) * pictureHeight;
  const long long tall = static_cast<long long>(outputHeight) * pictureWidth;
  if (wide <= tall) {
    scaling.width = outputWidth;
    scaling.height = static_cast<int>(wide / pictureWidth);
  } else {
    scaling.width = static_cast<int>(tall / pictureHeight);
    scaling.height = outputHeight;
  }
  scaling.x = (outputWidth - scaling.width) / 2;
  scaling.y = (outputHeight - scaling.height) / 2;
  return scaling;
}

}  // namespace plat
