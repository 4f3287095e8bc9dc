// Drawing helpers shared by the game pictures: a seeded generator, colour
// arithmetic, noise, polygons, outlines, additive light and text masks.
//
// Keyed pictures treat pixel 0 as transparent. The helpers keep hard edges
// against transparency so that no dim fringe pixel turns into a hole or a
// dark halo; `finishKeyed` raises whatever is left to a visible value.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "canvas.h"

namespace assetgen::game {

// xorshift32: the same numbers on every run for the same seed.
class Rng {
 public:
  explicit Rng(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  uint32_t next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  int below(int n) { return n <= 0 ? 0 : int(next() % uint32_t(n)); }
  double unit() { return double(next() >> 8) / double(1u << 24); }
  double range(double lo, double hi) { return lo + (hi - lo) * unit(); }

 private:
  uint32_t state_;
};

struct Pt {
  double x, y;
};

constexpr double kPi = 3.14159265358979323846;

inline int redOf(Rgb c) {
  return int((c >> 16) & 255);
}
inline int greenOf(Rgb c) {
  return int((c >> 8) & 255);
}
inline int blueOf(Rgb c) {
  return int(c & 255);
}

// True when the colour becomes the transparent 0 in a 5-6-5 display format.
inline bool zeroIn565(Rgb c) {
  return redOf(c) < 8 && greenOf(c) < 4 && blueOf(c) < 8;
}

Rgb mix(Rgb a, Rgb b, double t);
// Multiplies every channel by k (clamped).
Rgb scaled(Rgb c, double k);
// Adds two colours channel by channel (clamped).
Rgb added(Rgb a, Rgb b);

// A colour gradient: stops (position 0..1, colour) in rising order.
using Ramp = std::vector<std::pair<double, Rgb>>;
Rgb sampleRamp(const Ramp& ramp, double t);

// Smooth value noise in 0..1 and a few octaves of it.
double noise(double x, double y, uint32_t seed);
double fbm(double x, double y, uint32_t seed, int octaves = 3);

inline bool inEllipse(double x, double y, double cx, double cy, double rx, double ry) {
  double dx = (x - cx) / rx, dy = (y - cy) / ry;
  return dx * dx + dy * dy <= 1;
}
bool insidePolygon(const std::vector<Pt>& polygon, double x, double y);
void fillPolygon(Canvas& canvas, const std::vector<Pt>& polygon, Rgb colour);

// Sets every pixel whose centre satisfies inside(px, py) to colour(px, py, x, y)
// (px, py: pixel centre; x, y: integer pixel).
template <class Inside, class Colour>
void paint(Canvas& canvas, Inside inside, Colour colour) {
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x) {
      double px = x + 0.5, py = y + 0.5;
      if (inside(px, py)) canvas.set(x, y, colour(px, py, x, y));
    }
}

// A thick line with round ends whose colour may vary along it (t = 0..1).
template <class Colour>
void strokeLine(Canvas& canvas, Pt a, Pt b, double width, Colour colour) {
  double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
  double r = width / 2;
  int x0 = int(std::min(a.x, b.x) - r - 1), x1 = int(std::max(a.x, b.x) + r + 1);
  int y0 = int(std::min(a.y, b.y) - r - 1), y1 = int(std::max(a.y, b.y) + r + 1);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      double px = x + 0.5 - a.x, py = y + 0.5 - a.y;
      double t = len2 > 0 ? (px * dx + py * dy) / len2 : 0;
      t = t < 0 ? 0 : (t > 1 ? 1 : t);
      double ex = px - t * dx, ey = py - t * dy;
      if (ex * ex + ey * ey <= r * r) canvas.set(x, y, colour(t));
    }
}
void strokeLine(Canvas& canvas, Pt a, Pt b, double width, Rgb colour);

// Gives the shape a rim: each transparent pixel next to a visible one takes
// that neighbour's colour scaled by `factor`. With `diagonal` the corners count.
void outline(Canvas& canvas, double factor, bool diagonal = false);
// Like `outline` but with one fixed colour.
void outlineWith(Canvas& canvas, Rgb colour, bool diagonal = false);
// Raises every visible pixel to a value that survives 5-6-5 conversion.
void finishKeyed(Canvas& canvas);

Canvas mirrored(const Canvas& canvas);
// Copies the left half over the right half, mirrored (for symmetric shapes).
void mirrorLeftHalf(Canvas& canvas);
// Moves visible pixels toward `toward` by t.
Canvas tinted(const Canvas& canvas, Rgb toward, double t);
// Copies `piece` into `canvas` at (x, y), skipping its transparent pixels.
void stamp(Canvas& canvas, const Canvas& piece, int x, int y);

// Additive light (fire, beams, sparks) in floating point, turned into a keyed
// picture at the end.
class Light {
 public:
  Light(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }
  void add(int x, int y, Rgb colour, double amount);
  // A soft round glow: full strength at the centre, fading to 0 at `radius`.
  void glow(double cx, double cy, double radius, Rgb colour, double amount, double power = 2.0);
  // A soft line of the given half-width.
  void beam(Pt a, Pt b, double radius, Rgb colour, double amount, double power = 2.0);
  // Pixels whose brightest channel stays below `threshold` are left transparent.
  Canvas toCanvas(int threshold) const;
  // Draws the light over a canvas (adding to its colours); transparent pixels
  // only take light at least `threshold` bright.
  void addTo(Canvas& canvas, int threshold) const;

 private:
  int width_, height_;
  std::vector<double> r_, g_, b_;
};

// Text rendered with a DejaVu face as coverage 0..255 per pixel. Empty when
// the font cannot be opened.
struct Mask {
  int width = 0, height = 0;
  std::vector<uint8_t> alpha;
  int at(int x, int y) const {
    return x < 0 || y < 0 || x >= width || y >= height
               ? 0
               : alpha[size_t(y) * size_t(width) + size_t(x)];
  }
};
Mask renderText(const std::string& text, int pointSize,
                const char* fontFile = "DejaVuSans-Bold.ttf");
// Blends the text colour over the canvas by coverage. Over transparent pixels
// the coverage is blended from `edge` instead of black, so no dark fringe
// appears; pixels below a quarter coverage stay transparent.
void drawText(Canvas& canvas, const Mask& mask, int x, int y, Rgb colour, Rgb edge);
// The same with a colour chosen per pixel (for gradients).
void drawTextShaded(Canvas& canvas, const Mask& mask, int x, int y, Rgb (*shade)(double v),
                    Rgb edge);
// Width of the inked part of a mask, and its first inked column.
std::pair<int, int> inkColumns(const Mask& mask);
std::pair<int, int> inkRows(const Mask& mask);

}  // namespace assetgen::game
