/*
 * Draws headings, panels, key caps and small figures onto a caller's Canvas. The usual path is to
 * build a coverage mask and then paint it with one colour or with a callback that picks a colour
 * per pixel. Shape masks are made as large as the canvas and painted at (0, 0), while text masks
 * are sized to the text and painted at their own position; callbacks receive canvas coordinates in
 * both cases. Later paint covers earlier paint, so the order of calls inside a drawing is its
 * depth order. The one state kept between calls is the cache of font measurements.
 */
#include "screen_art.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace assetgen::screen {

namespace {

struct FaceMetrics {
  int size = 0;
  int capTop = 0;  // rows from the top of a rendered line to the top of the capitals
};

// Finding capTop means rendering an H and measuring its ink, so the results are kept per face and
// capital height until the program ends.
FaceMetrics metricsFor(Face face, int capHeight) {
  static std::map<std::pair<int, int>, FaceMetrics> cache;
  auto key = std::make_pair(int(face), capHeight);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  FaceMetrics m;
  m.size = sizeForCapHeight(face, capHeight);
  m.capTop = inkBox(textMask(face, m.size, "H")).y;
  cache[key] = m;
  return m;
}

}  // namespace

// ---- Text ------------------------------------------------------------------

Mask styledMask(const TextStyle& style, const std::string& text) {
  FaceMetrics fm = metricsFor(style.face, style.capHeight);
  Mask m = inkText(style.face, fm.size, text, style.tracking);
  if (style.slant != 0 && !m.empty()) m = slanted(m, style.slant);
  return m;
}

// Paints from back to front: glow, rim, then the letters. The returned box covers the letters
// alone, so glow and rim reach outside it. Text without ink draws nothing and gives a box of zero
// size.
Box drawStyled(Canvas& c, const TextStyle& style, const std::string& text, int x, int y) {
  Mask m = styledMask(style, text);
  if (m.empty()) return {x, y, 0, 0};
  if (style.glowRadius > 0) {
    // The padding gives the blur room to spread, and the same amount is taken off the position so
    // that the glow stays behind the letters: radius 6 pads by 12 and paints at x - 12.
    int pad = style.glowRadius * 2;
    Mask g = blurred(dilated(padded(m, pad), std::max(1.0, style.rimWidth)), style.glowRadius);
    addGlow(c, g, x - pad, y - pad, style.glow, style.glowStrength);
  }
  if (style.rimWidth > 0) {
    int pad = int(std::ceil(style.rimWidth)) + 1;
    paintSolid(c, dilated(padded(m, pad), style.rimWidth), x - pad, y - pad, style.rim);
  }
  // With capHeight 20 the span is 19, so row 0 gets t = 0 and row 19 gets t = 1; lower rows, such
  // as descenders, keep the last stop's colour. The minimum of 1 avoids a division by zero.
  int top = y, span = std::max(1, style.capHeight - 1);
  const auto& stops = style.fill;
  paint(c, m, x, y, [&](int, int py) {
    double t = double(py - top) / span;
    // The fill needs at least one stop, with positions in rising order. Two stops at the same
    // position make a hard colour change: the earlier one takes that t, so the division below does
    // not meet a zero width.
    if (t <= stops.front().first) return stops.front().second;
    for (size_t k = 1; k < stops.size(); ++k)
      if (t <= stops[k].first)
        return mix(stops[k - 1].second, stops[k].second,
                   (t - stops[k - 1].first) / (stops[k].first - stops[k - 1].first));
    return stops.back().second;
  });
  return {x, y, m.w, m.h};
}

// The width is that of the slanted letters without rim or glow, so those do not shift the centre.
// With cx = 100 and a mask 31 wide, the text starts at 85.
Box drawStyledCentred(Canvas& c, const TextStyle& style, const std::string& text, int cx, int y) {
  Mask m = styledMask(style, text);
  return drawStyled(c, style, text, cx - m.w / 2, y);
}

// This mask keeps the blank rows above the letters, and taking off capTop puts the top of a
// capital at y. Strings of one face and height thus line up whether or not they hold capitals. The
// result is the same width that plainWidth gives.
int drawPlain(Canvas& c, Face face, int capHeight, const std::string& text, int x, int y,
              Rgb colour) {
  FaceMetrics fm = metricsFor(face, capHeight);
  Mask m = textMask(face, fm.size, text);
  paintSolid(c, m, x, y - fm.capTop, colour);
  return textWidth(face, fm.size, text);
}

