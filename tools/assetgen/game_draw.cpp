/*
 * Draws shapes, rims, text and additive light into a Canvas whose pixel value 0 means transparent.
 * The colour helpers keep channels within 0..255, and the shape, noise and text code builds on
 * them. Light sums colour in floating point and turns it into pixels only in addTo, so overlapping
 * glows keep their full strength until then. Text takes two steps: renderText makes a coverage
 * Mask, which drawTextWith blends into a canvas. Rims made by outline, light and text go through
 * keepVisible before they are stored, because a dark result could otherwise read as a hole.
 */
#include "game_draw.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace assetgen::game {

namespace {

int clampChannel(double v) {
  return int(std::clamp(std::lround(v), 0L, 255L));
}

// Unsigned arithmetic wraps, so negative coordinates hash just as well as positive ones. The
// shifts and multiplications spread a change in x, y or seed over the word, which matters because
// lattice uses just the low 16 bits.
uint32_t hash(int x, int y, uint32_t seed) {
  uint32_t h = seed * 0x9E3779B1u ^ uint32_t(x) * 0x85EBCA77u ^ uint32_t(y) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

double lattice(int x, int y, uint32_t seed) {
  return double(hash(x, y, seed) & 0xFFFF) / 65535.0;
}

}  // namespace

Rgb mix(Rgb a, Rgb b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  auto m = [&](int ca, int cb) { return clampChannel(ca + (cb - ca) * t); };
  return rgb(m(redOf(a), redOf(b)), m(greenOf(a), greenOf(b)), m(blueOf(a), blueOf(b)));
}

Rgb scaled(Rgb c, double k) {
  return rgb(clampChannel(redOf(c) * k), clampChannel(greenOf(c) * k), clampChannel(blueOf(c) * k));
}

Rgb added(Rgb a, Rgb b) {
  return rgb(std::min(255, redOf(a) + redOf(b)), std::min(255, greenOf(a) + greenOf(b)),
             std::min(255, blueOf(a) + blueOf(b)));
}

Rgb sampleRamp(const Ramp& ramp, double t) {
  if (ramp.empty()) return 0;
  // Positions outside the ramp take the nearest end colour, so nothing is extrapolated.
  if (t <= ramp.front().first) return ramp.front().second;
  for (size_t i = 1; i < ramp.size(); ++i)
    if (t <= ramp[i].first) {
      // With the stops of fireRamp, t = 0.29 lies halfway between 0.2 and 0.38, so (128, 34, 30)
      // and (214, 74, 22) give (171, 54, 26).
      double span = ramp[i].first - ramp[i - 1].first;
      return mix(ramp[i - 1].second, ramp[i].second,
                 span > 0 ? (t - ramp[i - 1].first) / span : 1.0);
    }
  return ramp.back().second;
}

double noise(double x, double y, uint32_t seed) {
  // floor rather than a plain cast keeps the fractions in 0..1 for negative coordinates too; a
  // cast would round -0.3 to 0 and break the pattern at the axes.
  int ix = int(std::floor(x)), iy = int(std::floor(y));
  double fx = x - ix, fy = y - iy;
  // Eases the fraction so the slope is 0 at lattice points, which hides the grid: 0.25 becomes
  // about 0.156, while 0, 0.5 and 1 stay put.
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  double a = lattice(ix, iy, seed), b = lattice(ix + 1, iy, seed);
  double c = lattice(ix, iy + 1, seed), d = lattice(ix + 1, iy + 1, seed);
  return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

double fbm(double x, double y, uint32_t seed, int octaves) {
  double sum = 0, weight = 0, amp = 1, freq = 1;
  for (int i = 0; i < octaves; ++i) {
    // Each octave gets its own seed, so the finer layers are not shrunken copies of the first.
    sum += amp * noise(x * freq, y * freq, seed + uint32_t(i) * 101u);
    weight += amp;
    amp *= 0.5;
    freq *= 2.0;
  }
  // Dividing by the summed weights (1 + 0.5 + 0.25 = 1.75 for three octaves) keeps the result in
  // 0..1. It also means that `octaves` must be at least 1.
  return sum / weight;
}

// Even-odd test: counts the edges crossed by a ray running from the point towards larger x. An odd
// count means inside, so self-overlapping areas can come out as holes. An empty polygon never
// enters the loop and yields false.
bool insidePolygon(const std::vector<Pt>& polygon, double x, double y) {
  bool inside = false;
  for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const Pt& a = polygon[i];
    const Pt& b = polygon[j];
    // Comparing with > on both ends counts a shared vertex once and skips horizontal edges, so the
    // division by b.y - a.y never sees 0.
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

void fillPolygon(Canvas& canvas, const std::vector<Pt>& polygon, Rgb colour) {
  if (polygon.size() < 3) return;
  double minY = polygon[0].y, maxY = polygon[0].y, minX = polygon[0].x, maxX = polygon[0].x;
  for (const Pt& p : polygon) {
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
  }
  // The bounding box gets a pixel of slack because the casts truncate, and it is clipped to the
  // canvas to avoid testing pixels that cannot show.
  for (int y = std::max(0, int(minY) - 1); y <= std::min(canvas.height() - 1, int(maxY) + 1); ++y)
    for (int x = std::max(0, int(minX) - 1); x <= std::min(canvas.width() - 1, int(maxX) + 1); ++x)
      if (insidePolygon(polygon, x + 0.5, y + 0.5)) canvas.set(x, y, colour);
}

void strokeLine(Canvas& canvas, Pt a, Pt b, double width, Rgb colour) {
  // The lambda selects the template overload, since it cannot convert to Rgb; passing `colour`
  // itself would call this function again without end.
  strokeLine(canvas, a, b, width, [colour](double) { return colour; });
}

void outline(Canvas& canvas, double factor, bool diagonal) {
  // Neighbours are read from an unchanged copy. Reading the canvas itself would let fresh rim
  // pixels count as visible and spread the rim across the picture.
  Canvas source = canvas;
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x) {
      if (source.at(x, y) != 0) continue;
      int bestLum = -1;
      Rgb best = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          if ((dx == 0 && dy == 0) || (!diagonal && dx != 0 && dy != 0)) continue;
          Rgb n = source.at(x + dx, y + dy);
          if (n == 0) continue;
          // Rough brightness with green weighted most. The brightest neighbour wins, so the rim
          // does not depend on the order in which neighbours are visited.
          int lum = redOf(n) * 3 + greenOf(n) * 6 + blueOf(n);
          if (lum > bestLum) bestLum = lum, best = n;
        }
      if (bestLum >= 0) canvas.set(x, y, keepVisible(scaled(best, factor)));
    }
}

// Stores `colour` exactly as given, without the keepVisible step that outline applies.
void outlineWith(Canvas& canvas, Rgb colour, bool diagonal) {
  Canvas source = canvas;
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x) {
      if (source.at(x, y) != 0) continue;
      bool near = false;
      for (int dy = -1; dy <= 1 && !near; ++dy)
        for (int dx = -1; dx <= 1 && !near; ++dx) {
          if ((dx == 0 && dy == 0) || (!diagonal && dx != 0 && dy != 0)) continue;
          near = source.at(x + dx, y + dy) != 0;
        }
      if (near) canvas.set(x, y, colour);
    }
}

