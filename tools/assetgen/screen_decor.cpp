// The menu background, the selection sphere and the mouse pointers.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "screen_art.h"
#include "screen_paint.h"
#include "screen_parts.h"

namespace assetgen::screen {

namespace {

// ---- Background ------------------------------------------------------------

// The items, tables and pages sit in this part of the screen; it stays black so
// that the opaque item pictures blend in.
bool inMenuColumn(int x, int y) {
  return x > 280 && x < 680 && y > 192 && y < 580;
}

void drawNebula(Canvas& c) {
  for (int y = 0; y < 200; ++y) {
    double fadeY = 1.0 - smoothstep(110, 196, y);
    for (int x = 0; x < c.width(); ++x) {
      double nx = x / 170.0, ny = y / 120.0;
      double warp = fbm2(nx * 0.8, ny * 0.8, 3, 77) * 2.0;
      double n = fbm2(nx + warp, ny * 1.3 + warp * 0.5, 5, 12);
      double d = 1.5 * std::pow(std::clamp((n - 0.3) / 0.42, 0.0, 1.0), 1.3);
      double hue = fbm2(nx * 0.5 + 3.0, ny * 0.5, 3, 91);
      Rgb cloud = ramp({{0.0, rgb(22, 10, 60)},
                        {0.35, rgb(70, 18, 110)},
                        {0.6, rgb(20, 60, 140)},
                        {1.0, rgb(10, 140, 170)}},
                       hue);
      c.set(x, y, scaleRgb(cloud, d * fadeY));
    }
  }
}

// A ringed gas giant at the right edge, seen from its lit side.
void drawPlanet(Canvas& c) {
  const double cx = 842, cy = 380, r = 146;
  // The ring plane leans steeply so that planet and ring stay right of the menu.
  const double tilt = 1.18, flat = 0.22;
  const double ct = std::cos(tilt), st = std::sin(tilt);
  const double lx = -0.75, ly = -0.45, lz = 0.5;
  for (int y = int(cy - r - 2); y <= int(cy + r + 2); ++y)
    for (int x = 690; x < c.width(); ++x) {
      double dx = (x + 0.5 - cx) / r, dy = (y + 0.5 - cy) / r;
      double d2 = dx * dx + dy * dy;
      if (d2 > 1.0) continue;
      double dz = std::sqrt(1.0 - d2);
      double light = std::max(0.0, dx * lx + dy * ly + dz * lz);
      double across = -dx * st + dy * ct;
      double band = fbm2(across * 9.0 + fbm2(dx * 3, dy * 3, 2, 5) * 0.6, 0.5, 4, 31);
      Rgb base = ramp({{0.0, rgb(90, 60, 140)},
                       {0.45, rgb(150, 110, 170)},
                       {0.7, rgb(200, 150, 140)},
                       {1.0, rgb(120, 80, 150)}},
                      band);
      double rim = std::pow(1.0 - dz, 3.0);
      Rgb col = scaleRgb(base, 0.05 + 0.75 * light);
      col = mix(col, rgb(120, 170, 255), rim * 0.6 * std::min(1.0, light * 3));
      double edge = std::clamp((1.0 - std::sqrt(d2)) * r, 0.0, 1.0);
      c.blend(x, y, col, edge);
    }
  // The ring: a tilted flat ellipse; its far half is hidden behind the planet.
  for (int y = 0; y < c.height(); ++y)
    for (int x = 690; x < c.width(); ++x) {
      double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      double u = dx * ct + dy * st;
      double v = (-dx * st + dy * ct) / flat;
      double rr = std::hypot(u, v) / r;
      if (rr < 1.3 || rr > 1.85) continue;
      bool onDisc = (dx * dx + dy * dy) < r * r;
      if (v < 0 && onDisc) continue;
      double density = 0.55 + 0.3 * std::sin(rr * 47.0) + 0.15 * std::sin(rr * 131.0);
      double fadeEdge = smoothstep(1.3, 1.36, rr) * (1.0 - smoothstep(1.78, 1.85, rr));
      double lit = v < 0 ? 0.8 : 1.0;
      c.blend(x, y, rgb(215, 190, 215), density * fadeEdge * 0.55 * lit);
    }
}

void drawTitle(Canvas& c) {
  int size = sizeForCapHeight(Face::SansBold, 80);
  Mask word = slanted(inkText(Face::SansBold, size, "VORLANX", 5), 0.16);
  int x = (c.width() - word.w) / 2, y = 34;
  // Outer glow and back light.
  Mask glow = blurred(dilated(padded(word, 24), 3.0), 18);
  addGlow(c, glow, x - 24, y - 24, rgb(30, 110, 255), 0.9);
  Mask outline = dilated(padded(word, 4), 3.0);
  paintSolid(c, outline, x - 4, y - 4, rgb(10, 16, 50));
  Mask edge = dilated(padded(word, 4), 1.5);
  paintSolid(c, edge, x - 4, y - 4, rgb(120, 200, 255));
  int top = y, bottom = y + word.h;
  paint(c, word, x, y, [&](int px, int py) {
    double v = double(py - top) / (bottom - top);
    Rgb col = ramp({{0.0, rgb(255, 255, 255)},
                    {0.3, rgb(190, 225, 255)},
                    {0.5, rgb(110, 170, 240)},
                    {0.52, rgb(24, 30, 90)},
                    {0.62, rgb(60, 50, 140)},
                    {0.85, rgb(200, 110, 220)},
                    {1.0, rgb(255, 200, 250)}},
                   v);
    // A faint diagonal sheen across the chrome.
    double s = std::sin((px + py * 0.7) * 0.045);
    return mix(col, rgb(255, 255, 255), std::max(0.0, s) * 0.12);
  });
  // A star glint on the upper edge of the title.
  double gx = x + word.w * 0.80, gy = y + 4;
  for (int i = -26; i <= 26; ++i) {
    double a = std::pow(1.0 - std::abs(i) / 27.0, 2.0);
    c.blend(int(gx + i), int(gy), rgb(255, 255, 255), a);
    c.blend(int(gx), int(gy + i * 0.6), rgb(255, 255, 255), a * 0.8);
  }
  // The neon divider under the title.
  int lineY = 166;
  Mask line(c.width(), 30);
  for (int xx = 90; xx < 710; ++xx) {
    double a = std::sin(kPi * (xx - 90) / 620.0);
    line.put(xx, 15, float(a));
  }
  addGlow(c, blurred(dilated(line, 2.0), 8), 0, lineY - 15, rgb(200, 60, 255), 1.4);
  for (int xx = 90; xx < 710; ++xx) c.blend(xx, lineY, rgb(255, 210, 255), line.at(xx, 15));
}

void makeBackground(Output& out) {
  Canvas c(800, 600);
  drawNebula(c);
  scatterStars(c, 4242, 1.6, [&](int x, int y) {
    if (inMenuColumn(x, y)) return false;
    // Thin out towards the column so its edge does not show.
    double dx = std::max({280.0 - x, x - 680.0, 0.0}), dy = std::max({192.0 - y, y - 580.0, 0.0});
    double d = std::max(dx, dy);
    return d > 40 || (x * 73 + y * 151) % 40 < d;
  });
  drawPlanet(c);
  // The lines at the bottom left are written in a very dark green: keep them on black.
  for (int y = 555; y < 600; ++y)
    for (int x = 0; x < 480; ++x) c.set(x, y, 0);
  for (int y = 572; y < 600; ++y)
    for (int x = 715; x < 800; ++x) c.set(x, y, 0);
  drawTitle(c);
  out.picture("pics/options/menu1.bmp", c);
}

// ---- Selection sphere -------------------------------------------------------

void makeSphere(Output& out) {
  const int w = 67, h = 64;
  const double cx = 33.5, cy = 32.0, r = 24.0;
  for (int frame = 0; frame < 6; ++frame) {
    Canvas c(w, h);
    double pulse = 0.5 + 0.5 * std::cos(2 * kPi * frame / 6.0);
    // Halo.
    Mask halo = blurred(ellipseMask(w, h, cx, cy, r + 3, r + 3), 8);
    addGlow(c, halo, 0, 0, rgb(255, 120, 40), 0.55 + 0.35 * pulse);
    double spin = 2 * kPi * frame / 36.0;  // meridians every 60 degrees: six steps make a loop
    const double tilt = 0.38;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // 3 x 3 samples per pixel for clean edges and lines.
        double rr = 0, gg = 0, bb = 0, cover = 0;
        for (int sy = 0; sy < 3; ++sy)
          for (int sx = 0; sx < 3; ++sx) {
            double dx = (x + (sx + 0.5) / 3 - cx) / r, dy = (y + (sy + 0.5) / 3 - cy) / r;
            double d2 = dx * dx + dy * dy;
            if (d2 > 1.0) continue;
            double dz = std::sqrt(1.0 - d2);
            // Plasma body: hot centre, darker rim.
            Rgb body = ramp({{0.0, rgb(120, 20, 70)},
                             {0.35, rgb(220, 70, 40)},
                             {0.7, rgb(255, 170, 60)},
                             {1.0, rgb(255, 245, 200)}},
                            std::pow(dz, 1.3));
            // Tilted grid of meridians and parallels.
            double ty = dy * std::cos(tilt) - dz * std::sin(tilt);
            double tz = dy * std::sin(tilt) + dz * std::cos(tilt);
            double lon = std::atan2(dx, tz) + spin;
            double lat = std::asin(std::clamp(ty, -1.0, 1.0));
            double m = std::abs(std::remainder(lon, kPi / 3.0)) * std::cos(lat);
            double p = std::abs(std::remainder(lat, kPi / 6.0));
            double line = std::max(1.0 - smoothstep(0.0, 0.09, m), 1.0 - smoothstep(0.0, 0.07, p));
            body = mix(body, rgb(255, 250, 180), line * (0.35 + 0.5 * dz));
            // Specular highlight, upper left.
            double spec = std::pow(std::max(0.0, -0.45 * dx - 0.55 * dy + 0.7 * dz), 18.0);
            body = mix(body, rgb(255, 255, 255), spec * 0.9);
            rr += red(body);
            gg += green(body);
            bb += blue(body);
            cover += 1;
          }
        if (cover == 0) continue;
        Rgb col = rgb(int(rr / cover), int(gg / cover), int(bb / cover));
        // Edge pixels blend toward the halo colour rather than black.
        c.blend(x, y, col, cover / 9.0);
      }
    finishKeyed(c, 18);
    char name[64];
    std::snprintf(name, sizeof name, "pics/mouse icon/sphere%d.bmp", frame + 1);
    out.picture(name, c);
  }
}

// ---- Pointers ---------------------------------------------------------------

// The pointer outline with its tip at the origin, in pixels.
const std::vector<std::pair<double, double>> kArrow = {
    {0, 0}, {0, 31}, {7.5, 24.5}, {13, 36}, {18.5, 33.5}, {13, 22.5}, {23, 22.5}};

// Draws the pointer with its tip at (ox, oy), `scale` times the outline size.
// `turn` flips it about its own long axis (cos turn < 0 shows the back).
void drawPointer(Canvas& c, double ox, double oy, double scale, double turn) {
  // The long axis runs from the tip through the middle of the tail.
  double ax = 0.38, ay = 0.925;
  double len = std::hypot(ax, ay);
  ax /= len;
  ay /= len;
  double px = ay, py = -ax;  // perpendicular
  double squash = std::cos(turn);
  std::vector<std::pair<double, double>> pts;
  for (auto [x, y] : kArrow) {
    double a = x * ax + y * ay, b = x * px + y * py;
    b *= squash;
    pts.push_back({ox + (a * ax + b * px) * scale, oy + (a * ay + b * py) * scale});
  }
  Mask body = polygonMask(c.width(), c.height(), pts);
  Mask rim = dilated(body, 1.2);
  bool back = squash < 0;
  paintSolid(c, rim, 0, 0, back ? rgb(90, 20, 110) : rgb(20, 50, 150));
  double shade = std::abs(squash);
  paint(c, body, 0, 0, [&](int x, int y) {
    double v = std::clamp(((x - ox) * 0.3 + (y - oy)) / (36.0 * scale), 0.0, 1.0);
    Rgb front =
        ramp({{0.0, rgb(255, 255, 255)}, {0.55, rgb(150, 225, 255)}, {1.0, rgb(40, 120, 230)}}, v);
    Rgb rear = ramp({{0.0, rgb(255, 210, 255)}, {1.0, rgb(150, 60, 200)}}, v);
    Rgb col = back ? rear : front;
    return mix(scaleRgb(col, 0.55), col, shade);
  });
}

void makeCursor(Output& out) {
  const int w = 55, h = 53;
  const double tipX = 2, tipY = 1;
  for (int frame = 0; frame < 24; ++frame) {
    Canvas c(w, h);
    double turn = 0;
    if (frame > 0) {
      // One full turn about the long axis, easing in and out.
      double t = (frame - 1) / 22.0;
      turn = 2 * kPi * (t - std::sin(2 * kPi * t) / (2 * kPi));
    }
    drawPointer(c, tipX, tipY, 1.0, turn);
    if (frame > 0) {
      // Sparkles circle the pointer while it turns.
      double t = (frame - 1) / 22.0;
      double env = std::sin(kPi * t);
      for (int s = 0; s < 3; ++s) {
        double a = 2 * kPi * (t * 1.5 + s / 3.0);
        double sx = 17 + std::cos(a) * 17, sy = 24 + std::sin(a) * 16;
        double size = (2.5 + 3.5 * env) * (s == 0 ? 1.0 : 0.7);
        drawTwinkle(c, sx, sy, size, 0.9 * env + 0.1,
                    s == 1 ? rgb(255, 200, 255) : rgb(200, 240, 255));
      }
      // A glint at the tip when the turn finishes.
      double tipGlow = std::max(0.0, (t - 0.7) / 0.3);
      tipGlow = std::sin(kPi * tipGlow);
      drawTwinkle(c, tipX + 1, tipY + 1, 6 * tipGlow, tipGlow, rgb(255, 255, 255));
    }
    finishKeyed(c, 18);
    char name[64];
    if (frame == 0)
      std::snprintf(name, sizeof name, "pics/mouse icon/cursor.bmp");
    else
      std::snprintf(name, sizeof name, "pics/mouse icon/cursor%02d.bmp", frame + 1);
    out.picture(name, c);
  }
}

// The two small pointer pictures the game loads but never shows.
void makeSmallPointers(Output& out) {
  Canvas arrow(25, 25);
  drawPointer(arrow, 1, 1, 0.62, 0);
  finishKeyed(arrow, 18);
  out.picture("pics/mouse icon/m1.bmp", arrow);

  Canvas cross(25, 25);
  Mask ring =
      minus(ellipseMask(25, 25, 12.5, 12.5, 9, 9), ellipseMask(25, 25, 12.5, 12.5, 7, 7), 0, 0);
  paintSolid(cross, ring, 0, 0, rgb(120, 220, 255));
  for (int i = 0; i < 25; ++i) {
    if (std::abs(i - 12) < 3) continue;
    cross.set(i, 12, rgb(230, 250, 255));
    cross.set(12, i, rgb(230, 250, 255));
  }
  cross.set(12, 12, rgb(255, 120, 120));
  finishKeyed(cross, 18);
  out.picture("pics/mouse icon/m2.bmp", cross);
}

}  // namespace

void makeMenuDecor(Output& out) {
  makeBackground(out);
  makeSphere(out);
  makeCursor(out);
  makeSmallPointers(out);
}

}  // namespace assetgen::screen