int plainWidth(Face face, int capHeight, const std::string& text) {
  return textWidth(face, metricsFor(face, capHeight).size, text);
}

// ---- Panels and keys --------------------------------------------------------

void drawPanel(Canvas& c, Box b, double radius, Rgb fillTop, Rgb fillBottom, Rgb accent) {
  int w = c.width(), h = c.height();
  Mask outer = roundRectMask(w, h, b.x, b.y, b.w, b.h, radius);
  Mask inner = roundRectMask(w, h, b.x + 4, b.y + 4, b.w - 8, b.h - 8, radius - 3);
  // Subtracting the box inset by 6.5 from the one inset by 5.5 leaves a ring one pixel wide. The
  // radii shrink along with the insets to keep the corners roughly parallel.
  Mask line =
      minus(roundRectMask(w, h, b.x + 5.5, b.y + 5.5, b.w - 11, b.h - 11, radius - 4),
            roundRectMask(w, h, b.x + 6.5, b.y + 6.5, b.w - 13, b.h - 13, radius - 5), 0, 0);
  // Bevelled metal rim: light from the top left.
  paint(c, outer, 0, 0, [&](int px, int py) {
    // Averaging the way across and the way down makes the ramp diagonal: 0 at the top left, about
    // 0.5 at the other two side corners and nearly 1 at the bottom right.
    double t = (double(px - b.x) / b.w + double(py - b.y) / b.h) / 2;
    return ramp({{0.0, rgb(196, 214, 240)}, {0.5, rgb(92, 110, 150)}, {1.0, rgb(40, 50, 86)}}, t);
  });
  paint(c, inner, 0, 0,
        [&](int, int py) { return mix(fillTop, fillBottom, double(py - b.y) / b.h); });
  paintSolid(c, line, 0, 0, accent, 0.85);
}

// Dark top and left edges with bright bottom and right ones make the field look sunken. The
// columns are drawn after the rows, so the bottom-left corner ends up dark and the top-right one
// bright.
void drawWell(Canvas& c, Box b, Rgb fill, Rgb edge) {
  c.fillRect(b.x, b.y, b.w, b.h, fill);
  for (int x = b.x; x < b.x + b.w; ++x) {
    c.set(x, b.y, scaleRgb(edge, 0.45));
    c.set(x, b.y + b.h - 1, edge);
  }
  for (int y = b.y; y < b.y + b.h; ++y) {
    c.set(b.x, y, scaleRgb(edge, 0.45));
    c.set(b.x + b.w - 1, y, edge);
  }
}

void drawKeycap(Canvas& c, Box b, const std::string& label, int capHeight) {
  int w = c.width(), h = c.height();
  Mask base = roundRectMask(w, h, b.x, b.y, b.w, b.h, 4);
  // The face is inset 2 at the top but 5 at the bottom, which leaves the darker base showing as
  // the front of the key.
  Mask top = roundRectMask(w, h, b.x + 3, b.y + 2, b.w - 6, b.h - 7, 3);
  paintSolid(c, base, 0, 0, rgb(58, 66, 96));
  paint(c, top, 0, 0, [&](int, int py) {
    return mix(rgb(224, 230, 244), rgb(160, 172, 204), double(py - b.y) / b.h);
  });
  int tw = plainWidth(Face::SansBold, capHeight, label);
  // The label is centred on the face, not on the whole key: a key 24 high has a face of 17, so
  // capitals 9 high start at b.y + 2 + 4.
  int tx = b.x + (b.w - tw) / 2, ty = b.y + 2 + (b.h - 7 - capHeight) / 2;
  drawPlain(c, Face::SansBold, capHeight, label, tx, ty, rgb(28, 34, 62));
}