// Transparent pixels pass through keepVisible as well, so it has to leave 0 alone.
void finishKeyed(Canvas& canvas) {
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x) {
      canvas.set(x, y, keepVisible(canvas.at(x, y)));
    }
}

Canvas mirrored(const Canvas& canvas) {
  Canvas out(canvas.width(), canvas.height());
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x) out.set(canvas.width() - 1 - x, y, canvas.at(x, y));
  return out;
}

// Works in place because it reads just the left half and writes just the right. With an odd width
// the middle column stays: for w = 5, columns 0 and 1 go to 4 and 3.
void mirrorLeftHalf(Canvas& canvas) {
  int w = canvas.width();
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < w / 2; ++x) canvas.set(w - 1 - x, y, canvas.at(x, y));
}

Canvas tinted(const Canvas& canvas, Rgb toward, double t) {
  Canvas out = canvas;
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x)
      if (Rgb c = canvas.at(x, y)) out.set(x, y, mix(c, toward, t));
  return out;
}

void stamp(Canvas& canvas, const Canvas& piece, int x, int y) {
  canvas.paste(piece, x, y, true);
}

// The vectors start at zero. g_ and b_ take their size from r_, which works because r_ is declared
// before them in the class.
Light::Light(int width, int height)
    : width_(width),
      height_(height),
      r_(size_t(width) * size_t(height)),
      g_(r_.size()),
      b_(r_.size()) {}

