/*
 * Supplies the drawing tools for the generated pictures: arithmetic on packed colours, repeatable
 * noise, coverage masks and text. Shapes and text both become a Mask of values from 0 to 1, which
 * can be widened, blurred, resized or slanted before paintSolid or addGlow puts it on a Canvas in
 * one colour. Mask operations return a new mask and leave their input alone, so they can be
 * chained. The text functions share one font cache that starts SDL_ttf on the first request.
 * finishKeyed belongs after the other drawing, since it decides which dark pixels become pure
 * black.
 */
#include "screen_paint.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

#ifndef VORLANX_FONT_DIR
// Used when the build defines no directory of its own. The cache adds the slash before the file
// name, so none is needed here.
#define VORLANX_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace assetgen::screen {

// ---- Colour -----------------------------------------------------------------

int red(Rgb c) {
  return int((c >> 16) & 255);
}
int green(Rgb c) {
  return int((c >> 8) & 255);
}
int blue(Rgb c) {
  return int(c & 255);
}

Rgb mix(Rgb a, Rgb b, double t) {
  // Clamping t keeps each result between the two colours, so no channel can leave 0 to 255.
  // Halfway from 0 to 255 is 127.5, which rounds to 128.
  t = std::clamp(t, 0.0, 1.0);
  auto ch = [&](int x, int y) { return int(std::lround(x + (y - x) * t)); };
  return rgb(ch(red(a), red(b)), ch(green(a), green(b)), ch(blue(a), blue(b)));
}

Rgb scaleRgb(Rgb c, double f) {
  // The factor may exceed 1, as glow strengths do, so channels are limited: 200 times 1.5 gives
  // 255, not 300.
  auto ch = [&](int v) { return std::clamp(int(std::lround(v * f)), 0, 255); };
  return rgb(ch(red(c)), ch(green(c)), ch(blue(c)));
}

Rgb addRgb(Rgb a, Rgb b) {
  return rgb(std::min(255, red(a) + red(b)), std::min(255, green(a) + green(b)),
             std::min(255, blue(a) + blue(b)));
}

// The stops must be in ascending order. Outside their range the nearest end colour is returned,
// and an empty list gives 0. With stops at 0.45 and 0.55, t 0.5 mixes the two halfway. Two stops
// at the same position make a hard edge without dividing by zero, because a t at that position has
// already matched the first of them.
Rgb ramp(std::initializer_list<std::pair<double, Rgb>> stops, double t) {
  const auto* s = stops.begin();
  size_t n = stops.size();
  if (n == 0) return 0;
  if (t <= s[0].first) return s[0].second;
  for (size_t k = 1; k < n; ++k)
    if (t <= s[k].first)
      return mix(s[k - 1].second, s[k].second,
                 (t - s[k - 1].first) / (s[k].first - s[k - 1].first));
  return s[n - 1].second;
}