void drawTwinkle(Canvas& c, double x, double y, double r, double a, Rgb colour) {
  // A size or strength of zero draws nothing, so callers may fade a twinkle out completely without
  // a test of their own.
  if (a <= 0 || r <= 0) return;
  int reach = int(std::ceil(r));
  for (int i = -reach; i <= reach; ++i) {
    // The arms fade towards their tips: with r = 4 and a = 1, the pixel two steps out gets (1 - 2
    // / 4.5) to the power 1.6, about 0.39.
    double f = std::pow(std::max(0.0, 1.0 - std::abs(i) / (r + 0.5)), 1.6) * a;
    c.blend(int(std::floor(x + i)), int(std::floor(y)), colour, f);
    if (i != 0) c.blend(int(std::floor(x)), int(std::floor(y + i)), colour, f);
  }
  // Short diagonals at half strength fill the middle of the cross; both pass through the centre
  // pixel and brighten it further.
  double d = r * 0.35;
  for (int i = -int(d); i <= int(d); ++i) {
    double f = (1.0 - std::abs(i) / (d + 1.0)) * a * 0.5;
    c.blend(int(std::floor(x + i)), int(std::floor(y + i)), colour, f);
    c.blend(int(std::floor(x + i)), int(std::floor(y - i)), colour, f);
  }
}

void drawTriangle(Canvas& c, double x0, double y0, double x1, double y1, double x2, double y2,
                  Rgb colour) {
  paintSolid(c, polygonMask(c.width(), c.height(), {{x0, y0}, {x1, y1}, {x2, y2}}), 0, 0, colour);
}

// Works backwards from each target pixel to the source, so turning or enlarging leaves no holes. A
// positive angle turns clockwise on screen because y grows downwards. The scale is a divisor and
// must not be zero.
void pasteRotated(Canvas& dst, const Canvas& src, double cx, double cy, double angle,
                  double scale) {
  double ca = std::cos(angle), sa = std::sin(angle);
  // Half the scaled diagonal covers the source at every angle, plus 2 pixels for rounding: a 30 x
  // 40 picture at scale 1 gives 25 + 2 = 27.
  double reach = std::hypot(src.width(), src.height()) * scale / 2 + 2;
  for (int y = int(cy - reach); y <= int(cy + reach); ++y)
    for (int x = int(cx - reach); x <= int(cx + reach); ++x) {
      // 2 x 2 samples per pixel, mapped back into the source.
      int rr = 0, gg = 0, bb = 0, n = 0;
      for (int s = 0; s < 4; ++s) {
        double px = x + 0.25 + 0.5 * (s % 2) - cx, py = y + 0.25 + 0.5 * (s / 2) - cy;
        double u = (px * ca + py * sa) / scale + src.width() / 2.0;
        double v = (-px * sa + py * ca) / scale + src.height() / 2.0;
        Rgb p = src.at(int(std::floor(u)), int(std::floor(v)));
        if (p == 0 || u < 0 || v < 0) continue;
        rr += (p >> 16) & 255;
        gg += (p >> 8) & 255;
        bb += p & 255;
        ++n;
      }
      // The colour is averaged over the samples that hit and their share becomes the opacity.
      // Three hits out of four blend at 0.75, so black surroundings do not darken the edge.
      if (n > 0) dst.blend(x, y, rgb(rr / n, gg / n, bb / n), n / 4.0);
    }
}

// ---- Sketches --------------------------------------------------------------

namespace {

using Points = std::vector<std::pair<double, double>>;

// Maps design units to canvas pixels: (25, 2) placed at (100, 40) with s = 2 becomes (150, 44).
Points place(const Points& pts, double x, double y, double s) {
  Points r;
  for (auto [px, py] : pts) r.push_back({x + px * s, y + py * s});
  return r;
}

void fillShape(Canvas& c, const Points& pts, Rgb colour) {
  paintSolid(c, polygonMask(c.width(), c.height(), pts), 0, 0, colour);
}

template <class Fill>
void fillShapeWith(Canvas& c, const Points& pts, Fill fill) {
  paint(c, polygonMask(c.width(), c.height(), pts), 0, 0, fill);
}

void fillOval(Canvas& c, double cx, double cy, double rx, double ry, Rgb colour, double a = 1.0) {
  paintSolid(c, ellipseMask(c.width(), c.height(), cx, cy, rx, ry), 0, 0, colour, a);
}

// Pixel designs of the five alien kinds, 11 x 8.
const char* const kAlienArt[5][8] = {
    {"....###....", "..#######..", ".##.###.##.", "###########", "#.#######.#", "#.#.....#.#",
     "...##.##...", "..#.....#.."},
    {"..#.....#..", "...#...#...", "..#######..", ".##.###.##.", "###########", "#.#######.#",
     "#.#.....#.#", "...##.##..."},
    {"...#####...", ".#########.", "##..###..##", "###########", "..##...##..", ".##.###.##.",
     "##.......##", ".#.......#."},
    {"#...###...#", "#.#######.#", "###.###.###", "###########", ".#########.", "..#.#.#.#..",
     ".#.#...#.#.", "#.........#"},
    {"...##.##...", "..#######..", ".###.#.###.", "###########", "#.##...##.#", "#.#######.#",
     "..#.....#..", ".##.....##."},
};
// Indexed by the same kind as kAlienArt, so both tables must keep the same order and length.
const Rgb kAlienColours[5] = {rgb(190, 100, 230), rgb(100, 210, 255), rgb(110, 220, 90),
                              rgb(245, 120, 70), rgb(250, 205, 60)};

}  // namespace