void Light::add(int x, int y, Rgb colour, double amount) {
  // This bounds check is what lets glow loop over its whole square without clipping. Non-positive
  // amounts are dropped, so light can only be added.
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || amount <= 0) return;
  size_t i = size_t(y) * size_t(width_) + size_t(x);
  r_[i] += redOf(colour) * amount;
  g_[i] += greenOf(colour) * amount;
  b_[i] += blueOf(colour) * amount;
}

void Light::glow(double cx, double cy, double radius, Rgb colour, double amount, double power) {
  if (radius <= 0) return;
  for (int y = int(cy - radius) - 1; y <= int(cy + radius) + 1; ++y)
    for (int x = int(cx - radius) - 1; x <= int(cx + radius) + 1; ++x) {
      double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / radius;
      // At half the radius the default power of 2 leaves 0.5 * 0.5 = a quarter of `amount`.
      if (d < 1) add(x, y, colour, amount * std::pow(1 - d, power));
    }
}

void Light::beam(Pt a, Pt b, double radius, Rgb colour, double amount, double power) {
  double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
  int x0 = int(std::min(a.x, b.x) - radius - 1), x1 = int(std::max(a.x, b.x) + radius + 1);
  int y0 = int(std::min(a.y, b.y) - radius - 1), y1 = int(std::max(a.y, b.y) + radius + 1);
  for (int y = std::max(0, y0); y <= std::min(height_ - 1, y1); ++y)
    for (int x = std::max(0, x0); x <= std::min(width_ - 1, x1); ++x) {
      double px = x + 0.5 - a.x, py = y + 0.5 - a.y;
      // Nearest point on the segment as a fraction of its length; clamping it rounds the ends.
      // When a and b coincide t stays 0, and the beam becomes a round glow around a.
      double t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0, 1.0) : 0;
      double d = std::hypot(px - t * dx, py - t * dy) / radius;
      if (d < 1) add(x, y, colour, amount * std::pow(1 - d, power));
    }
}

Canvas Light::toCanvas(int threshold) const {
  Canvas out(width_, height_);
  addTo(out, threshold);
  return out;
}

void Light::addTo(Canvas& canvas, int threshold) const {
  for (int y = 0; y < std::min(height_, canvas.height()); ++y)
    for (int x = 0; x < std::min(width_, canvas.width()); ++x) {
      size_t i = size_t(y) * size_t(width_) + size_t(x);
      Rgb base = canvas.at(x, y);
      double r = r_[i] + redOf(base), g = g_[i] + greenOf(base), b = b_[i] + blueOf(base);
      // Overexposed light bleeds into white like a real flare.
      double over = std::max({r, g, b}) - 255;
      // Half the excess goes to all three channels: (400, 100, 50) is 145 over, so it becomes
      // (472.5, 172.5, 122.5) and is stored as (255, 173, 123).
      if (over > 0) r += over * 0.5, g += over * 0.5, b += over * 0.5;
      Rgb c = rgb(clampChannel(r), clampChannel(g), clampChannel(b));
      // The threshold guards only transparent pixels, where faint light would leave a dark halo;
      // visible pixels take light of any strength.
      if (base == 0 && std::max({redOf(c), greenOf(c), blueOf(c)}) < threshold) continue;
      canvas.set(x, y, keepVisible(c));
    }
}