double smoothstep(double e0, double e1, double x) {
  // The edges must differ, as their distance is the divisor. Passing the larger edge first gives a
  // falling curve. For edges 0 and 10, x 2.5 gives t 0.25 and the result 0.15625.
  double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

// ---- Randomness ------------------------------------------------------------

uint32_t Rng::next() {
  // An xorshift step: the same state always leads to the same sequence, which makes pictures
  // repeatable. The state must not be zero, since zero maps to itself.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

double Rng::uniform() {
  // Uses the upper 24 bits, so the result can be 0 but never reaches 1.
  return double(next() >> 8) / double(1u << 24);
}
int Rng::below(int n) {
  // For n of 0 or less the result is 0 and no number is drawn, so the sequence does not advance.
  return n <= 0 ? 0 : int(next() % uint32_t(n));
}
double Rng::range(double a, double b) {
  return a + (b - a) * uniform();
}

namespace {

// Mixes a grid point and seed into 32 bits. The rotations between the steps keep swapped
// coordinates from cancelling out, and negative coordinates simply wrap when converted to
// unsigned.
uint32_t hash3(int x, int y, int z, uint32_t seed) {
  uint32_t h = seed * 0x27d4eb2du;
  h ^= uint32_t(x) * 0x85ebca6bu;
  h = (h << 13) | (h >> 19);
  h ^= uint32_t(y) * 0xc2b2ae35u;
  h = (h << 11) | (h >> 21);
  h ^= uint32_t(z) * 0x165667b1u;
  h ^= h >> 15;
  h *= 0x2c1b3c6du;
  h ^= h >> 12;
  h *= 0x297a2d39u;
  h ^= h >> 15;
  return h;
}

double lattice(int x, int y, int z, uint32_t seed) {
  return double(hash3(x, y, z, seed) & 0xFFFFFF) / double(0xFFFFFF);
}

// The slope is zero at 0 and 1, so neighbouring noise cells meet without a visible crease.
double fade(double t) {
  return t * t * (3 - 2 * t);
}

}  // namespace

double noise2(double x, double y, uint32_t seed) {
  return noise3(x, y, 0.0, seed);
}

double noise3(double x, double y, double z, uint32_t seed) {
  // Rounding down instead of towards zero keeps the fraction in 0 to 1 for negative input: -0.3
  // lies in cell -1 at 0.7.
  int xi = int(std::floor(x)), yi = int(std::floor(y)), zi = int(std::floor(z));
  double fx = fade(x - xi), fy = fade(y - yi), fz = fade(z - zi);
  auto l = [&](int dx, int dy, int dz) { return lattice(xi + dx, yi + dy, zi + dz, seed); };
  // The eight corners are blended along x first, then y, then z. The digits in the names are the y
  // and z offsets of the edge.
  double x00 = l(0, 0, 0) + (l(1, 0, 0) - l(0, 0, 0)) * fx;
  double x10 = l(0, 1, 0) + (l(1, 1, 0) - l(0, 1, 0)) * fx;
  double x01 = l(0, 0, 1) + (l(1, 0, 1) - l(0, 0, 1)) * fx;
  double x11 = l(0, 1, 1) + (l(1, 1, 1) - l(0, 1, 1)) * fx;
  double y0 = x00 + (x10 - x00) * fy, y1 = x01 + (x11 - x01) * fy;
  return y0 + (y1 - y0) * fz;
}

// Adds layers of ever finer and weaker noise. Dividing by the summed weights, 0.875 for three
// octaves, keeps the result in 0 to 1. At least one octave is required, otherwise both sums are
// zero. The factor 2.03 keeps the layers' grid points from lining up.
double fbm2(double x, double y, int octaves, uint32_t seed) {
  double sum = 0, amp = 0.5, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += amp * noise2(x, y, seed + uint32_t(o) * 101u);
    norm += amp;
    x *= 2.03;
    y *= 2.03;
    amp *= 0.5;
  }
  return sum / norm;
}

double fbm3(double x, double y, double z, int octaves, uint32_t seed) {
  double sum = 0, amp = 0.5, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += amp * noise3(x, y, z, seed + uint32_t(o) * 101u);
    norm += amp;
    x *= 2.03;
    y *= 2.03;
    z *= 2.03;
    amp *= 0.5;
  }
  return sum / norm;
}

// ---- Masks -----------------------------------------------------------------

