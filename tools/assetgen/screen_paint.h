// Drawing helpers of the screen pictures: coverage masks, gradients, glows,
// noise, a seeded generator and text set in the DejaVu faces.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "canvas.h"

namespace assetgen::screen {

// ---- Colour -----------------------------------------------------------------

int red(Rgb c);
int green(Rgb c);
int blue(Rgb c);
Rgb mix(Rgb a, Rgb b, double t);
Rgb scaleRgb(Rgb c, double f);
Rgb addRgb(Rgb a, Rgb b);
// A colour along a list of (position, colour) stops sorted by position.
Rgb ramp(std::initializer_list<std::pair<double, Rgb>> stops, double t);
double smoothstep(double e0, double e1, double x);

// ---- Randomness ------------------------------------------------------------

// Small xorshift generator; every picture seeds its own so output never changes.
class Rng {
 public:
  explicit Rng(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  uint32_t next();
  double uniform();  // [0, 1)
  int below(int n);  // 0 .. n-1
  double range(double a, double b);

 private:
  uint32_t state_;
};

// Smooth value noise in [0, 1] and its fractal sum.
double noise2(double x, double y, uint32_t seed);
double fbm2(double x, double y, int octaves, uint32_t seed);
double noise3(double x, double y, double z, uint32_t seed);
double fbm3(double x, double y, double z, int octaves, uint32_t seed);

// ---- Masks -----------------------------------------------------------------

// Coverage 0..1 per pixel.
struct Mask {
  int w = 0, h = 0;
  std::vector<float> a;