void sketchShip(Canvas& c, double x, double y, double s) {
  // Wings, body, cockpit and engine glow of a 50 x 50 fighter pointing up.
  Points wings = {{25, 14}, {47, 38}, {47, 44}, {33, 41}, {17, 41}, {3, 44}, {3, 38}};
  Points body = {{25, 2}, {31, 16}, {32, 40}, {27, 46}, {23, 46}, {18, 40}, {19, 16}};
  // The flame comes first so that the hull covers its upper part. It spans 44.5 to 51.5 in design
  // units and the body ends at 46, so the rest shows below the tail.
  fillOval(c, x + 25 * s, y + 48 * s, 5 * s, 3.5 * s, rgb(255, 170, 60), 0.9);
  fillOval(c, x + 25 * s, y + 47 * s, 2.5 * s, 2 * s, rgb(255, 250, 200));
  fillShapeWith(c, place(wings, x, y, s), [&](int, int py) {
    return mix(rgb(170, 186, 214), rgb(70, 84, 128), (py - y) / (46 * s));
  });
  fillShape(c, place({{4, 38}, {10, 36}, {10, 42}, {4, 43.5}}, x, y, s), rgb(230, 60, 70));
  fillShape(c, place({{46, 38}, {40, 36}, {40, 42}, {46, 43.5}}, x, y, s), rgb(230, 60, 70));
  fillShapeWith(c, place(body, x, y, s), [&](int px, int) {
    // The body is at most 7 units wide on either side of its axis, so t runs from 0 on the bright
    // centre line to 1 at the widest edge.
    double t = std::abs(px - (x + 25 * s)) / (7 * s);
    return mix(rgb(236, 242, 252), rgb(120, 136, 176), t);
  });
  fillOval(c, x + 25 * s, y + 20 * s, 3 * s, 6 * s, rgb(40, 140, 230));
  fillOval(c, x + 24 * s, y + 18 * s, 1.2 * s, 2.5 * s, rgb(200, 240, 255));
}

void sketchAlien(Canvas& c, double x, double y, double s, int kind) {
  // Kinds outside the table take the nearest design instead of reading past the arrays.
  kind = std::clamp(kind, 0, 4);
  // The 11 x 8 design fills about 44 x 32 of the 50 x 50 cell.
  double px = 4.0 * s;
  double ox = x + (50 * s - 11 * px) / 2, oy = y + (50 * s - 8 * px) / 2;
  Rgb col = kAlienColours[kind];
  for (int r = 0; r < 8; ++r)
    for (int k = 0; k < 11; ++k)
      if (kAlienArt[kind][r][k] == '#') {
        Rgb shade = mix(col, scaleRgb(col, 0.6), r / 8.0);
        // Neighbouring cells round the same edge value, so fractional scales leave no gaps or
        // overlaps. At x = 0 and s = 0.6 the edges 1.8, 4.2, 6.6 and 9.0 become 2, 4, 7 and 9.
        int x0 = int(std::lround(ox + k * px)), y0 = int(std::lround(oy + r * px));
        int x1 = int(std::lround(ox + (k + 1) * px)), y1 = int(std::lround(oy + (r + 1) * px));
        c.fillRect(x0, y0, x1 - x0, y1 - y0, shade);
      }
}

