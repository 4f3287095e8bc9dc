// The player's ship, its hit and blow-up pictures, its shots, the generic
// explosion and the background stars.
#include <algorithm>
#include <cmath>
#include <string>

#include "game_draw.h"
#include "game_fx.h"
#include "game_parts.h"

namespace assetgen::game {

namespace {

// Hull colours and the orange are shared: the rocket fins use kOrange and the blow-up chunks
// kHullMid, so a change here reaches those pictures too.
const Rgb kHullLight = rgb(232, 238, 250);
const Rgb kHullMid = rgb(162, 176, 206);
const Rgb kHullDark = rgb(92, 104, 146);
const Rgb kCyan = rgb(70, 224, 255);
const Rgb kOrange = rgb(255, 146, 44);

// Callers pass a number counted from 1, while their loops count from 0.
std::string numbered(const std::string& prefix, int n, const std::string& suffix) {
  return prefix + std::to_string(n) + suffix;
}

// The fighter: nose up, symmetric about x = 25, guns in the wing-tip pods at
// x 5 and 45 where the missiles leave, the laser from the nose at x 24..25.
Canvas drawShip() {
  // Wings, pods, nacelle and fuselage are given only for x up to 25; mirrorLeftHalf supplies the
  // other side. A detail meant for one side only has to be drawn after that call.
  Canvas c(50, 50);
  // Wings with a swept trailing edge.
  paint(
      c,
      [](double x, double y) {
        return insidePolygon({{21, 21}, {8, 31}, {3, 36}, {3, 42}, {10, 41}, {21, 38}}, x, y);
      },
      [](double x, double y, int, int) {
        double t = std::clamp((y - 22) / 20.0 + (21 - x) / 60.0, 0.0, 1.0);
        return mix(kHullMid, kHullDark, t);
      });
  // Cyan stripe along the wing.
  strokeLine(c, {19.5, 30.5}, {8.5, 37.5}, 1.6, kCyan);
  // Wing-tip pods (missile rails and side guns).
  paint(
      c,
      [](double x, double y) {
        return insidePolygon({{5, 21}, {7, 25}, {7, 43}, {3, 43}, {3, 25}}, x, y);
      },
      [](double x, double y, int, int) {
        if (y < 25.5) return kOrange;
        return x < 5 ? kHullLight : kHullMid;
      });
  c.fillRect(3, 33, 4, 1, kOrange);
  // Engine nacelles.
  paint(
      c,
      [](double x, double y) {
        return insidePolygon({{20, 30}, {15, 35}, {15, 45}, {20, 45}}, x, y);
      },
      [](double x, double, int, int) { return x < 17 ? kHullMid : kHullDark; });
  // Fuselage, rounded by shading from its centre line.
  paint(
      c,
      [](double x, double y) {
        return insidePolygon(
            {{25, 4}, {22.5, 10}, {20.5, 20}, {19.5, 32}, {19, 42}, {21.5, 46}, {25, 46}}, x, y);
      },
      [](double x, double y, int, int) {
        double t = std::abs(x - 25) / 5.5;
        // The power keeps the middle of the hull light and drops off towards the edge: halfway
        // out, t = 0.5 gives only 0.33 of the dark colour.
        Rgb base = mix(kHullLight, kHullDark, std::pow(t, 1.6));
        if (y > 38) base = mix(base, kHullDark, (y - 38) / 12);
        return base;
      });
  // Canopy with a highlight.
  paint(
      c,
      [](double x, double y) {
        return std::pow((x - 25) / 2.8, 2) + std::pow((y - 19) / 6.0, 2) <= 1;
      },
      [](double x, double y, int, int) {
        double t = std::clamp((y - 13) / 12.0 + std::abs(x - 25) / 8.0, 0.0, 1.0);
        return mix(rgb(210, 250, 255), rgb(20, 110, 190), t);
      });
  c.set(23, 15, rgb(255, 255, 255));
  c.set(23, 16, rgb(230, 255, 255));
  // Exhausts.
  c.fillRect(16, 45, 3, 1, rgb(120, 130, 160));
  mirrorLeftHalf(c);
  // Flames are drawn after mirroring so that both engines burn alike.
  for (int side = 0; side < 2; ++side) {
    // Columns 31..33 are the mirror image of 16..18 in a picture 50 wide (49 - 16 = 33), so the
    // flames sit under both nacelles.
    int x0 = side == 0 ? 16 : 31;
    c.fillRect(x0, 46, 3, 1, rgb(255, 240, 170));
    c.fillRect(x0, 47, 3, 1, rgb(255, 170, 60));
    c.set(x0 + 1, 48, rgb(230, 90, 30));
  }
  c.fillRect(23, 46, 4, 1, rgb(180, 240, 255));
  c.fillRect(24, 47, 2, 1, rgb(90, 190, 255));
  outline(c, 0.42);
  finishKeyed(c);
  return c;
}

// Works from the finished ship picture, so the tint and the rim follow its exact outline. The
// fixed seed makes each run give the same picture.
Canvas drawHitShip(const Canvas& ship) {
  Canvas c = tinted(ship, rgb(255, 90, 70), 0.45);
  // A crackling shield rim shows the hit.
  Rng rng(77);
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 50; ++x) {
      // The test reads ship, not c. Rim pixels already written to c would otherwise count as hull,
      // and the rim would creep outwards during the scan.
      if (ship.at(x, y) != 0) continue;
      bool rim = false;
      for (int d = 0; d < 4 && !rim; ++d)
        rim = ship.at(x + (d == 0) - (d == 1), y + (d == 2) - (d == 3)) != 0;
      // About two rim pixels in three are kept, which gives the broken, crackling look. The sparks
      // below draw from the same generator, so a change in the number of draws here moves them as
      // well.
      if (rim && rng.below(3) != 0)
        c.set(x, y, rng.below(2) ? rgb(255, 255, 255) : rgb(255, 200, 120));
    }
  Light light(50, 50);
  for (int i = 0; i < 7; ++i) {
    double a = rng.range(0, 2 * kPi);
    // Spark tips lie on an ellipse round the ship, 20 across and 18 down from its centre. Each
    // beam starts 3 pixels nearer the middle and points outwards.
    Pt p{25 + std::cos(a) * 20, 26 + std::sin(a) * 18};
    light.beam({p.x - std::cos(a) * 3, p.y - std::sin(a) * 3}, p, 1.0, rgb(255, 230, 160), 1.0,
               1.0);
  }
  light.addTo(c, 80);
  finishKeyed(c);
  return c;
}

// Common settings for the blow-up and the burst explosion. Fields not set here keep their
// BlastStyle defaults; makeBlowUp adds the chunks itself.
BlastStyle fireStyle(double radius) {
  BlastStyle style;
  style.fire = fireRamp();
  style.spark = rgb(255, 170, 60);
  style.sparks = 12;
  style.radius = radius;
  style.ring = rgb(255, 200, 120);
  return style;
}

void makeBlowUp(Output& out, const Canvas& ship) {
  BlastStyle style = fireStyle(19);
  style.chunk = kHullMid;
  style.chunks = 6;
  for (int k = 0; k < 9; ++k) {
    double t = k / 8.0;
    Canvas c(50, 50);
    // The first picture is a flash: the ship still whole, tinted almost white. Breaking up starts
    // with the second, at 0.125 * 0.85, about 0.11.
    if (k == 0) {
      c = tinted(ship, rgb(255, 250, 230), 0.7);
      drawBlast(c, 25, 30, 0.0, style, 4242);
    } else {
      c = shattered(ship, 25, 28, t * 0.85, 14, 24, 99);
      drawBlast(c, 25, 29, t * 0.88, style, 4242);
    }
    finishKeyed(c);
    out.picture(numbered("pics/heroes ships/blowup/hero_", k + 1, ".bmp"), c);
  }
}

// The laser: two pixels wide, white core on the left, bright at the tip.
Canvas drawLaser(int frame) {
  Canvas c(2, 20);
  for (int y = 0; y < 20; ++y) {
    double t = y / 19.0;
    // The bands repeat every 10 rows and the second frame shifts them by 5, half a period, so
    // bright and dim rows change places. Row 0 has pulse 1 in frame 0 and pulse 0 in frame 1.
    double pulse = 0.5 + 0.5 * std::cos((y + frame * 5) * kPi / 5);
    Rgb core = mix(rgb(255, 255, 255), rgb(120, 235, 255), t * 0.8 - pulse * 0.2);
    Rgb edge = mix(rgb(90, 220, 255), rgb(20, 110, 220), t);
    // Frame 1 swaps the columns, putting the core on the right, so the beam shimmers when the two
    // pictures alternate.
    c.set(frame == 0 ? 0 : 1, y, core);
    c.set(frame == 0 ? 1 : 0, y, mix(edge, core, pulse * 0.35));
  }
  finishKeyed(c);
  return c;
}

// A rocket pointing up, symmetric about the middle of the picture.
Canvas drawRocket(int w, int h, int frame) {
  Canvas c(w, h);
  // Sizes scale with the width: s is 1 for the 10 x 10 rocket and 2 for the 20 x 19 one. Height
  // only moves bodyBottom, to 6.8 and 12.6.
  double cx = w / 2.0, s = w / 10.0;
  double bodyTop = 1.5 * s, bodyBottom = h - 3.2 * s;
  paint(
      c,
      [&](double x, double y) {
        // The nose widens evenly from the top row down to bodyTop. The extra 0.3 keeps the tip
        // from shrinking to nothing.
        if (y < bodyTop) return std::abs(x - cx) < (y / bodyTop) * 1.2 * s + 0.3;
        return y < bodyBottom && std::abs(x - cx) < 1.25 * s;
      },
      [&](double x, double y, int, int) {
        if (y < bodyTop + 0.6 * s) return rgb(255, 96, 60);
        return x < cx ? rgb(245, 245, 250) : rgb(170, 176, 200);
      });
  // Fins.
  fillPolygon(c,
              {{cx - 1.2 * s, bodyBottom - 2.4 * s},
               {cx - 2.6 * s, bodyBottom},
               {cx - 1.2 * s, bodyBottom}},
              kOrange);
  fillPolygon(c,
              {{cx + 1.2 * s, bodyBottom - 2.4 * s},
               {cx + 2.6 * s, bodyBottom},
               {cx + 1.2 * s, bodyBottom}},
              rgb(220, 110, 30));
  // Flickering flame.
  double flame = (frame == 0 ? 2.4 : 3.2) * s;
  paint(
      c,
      [&](double x, double y) {
        double v = (y - bodyBottom) / flame;
        return v >= 0 && v <= 1 && std::abs(x - cx) < (1 - v) * 1.1 * s + 0.2;
      },
      [&](double x, double y, int, int) {
        double v = (y - bodyBottom) / flame;
        return mix(rgb(255, 250, 200), frame == 0 ? rgb(255, 120, 30) : rgb(255, 180, 40),
                   v + std::abs(x - cx) / (3 * s));
      });
  finishKeyed(c);
  return c;
}

// The side-gun shot flies left and right with the same picture: a lime orb.
Canvas drawSideShot() {
  Light light(10, 10);
  // Both glows share the centre (5, 5), which makes the orb look the same flying either way. The
  // smaller, paler one gives it a hot core.
  light.glow(5, 5, 5, rgb(120, 255, 60), 1.3, 1.2);
  light.glow(5, 5, 2.6, rgb(255, 255, 220), 1.4, 1.0);
  Canvas c = light.toCanvas(60);
  finishKeyed(c);
  return c;
}

void makeStars(Output& out) {
  // Brightness falls to 0.36 at the fourth frame and climbs back through the same steps, so the
  // twinkle loops without a jump.
  const double levels[6] = {1.0, 0.8, 0.56, 0.36, 0.56, 0.8};
  const Rgb colours[2] = {rgb(214, 230, 255), rgb(255, 222, 160)};
  for (int colour = 0; colour < 2; ++colour)
    for (int f = 0; f < 6; ++f) {
      Canvas c(1, 1);
      // The brightest frame already has level 1.0, so it is whitened to stand out further.
      Rgb base = f == 0 ? mix(colours[colour], rgb(255, 255, 255), 0.5) : colours[colour];
      c.set(0, 0, keepVisible(scaled(base, levels[f])));
      out.picture(
          "pics/stars/s" + std::to_string(colour + 1) + "_" + std::to_string(f + 1) + ".bmp", c);
    }
}

}  // namespace

