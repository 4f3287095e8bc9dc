// The baby aliens the saucer drops: parachuting, falling, splatting,
// walking and attacking, and their parachute.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "game_draw.h"
#include "game_parts.h"

namespace assetgen::game {

namespace {

const Rgb kSkin = rgb(255, 132, 196), kSkinDark = rgb(196, 60, 150),
          kSkinLight = rgb(255, 206, 236);

const Ramp kGoo = {{0.0, rgb(120, 30, 110)},
                   {0.45, rgb(220, 80, 170)},
                   {0.8, rgb(255, 160, 220)},
                   {1.0, rgb(255, 236, 248)}};

struct Pose {
  double bx = 12.5, by = 16.5;  // body centre
  double facing = 0;            // -1 left, 0 front, 1 right
  // Limb angles from straight down; positive swings a limb outward (away
  // from the body's middle), negative across it.
  double armL = 0.5, armR = 0.5;
  double legL = 0.2, legR = 0.2;
  double squash = 1;  // below 1 squashes, above 1 stretches
  double mouth = 0;   // 0 shut .. 1 wide open
  double eyes = 1;    // 1 open, 0.4 squint
  double pupil = 1;   // pupil size
};

Pt limbEnd(Pt from, int side, double angle, double length) {
  return {from.x + side * std::sin(angle) * length, from.y + std::cos(angle) * length};
}

void drawBaby(Canvas& c, const Pose& p) {
  const double s = p.squash;
  const double headY = p.by - 7.5 * s, headRx = 6.2 / std::sqrt(s), headRy = 5.2 * std::sqrt(s);
  // Legs with little feet pointing where it faces.
  for (int side = -1; side <= 1; side += 2) {
    Pt hip{p.bx + side * 1.8, p.by + 2.0 * s};
    Pt foot = limbEnd(hip, side, side < 0 ? p.legL : p.legR, 4.8 * s);
    strokeLine(c, hip, foot, 1.8, kSkinDark);
    c.fillEllipse(foot.x + p.facing * 0.9, foot.y, 1.7, 1.0, kSkinDark);
  }
  // Body.
  paint(
      c,
      [&](double x, double y) {
        return std::pow((x - p.bx) / (3.6 / std::sqrt(s)), 2) +
                   std::pow((y - p.by) / (3.2 * s), 2) <=
               1;
      },
      [&](double x, double y, int, int) {
        return mix(kSkin, kSkinDark, std::clamp((x - p.bx + 2) / 7 + (y - p.by) / 8, 0.0, 1.0));
      });
  // Arms in front of the body; raised arms go in front of the head too.
  auto arms = [&](bool raised) {
    for (int side = -1; side <= 1; side += 2) {
      double angle = side < 0 ? p.armL : p.armR;
      if ((std::abs(angle) > 1.6) != raised) continue;
      Pt shoulder{p.bx + side * 2.6, p.by - 1.4 * s};
      Pt hand = limbEnd(shoulder, side, angle, 5.2);
      strokeLine(c, shoulder, hand, 1.6, kSkinLight);
      c.fillCircle(hand.x, hand.y, 1.1, rgb(255, 236, 246));
    }
  };
  arms(false);
  // Antenna.
  Pt base{p.bx + p.facing * 1.0, headY - headRy + 0.5};
  Pt bulb{base.x + p.facing * 1.5, base.y - 2.2};
  strokeLine(c, base, bulb, 1.0, kSkinDark);
  c.fillCircle(bulb.x, bulb.y, 1.3, rgb(255, 240, 110));
  // Head.
  paint(
      c,
      [&](double x, double y) {
        return std::pow((x - p.bx) / headRx, 2) + std::pow((y - headY) / headRy, 2) <= 1;
      },
      [&](double x, double y, int, int) {
        double d = std::hypot(x - p.bx + 2.5, y - headY + 2.5) / 9;
        return mix(kSkinLight, kSkin, std::clamp(d * 1.3, 0.0, 1.0));
      });
  // Big eyes looking where it goes.
  for (int side = -1; side <= 1; side += 2) {
    double ex = p.bx + side * 2.5 + p.facing * 1.3, ey = headY - 0.5;
    double ry = 2.2 * p.eyes;
    c.fillEllipse(ex, ey, 1.8, std::max(0.6, ry), rgb(255, 255, 255));
    if (p.eyes > 0.5)
      c.fillEllipse(ex + p.facing * 0.7, ey + 0.3, 0.9 * p.pupil, 1.2 * p.pupil, rgb(50, 14, 70));
  }
  arms(true);
  // Mouth.
  double mx = p.bx + p.facing * 2.0, my = headY + 3.0;
  if (p.mouth > 0.1) {
    c.fillEllipse(mx, my, 1.3 + p.mouth * 1.1, 0.7 + p.mouth * 1.2, rgb(110, 20, 60));
    c.set(int(mx - 1), int(my - 0.6 - p.mouth), rgb(255, 255, 255));
    c.set(int(mx + 1), int(my - 0.6 - p.mouth), rgb(255, 255, 255));
  } else {
    c.set(int(mx), int(my), kSkinDark);
    c.set(int(mx) + 1, int(my), kSkinDark);
  }
}

Canvas babyPicture(const Pose& p) {
  Canvas c(25, 25);
  drawBaby(c, p);
  outline(c, 0.42);
  finishKeyed(c);
  return c;
}

// Hanging from the parachute: arms up to the cords, legs kicking.
Canvas chuting(int f) {
  Pose p;
  p.armL = 2.2, p.armR = 2.2;
  const double kicks[3][2] = {{0.15, 0.15}, {0.8, -0.2}, {-0.2, 0.8}};
  p.legL = kicks[f][0], p.legR = kicks[f][1];
  return babyPicture(p);
}

// Shot off its parachute: flailing on the way down.
Canvas falling(int f) {
  Pose p;
  double th = 2 * kPi * f / 4;
  p.armL = 2.2 + std::sin(th) * 0.7, p.armR = 2.2 + std::sin(th + 1.5) * 0.7;
  p.legL = 0.6 + std::sin(th + 2) * 0.5, p.legR = 0.6 + std::sin(th + 3.5) * 0.5;
  p.mouth = 1;
  p.pupil = 0.6;
  p.facing = std::sin(th) * 0.4;
  return babyPicture(p);
}

// Walking to the right (frames 0, 1); the left frames are mirrors.
Canvas walking(int f) {
  Pose p;
  p.facing = 1;
  p.by = 16.5 - (f == 0 ? 0 : 1);
  p.legL = f == 0 ? 0.7 : -0.5, p.legR = f == 0 ? -0.5 : 0.7;
  p.armL = f == 0 ? -0.5 : 0.6, p.armR = f == 0 ? 0.6 : -0.5;
  return babyPicture(p);
}

// The attack on the ship to its right: crouch, leap (a symmetric frame, it
// is shared by both sides), then chewing while sparks of energy fly out.
Canvas attack(int f) {
  Pose p;
  p.facing = 1;
  Canvas c(25, 25);
  if (f == 0 || f == 1) {
    p.squash = f == 0 ? 0.85 : 0.72;
    p.by = 16.5 + (f == 0 ? 1.5 : 3);
    p.armL = 0.9, p.armR = 0.9;
    p.legL = 1.3, p.legR = 1.3;
    p.eyes = 0.55;
    drawBaby(c, p);
  } else if (f == 2) {
    p = Pose{};
    p.squash = 1.15;
    p.by = 15.5;
    p.armL = 2.7, p.armR = 2.7;
    p.legL = 0.25, p.legR = 0.25;
    p.mouth = 0.7;
    drawBaby(c, p);
  } else {
    bool open = (f % 2) == 1;
    p.mouth = open ? 1 : 0.2;
    p.bx = 13.5;
    p.armL = -1.5 - (open ? 0.3 : 0), p.armR = 1.6 + (open ? 0.3 : 0);
    p.legL = 0.5, p.legR = -0.1;
    p.eyes = open ? 1 : 0.5;
    // It swells a little as it feeds.
    p.squash = 1 + std::min(0.12, (f - 3) * 0.012);
    drawBaby(c, p);
    Rng rng(880 + uint32_t(f));
    for (int i = 0; i < 4; ++i) {
      double a = rng.range(-1.2, 1.2);
      double d = rng.range(3, 7);
      Pt from{19 + std::cos(a) * d, 12 + std::sin(a) * d};
      Pt to{from.x - std::cos(a) * 1.6, from.y - std::sin(a) * 1.6};
      strokeLine(c, from, to, 1.0, i % 2 ? rgb(120, 255, 255) : rgb(255, 255, 200));
    }
  }
  outline(c, 0.42);
  finishKeyed(c);
  return c;
}

// Hitting the ground after losing the parachute: squash, burst into goo,
// spread, settle and soak away. The ground is at the bottom of the picture.
Canvas splat(int f) {
  Canvas c(25, 25);
  double t = f / 18.0;
  if (f < 2) {
    Pose p;
    p.squash = f == 0 ? 0.8 : 0.6;
    p.by = 24 - 4.5 * p.squash - 7 * p.squash * 0.2;
    p.armL = 2.0, p.armR = 2.0;
    p.legL = 1.3, p.legR = 1.3;
    p.mouth = 1;
    p.pupil = 0.5;
    drawBaby(c, p);
  } else {
    double spread = std::min(1.0, (t - 0.08) * 4);
    double settle = std::max(0.0, t - 0.55) / 0.45;
    double rx = 5 + 6.5 * spread - 2.5 * settle, ry = 4.2 - 2.2 * spread + 0.2 * settle;
    paint(
        c,
        [&](double x, double y) {
          double n = fbm(x * 0.35, y * 0.35, 1900, 2) - 0.5;
          return std::pow((x - 12.5) / rx, 2) + std::pow((y - 23) / ry, 2) + n * 0.8 <= 1 && y < 25;
        },
        [&](double x, double y, int, int) {
          double shine = noise(x * 0.6, y * 0.6, 1901);
          return sampleRamp(kGoo, (0.4 + 0.55 * shine) * (1 - settle * 0.45));
        });
    // Droplets thrown up, falling back.
    Rng rng(1902);
    for (int i = 0; i < 7; ++i) {
      double a = rng.range(-2.6, -0.5), v = rng.range(9, 17);
      double age = t - 0.1;
      if (age < 0) continue;
      double x = 12.5 + std::cos(a) * v * age * 1.6,
             y = 21 + std::sin(a) * v * age * 1.6 + 60 * age * age;
      if (y > 24 || age > 0.5) continue;
      c.fillCircle(x, y, 1.0, sampleRamp(kGoo, 0.7));
    }
    // The two eyes float in the goo for a while.
    if (settle < 0.6) {
      c.fillCircle(10 - spread, 21.5, 1.3, rgb(255, 255, 255));
      c.fillCircle(15 + spread, 21.5, 1.3, rgb(255, 255, 255));
      c.set(int(10 - spread), 21, rgb(50, 14, 70));
      c.set(int(15 + spread), 21, rgb(50, 14, 70));
    }
  }
  outline(c, 0.45);
  finishKeyed(c);
  return c;
}

// The parachute: striped canopy and four cords to the baby's hands, which
// hang at (8, 26) and (23, 26) of this picture.
Canvas chute() {
  Canvas c(32, 31);
  paint(
      c,
      [](double x, double y) {
        double scallop = 1.4 * std::abs(std::sin((x - 1) * kPi / 7.5));
        return std::pow((x - 16) / 15.5, 2) + std::pow((y - 14) / 13, 2) <= 1 &&
               y < 14 - scallop + 1.4;
      },
      [](double x, double y, int, int) {
        double gore = std::atan2(x - 16, 30 - y);
        bool stripe = int(std::floor(gore / 0.16 + 100)) % 2 == 0;
        Rgb base = stripe ? rgb(255, 246, 250) : rgb(170, 90, 240);
        double shade = std::clamp((y - 2) / 16 + std::abs(x - 12) / 40, 0.0, 1.0);
        return mix(base, scaled(base, 0.6), shade);
      });
  outline(c, 0.45);
  // Thin cords, drawn after the rim so that they stay one pixel wide.
  const Pt hands[2] = {{8.5, 26.5}, {23.5, 26.5}};
  const Pt edge[4] = {{2.5, 13.5}, {10.5, 15.5}, {21.5, 15.5}, {29.5, 13.5}};
  for (int i = 0; i < 4; ++i)
    c.line(edge[i].x, edge[i].y, hands[i < 2 ? 0 : 1].x, hands[i < 2 ? 0 : 1].y,
           rgb(220, 220, 240));
  finishKeyed(c);
  return c;
}

std::string two(int n) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%02d", n);
  return buffer;
}

}  // namespace