Mask renderText(const std::string& text, int pointSize, const char* fontFile) {
  Mask mask;
  // A failure at any step leaves the mask 0 x 0, which the drawing functions treat as nothing to
  // draw.
  if (text.empty() || TTF_Init() != 0) return mask;
  std::string path = std::string(VORLANX_FONT_DIR) + "/" + fontFile;
  if (TTF_Font* font = TTF_OpenFont(path.c_str(), pointSize)) {
    SDL_Color white{255, 255, 255, 255};
    if (SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), white)) {
      // Converting to ARGB8888 fixes the layout, so the coverage can be read from the top 8 bits.
      if (SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0)) {
        SDL_LockSurface(surface);
        mask.width = surface->w;
        mask.height = surface->h;
        mask.alpha.resize(size_t(mask.width) * size_t(mask.height));
        for (int y = 0; y < mask.height; ++y) {
          // Rows are stepped by pitch, not width, because SDL may pad them.
          const uint32_t* row = reinterpret_cast<const uint32_t*>(
              static_cast<const uint8_t*>(surface->pixels) + size_t(y) * size_t(surface->pitch));
          for (int x = 0; x < mask.width; ++x)
            mask.alpha[size_t(y) * size_t(mask.width) + size_t(x)] = uint8_t(row[x] >> 24);
        }
        SDL_UnlockSurface(surface);
        SDL_FreeSurface(surface);
      }
      SDL_FreeSurface(rendered);
    }
    TTF_CloseFont(font);
  }
  // Balances the TTF_Init above and must come after the font is closed.
  TTF_Quit();
  return mask;
}

namespace {

template <class Shade>
void drawTextWith(Canvas& canvas, const Mask& mask, int x, int y, Shade shade, Rgb edge) {
  auto [top, bottom] = inkRows(mask);
  for (int j = 0; j < mask.height; ++j)
    for (int i = 0; i < mask.width; ++i) {
      int a = mask.at(i, j);
      if (a == 0) continue;
      // Runs from 0 at the first inked row to 1 at the last. Fainter rows beyond those fall
      // slightly outside: with ink in rows 4 to 12, row 3 gives -0.125, so a shade function must
      // accept such values.
      double v = bottom > top ? double(j - top) / double(bottom - top) : 0.0;
      Rgb colour = shade(v);
      Rgb base = canvas.at(x + i, y + j);
      if (base == 0) {
        if (a < 64) continue;
        base = edge;
      }
      canvas.set(x + i, y + j, keepVisible(mix(base, colour, a / 255.0)));
    }
}

}  // namespace

void drawText(Canvas& canvas, const Mask& mask, int x, int y, Rgb colour, Rgb edge) {
  drawTextWith(
      canvas, mask, x, y, [colour](double) { return colour; }, edge);
}

void drawTextShaded(Canvas& canvas, const Mask& mask, int x, int y, Rgb (*shade)(double v),
                    Rgb edge) {
  drawTextWith(canvas, mask, x, y, shade, edge);
}

// Returns the first and last inked columns, both inclusive. A mask without ink gives {0, 0}, the
// same as ink in column 0 alone.
std::pair<int, int> inkColumns(const Mask& mask) {
  int first = mask.width, last = -1;
  for (int y = 0; y < mask.height; ++y)
    for (int x = 0; x < mask.width; ++x)
      if (mask.at(x, y) >= 64) first = std::min(first, x), last = std::max(last, x);
  return last < 0 ? std::pair{0, 0} : std::pair{first, last};
}

// Uses the same cut-off of 64 as drawTextWith, so the gradient spans the solid part of the letters
// rather than the full mask height.
std::pair<int, int> inkRows(const Mask& mask) {
  int first = mask.height, last = -1;
  for (int y = 0; y < mask.height; ++y)
    for (int x = 0; x < mask.width; ++x)
      if (mask.at(x, y) >= 64) first = std::min(first, y), last = std::max(last, y);
  return last < 0 ? std::pair{0, 0} : std::pair{first, last};
}

}  // namespace assetgen::game
