// The five alien species of the formation (six frames and a hit picture
// each) and their death explosions.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "game_draw.h"
#include "game_fx.h"
#include "game_parts.h"

namespace assetgen::game {

namespace {

// A tentacle hanging from (x, y0) to y1, swaying sideways with the phase.
void tentacle(Canvas& c, double x, double y0, double y1, double phase, double sway, double width,
              Rgb top, Rgb tip) {
  // The curve is a chain of 14 short strokes, each starting where the last one ended.
  const int steps = 14;
  Pt prev{x, y0};
  for (int i = 1; i <= steps; ++i) {
    double v = double(i) / steps;
    // The sway is scaled by v, so the root stays fixed and the tip swings furthest. The 3.2 added
    // to the phase along the length is about half a wave, which bends the tentacle instead of
    // tilting it stiffly.
    Pt p{x + std::sin(phase + v * 3.2) * sway * v, y0 + (y1 - y0) * v};
    // Tapers to 45% at the tip: a width of 2.6 ends at 1.17. The floor of 1 below matters only for
    // widths under about 2.2.
    double w = width * (1 - v * 0.55);
    strokeLine(c, prev, p, std::max(1.0, w), mix(top, tip, v));
    prev = p;
  }
}

// Look 0: the overlord, an armoured violet skull with an exposed, pulsing
// brain. Its row animates fastest, so each frame shifts the glow and the
// tendrils a little.
Canvas overlord(int f) {
  // Each frame is a sixth of a turn, so frame 5 leads back into frame 0 without a jump. Motion
  // built on whole multiples of this angle loops cleanly.
  double th = 2 * kPi * f / 6;
  Canvas c(50, 50);
  Rgb shellLight = rgb(190, 110, 235), shellDark = rgb(92, 34, 142);
  // Tendrils under the jaw.
  for (int i = 0; i < 3; ++i) {
    // Roots at 18, 25 and 32; the middle tendril is 11 long, the outer two 9. The phase offset of
    // 2.1 is about a third of a turn, so they don't swing together.
    double x = 18 + i * 7;
    tentacle(c, x, 35, 46 - (i == 1 ? 0 : 2), th + i * 2.1, 2.2, 2.6, shellDark, rgb(230, 90, 200));
  }
  // Horns.
  for (int side = -1; side <= 1; side += 2) {
    // Side is -1 or 1, which mirrors the horn about the picture's middle at x = 25. The other
    // paired parts use the same scheme.
    fillPolygon(c, {{25 + side * 14.0, 21}, {25 + side * 23.5, 10}, {25 + side * 19.0, 25}},
                rgb(236, 200, 255));
  }
  // Armoured skull.
  paint(
      c,
      [](double x, double y) {
        return inEllipse(x, y, 25, 27, 19, 11.5) || inEllipse(x, y, 25, 33, 11, 6);
      },
      [&](double x, double y, int, int) {
        // Darkens downwards and outwards: 0 at (25, 17), 1 at (25, 39), and about 0.93 at the
        // skull's side (44, 27).
        double t = std::clamp((y - 17) / 22.0 + std::abs(x - 25) / 40.0, 0.0, 1.0);
        Rgb base = mix(shellLight, shellDark, t);
        // Plate seams, one pixel wide. As 100 leaves 2 when divided by 7, they fall 5 and 12
        // pixels either side of the middle; only the part below y = 28 has them.
        if (std::fmod(std::abs(x - 25) + 100, 7.0) < 1.0 && y > 28) base = scaled(base, 0.75);
        return base;
      });
  // Brain, pulsing with light from inside, its folds winding around a
  // middle cleft.
  double pulse = 0.5 + 0.5 * std::sin(th);
  // Painted over the skull, and cut off at y = 23 so that the brain seems to sit in an open shell.
  paint(
      c, [](double x, double y) { return inEllipse(x, y, 25, 16, 12, 9) && y < 23; },
      [&](double x, double y, int, int) {
        // Using the distance from the middle makes both halves of the brain mirror each other.
        double u = std::abs(x - 25);
        double fold = std::sin(u * 0.95 + (y - 16) * 0.55 + 3.5 * fbm(u * 0.3, y * 0.3, 7));
        Rgb base = mix(rgb(255, 160, 230), rgb(206, 80, 180), (y - 8) / 16.0);
        // Folds are drawn where the sine is near 0, which gives thin winding lines; the second
        // test draws the cleft.
        if (std::abs(fold) < 0.28 || u < 0.9) base = mix(base, rgb(130, 36, 120), 0.6);
        // The glow is strongest in the middle and gone 12 pixels out. In frame 0 the pulse is 0.5,
        // so the share of white starts at 0.2.
        return mix(base, rgb(255, 240, 255), 0.4 * pulse * std::max(0.0, 1 - u / 12));
      });
  // Brow ridge and glowing slanted eyes.
  for (int side = -1; side <= 1; side += 2) {
    fillPolygon(c,
                {{25 + side * 3.0, 27},
                 {25 + side * 12.0, 23},
                 {25 + side * 13.0, 27},
                 {25 + side * 5.0, 30}},
                mix(rgb(210, 255, 110), rgb(255, 255, 220), pulse * 0.6));
    c.set(int(25 + side * 8.5 - (side < 0 ? 1 : 0)), 26, rgb(255, 255, 255));
  }
  // Jaw with two pairs of fangs.
  c.fillRect(18, 32, 14, 3, rgb(70, 16, 60));
  // The left pair starts at x = 19 and 23, the right at 29 and 25, symmetric about the middle. The
  // single pixel below each fang sits in its inner column, so the points lean inwards.
  for (int side = 0; side < 2; ++side)
    for (int fang = 0; fang < 2; ++fang) {
      int x = side == 0 ? 19 + fang * 4 : 29 - fang * 4;
      c.fillRect(x, 32, 2, 2, rgb(250, 240, 255));
      c.set(side == 0 ? x + 1 : x, 34, rgb(230, 220, 240));
    }
  // Sparks crawling over the brain.
  Light light(50, 50);
  // Two sparks on opposite sides of a flat orbit around (25, 15), going round once per loop.
  for (int i = 0; i < 2; ++i) {
    double a = th + i * kPi;
    light.glow(25 + std::cos(a) * 10, 15 + std::sin(a) * 5, 2.2, rgb(255, 230, 255), 1.2, 1.0);
  }
  light.addTo(c, 200);
  outline(c, 0.4);
  finishKeyed(c);
  return c;
}

// Look 1: the jelly, a cyan bell that pulses while its tentacles trail.
Canvas jelly(int f) {
  double th = 2 * kPi * f / 6;
  double squeeze = std::sin(th);
  Canvas c(50, 50);
  // The bell widens as it flattens: in frame 0 it is 17 by 12.5, in frame 1 about 18.3 by 11.5.
  double rx = 17 + squeeze * 1.5, ry = 12.5 - squeeze * 1.2, cy = 20;
  double rim = cy + 3;
  // Tentacles first, the bell covers their roots.
  for (int i = 0; i < 6; ++i) {
    // Six roots spread evenly over 80% of the bell's width, so they follow it as it pulses: at rx
    // 17 they run from 11.4 to 38.6.
    double x = 25 - rx * 0.8 + i * (rx * 1.6 / 5);
    // The outer two are short; the inner four alternate between 23 and 20.
    double len = (i == 0 || i == 5) ? 14 : 20 + (i % 2) * 3;
    tentacle(c, x, rim, rim + len + squeeze * 2, th + i * 0.9, 3.0, 2.4, rgb(90, 220, 240),
             rgb(200, 120, 255));
  }
  paint(
      c,
      [&](double x, double y) {
        // Cuts the bell's lower edge in waves about 7 pixels long that reach up to 1.6 pixels
        // above and below the rim.
        double scallop = 1.6 * std::cos((x - 25) * 0.9 + th * 0.5);
        return inEllipse(x, y, 25, cy, rx, ry) && y < rim + scallop;
      },
      [&](double x, double y, int, int) {
        // Measured from 3 pixels above the bell's centre, so the lightest spot lies high on the
        // dome. The same distance keeps the pale spots away from it.
        double d = std::hypot((x - 25) / rx, (y - cy + 3) / ry);
        Rgb base = mix(rgb(200, 255, 255), rgb(24, 150, 200),
                       std::clamp(d * 0.9 + (y - cy) / 30, 0.0, 1.0));
        // Translucent spots on the dome.
        if (noise(x * 0.45 + 3, y * 0.45, 31) > 0.72 && d > 0.45)
          base = mix(base, rgb(255, 255, 255), 0.45);
        return base;
      });
  // The glowing organ inside.
  paint(
      c, [&](double x, double y) { return inEllipse(x, y, 25, cy - 2, 6 + squeeze, 4); },
      [&](double x, double y, int, int) {
        return mix(rgb(255, 255, 220), rgb(120, 255, 200), std::hypot(x - 25, y - cy + 2) / 6);
      });
  // Eyes.
  for (int side = -1; side <= 1; side += 2) {
    double ex = 25 + side * 7.5;
    c.fillEllipse(ex, cy + 1.5, 2.2, 2.5, rgb(16, 30, 92));
    c.set(int(ex - 1), int(cy + 0.5), rgb(255, 255, 255));
  }
  outline(c, 0.38);
  finishKeyed(c);
  return c;
}

// Look 2: the cyclops, a green blob with one huge eye. Frame 0 stares, frame
// 1 blinks; the rest glance around and close the loop.
Canvas cyclops(int f) {
  double th = 2 * kPi * f / 6;
  // Drives the body's squash: as it gets wider it gets lower.
  double wobble = std::sin(th) * 0.8;
  Canvas c(50, 50);
  Rgb light = rgb(186, 255, 120), dark = rgb(40, 140, 50);
  // Stubby feet and little horns.
  c.fillEllipse(16, 42, 4.5, 3, dark);
  c.fillEllipse(34, 42, 4.5, 3, dark);
  for (int side = -1; side <= 1; side += 2)
    fillPolygon(c, {{25 + side * 6.0, 10}, {25 + side * 13.0, 2.5}, {25 + side * 11.0, 11}},
                rgb(250, 230, 150));
  paint(
      c,
      [&](double x, double y) {
        // Centre and height shrink by the same amount, so the top stays at y = 8 and only the
        // bottom moves, to 40 - 2 * wobble. The horns, whose roots are drawn underneath, therefore
        // stay attached.
        return inEllipse(x, y, 25, 24 - wobble, 20 + wobble, 16 - wobble);
      },
      [&](double x, double y, int, int) {
        double d = std::hypot((x - 19) / 26, (y - 13) / 24);
        Rgb base = mix(light, dark, std::clamp(d, 0.0, 1.0));
        // The noise depends on position alone, not on the frame, so the freckles don't flicker.
        if (noise(x * 0.5, y * 0.5, 55) > 0.74) base = mix(base, rgb(230, 255, 170), 0.5);
        return base;
      });
  // Three drooling mouths along the bottom.
  const Pt mouths[3] = {{12, 33}, {25, 37}, {38, 33}};
  for (const Pt& m : mouths) {
    c.fillEllipse(m.x, m.y, 3, 1.8, rgb(60, 20, 50));
    c.set(int(m.x) - 1, int(m.y) - 1, rgb(255, 250, 230));
    c.set(int(m.x) + 1, int(m.y) - 1, rgb(255, 250, 230));
    // Drool, just below the mouth, whose lower edge is 1.8 under its centre.
    c.set(int(m.x), int(m.y) + 2, rgb(200, 255, 80));
  }
  // The eye.
  const double ex = 25, ey = 20, er = 9;
  double lid = 0;   // 0 open .. 1 shut
  double look = 0;  // pupil offset
  // Frame 0 falls to the default: open and looking straight ahead. Frame 2 is the lid lifting
  // after the blink, and frame 4 looks down through the 1.5 in the painter below.
  switch (f) {
    case 1:
      lid = 1;
      break;
    case 2:
      lid = 0.55;
      break;
    case 3:
      look = -3.5;
      break;
    case 4:
      look = 0;
      break;
    case 5:
      look = 3.5;
      break;
    default:
      break;
  }
  paint(
      c, [&](double x, double y) { return inEllipse(x, y, ex, ey, er, er); },
      [&](double x, double y, int, int) {
        // The lid comes down from the top of the eye: 0 puts its edge at y = 11 and covers
        // nothing, 0.55 puts it at 20.9, and 1 at 29, the bottom of the eye.
        double lidEdge = ey - er + 2 * er * lid;
        if (y < lidEdge) return mix(light, rgb(120, 220, 90), (y - ey + er) / (2 * er));
        if (lid > 0.95) return rgb(60, 130, 40);
        // Distance from the shifted pupil. The iris has radius 5, so the largest shift of 3.5
        // reaches 8.5 and stays inside the eye's 9; a larger one would cut the iris off.
        double d = std::hypot(x - ex - look, y - ey - (f == 4 ? 1.5 : 0));
        if (d < 2.2) return rgb(36, 8, 44);
        if (d < 5) return mix(rgb(255, 200, 40), rgb(230, 60, 30), d / 5);
        return mix(rgb(255, 255, 255), rgb(200, 210, 230), std::hypot(x - ex, y - ey) / er);
      });
  // Only the blink of frame 1 passes 0.95; it gets a crease in place of the glint.
  if (lid < 0.95) {
    c.set(int(ex + look - 2), int(ey - 2), rgb(255, 255, 255));
    c.set(int(ex + look - 1), int(ey - 2), rgb(255, 255, 255));
  } else {
    strokeLine(c, {ex - er + 1, ey + 0.5}, {ex + er - 1, ey + 0.5}, 1.2, rgb(30, 90, 30));
  }
  outline(c, 0.38);
  finishKeyed(c);
  return c;
}

// Look 3: the crab, claws snapping in turn while its legs step.
Canvas crab(int f) {
  double th = 2 * kPi * f / 6;
  Canvas c(50, 50);
  Rgb light = rgb(255, 160, 96), mid = rgb(232, 84, 52), dark = rgb(150, 36, 32);
  // Legs: three a side, alternating.
  for (int side = -1; side <= 1; side += 2)
    for (int i = 0; i < 3; ++i) {
      // Neighbouring legs are a third of a turn apart and the two sides half a turn, so some feet
      // are up while others are down. The knee below takes half of the lift.
      double lift = std::sin(th + i * 2.1 + (side > 0 ? kPi : 0)) * 1.8;
      Pt hip{25 + side * (8.0 + i * 3), 30.0 + i * 1.5};
      Pt knee{25 + side * (15.0 + i * 3.5), 33.0 + i * 2 + lift * 0.5};
      Pt foot{25 + side * (16.0 + i * 4.5), 40.0 + i * 2.2 + lift};
      strokeLine(c, hip, knee, 2.2, mid);
      strokeLine(c, knee, foot, 1.6, dark);
    }
  // Arms and pincers.
  for (int side = -1; side <= 1; side += 2) {
    // Half opening angle of the pincer, from 0.25 to 0.55 radians. The half turn between the sides
    // makes one claw open while the other closes.
    double open = 0.25 + 0.3 * (0.5 + 0.5 * std::sin(th + (side > 0 ? kPi : 0)));
    Pt shoulder{25 + side * 12.0, 25}, elbow{25 + side * 18.0, 20}, wrist{25 + side * 18.0, 13};
    strokeLine(c, shoulder, elbow, 3.4, mid);
    strokeLine(c, elbow, wrist, 3.0, mid);
    // Straight up, since y grows downwards.
    double base = -kPi / 2;
    for (int jaw = -1; jaw <= 1; jaw += 2) {
      double a = base + jaw * open;
      Pt tip{wrist.x + std::cos(a) * 8 + side * 1.0, wrist.y + std::sin(a) * 8};
      // The middle point is turned a further 0.5 radians outwards, which makes the jaw bulge
      // before it closes in on its tip.
      Pt mid1{wrist.x + std::cos(a + jaw * 0.5) * 4.5, wrist.y + std::sin(a + jaw * 0.5) * 4.5};
      fillPolygon(c, {{wrist.x - 2.5, wrist.y + 1}, mid1, tip, {wrist.x + 2.5, wrist.y + 1}},
                  jaw < 0 ? light : mid);
    }
  }
  // Eye stalks.
  for (int side = -1; side <= 1; side += 2) {
    // The stalks start at y = 20, inside the shell, which is painted later and hides their roots.
    strokeLine(c, {25 + side * 4.0, 20}, {25 + side * 5.5, 12 + std::sin(th) * 0.7}, 1.6, mid);
    c.fillCircle(25 + side * 5.5, 11.5 + std::sin(th) * 0.7, 2.4, rgb(255, 255, 235));
    c.set(int(25 + side * 5.5), int(11.5 + std::sin(th) * 0.7), rgb(20, 10, 40));
  }
  // Shell with a spiky rim and a pattern.
  paint(
      c,
      [](double x, double y) {
        // Teeth 2.5 pixels wide, repeating every 5, on the upper rim only. The 100 is a multiple
        // of 5, so it keeps the argument positive without moving the pattern.
        double spikes = (y < 25 && std::fmod(x + 100, 5.0) < 2.5) ? 1.3 : 0;
        return inEllipse(x, y, 25, 27, 15 + spikes * 0.3, 9.5 + spikes);
      },
      [&](double x, double y, int, int) {
        double t = std::clamp((y - 17) / 19.0, 0.0, 1.0);
        Rgb base = mix(light, dark, t);
        if (inEllipse(x, y, 25, 25, 4, 3) || inEllipse(x, y, 18, 27, 2.5, 2) ||
            inEllipse(x, y, 32, 27, 2.5, 2))
          base = mix(base, rgb(255, 220, 150), 0.5);
        return base;
      });
  // Mouth.
  c.fillRect(22, 32, 6, 1, rgb(90, 20, 30));
  outline(c, 0.38);
  finishKeyed(c);
  return c;
}

// Look 4: the wasp, gold and striped, beating its wings.
Canvas wasp(int f) {
  double th = 2 * kPi * f / 6;
  double beat = std::sin(th);
  Canvas c(50, 50);
  Rgb gold = rgb(255, 214, 60), amber = rgb(214, 134, 26), brown = rgb(96, 52, 28);
  // Wings behind the body.
  for (int side = -1; side <= 1; side += 2) {
    for (int pair = 0; pair < 2; ++pair) {
      // The front pair swings further than the rear. A positive lift moves the tip up, and the
      // trailing corner follows by 40%, so the wing twists as it beats.
      double lift = beat * (pair == 0 ? 7 : 5);
      Pt root{25 + side * 5.0, 19.0 + pair * 4};
      Pt tip{25 + side * (21.0 - pair * 3), 10.0 + pair * 10 - lift};
      Pt back{25 + side * (17.0 - pair * 2), 20.0 + pair * 9 - lift * 0.4};
      paint(
          c,
          [&](double x, double y) {
            // A triangle, plus a disc in the middle of its outer edge that rounds off the wing's
            // end.
            return insidePolygon({root, tip, back}, x, y) ||
                   std::hypot(x - (tip.x + back.x) / 2, y - (tip.y + back.y) / 2) < 3.2;
          },
          [&](double x, double y, int, int) {
            double v = std::hypot(x - root.x, y - root.y) / 20;
            Rgb base = mix(rgb(230, 248, 255), rgb(150, 200, 240), v);
            // Veins: a blue line whenever the weighted distance from the root passes a multiple of
            // 5.
            if (std::fmod(std::abs(x - root.x) + std::abs(y - root.y) * 0.5, 5.0) < 0.8)
              base = rgb(120, 160, 220);
            return base;
          });
    }
  }
  // Legs.
  for (int side = -1; side <= 1; side += 2)
    for (int i = 0; i < 3; ++i)
      strokeLine(c, {25 + side * 4.0, 23.0 + i * 3},
                 {25 + side * (9.0 + i), 28.0 + i * 4 + (i == 2 ? beat : 0)}, 1.2, brown);
  // Abdomen with stripes and a sting.
  fillPolygon(c, {{23.5, 41}, {26.5, 41}, {25, 47}}, brown);
  paint(
      c, [](double x, double y) { return inEllipse(x, y, 25, 33, 7, 9); },
      [&](double x, double y, int, int) {
        // Stripes repeat every 5 rows, with brown taking 2.2 of them.
        Rgb base = std::fmod(y, 5.0) < 2.2 ? brown : gold;
        return mix(base, scaled(base, 0.6), std::abs(x - 25) / 9);
      });
  // Thorax.
  paint(
      c, [](double x, double y) { return inEllipse(x, y, 25, 21.5, 7.5, 6); },
      [&](double x, double y, int, int) {
        return mix(gold, amber, std::hypot(x - 23, y - 19) / 8);
      });
  // Head with big red eyes, mandibles and antennae.
  for (int side = -1; side <= 1; side += 2) {
    // The antennae start at y = 10, within the head, so they must be drawn before it.
    strokeLine(c, {25 + side * 2.0, 10}, {25 + side * 6.0, 3.5 + beat * 0.5}, 1.1, brown);
    c.set(int(25 + side * 6.5 - (side < 0 ? 1 : 0)), int(3 + beat * 0.5), gold);
  }
  paint(
      c, [](double x, double y) { return inEllipse(x, y, 25, 13, 6, 5); },
      [&](double x, double y, int, int) {
        return mix(gold, amber, std::hypot(x - 24, y - 11) / 7);
      });
  for (int side = -1; side <= 1; side += 2) {
    c.fillEllipse(25 + side * 3.6, 12.5, 2.6, 3.2, rgb(230, 40, 60));
    c.set(int(25 + side * 3.6 - 1), 11, rgb(255, 200, 200));
    fillPolygon(c, {{25 + side * 1.0, 17}, {25 + side * 3.5, 17}, {25 + side * 0.8, 20.5}}, brown);
  }
  outline(c, 0.38);
  finishKeyed(c);
  return c;
}

// The look number also picks the folder, the explosion's style and its file names in
// makeAlienPictures, so the order here must match the tables there. Anything beyond 3 gives the
// wasp.
Canvas alienFrame(int look, int f) {
  switch (look) {
    case 0:
      return overlord(f);
    case 1:
      return jelly(f);
    case 2:
      return cyclops(f);
    case 3:
      return crab(f);
    default:
      return wasp(f);
  }
}

// The hit picture: the alien flashes white-hot inside a red rim.
Canvas shock(const Canvas& frame) {
  // Works on a copy, as the caller still needs the plain frame for the explosion. Pixels of 0 are
  // background and stay untouched, so the whitening keeps the alien's shape.
  Canvas c = frame;
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x)
      if (Rgb p = c.at(x, y))
        c.set(x, y, mix(added(p, rgb(110, 100, 100)), rgb(255, 255, 255), 0.2));
  // Comes after the whitening, which would otherwise lighten the red rim too.
  outlineWith(c, rgb(255, 60, 50));
  finishKeyed(c);
  return c;
}

// The sludge of the cyclops: it bursts into a splat of goo that flings
// blobs, tears open and sags away in drips.
Canvas gooFrame(double t, uint32_t seed) {
  Canvas c(60, 60);
  // Frames of one explosion share the seed, so a blob keeps its angle, speed and size from frame
  // to frame.
  Rng rng(seed);
  Ramp goo = {{0.0, rgb(30, 96, 40)},
              {0.5, rgb(90, 200, 60)},
              {0.85, rgb(200, 255, 120)},
              {1.0, rgb(250, 255, 220)}};
  // Full colour up to t = 0.25, then darker, but not below 0.3.
  double fade = std::clamp(1.25 - t, 0.3, 1.0);
  // Grows from 9 to 22 and is full size at t = 0.5. Tearing sets in at 0.3, while it still grows,
  // and sagging at 0.4, reaching about 6.5 at the end before the factors in the shape.
  double r = 9 + 13 * std::min(1.0, std::pow(t * 2, 0.7));
  double tear = std::max(0.0, t - 0.3) * 1.5;
  double sag = 14 * std::pow(std::max(0.0, t - 0.4), 1.5);
  paint(
      c,
      [&](double x, double y) {
        // Lower parts sag further, pulling the splat into drips.
        double v = std::clamp((y - 22) / 30.0, 0.0, 1.0);
        // Looks up the splat at a point higher than the pixel, which moves the goo down. The noise
        // varies with x only, so whole columns slip by different amounts and form drips.
        double sy = y - sag * v * (0.6 + 0.8 * noise(x * 0.35, 1, seed + 7));
        double d = std::hypot(x - 30, (sy - 30) * 1.1) / r;
        double n = fbm(x * 0.18, sy * 0.18, seed, 2);
        double holes = tear * fbm(x * 0.22 + 9, sy * 0.22, seed + 4, 2) * 1.6;
        // The first term falls from 1 in the middle to 0 at the radius; noise roughens that edge
        // and the holes eat into it as the tear grows.
        return (1 - d) + (n - 0.5) * 1.1 - holes > 0.12;
      },
      [&](double x, double y, int, int) {
        double shine = noise(x * 0.4, y * 0.4, seed + 3);
        return sampleRamp(goo, (0.35 + shine * 0.6) * fade);
      });
  // Blobs flying in arcs, shrinking as they go.
  for (int i = 0; i < 16; ++i) {
    // The three values are drawn before the skip below, so a blob left out doesn't shift the
    // random values of those after it.
    double a = rng.range(0, 2 * kPi), speed = rng.range(14, 27), size = rng.range(1.6, 3.2);
    double px = 30 + std::cos(a) * speed * t, py = 30 + std::sin(a) * speed * t + 16 * t * t;
    double rr = size * (1 - t * 0.6);
    // At t = 0 the blobs would all lie on the centre. Later the small ones vanish first: size 1.6
    // falls under 0.8 after t = 0.83, while 3.2 lasts to the end at 1.28.
    if (rr < 0.8 || t == 0) continue;
    c.fillCircle(px, py, rr, sampleRamp(goo, 0.55 * fade));
    c.set(int(px - rr * 0.4), int(py - rr * 0.4), sampleRamp(goo, 0.95 * fade));
  }
  outline(c, 0.45);
  finishKeyed(c);
  return c;
}

// The first frames of a death show the alien itself breaking up.
Canvas deathFrame(const Canvas& alien, double t, const BlastStyle& style, uint32_t seed) {
  Canvas c(60, 60);
  if (t < 0.5) {
    Canvas body(60, 60);
    // An offset of 5 puts the middle of the 50 x 50 alien, 25, on the blast's centre at 30.
    body.paste(alien, 5, 5);
    // With nine frames this runs for the first four, the amount rising from 0.2 to 0.8. The pieces
    // go in before the blast, which is drawn over them.
    stamp(c, shattered(body, 30, 30, 0.2 + t * 1.6, 10, 26, seed + 1, sampleRamp(style.fire, 0.5)),
          0, 0);
  }
  drawBlast(c, 30, 30, t, style, seed);
  finishKeyed(c);
  return c;
}

}  // namespace