Box inkBox(const Mask& m, float threshold) {
  // The box starts inside out so that the first inked pixel sets all four sides. If no pixel
  // exceeds the threshold, x1 stays -1 and an empty box is returned.
  int x0 = m.w, y0 = m.h, x1 = -1, y1 = -1;
  for (int y = 0; y < m.h; ++y)
    for (int x = 0; x < m.w; ++x)
      if (m.at(x, y) > threshold) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  if (x1 < 0) return {};
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

Mask crop(const Mask& m, Box b) {
  Mask r(b.w, b.h);
  for (int y = 0; y < b.h; ++y)
    for (int x = 0; x < b.w; ++x) r.put(x, y, m.at(b.x + x, b.y + y));
  return r;
}

Mask padded(const Mask& m, int pad) {
  // dilated and blurred keep the size of their input, so a margin has to be added first if the
  // outline or glow should reach beyond the shape.
  Mask r(m.w + 2 * pad, m.h + 2 * pad);
  for (int y = 0; y < m.h; ++y)
    for (int x = 0; x < m.w; ++x) r.put(x + pad, y + pad, m.at(x, y));
  return r;
}

Mask dilated(const Mask& m, double radius) {
  Mask r(m.w, m.h);
  int reach = int(std::ceil(radius));
  std::vector<std::pair<std::pair<int, int>, float>> pen;
  for (int dy = -reach; dy <= reach; ++dy)
    for (int dx = -reach; dx <= reach; ++dx) {
      // The pen has a soft rim one pixel wide. For radius 1.2 a direct neighbour gets weight 0.7,
      // a diagonal one about 0.29, and a pixel two away none.
      double w = std::clamp(radius + 0.5 - std::hypot(dx, dy), 0.0, 1.0);
      if (w > 0) pen.push_back({{dx, dy}, float(w)});
    }
  for (int y = 0; y < m.h; ++y)
    for (int x = 0; x < m.w; ++x) {
      float v = m.at(x, y);
      if (v <= 0) continue;
      // Taking the maximum instead of the sum keeps overlapping pen prints from building up to
      // more than the source coverage.
      for (auto& [d, w] : pen) r.maxWith(x + d.first, y + d.second, v * w);
    }
  return r;
}

namespace {

void boxBlurRows(const std::vector<float>& in, std::vector<float>& out, int w, int h, int r) {
  for (int y = 0; y < h; ++y) {
    const float* row = &in[size_t(y) * size_t(w)];
    float* dst = &out[size_t(y) * size_t(w)];
    double sum = 0;
    // Fills the window for x 0; after that each step adds one pixel and drops one, so the cost
    // does not depend on r. Pixels outside the row count as 0 but still count in the divisor, so
    // ink fades towards the border.
    for (int x = -r; x <= r; ++x) sum += (x >= 0 && x < w) ? row[x] : 0.f;
    for (int x = 0; x < w; ++x) {
      dst[x] = float(sum / (2 * r + 1));
      int add = x + r + 1, sub = x - r;
      if (add < w) sum += row[add];
      if (sub >= 0) sum -= row[sub];
    }
  }
}

std::vector<float> transposed(const std::vector<float>& in, int w, int h) {
  std::vector<float> out(in.size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      out[size_t(x) * size_t(h) + size_t(y)] = in[size_t(y) * size_t(w) + size_t(x)];
  return out;
}

}  // namespace

Mask blurred(const Mask& m, int radius) {
  if (radius <= 0 || m.empty()) return m;
  // Three box passes come close to a Gaussian blur. They spread ink by 3 * r in total, so radius 5
  // gives r 2 and a reach of 6 pixels.
  int r = std::max(1, radius / 2);
  std::vector<float> a = m.a, b(a.size());
  for (int pass = 0; pass < 3; ++pass) {
    boxBlurRows(a, b, m.w, m.h, r);
    a.swap(b);
  }
  a = transposed(a, m.w, m.h);
  b.assign(a.size(), 0.f);
  for (int pass = 0; pass < 3; ++pass) {
    // The data is transposed at this point, so width and height trade places and the row blur
    // works on the columns.
    boxBlurRows(a, b, m.h, m.w, r);
    a.swap(b);
  }
  Mask out(m.w, m.h);
  out.a = transposed(a, m.h, m.w);
  return out;
}

Mask resized(const Mask& m, int w, int h) {
  Mask r(w, h);
  if (m.empty() || w <= 0 || h <= 0) return r;
  double sx = double(m.w) / w, sy = double(m.h) / h;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      double v = 0;
      // If either axis shrinks, the covered source pixels are averaged so that thin strokes
      // survive. From 10 to 4 pixels, target 1 covers 2.5 to 5: half of pixel 2 and all of 3 and
      // 4. Bilinear blending is left for enlarging both ways.
      if (sx >= 1.0 || sy >= 1.0) {
        // Area average over the source footprint.
        double fx0 = x * sx, fx1 = (x + 1) * sx, fy0 = y * sy, fy1 = (y + 1) * sy;
        double total = 0;
        for (int j = int(std::floor(fy0)); j < int(std::ceil(fy1)); ++j) {
          double wy = std::min<double>(j + 1, fy1) - std::max<double>(j, fy0);
          if (wy <= 0) continue;
          for (int i = int(std::floor(fx0)); i < int(std::ceil(fx1)); ++i) {
            double wx = std::min<double>(i + 1, fx1) - std::max<double>(i, fx0);
            if (wx <= 0) continue;
            v += m.at(i, j) * wx * wy;
            total += wx * wy;
          }
        }
        v = total > 0 ? v / total : 0;
      } else {
        // The half pixels line up the centres of source and target. From 4 to 8, target 0 falls at
        // -0.25, which is why the sampler clamps its indices.
        double fx = (x + 0.5) * sx - 0.5, fy = (y + 0.5) * sy - 0.5;
        int ix = int(std::floor(fx)), iy = int(std::floor(fy));
        double tx = fx - ix, ty = fy - iy;
        auto s = [&](int i, int j) {
          return double(m.at(std::clamp(i, 0, m.w - 1), std::clamp(j, 0, m.h - 1)));
        };
        v = (s(ix, iy) * (1 - tx) + s(ix + 1, iy) * tx) * (1 - ty) +
            (s(ix, iy + 1) * (1 - tx) + s(ix + 1, iy + 1) * tx) * ty;
      }
      r.put(x, y, float(v));
    }
  return r;
}

Mask slanted(const Mask& m, double k) {
  int extra = int(std::ceil(std::abs(k) * m.h));
  Mask r(m.w + extra, m.h);
  for (int y = 0; y < m.h; ++y) {
    // The bottom row stays put and higher rows move right for positive k. With k 0.25 and 20 rows
    // the top moves 4.75 into the 5 extra columns. A negative k leans left, so the extra width is
    // added to keep shifts from going below zero.
    double shift = k * (m.h - 1 - y);
    if (k < 0) shift += extra;
    int s = int(std::floor(shift));
    double f = shift - s;
    for (int x = 0; x < m.w; ++x) {
      float v = m.at(x, y);
      if (v <= 0) continue;
      // A fractional shift is shared between two neighbouring pixels, which keeps slanted edges
      // smooth instead of stepped.
      r.put(x + s, y, r.at(x + s, y) + float(v * (1 - f)));
      r.put(x + s + 1, y, r.at(x + s + 1, y) + float(v * f));
    }
  }
  for (auto& v : r.a) v = std::min(v, 1.f);
  return r;
}

Mask hardened(const Mask& m, float threshold) {
  Mask r = m;
  for (auto& v : r.a) v = v > threshold ? 1.f : 0.f;
  return r;
}

Mask minus(const Mask& a, const Mask& b, int bx, int by) {
  Mask r = a;
  // b is laid with its corner at bx, by in a, and the result keeps the size of a.
  for (int y = 0; y < a.h; ++y)
    for (int x = 0; x < a.w; ++x) r.put(x, y, std::max(0.f, a.at(x, y) - b.at(x - bx, y - by)));
  return r;
}

Mask polygonMask(int w, int h, const std::vector<std::pair<double, double>>& pts) {
  Mask r(w, h);
  if (pts.size() < 3) return r;
  const int ss = 4;
  std::vector<double> xs;
  for (int y = 0; y < h; ++y)
    for (int sy = 0; sy < ss; ++sy) {
      double py = y + (sy + 0.5) / ss;
      xs.clear();
      for (size_t k = 0; k < pts.size(); ++k) {
        auto [x0, y0] = pts[k];
        auto [x1, y1] = pts[(k + 1) % pts.size()];
        // Including only one end of each edge counts a corner shared by two edges once, so
        // crossings come in pairs. Level edges never pass the test, which also rules out a zero
        // divisor.
        if ((y0 <= py && y1 > py) || (y1 <= py && y0 > py))
          xs.push_back(x0 + (py - y0) / (y1 - y0) * (x1 - x0));
      }
      std::sort(xs.begin(), xs.end());
      // Spans run from odd to even crossings, so areas the outline covers twice stay empty. Each
      // of the 16 samples in a pixel adds one sixteenth.
      for (size_t k = 0; k + 1 < xs.size(); k += 2)
        for (int x = std::max(0, int(std::floor(xs[k])));
             x < std::min(w, int(std::ceil(xs[k + 1]))); ++x)
          for (int sx = 0; sx < ss; ++sx) {
            double px = x + (sx + 0.5) / ss;
            if (px >= xs[k] && px < xs[k + 1]) r.put(x, y, r.at(x, y) + 1.f / (ss * ss));
          }
    }
  for (auto& v : r.a) v = std::min(v, 1.f);
  return r;
}

Mask ellipseMask(int w, int h, double cx, double cy, double rx, double ry) {
  Mask r(w, h);
  const int ss = 4;
  // Only the ellipse's surroundings are sampled, with a pixel to spare and cut to the mask, so a
  // small dot on a large mask stays cheap.
  int y0 = std::max(0, int(std::floor(cy - ry)) - 1), y1 = std::min(h, int(std::ceil(cy + ry)) + 1);
  int x0 = std::max(0, int(std::floor(cx - rx)) - 1), x1 = std::min(w, int(std::ceil(cx + rx)) + 1);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      int n = 0;
      for (int sy = 0; sy < ss; ++sy)
        for (int sx = 0; sx < ss; ++sx) {
          double dx = (x + (sx + 0.5) / ss - cx) / rx, dy = (y + (sy + 0.5) / ss - cy) / ry;
          if (dx * dx + dy * dy <= 1.0) ++n;
        }
      r.put(x, y, float(n) / (ss * ss));
    }
  return r;
}

