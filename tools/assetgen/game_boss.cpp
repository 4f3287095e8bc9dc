// The queen of the last level: her wide carapace, the segments of her arms
// and neck, the two hooks and her eight heads.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game_draw.h"
#include "game_parts.h"

namespace assetgen::game {

namespace {

const Rgb kChitinLight = rgb(184, 104, 214), kChitin = rgb(116, 44, 150),
          kChitinDark = rgb(52, 16, 76);
const Rgb kGlow = rgb(150, 255, 90), kGlowHot = rgb(236, 255, 190);
const Rgb kBone = rgb(240, 226, 200), kBoneDark = rgb(150, 120, 110);

// The carapace is symmetric about x = 350; the arms hang from (80, 80) and
// (620, 80) and the neck from (350, 80), which the body is built around.
Canvas body() {
  Canvas c(700, 150);
  auto top = [](double u) { return 14 + 34 * u * u; };
  auto bottom = [](double u) {
    double base = 138 - 66 * std::pow(std::abs(u), 2.2);
    return base + 5 * std::cos(u * 23);  // scalloped hem
  };
  auto waist = [&](double u) { return top(u) + (bottom(u) - top(u)) * 0.52; };
  for (int y = 0; y < 150; ++y)
    for (int x = 0; x < 700; ++x) {
      double px = x + 0.5, py = y + 0.5;
      double u = (px - 350) / 348;
      if (std::abs(u) >= 1) continue;
      double t0 = top(u), t1 = bottom(u);
      if (py < t0 || py > t1) continue;
      double n = fbm(px * 0.05, py * 0.08, 3601, 3);
      Rgb colour;
      if (py < waist(u)) {
        // Carapace: plates curving round the back, each rounded by shading.
        double band = (px - 350) / 34 + 0.18 * std::sin(py / 30);
        double within = band - std::floor(band);
        double v = (py - t0) / std::max(1.0, waist(u) - t0);
        double light = 0.62 + 0.4 * std::sin(within * kPi) - 0.4 * v;
        colour = light > 0.6 ? mix(kChitin, kChitinLight, (light - 0.6) / 0.4)
                             : mix(kChitinDark, kChitin, light / 0.6);
        if (within < 0.05) colour = kChitinDark;
        if (py < t0 + 2) colour = mix(kChitinLight, rgb(240, 200, 255), 0.4);
      } else {
        // Belly: soft ridged segments with glowing veins.
        double v = (py - waist(u)) / std::max(1.0, t1 - waist(u));
        double ridge = std::fmod(py - waist(u), 8.0) / 8.0;
        colour = mix(rgb(150, 60, 120), rgb(70, 20, 60), v * 0.7 + ridge * 0.3);
        if (ridge < 0.14) colour = mix(colour, rgb(210, 120, 190), 0.5);
        if (std::abs(fbm(px * 0.025, py * 0.05, 3602, 2) - 0.5) < 0.01)
          colour = mix(kGlow, colour, v * 0.6);
        if (py < waist(u) + 1.5) colour = kChitinDark;
      }
      colour = mix(colour, n > 0.5 ? kChitinLight : kChitinDark, std::abs(n - 0.5) * 0.4);
      c.set(x, y, colour);
    }
  // Spines along the back.
  for (int i = -9; i <= 9; ++i) {
    double x = 350 + i * 34.0 + 17 * (i < 0 ? -1 : 1) * (i == 0 ? 0 : 1);
    double u = (x - 350) / 348;
    double y = top(u);
    double h = 12 - std::abs(i) * 0.7;
    fillPolygon(c, {{x - 5, y + 3}, {x + (x - 350) * 0.02, y - h}, {x + 5, y + 3}},
                i % 2 ? kBone : kBoneDark);
  }
  // Glowing egg sacs hanging under the hem.
  for (int i = 0; i < 8; ++i) {
    double x = 140 + i * 60 + (i >= 4 ? 0 : 0);
    if (std::abs(x - 350) < 50) continue;
    double u = (x - 350) / 348;
    double y = bottom(u) - 2;
    paint(
        c, [&](double px, double py) { return inEllipse(px, py, x, y, 9, 11); },
        [&](double px, double py, int, int) {
          double d = std::hypot(px - x + 3, py - y + 4) / 13;
          return mix(kGlowHot, rgb(60, 150, 60), std::clamp(d, 0.0, 1.0));
        });
    c.fillEllipse(x + 2, y + 2, 2.5, 3, rgb(40, 100, 60));
  }
  // Rows of eyes along the front, three each side of the neck.
  for (int i = -3; i <= 3; ++i) {
    if (i == 0) continue;
    double x = 350 + i * 58.0 + (i < 0 ? 8 : -8), u = (x - 350) / 348;
    double y = top(u) + 24;
    c.fillEllipse(x, y, 7.5, 5, rgb(40, 10, 40));
    paint(
        c, [&](double px, double py) { return inEllipse(px, py, x, y, 6, 3.8); },
        [&](double px, double py, int, int) {
          if (std::abs(px - x) < 0.9) return rgb(40, 6, 30);
          return mix(kGlowHot, rgb(220, 200, 40), std::hypot(px - x, py - y) / 6);
        });
  }
  // Sockets of the arms and the neck.
  for (double sx : {80.0, 620.0, 350.0}) {
    paint(
        c, [&](double px, double py) { return inEllipse(px, py, sx, 80, 24, 22); },
        [&](double px, double py, int, int) {
          double d = std::hypot(px - sx, py - 80) / 24;
          return d > 0.82 ? mix(kGlow, kChitinDark, (d - 0.82) * 3)
                          : mix(rgb(30, 8, 40), rgb(80, 20, 70), d);
        });
  }
  outline(c, 0.4);
  finishKeyed(c);
  return c;
}

// One segment of an arm or the neck: an armoured knuckle with a glowing seam.
Canvas segment() {
  Canvas c(60, 60);
  for (int i = 0; i < 4; ++i) {
    double a = kPi / 4 + i * kPi / 2;
    Pt tip{30 + std::cos(a) * 22, 30 + std::sin(a) * 22};
    fillPolygon(c,
                {{30 + std::cos(a - 0.3) * 14, 30 + std::sin(a - 0.3) * 14},
                 tip,
                 {30 + std::cos(a + 0.3) * 14, 30 + std::sin(a + 0.3) * 14}},
                i < 2 ? kBoneDark : kBone);
  }
  paint(
      c, [](double x, double y) { return std::hypot(x - 30, y - 30) <= 16.5; },
      [](double x, double y, int, int) {
        double d = std::hypot(x - 25, y - 24) / 24;
        Rgb base = mix(kChitinLight, kChitinDark, std::clamp(d, 0.0, 1.0));
        double r = std::hypot(x - 30, y - 30);
        if (std::abs(r - 9.5) < 1.2) base = mix(kGlow, kGlowHot, 0.4);
        if (r < 5) base = mix(rgb(255, 255, 230), kGlow, r / 5);
        return base;
      });
  outline(c, 0.4);
  finishKeyed(c);
  return c;
}

// The left hook hangs from its top middle (where the last segment's centre
// is) and curls to the left; the right hook is its mirror.
Canvas hookLeft() {
  Canvas c(60, 60);
  // A scythe: the area between two arcs, wide at the root, sharp at the tip.
  paint(
      c,
      [](double x, double y) {
        double outer = std::hypot(x - 46, y - 26) <= 36 && y > 6;
        double inner = std::hypot(x - 52, y - 18) <= 32;
        return outer && !inner && x > 3 && y < 58;
      },
      [](double x, double y, int, int) {
        double t = std::clamp((58 - y) / 52.0, 0.0, 1.0);
        Rgb base = mix(kBone, kBoneDark, t * 0.7);
        if (std::hypot(x - 46, y - 26) > 33.5) base = mix(base, kGlow, 0.35);
        return base;
      });
  // The knuckle that joins the arm.
  paint(
      c, [](double x, double y) { return std::hypot(x - 30, y - 8) <= 9; },
      [](double x, double y, int, int) {
        return mix(kChitinLight, kChitinDark, std::hypot(x - 27, y - 5) / 12);
      });
  c.fillCircle(30, 8, 3, mix(kGlow, kGlowHot, 0.5));
  outline(c, 0.4);
  finishKeyed(c);
  return c;
}

// The head. `look` runs from -2 (far left) to 2 (far right) and turns the
// face that way; open shows the glowing maw, closed clamps the mandibles over
// an armoured jaw and narrows the eyes.
Canvas head(int look, bool open) {
  Canvas c(100, 100);
  const double turn = look * 2.5;
  // The crown: a ribbed fan behind the face with glowing tips.
  paint(
      c,
      [](double x, double y) {
        double a = std::atan2(y - 50, x - 50), r = std::hypot(x - 50, y - 50);
        if (a > -0.05 || a < -kPi + 0.05) return false;
        double spikes = 0.5 + 0.5 * std::cos((a + kPi) * 9);
        return r < 37 + 11 * spikes;
      },
      [](double x, double y, int, int) {
        double a = std::atan2(y - 50, x - 50), r = std::hypot(x - 50, y - 50);
        double rib = std::abs(std::remainder((a + kPi) * 9 / (2 * kPi), 1.0));
        Rgb base = mix(kChitin, kChitinDark, std::clamp(rib * 2.2, 0.0, 1.0));
        if (rib < 0.07) base = kChitinLight;
        return mix(base, kChitinDark, std::clamp((r - 30) / 30, 0.0, 0.6));
      });
  for (int i = 0; i < 9; ++i) {
    double a = -kPi + (i + 0.5) * kPi / 9;
    c.fillCircle(50 + std::cos(a) * 42, 50 + std::sin(a) * 42, 1.6, kGlow);
  }
  // Mandibles: sickles from the cheeks, apart when open, crossed when shut.
  for (int side = -1; side <= 1; side += 2) {
    double ox = 50 + side * 21.0 + turn;
    double tipX = open ? 50 + side * 13.0 + turn * 1.4 : 50 - side * 2.0 + turn * 1.4;
    double tipY = open ? 96 : 90;
    std::vector<Pt> blade;
    for (int k = 0; k <= 10; ++k) {  // outer edge, bulging outward
      double v = k / 10.0;
      blade.push_back({ox + (tipX - ox) * v + side * 9 * std::sin(v * kPi), 58 + (tipY - 58) * v});
    }
    for (int k = 10; k >= 0; --k) {  // inner edge
      double v = k / 10.0;
      blade.push_back({ox - side * 7 * (1 - v) + (tipX - ox) * v + side * 3 * std::sin(v * kPi),
                       62 + (tipY - 62) * v});
    }
    paint(
        c, [&](double x, double y) { return insidePolygon(blade, x, y); },
        [&](double x, double y, int, int) {
          return mix(kBone, kBoneDark,
                     std::clamp((y - 58) / 45 + (std::abs(x - 50) < 12 ? 0.15 : 0), 0.0, 1.0));
        });
  }
  // The face: broad cheekbones narrowing to the chin.
  std::vector<Pt> face{{50 + turn, 20}, {70 + turn * 0.6, 28}, {81, 46}, {66 + turn, 66},
                       {50 + turn, 80}, {34 + turn, 66},       {19, 46}, {30 + turn * 0.6, 28}};
  paint(
      c, [&](double x, double y) { return insidePolygon(face, x, y); },
      [&](double x, double y, int, int) {
        double d = std::hypot(x - 42 - turn, y - 32) / 42;
        Rgb base = mix(kChitinLight, kChitinDark, std::clamp(d, 0.0, 1.0));
        // A V-shaped brow ridge and the cheek plates.
        double brow = std::abs(y - (40 - std::abs(x - 50 - turn) * 0.5));
        if (brow < 1.0 && std::abs(x - 50 - turn) < 22) base = kChitinLight;
        if (y > 54 && std::abs(x - 50 - turn) > 13) base = mix(base, kChitinDark, 0.3);
        return base;
      });
  // The mouth.
  const double mx = 50 + turn * 1.2, my = 66;
  if (open) {
    paint(
        c, [&](double x, double y) { return inEllipse(x, y, mx, my, 11, 11); },
        [&](double x, double y, int, int) {
          double d = std::hypot((x - mx) / 6, (y - my - 3) / 5);
          return d < 1 ? mix(kGlowHot, kGlow, d)
                       : mix(rgb(150, 24, 70), rgb(70, 8, 40), std::min(1.0, (d - 1) / 1.2));
        });
    for (int i = 0; i < 4; ++i) {
      double x = mx - 7.5 + i * 5;
      fillPolygon(c, {{x - 2.5, my - 10.5}, {x + 2.5, my - 10.5}, {x, my - 5}}, rgb(255, 250, 240));
      if (i == 1 || i == 2)
        fillPolygon(c, {{x - 2.3, my + 10.5}, {x + 2.3, my + 10.5}, {x, my + 6}},
                    rgb(240, 230, 220));
    }
  } else {
    paint(
        c, [&](double x, double y) { return inEllipse(x, y, mx, my, 11, 9); },
        [&](double, double y, int, int) {
          return mix(kChitinLight, kChitinDark, (y - my + 9) / 18);
        });
    strokeLine(c, {mx - 9, my + 1}, {mx + 9, my + 1}, 1.2, rgb(40, 10, 50));
    for (int i = 0; i < 3; ++i) c.set(int(mx - 6 + i * 6), int(my + 2), rgb(40, 10, 50));
  }
  // Eyes: two great slanted ones and two small ones above.
  for (int side = -1; side <= 1; side += 2) {
    double inner = 50 + side * 6.0 + turn * 1.5, outer = 50 + side * 24.0 + turn * 1.2;
    double opening = open ? 1.0 : 0.35;
    std::vector<Pt> eye{
        {inner, 47}, {outer, 39}, {50 + side * 17.0 + turn * 1.4, 47 + 4 * opening}};
    double ex = (inner + outer) / 2;
    paint(
        c,
        // A closed head narrows its eyes to their lower half.
        [&](double x, double y) { return insidePolygon(eye, x, y) && (open || y > 43.5); },
        [&](double x, double y, int, int) {
          if (open && std::abs(x - ex - look * 2.2) < 1.0 && y > 40) return rgb(40, 6, 30);
          return mix(kGlowHot, rgb(220, 200, 40), std::hypot(x - ex, y - 44) / 9);
        });
    c.fillCircle(50 + side * 13.0 + turn * 1.3, 30, 2.2, open ? kGlow : rgb(90, 130, 60));
  }
  outline(c, 0.4);
  finishKeyed(c);
  return c;
}

Canvas hit(const Canvas& picture) {
  Canvas c = picture;
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x)
      if (Rgb p = c.at(x, y))
        c.set(x, y, mix(added(p, rgb(110, 90, 90)), rgb(255, 255, 255), 0.25));
  outlineWith(c, rgb(255, 60, 50));
  finishKeyed(c);
  return c;
}

}  // namespace

void makeBossPictures(Output& out) {
  const std::string dir = "pics/bosses/boss3/";
  out.picture(dir + "body.bmp", body());
  out.picture(dir + "leg.bmp", segment());
  Canvas hook = hookLeft();
  out.picture(dir + "hookl.bmp", hook);
  out.picture(dir + "hookr.bmp", mirrored(hook));
  const char* names[5] = {"headfl.bmp", "headml.bmp", "head1.bmp", "headmr.bmp", "headfr.bmp"};
  for (int look = -2; look <= 2; ++look) out.picture(dir + names[look + 2], head(look, true));
  Canvas closed = head(0, false);
  out.picture(dir + "headcl.bmp", closed);
  out.picture(dir + "headhit.bmp", hit(head(0, true)));
  out.picture(dir + "headhitcl.bmp", hit(closed));
}

}  // namespace assetgen::game
