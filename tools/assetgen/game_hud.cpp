// The status display around the play field (status bar, ground strips,
// corner pieces, gauge pixels, weapon icons), the shield blocks and the
// debris pixels.
#include <algorithm>
#include <cmath>
#include <string>

#include "game_draw.h"
#include "game_parts.h"

namespace assetgen::game {

namespace {

// Panel colours shared by the status bar and the corner pieces.
const Rgb kPanelTop = rgb(58, 68, 112), kPanelBottom = rgb(24, 28, 56);
const Rgb kPanelEdge = rgb(120, 150, 210), kPanelShadow = rgb(12, 14, 32);
const Rgb kAccent = rgb(70, 210, 255);
const Rgb kWell = rgb(8, 12, 28);
const Rgb kLabel = rgb(170, 214, 246);

// Where the game writes its counters on the status bar (6 x 10 digits, 7
// pixels apart) and how many digits each field holds.
struct Field {
  const char* label;
  int x, digits;
};
const Field kFields[3] = {{"SCORE", 212, 8}, {"LIVES", 542, 2}, {"LEVEL", 622, 2}};
const int kDigitTop = 8;

// A recessed well: dark inside, shadowed top-left, lit bottom-right.
void well(Canvas& c, int x, int y, int w, int h) {
  c.fillRect(x, y, w, h, kWell);
  c.fillRect(x - 1, y - 1, w + 2, 1, kPanelShadow);
  c.fillRect(x - 1, y - 1, 1, h + 2, kPanelShadow);
  c.fillRect(x - 1, y + h, w + 2, 1, kPanelEdge);
  c.fillRect(x + w, y - 1, 1, h + 2, kPanelEdge);
}

void rivet(Canvas& c, int x, int y) {
  c.set(x, y, rgb(170, 190, 230));
  c.set(x + 1, y, rgb(110, 130, 180));
  c.set(x, y + 1, rgb(110, 130, 180));
  c.set(x + 1, y + 1, rgb(40, 48, 84));
}

// Text whose capitals start at row `top`, starting or (alignRight) ending at x.
void label(Canvas& c, const std::string& text, int pointSize, int x, int top, bool alignRight,
           Rgb colour) {
  Mask m = renderText(text, pointSize);
  int left = inkColumns(m).first, right = inkColumns(m).second;
  int dx = alignRight ? x - right : x - left;
  drawText(c, m, dx, top - inkRows(m).first, colour, kPanelBottom);
}

Canvas statusBar() {
  Canvas c(800, 40);
  for (int y = 0; y < 40; ++y) {
    Rgb row = mix(kPanelTop, kPanelBottom, y / 33.0);
    if (y == 0) row = kPanelEdge;
    if (y == 1) row = mix(kPanelEdge, kPanelTop, 0.5);
    if (y == 34) row = kAccent;
    if (y == 35) row = mix(kAccent, kPanelBottom, 0.5);
    if (y > 35) row = mix(rgb(20, 24, 48), rgb(12, 14, 30), (y - 36) / 3.0);
    c.fillRect(0, y, 800, 1, row);
  }
  // Brushed texture.
  for (int y = 2; y < 34; ++y)
    for (int x = 0; x < 800; ++x)
      if (noise(x * 0.08, y * 1.7, 41) > 0.72) c.set(x, y, mix(c.at(x, y), kPanelEdge, 0.12));
  // The game's name at the left.
  Mask name = renderText("VORLANX", 15);
  int nl = inkColumns(name).first;
  auto [nt, nb] = inkRows(name);
  drawTextShaded(
      c, name, 20 - nl, 17 - (nb - nt + 1) / 2 - nt,
      [](double v) { return mix(rgb(150, 240, 255), rgb(150, 100, 255), v); }, kPanelBottom);
  // Counter fields with their labels.
  for (const Field& f : kFields) {
    well(c, f.x - 4, kDigitTop - 4, f.digits * 7 + 7, 18);
    label(c, f.label, 10, f.x - 10, kDigitTop + 1, true, kLabel);
  }
  // A row of scanner lights between score and lives.
  well(c, 318, 12, 150, 8);
  for (int i = 0; i < 15; ++i) {
    Rgb lamp = mix(rgb(40, 120, 200), rgb(140, 240, 255), std::abs(std::sin(i * 0.7)));
    c.fillRect(321 + i * 10, 14, 6, 4, lamp);
    c.set(321 + i * 10, 14, mix(lamp, rgb(255, 255, 255), 0.5));
  }
  // Ridges at the right end.
  for (int i = 0; i < 10; ++i) {
    int x = 672 + i * 11;
    c.fillRect(x, 8, 3, 18, mix(kPanelEdge, kPanelBottom, 0.25));
    c.fillRect(x + 3, 8, 1, 18, kPanelShadow);
  }
  for (int x : {6, 300, 304, 490, 656, 792}) {
    rivet(c, x, 6);
    rivet(c, x, 26);
  }
  return c;
}

// Left corner piece: the energy gauge, drawn at (18 + i, 583) over the piece
// placed at (0, 575), so the gauge well spans x 18..68, y 8..17 inside it.
Canvas cornerLeft() {
  Canvas c(100, 25);
  paint(
      c,
      [](double x, double y) {
        return insidePolygon({{0, 0}, {86, 0}, {99.5, 12}, {99.5, 25}, {0, 25}}, x, y);
      },
      [](double, double y, int, int) { return mix(kPanelTop, kPanelBottom, y / 25); });
  c.fillRect(0, 0, 86, 1, kPanelEdge);
  for (int i = 0; i < 13; ++i) c.set(86 + i, i, kPanelEdge);
  c.fillRect(0, 23, 100, 1, kAccent);
  c.fillRect(0, 24, 100, 1, mix(kAccent, kPanelBottom, 0.6));
  well(c, 17, 7, 53, 12);
  // A small bolt marks the energy.
  fillPolygon(c, {{10, 5}, {5, 13}, {8.5, 13}, {6, 20}, {13, 11}, {9.5, 11}, {12, 5}},
              rgb(255, 226, 80));
  for (int i = 0; i < 3; ++i)
    c.fillRect(76 + i * 6, 15, 4, 3, i == 0 ? rgb(90, 255, 120) : rgb(40, 90, 130));
  rivet(c, 2, 2);
  rivet(c, 78, 4);
  return c;
}

// Right corner piece at (700, 575): the weapon icon goes to (735, 580) and the
// ammunition count to (765, 585), so wells at x 34..50 and 63..97 hold them.
Canvas cornerRight() {
  Canvas c(100, 25);
  paint(
      c,
      [](double x, double y) {
        return insidePolygon({{0.5, 12}, {14, 0}, {100, 0}, {100, 25}, {0.5, 25}}, x, y);
      },
      [](double, double y, int, int) { return mix(kPanelTop, kPanelBottom, y / 25); });
  c.fillRect(14, 0, 86, 1, kPanelEdge);
  for (int i = 0; i < 13; ++i) c.set(13 - i, i, kPanelEdge);
  c.fillRect(0, 23, 100, 1, kAccent);
  c.fillRect(0, 24, 100, 1, mix(kAccent, kPanelBottom, 0.6));
  well(c, 34, 4, 17, 17);
  well(c, 62, 8, 35, 14);
  // Chevrons pointing at the weapon.
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 4; ++k) {
      c.set(14 + i * 5 + k, 9 + k, kAccent);
      c.set(14 + i * 5 + k, 16 - k, kAccent);
    }
  rivet(c, 96, 2);
  rivet(c, 54, 2);
  return c;
}

// A terrain style for the ground strips.
struct Terrain {
  Rgb top, mid, deep, accent;
  double roughness;
  uint32_t seed;
};

const Terrain kTerrains[6] = {
    {rgb(196, 200, 220), rgb(118, 122, 150), rgb(54, 56, 84), rgb(230, 234, 250), 1.0,
     61},  // moon rock
    {rgb(190, 120, 240), rgb(110, 56, 170), rgb(48, 24, 90), rgb(120, 255, 255), 1.2,
     62},  // crystal field
    {rgb(170, 186, 206), rgb(96, 110, 138), rgb(44, 52, 76), rgb(255, 196, 60), 0.0,
     63},                                                                              // metal deck
    {rgb(150, 70, 50), rgb(90, 34, 30), rgb(44, 16, 24), rgb(255, 150, 30), 1.3, 64},  // lava crust
    {rgb(220, 246, 255), rgb(120, 190, 240), rgb(40, 90, 170), rgb(255, 255, 255), 0.8,
     65},  // ice shelf
    {rgb(130, 220, 80), rgb(50, 140, 60), rgb(20, 64, 40), rgb(230, 255, 120), 1.1,
     66},  // toxic moss
};

Canvas ground(int style, const Canvas& left, const Canvas& right) {
  const Terrain& t = kTerrains[style];
  Canvas c(800, 32);
  for (int x = 0; x < 800; ++x) {
    // The surface stays low in the middle so the ship above it shows whole.
    double surface = style == 2 ? 22 : 22 + (fbm(x * 0.03, 0.5, t.seed, 3) - 0.5) * 6 * t.roughness;
    for (int y = 0; y < 32; ++y) {
      double px = x + 0.5, py = y + 0.5;
      double depth = py - surface;
      Rgb colour = 0;
      if (depth >= 0) {
        colour = mix(t.mid, t.deep, std::clamp(depth / 10, 0.0, 1.0));
        if (depth < 1.2) colour = t.top;
        double n = fbm(px * 0.15, py * 0.3, t.seed + 1, 2);
        colour = mix(colour, n > 0.5 ? t.top : t.deep, std::abs(n - 0.5) * 0.6);
        switch (style) {
          case 0:  // dark patches of dust
            if (noise(px * 0.09, py * 0.25, t.seed + 2) > 0.74) colour = mix(colour, t.deep, 0.45);
            break;
          case 1:  // veins of crystal
            if (std::abs(noise(px * 0.05, py * 0.2, t.seed + 2) - 0.5) < 0.035) colour = t.accent;
            break;
          case 2:  // deck plates with seams and warning stripes
            if (x % 40 == 0 || y == 27) colour = t.deep;
            if (depth >= 1.2 && depth < 3.5)
              colour = (int(px + py) / 3) % 2 ? t.accent : rgb(40, 40, 50);
            break;
          case 3:  // glowing cracks
            if (std::abs(noise(px * 0.06, py * 0.25, t.seed + 2) - 0.5) < 0.05 && depth > 2)
              colour = mix(t.accent, rgb(255, 240, 120), noise(px, py, 9));
            break;
          case 4:  // glints in the ice
            if (noise(px * 0.5, py * 0.5, t.seed + 2) > 0.8) colour = t.accent;
            break;
          default:  // spores
            if (noise(px * 0.6, py * 0.6, t.seed + 2) > 0.83) colour = t.accent;
            break;
        }
      }
      if (colour != 0) c.set(x, y, colour);
    }
  }
  // Features rising above the surface.
  Rng rng(t.seed * 7 + 1);
  for (int i = 0; i < 26; ++i) {
    double x = 105 + rng.range(0, 590);
    double base = 22 + (fbm(x * 0.03, 0.5, t.seed, 3) - 0.5) * 6 * t.roughness;
    double h = rng.range(3, 6);
    switch (style) {
      case 0:  // boulders
        c.fillEllipse(x, base, 2.5 + h * 0.4, h * 0.5, mix(t.top, t.mid, 0.4));
        c.set(int(x - 1), int(base - h * 0.4), t.accent);
        break;
      case 1:  // crystals
        fillPolygon(c, {{x - 2, base + 1}, {x, base - h - 2}, {x + 2, base + 1}},
                    mix(t.accent, rgb(80, 160, 255), rng.unit()));
        c.set(int(x), int(base - h), rgb(255, 255, 255));
        break;
      case 2:  // beacons
        if (i % 3 == 0) {
          c.fillRect(int(x), int(base - 4), 2, 4, t.mid);
          c.set(int(x), int(base - 5), rgb(255, 80, 60));
          c.set(int(x) + 1, int(base - 5), rgb(255, 160, 120));
        }
        break;
      case 3:  // smoking vents
        c.fillEllipse(x, base, 3, 1.5, t.accent);
        c.set(int(x), int(base - 1), rgb(255, 240, 150));
        break;
      case 4:  // ice spikes
        fillPolygon(c, {{x - 1.5, base + 1}, {x + 0.5, base - h}, {x + 2, base + 1}},
                    mix(t.top, t.mid, rng.unit() * 0.5));
        break;
      default:  // sprouts
        strokeLine(c, {x, base + 1}, {x + rng.range(-2, 2), base - h}, 1.2, t.top);
        c.set(int(x), int(base - h), t.accent);
        break;
    }
  }
  stamp(c, left, 0, 7);
  stamp(c, right, 700, 7);
  finishKeyed(c);
  return c;
}

// The energy gauge pixels: a 1 x 10 column, lit at the top.
Canvas gaugePixel(Rgb colour) {
  Canvas c(1, 10);
  for (int y = 0; y < 10; ++y) {
    Rgb v = y < 2 ? mix(colour, rgb(255, 255, 255), 0.55 - y * 0.2)
                  : mix(colour, scaled(colour, 0.45), (y - 2) / 7.0);
    c.set(0, y, keepVisible(v));
  }
  return c;
}

// Weapon icons: a framed badge with the weapon's shot pattern.
Canvas weaponIcon(int weapon) {
  Canvas c(15, 15);
  const Rgb frames[3] = {rgb(70, 210, 255), rgb(255, 150, 50), rgb(110, 235, 110)};
  Rgb frame = frames[weapon];
  c.fillRect(1, 0, 13, 15, frame);
  c.fillRect(0, 1, 15, 13, frame);
  c.fillRect(1, 1, 13, 13, rgb(14, 20, 44));
  c.fillRect(1, 1, 13, 1, scaled(frame, 0.5));
  auto beam = [&](int x, int top) {
    for (int y = top; y < 13; ++y) {
      c.set(x, y, mix(rgb(255, 255, 255), rgb(90, 220, 255), (y - top) / 10.0));
      c.set(x + 1, y, mix(rgb(140, 240, 255), rgb(30, 120, 220), (y - top) / 10.0));
    }
  };
  auto rocket = [&](int x) {
    c.set(x, 3, rgb(255, 90, 60));
    c.set(x + 1, 3, rgb(220, 60, 50));
    c.fillRect(x, 4, 2, 5, rgb(240, 240, 250));
    c.set(x + 1, 5, rgb(170, 176, 200));
    c.set(x - 1, 8, rgb(255, 150, 50));
    c.set(x + 2, 8, rgb(255, 150, 50));
    c.fillRect(x, 9, 2, 1, rgb(255, 240, 160));
    c.fillRect(x, 10, 2, 2, rgb(255, 150, 40));
  };
  switch (weapon) {
    case 0:
      beam(6, 2);
      break;
    case 1:
      rocket(3);
      rocket(10);
      break;
    default:
      beam(2, 5);
      beam(6, 2);
      beam(10, 5);
      break;
  }
  finishKeyed(c);
  return c;
}

// The shield: 60 x 60 armour with chamfered top corners and an arch cut
// from the bottom middle, cut into 6 x 6 blocks of 10 x 10.
Canvas shield() {
  Canvas c(60, 60);
  auto inside = [](double x, double y) {
    if (x + y < 10.5 || (60 - x) + y < 10.5) return false;
    return std::pow((x - 30) / 9.5, 2) + std::pow((y - 60) / 11.5, 2) > 1;
  };
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 60; ++x) {
      double px = x + 0.5, py = y + 0.5;
      if (!inside(px, py)) continue;
      Rgb base = mix(rgb(100, 180, 255), rgb(30, 78, 196), py / 60);
      int bx = x % 10, by = y % 10;
      // Every block is a plate with its own bevel, so broken blocks read.
      if (bx == 0 || by == 0)
        base = mix(base, rgb(200, 236, 255), 0.35);
      else if (bx == 9 || by == 9)
        base = scaled(base, 0.62);
      else if (noise(px * 0.7, py * 0.7, 77) > 0.7)
        base = mix(base, rgb(160, 220, 255), 0.25);
      if ((bx == 4 || bx == 5) && (by == 4 || by == 5)) base = mix(base, rgb(170, 230, 255), 0.4);
      // The shield's own rim is lit.
      bool rim =
          !inside(px - 1, py) || !inside(px + 1, py) || !inside(px, py - 1) || !inside(px, py + 1);
      if (rim) base = py < 30 ? rgb(210, 244, 255) : rgb(120, 190, 255);
      c.set(x, y, base);
    }
  finishKeyed(c);
  return c;
}