void sketchSaucer(Canvas& c, double x, double y, double s) {
  double cx = x + 25 * s, cy = y + 27 * s;
  // Dome and pilot are painted before the hull, which then hides their lower parts.
  fillOval(c, cx, cy - 5 * s, 11 * s, 10 * s, rgb(110, 200, 230), 0.9);
  fillOval(c, cx, cy - 4 * s, 5 * s, 5 * s, rgb(110, 210, 100));
  fillOval(c, cx - 3 * s, cy - 9 * s, 3 * s, 3 * s, rgb(230, 250, 255));
  Mask hull = ellipseMask(c.width(), c.height(), cx, cy + 2 * s, 24 * s, 8 * s);
  paint(c, hull, 0, 0, [&](int, int py) {
    return mix(rgb(220, 224, 236), rgb(90, 94, 120), (py - (cy - 6 * s)) / (16 * s));
  });
  for (int k = 0; k < 5; ++k) {
    double lx = cx + (k - 2) * 8.5 * s;
    fillOval(c, lx, cy + 3 * s, 2.2 * s, 2.2 * s, k % 2 ? rgb(255, 230, 90) : rgb(255, 90, 120));
  }
}

void sketchPod(Canvas& c, double x, double y, double s, int kind) {
  // A silver capsule with a coloured band: two bars for missiles, three for the triple shot.
  Rgb band = kind == 0 ? rgb(240, 140, 50) : rgb(70, 200, 90);
  Mask body = roundRectMask(c.width(), c.height(), x + 1 * s, y + 3 * s, 28 * s, 14 * s, 7 * s);
  paint(c, body, 0, 0, [&](int, int py) {
    double t = (py - (y + 3 * s)) / (14 * s);
    return ramp({{0.0, rgb(150, 156, 176)}, {0.3, rgb(236, 240, 248)}, {1.0, rgb(96, 102, 124)}},
                t);
  });
  Mask panel = roundRectMask(c.width(), c.height(), x + 8 * s, y + 2 * s, 14 * s, 16 * s, 2 * s);
  paint(c, panel, 0, 0, [&](int, int py) {
    return mix(mix(band, rgb(255, 255, 255), 0.35), scaleRgb(band, 0.6), (py - y) / (20 * s));
  });
  int bars = kind == 0 ? 2 : 3;
  for (int k = 0; k < bars; ++k) {
    // Spreads the bars evenly around the middle at 15 units: two sit at 13.25 and 16.75, three at
    // 11.5, 15 and 18.5.
    double bx = x + 15 * s + (k - (bars - 1) / 2.0) * 3.5 * s;
    Mask bar = roundRectMask(c.width(), c.height(), bx - 0.9 * s, y + 5 * s, 1.8 * s, 10 * s, 0.5);
    paintSolid(c, bar, 0, 0, rgb(60, 24, 16));
  }
}