// Draws the five species first, keeping frame 0 of each, then the explosions, which break up those
// kept frames. Folder, style and file name all follow from the look number.
void makeAlienPictures(Output& out) {
  // Frame 0 of each species, also the base of its hit picture and explosion.
  std::vector<Canvas> firstFrames;
  for (int look = 0; look < 5; ++look) {
    std::string name = "a" + std::to_string(look + 1);
    std::string folder = "pics/aliens/" + name + "/";
    for (int f = 0; f < 6; ++f) {
      Canvas c = alienFrame(look, f);
      // Pushed once per look, in order, so the index in firstFrames is the look and back() below
      // is the current species.
      if (f == 0) firstFrames.push_back(c);
      out.picture(folder + name + "_" + std::to_string(f + 1) + ".bmp", c);
    }
    out.picture(folder + name + "shock.bmp", shock(firstFrames.back()));
  }

  // Death explosions, 60 x 60, in the colours of each species.
  BlastStyle plasma;
  plasma.fire = {{0.08, rgb(74, 24, 96)},
                 {0.25, rgb(140, 36, 170)},
                 {0.45, rgb(214, 70, 220)},
                 {0.7, rgb(255, 150, 240)},
                 {1.0, rgb(255, 250, 255)}};
  plasma.spark = rgb(255, 120, 255);
  plasma.sparks = 14;
  plasma.chunk = rgb(150, 70, 200);
  plasma.chunks = 6;
  plasma.ring = rgb(220, 120, 255);
  plasma.startRadius = 0.5;
  plasma.radius = 22;

  BlastStyle splash;
  splash.fire = {{0.08, rgb(20, 56, 100)},
                 {0.3, rgb(30, 130, 190)},
                 {0.55, rgb(90, 220, 250)},
                 {0.8, rgb(200, 255, 255)},
                 {1.0, rgb(255, 255, 255)}};
  splash.spark = rgb(140, 240, 255);
  splash.sparks = 16;
  splash.chunk = rgb(160, 110, 255);
  splash.chunks = 8;
  splash.ring = rgb(120, 230, 255);
  splash.startRadius = 0.5;
  splash.radius = 21;
  // Set for this style only; the others keep the value BlastStyle starts with.
  splash.turbulence = 1.3;

  BlastStyle shell;
  shell.fire = fireRamp();
  shell.spark = rgb(255, 170, 70);
  shell.sparks = 12;
  // Close to the crab's middle red, so the pieces look like bits of its shell.
  shell.chunk = rgb(230, 84, 52);
  shell.chunks = 10;
  shell.ring = rgb(255, 190, 120);
  shell.startRadius = 0.5;
  shell.radius = 22;

  BlastStyle sting;
  sting.fire = {{0.08, rgb(84, 60, 30)},
                {0.25, rgb(170, 100, 20)},
                {0.5, rgb(240, 180, 30)},
                {0.75, rgb(255, 236, 110)},
                {1.0, rgb(255, 255, 235)}};
  sting.spark = rgb(255, 230, 90);
  sting.sparks = 18;
  sting.chunk = rgb(200, 230, 255);
  sting.chunks = 8;
  sting.ring = rgb(255, 240, 160);
  sting.startRadius = 0.5;
  sting.radius = 21;

  // The cyclops has no style: look 2 takes the gooFrame branch below, so the null is not
  // dereferenced.
  const BlastStyle* styles[5] = {&plasma, &splash, nullptr, &shell, &sting};
  // Used as format strings: each needs exactly one %d, for the frame number counted from 1.
  const char* names[5] = {"pics/ex/a1/a1_%db.bmp", "pics/ex/a2/a2_%db.bmp", "pics/ex/a3/boom%d.bmp",
                          "pics/ex/a4/a4_%d.bmp", "pics/ex/a5/a5_%db.bmp"};
  for (int look = 0; look < 5; ++look) {
    int frames = look == 2 ? 10 : 9;
    for (int f = 0; f < frames; ++f) {
      char path[64];
      std::snprintf(path, sizeof path, names[look], f + 1);
      // Runs from 0 to 1 with both ends included: steps of 1/8 for nine frames, 1/9 for the ten of
      // look 2.
      double t = f / double(frames - 1);
      // Depends on the look but not on the frame, so the random shapes carry on from one frame to
      // the next.
      uint32_t seed = 501 + uint32_t(look);
      out.picture(path, look == 2 ? gooFrame(t, seed)
                                  : deathFrame(firstFrames[look], t, *styles[look], seed));
    }
  }
}

}  // namespace assetgen::game