Mask roundRectMask(int w, int h, double x, double y, double rw, double rh, double radius) {
  Mask r(w, h);
  const int ss = 4;
  // A radius beyond half the shorter side would give the clamps below a lower limit above the
  // upper one, which std::clamp does not allow. A 40 by 20 box with radius 14 uses 10.
  radius = std::min({radius, rw / 2, rh / 2});
  for (int py = std::max(0, int(y)); py < std::min(h, int(std::ceil(y + rh))); ++py)
    for (int px = std::max(0, int(x)); px < std::min(w, int(std::ceil(x + rw))); ++px) {
      int n = 0;
      for (int sy = 0; sy < ss; ++sy)
        for (int sx = 0; sx < ss; ++sx) {
          double qx = px + (sx + 0.5) / ss, qy = py + (sy + 0.5) / ss;
          if (qx < x || qy < y || qx > x + rw || qy > y + rh) continue;
          double cx = std::clamp(qx, x + radius, x + rw - radius);
          double cy = std::clamp(qy, y + radius, y + rh - radius);
          if (std::hypot(qx - cx, qy - cy) <= radius) ++n;
        }
      r.put(px, py, float(n) / (ss * ss));
    }
  return r;
}

void paintSolid(Canvas& c, const Mask& m, int x, int y, Rgb colour, double opacity) {
  paint(
      c, m, x, y, [colour](int, int) { return colour; }, opacity);
}

