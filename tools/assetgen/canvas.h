// A picture being drawn by the asset generator: 24-bit colour, written as BMP.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

// Colour as 0xRRGGBB.
using Rgb = uint32_t;

constexpr Rgb rgb(int r, int g, int b) {
  return (uint32_t(r & 255) << 16) | (uint32_t(g & 255) << 8) | uint32_t(b & 255);
}

class Canvas {
 public:
  Canvas(int width, int height, Rgb background = 0);

  int width() const { return width_; }
  int height() const { return height_; }
  Rgb at(int x, int y) const;
  // Pixels outside the canvas are ignored by every drawing call.
  void set(int x, int y, Rgb colour);
  // Alpha-blends `colour` over the pixel, alpha 0..1.
  void blend(int x, int y, Rgb colour, double alpha);
  void fillRect(int x, int y, int w, int h, Rgb colour);
  void fillCircle(double cx, double cy, double r, Rgb colour);
  void fillEllipse(double cx, double cy, double rx, double ry, Rgb colour);
  void line(double x0, double y0, double x1, double y1, Rgb colour, double thickness = 1.0);
  // Copies `other` with its top-left corner at (x, y); black pixels of `other`
  // are skipped when `keyed`.
  void paste(const Canvas& other, int x, int y, bool keyed = false);

  const std::vector<Rgb>& pixels() const { return pixels_; }

 private:
  int width_, height_;
  std::vector<Rgb> pixels_;
};

// Writes a bottom-up 24-bit BMP. Creates missing folders. False on failure.
bool saveBmp(const Canvas& canvas, const std::filesystem::path& path);

// The smallest channel values that stay visible after conversion to 5-6-5 are
// red/blue 8 and green 4. Raises a non-black colour that would turn into the
// transparent 0 so that it still shows (keyed pictures only).
Rgb keepVisible(Rgb colour);

// `canvas` with every pixel moved onto a 5-6-5 value by an ordered (8 x 8
// Bayer) dither: truncated to 5-6-5, as the game shows it, a smooth gradient
// keeps its level on average instead of falling into bands. Black stays black,
// and a value already on 5-6-5 stays as it is. For opaque pictures.
Canvas ditheredFor565(const Canvas& canvas);

}  // namespace assetgen
