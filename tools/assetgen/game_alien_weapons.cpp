// The five alien weapons: plasma bullet, lightning beam, acid drop, fast
// missile and the nuke with its blast.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game_draw.h"
#include "game_fx.h"
#include "game_parts.h"

namespace assetgen::game {

namespace {

const Ramp kAcid = {{0.0, rgb(36, 110, 30)},
                    {0.45, rgb(110, 220, 40)},
                    {0.8, rgb(200, 255, 90)},
                    {1.0, rgb(245, 255, 210)}};

// The bullet's box is its top-left 5 x 5, so the ball sits there.
Canvas bullet(int frame) {
  Light light(10, 10);
  light.beam({2.5, 0}, {2.5, 3}, 1.6, rgb(255, 80, 40), 0.6, 1.0);
  light.glow(2.5, 3.5, frame == 0 ? 3.6 : 4.2, rgb(255, 70, 40), 1.4, 1.0);
  light.glow(2.5, 3.5, frame == 0 ? 1.8 : 2.2, rgb(255, 240, 170), 1.4, 0.8);
  Canvas c = light.toCanvas(70);
  finishKeyed(c);
  return c;
}

// A forked lightning beam from the alien's belly to the ground.
Canvas lightning(int frame) {
  const int w = 50, h = 550;
  Rng rng(9100 + uint32_t(frame) * 17);
  Light light(w, h);
  std::vector<Pt> path{{25, 0}};
  while (path.back().y < h) {
    Pt last = path.back();
    double x = std::clamp(last.x + rng.range(-7, 7), 10.0, 40.0);
    path.push_back({x, std::min(double(h), last.y + rng.range(8, 20))});
  }
  auto bolt = [&](const std::vector<Pt>& points, double scale) {
    for (size_t i = 1; i < points.size(); ++i) {
      light.beam(points[i - 1], points[i], 6.5 * scale, rgb(110, 70, 255), 0.85, 1.4);
      light.beam(points[i - 1], points[i], 2.8 * scale, rgb(150, 190, 255), 1.0, 1.0);
      light.beam(points[i - 1], points[i], 1.1 * scale, rgb(255, 255, 255), 1.6, 0.6);
    }
  };
  bolt(path, 1.0);
  // Side forks.
  for (int i = 0; i < 7; ++i) {
    Pt p = path[1 + size_t(rng.below(int(path.size()) - 2))];
    double dir = p.x < 25 ? -1 : 1;
    if (rng.below(3) == 0) dir = -dir;
    std::vector<Pt> fork{p};
    int steps = 2 + rng.below(3);
    for (int s = 0; s < steps; ++s) {
      Pt last = fork.back();
      fork.push_back(
          {std::clamp(last.x + dir * rng.range(3, 8), 2.0, 48.0), last.y + rng.range(5, 14)});
    }
    bolt(fork, 0.6);
  }
  // The discharge where it leaves the alien.
  light.glow(25, 2, 10, rgb(160, 140, 255), 1.2, 1.2);
  Canvas c = light.toCanvas(72);
  finishKeyed(c);
  return c;
}

// Acid growing in the mouth (frames 0..5) and the falling drop (frame 6).
Canvas acidDrop(int frame) {
  Canvas c(15, 20);
  const double cx = 7.5;
  double g = (frame + 1) / 7.0;
  if (frame < 6) {
    double r = 1.3 + 3.6 * g;
    double cy = 0.8 + r * (1.0 + 0.5 * g);
    paint(
        c,
        [&](double x, double y) {
          // A drop swelling under its neck of slime.
          double neck = 0.9 + 1.2 * (1 - y / cy);
          return std::hypot(x - cx, y - cy) <= r || (y <= cy && std::abs(x - cx) <= neck);
        },
        [&](double x, double y, int, int) {
          double d = std::hypot(x - cx + r * 0.35, y - cy + r * 0.35) / (r * 1.6);
          return sampleRamp(kAcid, 1 - d);
        });
  } else {
    // Falling: a teardrop with a short streak above it.
    paint(
        c,
        [&](double x, double y) {
          double r = 4.2, cy = 14.5;
          if (std::hypot(x - cx, y - cy) <= r) return true;
          return y < cy && y > cy - 10 && std::abs(x - cx) <= r * (y - (cy - 10)) / 10;
        },
        [&](double x, double y, int, int) {
          double d = std::hypot(x - cx + 1.5, y - 13) / 7;
          return sampleRamp(kAcid, 1 - d);
        });
    for (int y = 0; y < 3; ++y) c.set(7, y, sampleRamp(kAcid, 0.4 + y * 0.1));
  }
  outline(c, 0.45);
  finishKeyed(c);
  return c;
}

// Acid sizzling on the ground: a loop of bubbles, spatter and fumes over a
// puddle at the bottom of the picture.
Canvas acidSplash(int k) {
  Canvas c(15, 20);
  double p = k / 6.0;
  double spread = k == 0 ? 5.5 : 7.0;
  paint(
      c,
      [&](double x, double y) {
        return std::pow((x - 7.5) / spread, 2) + std::pow((y - 18) / 2.2, 2) <= 1;
      },
      [&](double x, double y, int, int) {
        return sampleRamp(kAcid, 0.55 + 0.35 * noise(x * 0.8 + k, y, 77));
      });
  if (k == 0) {
    // The impact crown.
    for (int i = 0; i < 4; ++i) {
      double x = 2.5 + i * 3.3;
      Pt tip{x + (x - 7.5) * 0.5, 10.0 + (i == 1 || i == 2 ? 0 : 3)};
      strokeLine(c, {x, 17}, tip, 1.0, sampleRamp(kAcid, 0.7));
      c.fillCircle(tip.x, tip.y - 1.2, 1.0, sampleRamp(kAcid, 0.95));
    }
  }
  // Spatter droplets on short arcs.
  for (int i = 0; i < 3; ++i) {
    double q = std::fmod(p + i / 3.0, 1.0);
    double dir = (i % 2 ? 1 : -1) * (1.5 + i);
    double x = 7.5 + dir * q * 2.0, y = 16 - 10 * q * (1 - q) * 3.2;
    c.fillCircle(x, y, q < 0.8 ? 1.0 : 0.7, sampleRamp(kAcid, 0.85));
  }
  // A bubble swelling and popping.
  double b = std::fmod(p * 2, 1.0);
  if (b < 0.8) c.fillCircle(5 + 5 * (k % 2), 16.5, 0.8 + b * 1.6, sampleRamp(kAcid, 0.95));
  // Fumes rising.
  for (int i = 0; i < 2; ++i) {
    double q = std::fmod(p + i * 0.5, 1.0);
    double x = 5 + i * 5 + std::sin(q * 6 + i) * 1.2, y = 14 - q * 12;
    c.set(int(x), int(y), mix(rgb(190, 255, 150), rgb(90, 140, 80), q));
    c.set(int(x) + 1, int(y) - 1, mix(rgb(160, 230, 130), rgb(80, 120, 70), q));
  }
  outline(c, 0.45);
  finishKeyed(c);
  return c;
}

// The fast missile, nose down, with a flickering flame and a shimmering
// shock cone that streams back from its nose.
Canvas missile(int frame) {
  Canvas c(40, 25);
  const double cx = 20;
  double th = 2 * kPi * frame / 6;
  for (int side = -1; side <= 1; side += 2)
    for (int dash = 0; dash < 4; ++dash) {
      double t0 = std::fmod(dash * 0.25 + frame / 6.0 * 0.25, 1.0), t1 = t0 + 0.14;
      if (t1 > 1) continue;
      Pt a{cx + side * (4 + 12 * t0), 21 - 17 * t0}, b{cx + side * (4 + 12 * t1), 21 - 17 * t1};
      strokeLine(c, a, b, 1.0, mix(rgb(190, 230, 255), rgb(90, 130, 220), t0));
    }
  // Flame out of the tail (top).
  double flame = 5 + 3 * (0.5 + 0.5 * std::sin(th * 2));
  paint(
      c,
      [&](double x, double y) {
        return y < 8 && y > 8 - flame && std::abs(x - cx) < (y - (8 - flame)) / flame * 3.0;
      },
      [&](double x, double y, int, int) {
        double v = (8 - y) / flame;
        return mix(rgb(255, 250, 210), rgb(255, 90, 30), v + std::abs(x - cx) / 6);
      });
  // Fins.
  fillPolygon(c, {{cx - 2.5, 8}, {cx - 8, 6}, {cx - 8, 10}, {cx - 2.5, 14}}, rgb(150, 66, 180));
  fillPolygon(c, {{cx + 2.5, 8}, {cx + 8, 6}, {cx + 8, 10}, {cx + 2.5, 14}}, rgb(112, 42, 146));
  // Body and warhead.
  paint(
      c,
      [&](double x, double y) {
        if (y >= 7 && y < 18) return std::abs(x - cx) < 3.0;
        return y >= 18 && y < 24.5 && std::abs(x - cx) < 3.0 * (24.5 - y) / 6.5 + 0.4;
      },
      [&](double x, double y, int, int) {
        bool left = x < cx;
        if (y >= 18) return left ? rgb(255, 96, 84) : rgb(200, 40, 50);
        if (y >= 15 && y < 16.5) return rgb(255, 220, 90);
        return left ? rgb(220, 212, 244) : rgb(146, 136, 186);
      });
  c.fillRect(19, 7, 2, 1, rgb(255, 200, 120));
  outline(c, 0.42);
  finishKeyed(c);
  return c;
}

// The falling nuke with a blinking light.
Canvas nuke(int frame) {
  Canvas c(10, 20);
  fillPolygon(c, {{1, 1}, {9, 1}, {7, 6}, {3, 6}}, rgb(90, 90, 110));
  c.fillRect(4, 1, 2, 6, rgb(150, 150, 170));
  paint(
      c,
      [](double x, double y) { return std::pow((x - 5) / 4, 2) + std::pow((y - 12) / 7, 2) <= 1; },
      [](double x, double y, int, int) {
        if (y > 8 && y < 10.5) return x < 5 ? rgb(230, 60, 50) : rgb(170, 30, 40);
        return x < 4 ? rgb(255, 230, 90) : (x < 7 ? rgb(240, 190, 40) : rgb(190, 130, 20));
      });
  c.set(3, 14, rgb(255, 250, 200));
  c.set(5, 15, frame == 0 ? rgb(255, 60, 50) : rgb(120, 20, 30));
  c.set(5, 16, frame == 0 ? rgb(255, 170, 150) : rgb(100, 20, 30));
  outline(c, 0.42);
  finishKeyed(c);
  return c;
}

// The nuke's blast, 60 x 100 with the ground near the bottom: a flash, a
// rising fireball on a stem, a mushroom cap, then smoke.
Canvas nukeBlast(int f) {
  Canvas c(60, 100);
  const double t = f / 11.0;
  const double ground = 91;
  const uint32_t seed = 7300;
  double rise = 1 - std::pow(1 - std::min(1.0, t * 1.6), 2);
  double capY = ground - 12 - 56 * rise;
  double capRx = 9 + 19 * std::min(1.0, t * 1.6), capRy = 8 + 3 * std::min(1.0, t * 1.6);
  double stemW = 2.5 + 2 * rise;
  double baseRx = 10 + 20 * std::min(1.0, t * 2), baseRy = 4 + 3 * rise;
  double heat = 1.4 * std::pow(1 - t, 0.8) + 0.1;
  double holes = std::max(0.0, t - 0.55) * 1.7;
  Ramp fire = fireRamp();
  Rgb smokeLight = mix(rgb(120, 100, 108), rgb(70, 56, 76), t);
  Rgb smokeDark = mix(rgb(84, 66, 80), rgb(50, 40, 58), t);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 60; ++x) {
      double px = x + 0.5, py = y + 0.5;
      double n = fbm(px * 0.16, py * 0.16 - t * 3, seed, 3) - 0.5;
      double cap = 1 - std::hypot((px - 30) / capRx, (py - capY) / capRy);
      // The cap rolls: its underside is cooler than its crown.
      double stem =
          py > capY && py < ground ? 1 - std::abs(px - 30) / (stemW * (1 + (py - capY) / 120)) : -1;
      double base = 1 - std::hypot((px - 30) / baseRx, (py - ground) / baseRy);
      double density = std::max({cap * 1.1, stem * 0.8, base * 0.9}) + n * 0.7;
      double h = density * heat * 1.15 - holes * fbm(px * 0.3, py * 0.3, seed + 5, 2);
      if (h >= 0.08)
        c.set(x, y, sampleRamp(fire, std::min(1.0, h)));
      else if (t > 0.35 && density - holes * 0.5 > 0.15)
        c.set(x, y, n > 0.02 ? smokeLight : smokeDark);
    }
  // The first flash and the dust surging out along the ground.
  Light light(60, 100);
  if (f < 2) light.glow(30, ground - 3, 18 - f * 6, rgb(255, 226, 160), 1.3 - f * 0.5, 1.6);
  if (f < 6) {
    double reach = 10 + f * 4.5;
    for (int x = 0; x < 60; ++x) {
      double d = std::abs(x + 0.5 - 30);
      if (d > reach) continue;
      double v = d / reach;
      light.add(x, int(ground), rgb(255, 210, 150), (0.4 + 0.8 * v) * (1 - f / 6.0));
      light.add(x, int(ground) - 1, rgb(255, 170, 110), (0.2 + 0.7 * v) * (1 - f / 6.0));
    }
  }
  light.addTo(c, 110);
  finishKeyed(c);
  return c;
}

}  // namespace