void sketchBaby(Canvas& c, double x, double y, double s, bool parachute) {
  // The canopy starts 15 units above y, so a caller needs that much free room over the baby.
  if (parachute) {
    // Canopy above, lines down to the baby.
    double cx = x + 12.5 * s, top = y - 15 * s;
    Mask canopy = minus(ellipseMask(c.width(), c.height(), cx, top + 12 * s, 16 * s, 12 * s),
                        ellipseMask(c.width(), c.height(), cx, top + 16 * s, 17 * s, 5 * s), 0, 0);
    // Clearing the rows below the ellipse's centre leaves just the dome, whose lower edge is where
    // the lines begin.
    Mask upper = canopy;
    for (int py = 0; py < upper.h; ++py)
      if (py > top + 12 * s)
        for (int px = 0; px < upper.w; ++px) upper.put(px, py, 0);
    paint(c, upper, 0, 0, [&](int px, int) {
      int stripe = int((px - (cx - 16 * s)) / (5.3 * s));
      return stripe % 2 ? rgb(246, 244, 255) : rgb(150, 90, 200);
    });
    for (int k = -1; k <= 1; k += 2) {
      c.line(cx + k * 15 * s, top + 12 * s, cx + k * 5 * s, y + 6 * s, rgb(200, 200, 220));
      c.line(cx + k * 6 * s, top + 12 * s, cx + k * 3 * s, y + 6 * s, rgb(200, 200, 220));
    }
  }
  double cx = x + 12.5 * s, cy = y + 14 * s;
  const Rgb skin = rgb(250, 140, 220), shade = rgb(210, 100, 190);
  fillOval(c, cx, cy, 9 * s, 8 * s, skin);
  fillOval(c, cx - 5 * s, cy + 7 * s, 2.5 * s, 2 * s, shade);
  fillOval(c, cx + 5 * s, cy + 7 * s, 2.5 * s, 2 * s, shade);
  fillOval(c, cx - 3.5 * s, cy - 2 * s, 2.6 * s, 3 * s, rgb(255, 255, 255));
  fillOval(c, cx + 3.5 * s, cy - 2 * s, 2.6 * s, 3 * s, rgb(255, 255, 255));
  // Both pupils sit half a unit right of and below the centres of the eyes, which gives the baby a
  // sideways look.
  fillOval(c, cx - 3 * s, cy - 1.5 * s, 1.2 * s, 1.6 * s, rgb(30, 20, 60));
  fillOval(c, cx + 4 * s, cy - 1.5 * s, 1.2 * s, 1.6 * s, rgb(30, 20, 60));
  fillOval(c, cx, cy + 3.5 * s, 3 * s, 1.3 * s, rgb(120, 20, 40));
  c.line(cx - 4 * s, cy - 7 * s, cx - 6 * s, cy - 11 * s, skin, 1.5 * s);
  c.line(cx + 4 * s, cy - 7 * s, cx + 6 * s, cy - 11 * s, skin, 1.5 * s);
}

void sketchShield(Canvas& c, double x, double y, double s, const std::vector<std::string>& rows) {
  double b = 10 * s;
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t k = 0; k < rows[r].size(); ++k) {
      if (rows[r][k] != '#') continue;
      // Edges are rounded as in sketchAlien so that blocks touch exactly. Rows may differ in
      // length, since each is read to its own end.
      int x0 = int(std::lround(x + k * b)), y0 = int(std::lround(y + r * b));
      int x1 = int(std::lround(x + (k + 1) * b)), y1 = int(std::lround(y + (r + 1) * b));
      c.fillRect(x0, y0, x1 - x0, y1 - y0, rgb(40, 150, 210));
      c.fillRect(x0 + 1, y0 + 1, x1 - x0 - 2, y1 - y0 - 2, rgb(90, 200, 250));
      // The highlight is at least one pixel high, because int(s) is 0 for scales below 1.
      c.fillRect(x0 + 1, y0 + 1, x1 - x0 - 2, std::max(1, int(s)), rgb(190, 240, 255));
    }
}

void sketchMouse(Canvas& c, double x, double y, double s, bool leftLit, bool rightLit) {
  double w = 34 * s, h = 52 * s;
  Mask body = roundRectMask(c.width(), c.height(), x, y, w, h, 16 * s);
  paint(c, body, 0, 0,
        [&](int px, int) { return mix(rgb(210, 218, 236), rgb(120, 130, 168), (px - x) / w); });
  // At s = 1 the buttons span 2 to 16 and 18 to 32 of the 34 units, leaving a gap of 2 between
  // them.
  Mask left =
      roundRectMask(c.width(), c.height(), x + 2 * s, y + 2 * s, w / 2 - 3 * s, 18 * s, 8 * s);
  Mask right = roundRectMask(c.width(), c.height(), x + w / 2 + 1 * s, y + 2 * s, w / 2 - 3 * s,
                             18 * s, 8 * s);
  paintSolid(c, left, 0, 0, leftLit ? rgb(255, 120, 60) : rgb(160, 168, 196));
  paintSolid(c, right, 0, 0, rightLit ? rgb(80, 200, 255) : rgb(160, 168, 196));
  c.line(x + w / 2, y - 10 * s, x + w / 2, y + 2 * s, rgb(150, 160, 190), 1.5 * s);
}