void makeDebris(Output& out) {
  const Rgb bright[2] = {rgb(210, 240, 255), rgb(220, 255, 170)};
  const Rgb deep[2] = {rgb(30, 60, 170), rgb(30, 120, 40)};
  const char* names[2] = {"pics/pixels/pixel_blue_", "pics/pixels/pixel_green_"};
  for (int kind = 0; kind < 2; ++kind)
    for (int i = 0; i < 7; ++i) {
      Rgb colour = mix(bright[kind], deep[kind], i / 6.0);
      Canvas c(2, 2, colour);
      c.set(0, 0, keepVisible(mix(colour, rgb(255, 255, 255), 0.3)));
      c.set(1, 1, keepVisible(scaled(colour, 0.8)));
      out.picture(names[kind] + std::to_string(i + 1) + ".bmp", c);
    }
}

}  // namespace

void makeHudPictures(Output& out) {
  for (int w = 0; w < 3; ++w)
    out.picture("pics/ws/w" + std::to_string(w + 1) + ".bmp", weaponIcon(w));
  Canvas left = cornerLeft(), right = cornerRight();
  for (int g = 0; g < 6; ++g)
    out.picture("pics/menu/ground0" + std::to_string(g + 1) + ".bmp", ground(g, left, right));
  makeDebris(out);
  Canvas armour = shield();
  for (int r = 0; r < 6; ++r)
    for (int col = 0; col < 6; ++col) {
      Canvas block(10, 10);
      for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) block.set(x, y, armour.at(col * 10 + x, r * 10 + y));
      out.picture("pics/shields/shielda" + std::to_string(r * 6 + col + 1) + ".bmp", block);
    }
  out.picture("pics/status_bar.bmp", statusBar());
  out.picture("pics/menu/menu_l.bmp", left);
  out.picture("pics/menu_r.bmp", right);
  out.picture("pics/menu/p_green.bmp", gaugePixel(rgb(80, 230, 90)));
  out.picture("pics/menu/p_yellow.bmp", gaugePixel(rgb(250, 220, 50)));
  out.picture("pics/menu/p_red.bmp", gaugePixel(rgb(240, 60, 50)));
}

}  // namespace assetgen::game