  Mask() = default;
  Mask(int width, int height) : w(width), h(height), a(size_t(width) * size_t(height), 0.f) {}
  float at(int x, int y) const {
    return (x < 0 || y < 0 || x >= w || y >= h) ? 0.f : a[size_t(y) * size_t(w) + size_t(x)];
  }
  void put(int x, int y, float v) {
    if (x >= 0 && y >= 0 && x < w && y < h) a[size_t(y) * size_t(w) + size_t(x)] = v;
  }
  void maxWith(int x, int y, float v) {
    if (x >= 0 && y >= 0 && x < w && y < h) {
      float& p = a[size_t(y) * size_t(w) + size_t(x)];
      if (v > p) p = v;
    }
  }
  bool empty() const { return w == 0 || h == 0; }
};

struct Box {
  int x = 0, y = 0, w = 0, h = 0;
};

// Bounding box of the pixels above `threshold`; an empty box for an empty mask.
Box inkBox(const Mask& m, float threshold = 0.02f);
Mask crop(const Mask& m, Box b);
Mask padded(const Mask& m, int pad);
// Grows the shape by `radius` pixels (round pen).
Mask dilated(const Mask& m, double radius);
// Three box blurs, close to a Gaussian of about `radius`.
Mask blurred(const Mask& m, int radius);
// Resamples to `w` x `h` (area average when shrinking, bilinear when growing).
Mask resized(const Mask& m, int w, int h);
// Slants the shape: row y moves right by k * (h - 1 - y).
Mask slanted(const Mask& m, double k);
// Hard edge: 1 above `threshold`, else 0.
Mask hardened(const Mask& m, float threshold = 0.5f);
Mask minus(const Mask& a, const Mask& b, int bx, int by);
// Filled polygon and ellipse with 4 x 4 supersampled edges.
Mask polygonMask(int w, int h, const std::vector<std::pair<double, double>>& points);
Mask ellipseMask(int w, int h, double cx, double cy, double rx, double ry);
Mask roundRectMask(int w, int h, double x, double y, double rw, double rh, double radius);

// Paints `m` at (x, y) of `c` with the colour `fill(px, py)` of each canvas
// pixel, alpha-blended by coverage times `opacity`.
template <class Fill>
void paint(Canvas& c, const Mask& m, int x, int y, Fill fill, double opacity = 1.0) {
  for (int j = 0; j < m.h; ++j) {
    int py = y + j;
    if (py < 0 || py >= c.height()) continue;
    for (int i = 0; i < m.w; ++i) {
      int px = x + i;
      if (px < 0 || px >= c.width()) continue;
      double a = m.a[size_t(j) * size_t(m.w) + size_t(i)] * opacity;
      if (a <= 0.0) continue;
      c.blend(px, py, fill(px, py), a);
    }
  }
}
void paintSolid(Canvas& c, const Mask& m, int x, int y, Rgb colour, double opacity = 1.0);
// Adds light: each channel grows by colour x coverage x strength, capped at 255.
void addGlow(Canvas& c, const Mask& m, int x, int y, Rgb colour, double strength = 1.0);

// A vertical gradient over rows y0..y1 of the canvas.
inline auto vertical(int y0, int y1, std::initializer_list<std::pair<double, Rgb>> stops) {
  std::vector<std::pair<double, Rgb>> s(stops);
  return [=](int, int py) {
    double t = y1 > y0 ? double(py - y0) / double(y1 - y0) : 0.0;
    if (t <= s.front().first) return s.front().second;
    for (size_t k = 1; k < s.size(); ++k)
      if (t <= s[k].first)
        return mix(s[k - 1].second, s[k].second,
                   (t - s[k - 1].first) / (s[k].first - s[k - 1].first));
    return s.back().second;
  };
}

// ---- Text ------------------------------------------------------------------

enum class Face {
  Sans,
  SansBold,
  SansCondensed,
  SansCondensedBold,
  SansLight,
  SerifBold,
  MonoBold,
};

// The coverage of `text` set in `face` at `pixelSize`; an empty mask when the
// face cannot be opened (a warning is printed once).
Mask textMask(Face face, int pixelSize, const std::string& text);
// The same, cut to its ink and with `tracking` extra pixels between glyphs.
Mask inkText(Face face, int pixelSize, const std::string& text, int tracking = 0);
// Pixel size at which the capitals of `face` are `capHeight` pixels high.
int sizeForCapHeight(Face face, int capHeight);

// Text set in a face: draws centred or left-aligned plain text in one colour.
// Returns the width drawn.
int drawText(Canvas& c, Face face, int pixelSize, const std::string& text, int x, int y, Rgb colour,
             double opacity = 1.0);
int textWidth(Face face, int pixelSize, const std::string& text);

// ---- Finishing -------------------------------------------------------------

// Makes a picture meant for colour-keyed drawing safe: pixels darker than
// `floor` (in every channel) become the transparent black, every other pixel
// keeps a 5-6-5 value other than 0.
void finishKeyed(Canvas& c, int floor = 20);

// Deterministic scattered stars over a canvas; `density` is stars per 1000
// pixels, `keep(x, y)` says where stars may go.
template <class Keep>
void scatterStars(Canvas& c, uint32_t seed, double density, Keep keep) {
  Rng rng(seed);
  int count = int(double(c.width()) * c.height() * density / 1000.0);
  for (int k = 0; k < count; ++k) {
    int x = rng.below(c.width()), y = rng.below(c.height());
    double b = rng.uniform();
    double tint = rng.uniform();
    if (!keep(x, y)) continue;
    Rgb base = tint < 0.2   ? rgb(255, 214, 170)
               : tint < 0.5 ? rgb(170, 200, 255)
                            : rgb(235, 240, 255);
    double lum = 0.25 + 0.75 * b * b;
    c.blend(x, y, base, lum);
    if (b > 0.93) {
      // A few brighter stars with a small cross.
      c.blend(x - 1, y, base, lum * 0.35);
      c.blend(x + 1, y, base, lum * 0.35);
      c.blend(x, y - 1, base, lum * 0.35);
      c.blend(x, y + 1, base, lum * 0.35);
    }
  }
}

}  // namespace assetgen::screen
