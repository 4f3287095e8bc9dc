/*
 * Draws shapes into an array of 0xRRGGBB pixels, stored row by row from the top, and writes the
 * result as a BMP. Rectangles, ellipses, lines and pastes all end in set, which drops coordinates
 * outside the picture, so a shape may hang over an edge. keepVisible and ditheredFor565 fit
 * colours to a 16-bit display; saveBmp calls neither, so a caller applies them beforehand.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace assetgen {

Canvas::Canvas(int width, int height, Rgb background)
    : width_(width), height_(height), pixels_(size_t(width) * size_t(height), background) {}

Rgb Canvas::at(int x, int y) const {
  // Outside reads as 0, which a caller can't tell from a black pixel.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[size_t(y) * size_t(width_) + size_t(x)];
}

void Canvas::set(int x, int y, Rgb colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[size_t(y) * size_t(width_) + size_t(x)] = colour;
}

void Canvas::blend(int x, int y, Rgb colour, double alpha) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  alpha = std::clamp(alpha, 0.0, 1.0);
  Rgb old = at(x, y);
  auto mixChannel = [&](int shift) {
    double a = (old >> shift) & 255, b = (colour >> shift) & 255;
    // Rounds to the nearest value: from 0 to 255 at alpha 0.5 gives 127.5, stored as 128.
    return int(std::lround(a + (b - a) * alpha));
  };
  set(x, y, rgb(mixChannel(16), mixChannel(8), mixChannel(0)));
}

void Canvas::fillRect(int x, int y, int w, int h, Rgb colour) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) set(i, j, colour);
}

void Canvas::fillCircle(double cx, double cy, double r, Rgb colour) {
  fillEllipse(cx, cy, r, r, colour);
}

void Canvas::fillEllipse(double cx, double cy, double rx, double ry, Rgb colour) {
  if (rx <= 0 || ry <= 0) return;
  for (int y = int(std::floor(cy - ry)); y <= int(std::ceil(cy + ry)); ++y)
    for (int x = int(std::floor(cx - rx)); x <= int(std::ceil(cx + rx)); ++x) {
      // Tests the pixel's centre, hence the 0.5. A circle of radius 1 at (2.5, 2.5) sets pixel (2,
      // 2) and its four direct neighbours; the diagonal ones give 2 and stay out.
      double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
      if (dx * dx + dy * dy <= 1.0) set(x, y, colour);
    }
}

void Canvas::line(double x0, double y0, double x1, double y1, Rgb colour, double thickness) {
  double length = std::hypot(x1 - x0, y1 - y0);
  // Steps of at most half a pixel leave no gaps. A line of length 0 still gets one step, which
  // keeps the division below defined and draws a dot.
  int steps = std::max(1, int(std::ceil(length * 2)));
  for (int s = 0; s <= steps; ++s) {
    double t = double(s) / steps;
    double x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t;
    if (thickness <= 1.0)
      set(int(std::floor(x)), int(std::floor(y)), colour);
    else
      fillCircle(x, y, thickness / 2, colour);
  }
}

void Canvas::paste(const Canvas& other, int x, int y, bool keyed) {
  for (int j = 0; j < other.height(); ++j)
    for (int i = 0; i < other.width(); ++i) {
      Rgb c = other.at(i, j);
      if (keyed && c == 0) continue;
      set(x + i, y + j, c);
    }
}

bool saveBmp(const Canvas& canvas, const std::filesystem::path& path) {
  std::error_code error;
  // The error is ignored: a bare file name has no parent to create, and a folder that could not be
  // made shows up as the failed open below.
  std::filesystem::create_directories(path.parent_path(), error);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  const int w = canvas.width(), h = canvas.height();
  // BMP rows are padded to a multiple of 4 bytes: 61 pixels take 183 bytes, stored as 184. The
  // padding stays 0 because the pixel loop never writes the tail of the row.
  const uint32_t rowBytes = (uint32_t(w) * 3 + 3) & ~3u;
  const uint32_t imageBytes = rowBytes * uint32_t(h);
  auto put16 = [&](uint16_t v) { out.put(char(v & 255)).put(char(v >> 8)); };
  auto put32 = [&](uint32_t v) { put16(uint16_t(v & 0xFFFF)), put16(uint16_t(v >> 16)); };
  out.write("BM", 2);
  put32(54 + imageBytes);
  put32(0);
  put32(54);
  put32(40);
  put32(uint32_t(w));
  put32(uint32_t(h));
  put16(1);
  put16(24);
  put32(0);
  put32(imageBytes);
  put32(2835);
  put32(2835);
  put32(0);
  put32(0);
  std::vector<char> row(rowBytes, 0);
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) {
      Rgb c = canvas.at(x, y);
      row[size_t(x) * 3 + 0] = char(c & 255);
      row[size_t(x) * 3 + 1] = char((c >> 8) & 255);
      row[size_t(x) * 3 + 2] = char((c >> 16) & 255);
    }
    out.write(row.data(), std::streamsize(row.size()));
  }
  return bool(out);
}

Rgb keepVisible(Rgb colour) {
  int r = (colour >> 16) & 255, g = (colour >> 8) & 255, b = colour & 255;
  // Green alone is raised, as one visible channel is enough: 0x050307 becomes 0x050407.
  if (colour == 0 || r >= 8 || g >= 4 || b >= 8) return colour;
  return rgb(r, 4, b);
}

Canvas ditheredFor565(const Canvas& canvas) {
  // The classic 8 x 8 threshold matrix: 64 evenly spread levels.
  static constexpr int kBayer[8][8] = {
      {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
      {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
      {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
      {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21},
  };
  // A channel of `bits` bits: the level below or above the value, picked so
  // that over the matrix the levels average out to the value.
  const auto channel = [](int value, int bits, int threshold) {
    const int top = (1 << bits) - 1;
    const auto widened = [&](int level) {
      // Repeats the level's top bits in the low ones, so that 0 stays 0 and the top level becomes
      // 255.
      return (level << (8 - bits)) | (level >> (2 * bits - 8));
    };
    const int nearest = (value * top + 127) / 255;
    if (widened(nearest) == value) return value;  // already a 5-6-5 value
    // The level in 64ths. A 5-bit channel of 100 gives 778, which is level 12 and 10/64:
    // thresholds from 54 up reach level 13 (107), the other 54 cells give level 12 (99), about 100
    // on average.
    const int sixtyFourths = (value * top * 64 + 127) / 255;
    return widened(std::min(top, (sixtyFourths + threshold) / 64));
  };
  Canvas out(canvas.width(), canvas.height());
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x) {
      const Rgb c = canvas.at(x, y);
      const int t = kBayer[y % 8][x % 8];
      out.set(x, y,
              rgb(channel(int((c >> 16) & 255), 5, t), channel(int((c >> 8) & 255), 6, t),
                  channel(int(c & 255), 5, t)));
    }
  return out;
}

}  // namespace assetgen