void makeShipPictures(Output& out) {
  // The ship is drawn once and handed on, so the hit and blow-up pictures match the flying one
  // pixel for pixel before their effects.
  Canvas ship = drawShip();
  out.picture("pics/heroes ships/hitship1.bmp", drawHitShip(ship));
  makeStars(out);
  out.picture("pics/heroes ships/ship1.bmp", ship);
  makeBlowUp(out, ship);

  out.picture("pics/weapons/hero/wx/x1.bmp", drawSideShot());
  out.picture("pics/weapon0_1.bmp", drawLaser(0));
  out.picture("pics/weapon0_2.bmp", drawLaser(1));
  out.picture("pics/weapon1_1.bmp", drawRocket(10, 10, 0));
  out.picture("pics/weapon1_2.bmp", drawRocket(10, 10, 1));
  out.picture("pics/weapon1_1b.bmp", drawRocket(20, 19, 0));
  out.picture("pics/weapon1_2b.bmp", drawRocket(20, 19, 1));

  // The burst explosion: thirteen frames shown, the fourteenth a last puff.
  BlastStyle style = fireStyle(19);
  // Dividing by 12.5 leaves the thirteenth frame at 0.96, just short of the end. The fourteenth
  // would be 1.04 and is held at 1.0.
  for (int f = 0; f < 14; ++f)
    out.picture(numbered("pics/ex/ex1_", f + 1, ".bmp"),
                blastFrame(50, 50, 25, 25, std::min(1.0, f / 12.5), style, 1234));
}

}  // namespace assetgen::game