void sketchJoystick(Canvas& c, double x, double y, double s) {
  // Base, stick and ball, about 50 x 60.
  Mask base = roundRectMask(c.width(), c.height(), x, y + 42 * s, 50 * s, 16 * s, 6 * s);
  paint(c, base, 0, 0, [&](int, int py) {
    return mix(rgb(120, 130, 170), rgb(50, 56, 90), (py - (y + 42 * s)) / (16 * s));
  });
  fillOval(c, x + 25 * s, y + 44 * s, 12 * s, 4 * s, rgb(40, 44, 70));
  // The stick goes over its socket and under the ball, which hides the stick's upper end.
  c.line(x + 25 * s, y + 44 * s, x + 25 * s, y + 14 * s, rgb(180, 190, 210), 4 * s);
  fillOval(c, x + 25 * s, y + 11 * s, 9 * s, 9 * s, rgb(220, 50, 60));
  fillOval(c, x + 22 * s, y + 8 * s, 3 * s, 3 * s, rgb(255, 190, 190));
  fillOval(c, x + 41 * s, y + 46 * s, 3.5 * s, 2.2 * s, rgb(255, 210, 60));
}

void sketchBoss(Canvas& c, double x, double y, double s) {
  // Body across the top, two hooked arms and the head on its neck, about 200 x 150.
  Mask body = roundRectMask(c.width(), c.height(), x, y, 200 * s, 34 * s, 16 * s);
  paint(c, body, 0, 0,
        [&](int, int py) { return mix(rgb(170, 90, 200), rgb(70, 24, 100), (py - y) / (34 * s)); });
  for (int k = 0; k < 7; ++k)
    fillOval(c, x + (22 + k * 26) * s, y + 12 * s, 5 * s, 4 * s, rgb(255, 200, 90));
  // Places 13 overlapping balls along a quadratic Bezier curve, given in design units. The middle
  // point pulls the curve without lying on it: the left arm passes (19.5, 77) halfway, not (10,
  // 80).
  auto chain = [&](double x0, double y0, double x1, double y1, double x2, double y2) {
    for (int k = 0; k <= 12; ++k) {
      double t = k / 12.0;
      double px = (1 - t) * (1 - t) * x0 + 2 * (1 - t) * t * x1 + t * t * x2;
      double py = (1 - t) * (1 - t) * y0 + 2 * (1 - t) * t * y1 + t * t * y2;
      fillOval(c, x + px * s, y + py * s, 6 * s, 6 * s, rgb(120, 60, 150));
      fillOval(c, x + (px - 1.5) * s, y + (py - 1.5) * s, 2.5 * s, 2.5 * s, rgb(200, 140, 230));
    }
  };
  chain(28, 30, 10, 80, 30, 118);
  chain(172, 30, 192, 80, 170, 118);
  chain(100, 30, 88, 60, 100, 84);
  // Hooks.
  for (int k = -1; k <= 1; k += 2) {
    double hx = k < 0 ? 30 : 170, hy = 124;
    Mask outer = ellipseMask(c.width(), c.height(), x + hx * s, y + hy * s, 11 * s, 11 * s);
    // The cut-out circle is moved up and towards the middle of the body, far enough to break
    // through the rim, so the two hooks mirror each other and open inwards.
    Mask inner =
        ellipseMask(c.width(), c.height(), x + (hx - 4 * k) * s, y + (hy - 4) * s, 8 * s, 8 * s);
    paintSolid(c, minus(outer, inner, 0, 0), 0, 0, rgb(220, 220, 235));
  }
  // Head with open jaws and eyes.
  fillOval(c, x + 100 * s, y + 100 * s, 22 * s, 20 * s, rgb(150, 60, 170));
  // Mouth, eyes and pupils follow the head because each is painted on top of what it lies in; the
  // head itself covers the end of the neck chain.
  fillOval(c, x + 100 * s, y + 108 * s, 12 * s, 8 * s, rgb(60, 10, 40));
  fillOval(c, x + 100 * s, y + 110 * s, 8 * s, 4 * s, rgb(255, 90, 60));
  fillOval(c, x + 91 * s, y + 93 * s, 5 * s, 4 * s, rgb(255, 240, 90));
  fillOval(c, x + 109 * s, y + 93 * s, 5 * s, 4 * s, rgb(255, 240, 90));
  fillOval(c, x + 91 * s, y + 93 * s, 1.6 * s, 3 * s, rgb(40, 0, 20));
  fillOval(c, x + 109 * s, y + 93 * s, 1.6 * s, 3 * s, rgb(40, 0, 20));
}

}  // namespace assetgen::screen