void makeBabyPictures(Output& out) {
  for (int f = 0; f < 3; ++f)
    out.picture("pics/baby aliens/ba" + std::to_string(f + 1) + ".bmp", chuting(f));
  out.picture("pics/baby aliens/chute.bmp", chute());
  for (int f = 0; f < 19; ++f)
    out.picture("pics/baby aliens/splat/sp" + two(f + 1) + ".bmp", splat(f));
  Canvas right[2] = {walking(0), walking(1)};
  out.picture("pics/baby aliens/attack/t01.bmp", right[0]);
  out.picture("pics/baby aliens/attack/t02.bmp", right[1]);
  out.picture("pics/baby aliens/attack/t03.bmp", mirrored(right[0]));
  out.picture("pics/baby aliens/attack/t04.bmp", mirrored(right[1]));
  for (int f = 0; f < 4; ++f)
    out.picture("pics/baby aliens/alienfall/af" + two(f + 1) + ".bmp", falling(f));
  for (int f = 0; f < 15; ++f) {
    Canvas c = attack(f);
    out.picture("pics/baby aliens/splat2/e" + two(f + 1) + ".bmp", c);
    // The right-hand attack uses e03 as its third picture, so ef03 is never
    // loaded and not written; e03 is drawn symmetric to serve both sides.
    if (f != 2) out.picture("pics/baby aliens/splat2/ef" + two(f + 1) + ".bmp", mirrored(c));
  }
}

}  // namespace assetgen::game