void addGlow(Canvas& c, const Mask& m, int x, int y, Rgb colour, double strength) {
  for (int j = 0; j < m.h; ++j)
    for (int i = 0; i < m.w; ++i) {
      // Light is added to what is already there and limited per channel, so overlapping glows
      // brighten each other. A strength above 1 widens the fully bright part.
      double a = m.at(i, j) * strength;
      if (a <= 0) continue;
      int px = x + i, py = y + j;
      if (px < 0 || py < 0 || px >= c.width() || py >= c.height()) continue;
      c.set(px, py, addRgb(c.at(px, py), scaleRgb(colour, a)));
    }
}

// ---- Text ------------------------------------------------------------------

namespace {

const char* faceFile(Face f) {
  switch (f) {
    case Face::Sans:
      return "DejaVuSans.ttf";
    case Face::SansBold:
      return "DejaVuSans-Bold.ttf";
    case Face::SansCondensed:
      return "DejaVuSansCondensed.ttf";
    case Face::SansCondensedBold:
      return "DejaVuSansCondensed-Bold.ttf";
    case Face::SansLight:
      return "DejaVuSans-ExtraLight.ttf";
    case Face::SerifBold:
      return "DejaVuSerif-Bold.ttf";
    case Face::MonoBold:
      return "DejaVuSansMono-Bold.ttf";
  }
  return "DejaVuSans.ttf";
}

// The open faces, kept for the whole run and closed at exit.
class FontCache {
 public:
  ~FontCache() {
    // Fonts have to be closed before TTF_Quit, which shuts down the library they depend on.
    for (auto& [key, font] : fonts_)
      if (font) TTF_CloseFont(font);
    if (ready_) TTF_Quit();
  }

  TTF_Font* get(Face face, int size) {
    // The library starts on the first request. A failure is remembered, so the message appears
    // once and later calls return null straight away.
    if (!ready_ && !failed_) {
      if (TTF_Init() != 0) {
        std::fprintf(stderr, "vorlanx-assetgen: text disabled: %s\n", TTF_GetError());
        failed_ = true;
      } else {
        ready_ = true;
      }
    }
    if (!ready_) return nullptr;
    auto key = std::make_pair(int(face), size);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    std::string path = std::string(VORLANX_FONT_DIR) + "/" + faceFile(face);
    TTF_Font* font = TTF_OpenFont(path.c_str(), size);
    if (!font && !warned_) {
      std::fprintf(stderr, "vorlanx-assetgen: cannot open %s: %s\n", path.c_str(), TTF_GetError());
      warned_ = true;
    }
    // A null result is stored too, so a font that cannot be opened is not tried again for that
    // face and size.
    fonts_[key] = font;
    return font;
  }

