// The logos of the firm and the studio (640 x 480, shown on black) and the
// ending picture of a world saved (800 x 600). All three are drawn opaque.
#include <algorithm>
#include <cmath>
#include <string>

#include "screen_art.h"
#include "screen_paint.h"
#include "screen_parts.h"

namespace assetgen::screen {

namespace {

// A soft pool of light behind a logo mark.
void backGlow(Canvas& c, double cx, double cy, double radius, Rgb colour, double strength) {
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      double d = std::hypot(x - cx, (y - cy) * 1.2) / radius;
      double a = std::exp(-d * d * 2.2) * strength;
      if (a > 0.003) c.set(x, y, addRgb(c.at(x, y), scaleRgb(colour, a)));
    }
}

// A text mark made of two faces: `bold` then `light`, spaced out.
void twoFaceWord(Canvas& c, const std::string& bold, const std::string& light, int cap,
                 int tracking, int cy, Rgb boldColour, Rgb lightColour) {
  int size = sizeForCapHeight(Face::SansBold, cap);
  int lightSize = sizeForCapHeight(Face::SansLight, cap);
  Mask a = inkText(Face::SansBold, size, bold, tracking);
  Mask b = inkText(Face::SansLight, lightSize, light, tracking);
  int gap = tracking + cap / 5;
  int total = a.w + gap + b.w;
  int x = (c.width() - total) / 2, y = cy - cap / 2;
  paintSolid(c, a, x, y, boldColour);
  paintSolid(c, b, x + a.w + gap, y + (a.h - b.h), lightColour);
}

// ---- Talvenworks: a six-armed frost crystal in a hexagon ---------------------

void makeFirmLogo(Output& out) {
  Canvas c(640, 480);
  const double cx = 320, cy = 188;
  backGlow(c, cx, cy, 230, rgb(20, 60, 130), 0.8);
  Mask crystal(640, 480);
  // Arms built as polygons: a long spine with two pairs of branches.
  for (int arm = 0; arm < 6; ++arm) {
    double a = -kPi / 2 + arm * kPi / 3;
    double ux = std::cos(a), uy = std::sin(a), vx = -uy, vy = ux;
    auto at = [&](double along, double across) {
      return std::make_pair(cx + ux * along + vx * across, cy + uy * along + vy * across);
    };
    Mask spine =
        polygonMask(640, 480, {at(14, -4.5), at(92, -3), at(100, 0), at(92, 3), at(14, 4.5)});
    for (size_t i = 0; i < crystal.a.size(); ++i) crystal.a[i] = std::max(crystal.a[i], spine.a[i]);
    for (int side = -1; side <= 1; side += 2)
      for (int b = 0; b < 2; ++b) {
        double base = b == 0 ? 42 : 66, len = b == 0 ? 30 : 20;
        double bx = base + len * 0.5, by = side * len * 0.87;
        Mask branch = polygonMask(640, 480,
                                  {at(base - 3, side * 1.0), at(bx, by - side * 2.6),
                                   at(bx + 2, by + side * 0.5), at(base + 4, side * 1.0)});
        for (size_t i = 0; i < crystal.a.size(); ++i)
          crystal.a[i] = std::max(crystal.a[i], branch.a[i]);
      }
  }
  // The hexagon around it, with the crystal's core a hexagon too.
  std::vector<std::pair<double, double>> outer, inner, core;
  for (int k = 0; k < 6; ++k) {
    double a = -kPi / 2 + kPi / 6 + k * kPi / 3;
    outer.push_back({cx + std::cos(a) * 128, cy + std::sin(a) * 128});
    inner.push_back({cx + std::cos(a) * 121, cy + std::sin(a) * 121});
    core.push_back({cx + std::cos(a) * 16, cy + std::sin(a) * 16});
  }
  Mask ring = minus(polygonMask(640, 480, outer), polygonMask(640, 480, inner), 0, 0);
  Mask coreMask = polygonMask(640, 480, core);
  for (size_t i = 0; i < crystal.a.size(); ++i)
    crystal.a[i] = std::max(crystal.a[i], coreMask.a[i]);
  addGlow(c, blurred(crystal, 10), 0, 0, rgb(60, 150, 255), 0.9);
  addGlow(c, blurred(ring, 6), 0, 0, rgb(60, 150, 255), 0.6);
  paint(c, ring, 0, 0, [&](int x, int y) {
    double t = ((x - cx) + (y - cy)) / 360.0 + 0.5;
    return ramp({{0.0, rgb(230, 245, 255)}, {0.5, rgb(120, 190, 240)}, {1.0, rgb(60, 110, 200)}},
                t);
  });
  paint(c, crystal, 0, 0, [&](int x, int y) {
    double d = std::hypot(x - cx, y - cy) / 100.0;
    return ramp({{0.0, rgb(255, 255, 255)}, {0.6, rgb(200, 235, 255)}, {1.0, rgb(110, 190, 255)}},
                d);
  });
  drawTwinkle(c, cx + 62, cy - 82, 10, 0.9, rgb(255, 255, 255));
  twoFaceWord(c, "TALVEN", "WORKS", 34, 7, 372, rgb(240, 246, 255), rgb(140, 200, 255));
  for (int x = 170; x < 470; ++x) {
    double a = std::sin(kPi * (x - 170) / 300.0);
    c.blend(x, 404, rgb(120, 190, 255), 0.8 * a);
  }
  out.picture("pics/logo/tw/twlogo1.bmp", ditheredFor565(c));
}

// ---- Quellmark: a Q drawn as a spring with ripples and a falling drop ----------

void makeStudioLogo(Output& out) {
  Canvas c(640, 480);
  const double cx = 320, cy = 180, r = 92;
  backGlow(c, cx, cy, 220, rgb(80, 40, 20), 0.9);
  // Ripples inside the ring.
  for (int k = 0; k < 4; ++k) {
    double rr = 24 + k * 16;
    Mask ripple = minus(ellipseMask(640, 480, cx, cy + 6, rr, rr * 0.42),
                        ellipseMask(640, 480, cx, cy + 6, rr - 2.2, rr * 0.42 - 2.2), 0, 0);
    paintSolid(c, ripple, 0, 0, mix(rgb(90, 230, 220), rgb(30, 110, 140), k / 4.0), 0.9 - k * 0.17);
  }
  // The drop above the ripples: round below, pointed above.
  std::vector<std::pair<double, double>> drop;
  for (int k = 0; k <= 40; ++k) {
    double t = kPi * k / 40.0;
    double y = -std::cos(t) * 22;
    double w = std::sin(t) * (0.45 + 0.55 * (1 - std::cos(t)) / 2) * 15;
    drop.push_back({cx + w, cy - 34 + y});
  }
  for (int k = 40; k >= 0; --k) {
    double t = kPi * k / 40.0;
    double y = -std::cos(t) * 22;
    double w = std::sin(t) * (0.45 + 0.55 * (1 - std::cos(t)) / 2) * 15;
    drop.push_back({cx - w, cy - 34 + y});
  }
  Mask dropMask = polygonMask(640, 480, drop);
  addGlow(c, blurred(dropMask, 8), 0, 0, rgb(80, 220, 255), 0.8);
  paint(c, dropMask, 0, 0, [&](int x, int y) {
    double t = (y - (cy - 56)) / 44.0 - (x - cx) / 60.0;
    return ramp({{0.0, rgb(230, 255, 255)}, {0.6, rgb(90, 220, 240)}, {1.0, rgb(30, 140, 190)}}, t);
  });
  // The ring of the Q and its tail.
  Mask ring = minus(ellipseMask(640, 480, cx, cy, r, r),
                    ellipseMask(640, 480, cx, cy, r - 17, r - 17), 0, 0);
  // The tail sweeps out of the ring and tapers like a trickle of water.
  std::vector<std::pair<double, double>> tailUpper, tailLower;
  for (int k = 0; k <= 20; ++k) {
    double t = k / 20.0;
    double px = cx + 40 + t * 66, py = cy + 44 + t * 46 + std::sin(t * kPi) * 10;
    double half = 10.0 * (1.0 - t) + 1.0;
    double nx = -0.57, ny = 0.82;  // across the tail
    tailUpper.push_back({px - nx * half, py - ny * half});
    tailLower.push_back({px + nx * half, py + ny * half});
  }
  std::vector<std::pair<double, double>> tailShape(tailUpper);
  tailShape.insert(tailShape.end(), tailLower.rbegin(), tailLower.rend());
  Mask tail = polygonMask(640, 480, tailShape);
  for (size_t i = 0; i < ring.a.size(); ++i) ring.a[i] = std::max(ring.a[i], tail.a[i]);
  addGlow(c, blurred(ring, 12), 0, 0, rgb(255, 140, 40), 0.55);
  paint(c, ring, 0, 0, [&](int x, int y) {
    double t = ((y - (cy - r)) / (2 * r) + (x - (cx - r)) / (4 * r));
    return ramp({{0.0, rgb(255, 244, 200)},
                 {0.4, rgb(255, 196, 80)},
                 {0.75, rgb(236, 120, 40)},
                 {1.0, rgb(190, 70, 40)}},
                t);
  });
  // A highlight along the upper left of the ring.
  Mask shine = minus(ellipseMask(640, 480, cx - 2, cy - 2, r - 3, r - 3),
                     ellipseMask(640, 480, cx + 2, cy + 2, r - 3, r - 3), 0, 0);
  paintSolid(c, shine, 0, 0, rgb(255, 255, 240), 0.5);
  TextStyle word;
  word.capHeight = 36;
  word.tracking = 9;
  word.fill = {{0.0, rgb(255, 250, 236)}, {1.0, rgb(255, 206, 140)}};
  drawStyledCentred(c, word, "QUELLMARK", 320, 338);
  for (int x = 190; x < 450; ++x) {
    double a = std::sin(kPi * (x - 190) / 260.0);
    c.blend(x, 392, rgb(255, 170, 80), 0.7 * a);
  }
  TextStyle tag;
  tag.capHeight = 11;
  tag.tracking = 6;
  tag.face = Face::SansLight;
  tag.fill = {{0.0, rgb(150, 230, 230)}, {1.0, rgb(110, 200, 210)}};
  drawStyledCentred(c, tag, "GAME STUDIO", 320, 404);
  out.picture("pics/logo/qmk/qmklogo.bmp", ditheredFor565(c));
}

// ---- The ending: the Earth at sunrise, the last saucer falling away -----------

void makeEnding(Output& out) {
  const int w = 800, h = 600;
  Canvas c(w, h);
  // Space: black above, deep blue towards the horizon.
  for (int y = 0; y < h; ++y) {
    Rgb sky = mix(rgb(0, 0, 0), rgb(8, 16, 48), smoothstep(100, 480, y));
    for (int x = 0; x < w; ++x) c.set(x, y, sky);
  }
  scatterStars(c, 2024, 1.3, [](int, int) { return true; });
  const double ecx = 400, ecy = 1120, er = 740;
  const double sunX = 590, sunY = 404;
  // The sun lights the Earth from behind its limb, up and to the right.
  double lx = 0.45, ly = -0.72, lz = 0.35;
  double ln = std::sqrt(lx * lx + ly * ly + lz * lz);
  lx /= ln, ly /= ln, lz /= ln;
  for (int y = 300; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      double dx = (x + 0.5 - ecx) / er, dy = (y + 0.5 - ecy) / er;
      double d = std::sqrt(dx * dx + dy * dy);
      if (d > 1.0) {
        // The thin atmosphere above the limb.
        double above = (d - 1.0) * er;
        double toSun = std::hypot(x - sunX, y - sunY);
        double warm = std::exp(-toSun / 140.0);
        double a = std::exp(-above / 7.0) * (0.45 + 0.9 * warm);
        Rgb air = mix(rgb(70, 150, 255), rgb(255, 190, 110), warm);
        c.set(x, y, addRgb(c.at(x, y), scaleRgb(air, std::min(1.0, a))));
        continue;
      }
      double nz = std::sqrt(1.0 - d * d);
      double nx = dx, ny = dy;
      // Turn the globe so that temperate latitudes face the viewer.
      double sy = ny * 0.55 + nz * 0.835, sz = -ny * 0.835 + nz * 0.55;
      double land = fbm3(nx * 2.6 + 4.0, sy * 2.6, sz * 2.6, 5, 606);
      double cloud = fbm3(nx * 5.0, sy * 7.0 + 2.0, sz * 5.0, 5, 707);
      Rgb surface;
      bool isLand = land > 0.53;
      if (isLand) {
        double t = std::clamp((land - 0.53) / 0.2, 0.0, 1.0);
        surface =
            ramp({{0.0, rgb(60, 120, 60)}, {0.5, rgb(110, 130, 70)}, {1.0, rgb(160, 140, 100)}}, t);
      } else {
        double t = std::clamp((0.53 - land) / 0.2, 0.0, 1.0);
        surface = mix(rgb(30, 90, 170), rgb(10, 40, 110), t);
      }
      double cl = smoothstep(0.52, 0.7, cloud);
      surface = mix(surface, rgb(245, 248, 255), cl * 0.85);
      double diffuse = nx * lx + ny * ly + nz * lz;
      double day = smoothstep(-0.15, 0.35, diffuse);
      Rgb lit = scaleRgb(surface, 0.12 + 0.95 * day);
      // Dusk colours along the line between night and day.
      double dusk = std::exp(-std::pow((diffuse - 0.02) / 0.1, 2.0));
      lit = mix(lit, rgb(255, 140, 70), dusk * 0.35);
      // City lights on the night side.
      if (isLand && day < 0.3 && cl < 0.3) {
        double city = noise3(nx * 160, sy * 160, sz * 160, 808);
        if (city > 0.78) lit = mix(lit, rgb(255, 210, 120), (city - 0.78) * 3.5 * (1 - day / 0.3));
      }
      // Atmosphere towards the rim.
      double rim = std::pow(1.0 - nz, 2.5);
      lit = mix(lit, rgb(110, 180, 255), rim * (0.25 + 0.6 * day));
      double edge = std::clamp((1.0 - d) * er, 0.0, 1.0);
      c.blend(x, y, lit, edge);
    }
  // The sun just clearing the limb, with its glare and a horizontal flare.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      double dx = x - sunX, dy = y - sunY;
      double dist = std::hypot(dx, dy);
      double core = std::exp(-dist / 9.0) * 2.2 + std::exp(-dist / 45.0) * 0.7 +
                    std::exp(-dist / 220.0) * 0.25;
      double streak = std::exp(-std::abs(dy) / 1.6) * std::exp(-std::abs(dx) / 260.0) * 0.9;
      double rays = 0;
      double ang = std::atan2(dy, dx);
      rays = std::pow(std::abs(std::cos(ang * 6.0)), 40.0) * std::exp(-dist / 90.0) * 0.5;
      // Below the limb the Earth hides most of the rays.
      if (std::hypot(x - ecx, y - ecy) < er) rays *= 0.35;
      double a = core + streak + rays;
      if (a < 0.004) continue;
      Rgb light = mix(rgb(255, 190, 110), rgb(255, 255, 240), std::min(1.0, core));
      c.set(x, y, addRgb(c.at(x, y), scaleRgb(light, std::min(1.5, a))));
    }
  // The last saucer falls away, smoking, towards the dark.
  {
    const double sx = 150, sy = 205;
    for (int k = 18; k >= 0; --k) {
      double t = k / 18.0;
      double px = sx + 30 + t * 190, py = sy + 20 - t * 110;
      double rad = 5 + t * 22;
      Mask puff = blurred(ellipseMask(w, h, px, py, rad, rad * 0.8), int(4 + t * 10));
      Rgb smoke = mix(rgb(120, 110, 120), rgb(40, 40, 60), t);
      paintSolid(c, puff, 0, 0, smoke, 0.35 * (1 - t) + 0.1);
    }
    for (int k = 0; k < 9; ++k) {
      double px = sx + 26 + k * 7, py = sy + 16 - k * 4.5;
      addGlow(c, blurred(ellipseMask(w, h, px, py, 5 - k * 0.4, 4 - k * 0.3), 3), 0, 0,
              rgb(255, 130, 40), 1.3 - k * 0.12);
    }
    // Tilted and in the Earth's shadow, the saucer shows dim.
    Canvas saucer(50, 50);
    sketchSaucer(saucer, 0, 0, 1.0);
    for (int y = 0; y < 50; ++y)
      for (int x = 0; x < 50; ++x)
        if (saucer.at(x, y)) saucer.set(x, y, mix(saucer.at(x, y), rgb(30, 26, 50), 0.45));
    pasteRotated(c, saucer, sx + 8, sy + 14, -0.45, 0.9);
    drawTwinkle(c, sx + 20, sy + 8, 5, 0.8, rgb(255, 200, 120));
  }
  // The player's ship heads home into the sunrise.
  sketchShip(c, 452, 302, 0.56);
  TextStyle title;
  title.capHeight = 32;
  title.tracking = 4;
  title.fill = {{0.0, rgb(255, 255, 240)}, {0.5, rgb(255, 220, 140)}, {1.0, rgb(255, 170, 90)}};
  title.rim = rgb(80, 30, 10);
  title.rimWidth = 1.5;
  title.glow = rgb(255, 130, 50);
  title.glowRadius = 10;
  title.glowStrength = 0.6;
  drawStyledCentred(c, title, "EARTH IS SAVED", 400, 56);
  TextStyle sub;
  sub.capHeight = 12;
  sub.tracking = 4;
  sub.fill = {{0.0, rgb(200, 230, 255)}, {1.0, rgb(140, 190, 240)}};
  drawStyledCentred(c, sub, "THE INVASION IS OVER", 400, 104);
  out.picture("pics/ending/end.bmp", c);
}

}  // namespace

void makeLogosAndEnding(Output& out) {
  makeFirmLogo(out);
  makeStudioLogo(out);
  makeEnding(out);
}

}  // namespace assetgen::screen