void makeAlienWeaponPictures(Output& out) {
  out.picture("pics/weapons/aliens/w1/weapon0_1.bmp", bullet(0));
  out.picture("pics/weapons/aliens/w1/weapon0_2.bmp", bullet(1));
  for (int f = 0; f < 4; ++f)
    out.picture("pics/weapons/aliens/w2/light" + std::to_string(f + 1) + ".bmp", lightning(f));
  for (int f = 0; f < 7; ++f)
    out.picture("pics/weapons/aliens/w3/a1_" + std::to_string(f + 1) + ".bmp", acidDrop(f));
  for (int k = 0; k < 6; ++k)
    out.picture("pics/weapons/aliens/w3/a_" + std::to_string(k + 2) + ".bmp", acidSplash(k));
  for (int f = 0; f < 6; ++f)
    out.picture("pics/weapons/aliens/w4/n_" + std::to_string(f + 1) + ".bmp", missile(f));
  for (int f = 0; f < 12; ++f)
    out.picture("pics/weapons/aliens/w5/boom" + std::to_string(f + 1) + ".bmp", nukeBlast(f));
  out.picture("pics/weapons/aliens/w5/nuke1.bmp", nuke(0));
  out.picture("pics/weapons/aliens/w5/nuke2.bmp", nuke(1));
}

}  // namespace assetgen::game
