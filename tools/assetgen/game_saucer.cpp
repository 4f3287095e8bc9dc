// The saucer (flying, hit, exploding), the two kinds of power-up pod and the
// extra-life marker.
#include <algorithm>
#include <cmath>
#include <string>

#include "game_draw.h"
#include "game_fx.h"
#include "game_parts.h"

namespace assetgen::game {

namespace {

// Ten frames of chase lights running round the rim; the pattern moves two
// lights per loop so that the colours line up again after frame 9.
Canvas saucer(int frame) {
  // The layers are painted back to front: underside, emitter, disc, raised ring, dome. Each covers
  // part of what is already there, so the order decides what shows. Only the emitter and the rim
  // lights depend on the frame.
  Canvas c(50, 50);
  const Rgb light = rgb(226, 228, 246), mid = rgb(156, 158, 196), dark = rgb(86, 86, 128);
  // Underside with the glowing emitter.
  paint(
      c, [](double x, double y) { return inEllipse(x, y, 25, 31, 13, 4); },
      [&](double x, double, int, int) { return mix(mid, dark, std::abs(x - 25) / 13); });
  // The glow peaks at frames 0 and 5, so two whole pulses fit the ten-frame loop and frame 9 runs
  // smoothly into frame 0.
  double pulse = 0.5 + 0.5 * std::cos(2 * kPi * frame / 5);
  c.fillEllipse(25, 33.5, 4.5, 1.8, mix(rgb(120, 255, 200), rgb(240, 255, 250), pulse));
  // Main disc.
  paint(
      c, [](double x, double y) { return inEllipse(x, y, 25, 27, 23.5, 6); },
      [&](double x, double y, int, int) {
        if (y > 27.6 && y < 30)
          return mix(rgb(214, 56, 80), rgb(130, 24, 50), std::abs(x - 25) / 24);
        double t = std::clamp((y - 21) / 9 + std::abs(x - 22) / 60, 0.0, 1.0);
        return mix(light, dark, t);
      });
  // Raised upper ring.
  paint(
      c, [](double x, double y) { return inEllipse(x, y, 25, 23.5, 15, 4.5) && y < 25.5; },
      [&](double x, double y, int, int) {
        return mix(rgb(245, 245, 255), mid,
                   std::clamp((y - 19) / 7 + std::abs(x - 21) / 40, 0.0, 1.0));
      });
  // Glass dome with its pilot.
  paint(
      c, [](double x, double y) { return inEllipse(x, y, 25, 21, 9, 8.5) && y < 21.5; },
      [](double x, double y, int, int) {
        Rgb glass = mix(rgb(170, 240, 255), rgb(60, 120, 200),
                        std::clamp((y - 12) / 10 + std::abs(x - 25) / 20, 0.0, 1.0));
        if (inEllipse(x, y, 25, 18.5, 3.6, 3.4) || (y > 19 && std::abs(x - 25) < 2.6))
          glass = mix(glass, rgb(120, 230, 90), 0.7);
        return glass;
      });
  c.set(24, 18, rgb(20, 30, 40));
  c.set(26, 18, rgb(20, 30, 40));
  c.set(21, 15, rgb(255, 255, 255));
  c.set(22, 14, rgb(255, 255, 255));
  // Rim lights.
  for (int i = 0; i < 8; ++i) {
    // Each frame moves the lamps by 0.2 of their spacing. After five frames they stand in the same
    // places with the two colours swapped, so it takes the full ten to close the loop.
    double phi = 2 * kPi * (i + 2.0 * frame / 10.0) / 8;
    // Lamps round the back of the rim have a sine near or below zero and stay hidden. In frame 0
    // only lamps 1, 2 and 3 pass, at columns 40, 25 and 9.
    if (std::sin(phi) < 0.05) continue;
    int x = int(std::lround(25 + 21.5 * std::cos(phi) - 0.5));
    Rgb lamp = (i % 2) ? rgb(255, 236, 90) : rgb(110, 255, 255);
    c.set(x, 28, lamp);
    c.set(x + 1, 28, mix(lamp, rgb(255, 255, 255), 0.5));
    c.set(x, 29, scaled(lamp, 0.8));
    c.set(x + 1, 29, scaled(lamp, 0.8));
  }
  outline(c, 0.4);
  finishKeyed(c);
  return c;
}

// A capsule rolling about its long axis: the label with the weapon's sign
// comes round once in seven frames.
Canvas pod(int kind, int frame) {
  Canvas c(30, 20);
  // The straight part reaches 8.5 either side of cx and the round ends add 6.5, so the capsule
  // fills the 30-pixel width exactly.
  const double cx = 15, cy = 10, r = 6.5, half = 8.5;
  const Rgb body = kind == 0 ? rgb(255, 140, 40) : rgb(90, 230, 90);
  const Rgb label = kind == 0 ? rgb(255, 236, 190) : rgb(220, 255, 220);
  const Rgb sign = kind == 0 ? rgb(200, 50, 30) : rgb(20, 130, 60);
  double th = 2 * kPi * frame / 7;
  paint(
      c,
      [&](double x, double y) {
        // This is zero along the straight part, so one distance test gives flat sides there and
        // round ends beyond it.
        double ex = std::max(0.0, std::abs(x - cx) - half);
        return ex * ex + (y - cy) * (y - cy) <= r * r;
      },
      [&](double x, double y, int, int) {
        double v = std::clamp((y - cy) / r, -1.0, 1.0);
        // The row is read as a height on a cylinder and turned into an angle, -pi/2 at the upper
        // edge and pi/2 at the lower. The clamp above keeps rounding from passing asin a value
        // beyond 1, which would give NaN.
        double a = std::asin(v);
        // Light is strongest at a = -0.7, where v is about -0.64, inside the band that gets the
        // white highlight below.
        double lit = 0.62 + 0.38 * std::cos(a + 0.7);
        double u = x - cx;
        Rgb base;
        // Groove and caps ignore th, so they hold still while the middle section rolls.
        if (std::abs(u) > 6.5) {
          base = std::abs(u) < 7.8 ? rgb(90, 90, 120) : rgb(200, 204, 226);  // groove, then cap
        } else {
          // The difference must be wrapped to -pi..pi. In frame 6 th is about 5.39, so at a = -0.9
          // the raw difference is -6.29, far off the label; wrapped, it is almost 0, the label's
          // centre.
          double around = std::remainder(a - th, 2 * kPi);  // where on the label this pixel is
          if (std::abs(around) < 1.15) {
            double w = around * r;  // position on the label, -7..7
            bool mark;
            if (kind == 0) {  // a pair of rockets
              double ru = std::abs(std::abs(u) - 2.6);
              mark = (ru < 1.0 && w > -2.5 && w < 4) || (ru < 0.5 && w > -4.2 && w <= -2.5);
            } else {
              // three shots
              mark = (std::abs(u) < 0.7 || std::abs(std::abs(u) - 3.2) < 0.7) && w > -4 && w < 4;
            }
            base = mark ? sign : label;
          } else {
            base = body;
          }
        }
        Rgb shaded = scaled(base, lit);
        if (v < -0.55 && v > -0.8) shaded = mix(shaded, rgb(255, 255, 255), 0.45);
        return shaded;
      });
  outline(c, 0.4);
  finishKeyed(c);
  return c;
}

Canvas oneUp() {
  Canvas c(30, 20);
  Mask text = renderText("1UP", 12);
  auto [left, right] = inkColumns(text);
  auto [top, bottom] = inkRows(text);
  // The ink box is centred, not the mask, so its own offset is taken off. Ink in columns 2..21 is
  // 20 wide: x = 5 - 2 = 3, and it lands in columns 5..24.
  int x = (30 - (right - left + 1)) / 2 - left, y = (20 - (bottom - top + 1)) / 2 - top;
  drawTextShaded(
      c, text, x, y, [](double v) { return mix(rgb(230, 255, 170), rgb(60, 210, 60), v); },
      rgb(30, 110, 40));
  outline(c, 0.35, true);
  finishKeyed(c);
  return c;
}

}  // namespace

void makeSaucerPictures(Output& out) {
  // Frame 0 is kept because the hit picture and the explosion are both made from it.
  Canvas first = saucer(0);
  for (int f = 0; f < 10; ++f)
    out.picture("pics/ufo/ufo" + std::to_string(f + 1) + ".bmp", f == 0 ? first : saucer(f));
  Canvas hit = first;
  // Zero marks an empty pixel. Skipping those brightens the saucer alone and leaves the background
  // clear for the red outline.
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 50; ++x)
      if (Rgb p = hit.at(x, y))
        hit.set(x, y, mix(added(p, rgb(100, 90, 90)), rgb(255, 255, 255), 0.2));
  outlineWith(hit, rgb(255, 60, 50));
  finishKeyed(hit);
  out.picture("pics/ufo/ufoshock.bmp", hit);

  BlastStyle style;
  style.fire = fireRamp();
  style.spark = rgb(255, 200, 90);
  style.sparks = 14;
  style.ring = rgb(255, 220, 160);
  style.radius = 20;
  style.startRadius = 0.5;
  for (int f = 0; f < 9; ++f) {
    double t = f / 8.0;
    // The amount runs from 0.15 to 1.0, so the saucer is already coming apart in the first
    // explosion picture.
    Canvas c = shattered(first, 25, 26, 0.15 + t * 0.85, 12, 22, 610);
    drawBlast(c, 25, 27, t, style, 611);
    finishKeyed(c);
    out.picture("pics/ufo/ufo1_" + std::to_string(f + 1) + ".bmp", c);
  }

  // Eight pictures cover a seven-step roll, so the last one is back at the angle of the first.
  for (int f = 0; f < 8; ++f) {
    std::string n = "0" + std::to_string(f + 1);
    out.picture("pics/power_ups/p1/" + n + ".bmp", pod(0, f));
    out.picture("pics/power_ups/p2/" + n + "b.bmp", pod(1, f));
  }
  out.picture("pics/power_ups/1up.bmp", oneUp());
}

}  // namespace assetgen::game