 private:
  bool ready_ = false, failed_ = false, warned_ = false;
  std::map<std::pair<int, int>, TTF_Font*> fonts_;
};

FontCache& fontCache() {
  static FontCache cache;
  return cache;
}

}  // namespace

Mask textMask(Face face, int pixelSize, const std::string& text) {
  TTF_Font* font = fontCache().get(face, pixelSize);
  if (!font || text.empty()) return {};
  SDL_Color white{255, 255, 255, 255};
  SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), white);
  if (!s) return {};
  // The conversion fixes the layout to 32 bits with alpha in the top byte. The text is rendered in
  // white, so alpha alone holds the coverage of each pixel.
  SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  if (!conv) return {};
  Mask m(conv->w, conv->h);
  SDL_LockSurface(conv);
  for (int y = 0; y < conv->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(conv->pixels) +
                                                        size_t(y) * size_t(conv->pitch));
    for (int x = 0; x < conv->w; ++x) m.put(x, y, float((row[x] >> 24) & 255) / 255.f);
  }
  SDL_UnlockSurface(conv);
  SDL_FreeSurface(conv);
  return m;
}

Mask inkText(Face face, int pixelSize, const std::string& text, int tracking) {
  if (tracking == 0) {
    Mask m = textMask(face, pixelSize, text);
    return crop(m, inkBox(m));
  }
  // Letter by letter, each advanced by its own width plus the tracking.
  TTF_Font* font = fontCache().get(face, pixelSize);
  if (!font) return {};
  std::vector<std::pair<int, Mask>> glyphs;
  int x = 0, h = 0;
  // Works byte by byte, so text with tracking has to be plain ASCII. Without tracking the string
  // is rendered as a whole.
  for (size_t i = 0; i < text.size(); ++i) {
    std::string ch(1, text[i]);
    int adv = 0, hh = 0;
    TTF_SizeUTF8(font, ch.c_str(), &adv, &hh);
    glyphs.push_back({x, textMask(face, pixelSize, ch)});
    h = std::max(h, hh);
    x += adv + tracking;
  }
  // One extra pixel size of width leaves room for a last letter that reaches past its advance; the
  // crop below removes what is unused.
  Mask all(std::max(1, x + pixelSize), std::max(1, h));
  for (auto& [gx, g] : glyphs)
    for (int yy = 0; yy < g.h; ++yy)
      for (int xx = 0; xx < g.w; ++xx) all.maxWith(gx + xx, yy, g.at(xx, yy));
  return crop(all, inkBox(all));
}

int sizeForCapHeight(Face face, int capHeight) {
  // Capitals of the DejaVu faces are about 0.73 of the pixel size; measure to be sure.
  int size = std::max(4, int(std::lround(capHeight / 0.73)));
  // Steps one size at a time towards the wanted height. A height of 20 starts at 27. The limit of
  // eight ends the search when two sizes straddle the height, and a height of 0 means no text
  // could be rendered, so the estimate stands.
  for (int guard = 0; guard < 8; ++guard) {
    Mask m = textMask(face, size, "H");
    int h = inkBox(m).h;
    if (h == 0) return size;
    if (h < capHeight)
      ++size;
    else if (h > capHeight)
      --size;
    else
      break;
  }
  return size;
}

int drawText(Canvas& c, Face face, int pixelSize, const std::string& text, int x, int y, Rgb colour,
             double opacity) {
  // The mask is not cropped, so y is the top of the font's line box and not of the letters.
  // Without a font nothing is painted and the width is 0.
  Mask m = textMask(face, pixelSize, text);
  paintSolid(c, m, x, y, colour, opacity);
  return m.w;
}

int textWidth(Face face, int pixelSize, const std::string& text) {
  TTF_Font* font = fontCache().get(face, pixelSize);
  if (!font) return 0;
  int w = 0, h = 0;
  TTF_SizeUTF8(font, text.c_str(), &w, &h);
  return w;
}

// ---- Finishing -------------------------------------------------------------

void finishKeyed(Canvas& c, int floor) {
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      Rgb p = c.at(x, y);
      if (p == 0) continue;
      // A pixel is cleared only if all three channels are below the floor. With a floor of 24, 20,
      // 10, 23 becomes 0, while 30, 0, 0 goes through keepVisible. This removes the faint outer
      // rim of glows.
      if (red(p) < floor && green(p) < floor && blue(p) < floor)
        c.set(x, y, 0);
      else
        c.set(x, y, keepVisible(p));
    }
}

}  // namespace assetgen::screen
