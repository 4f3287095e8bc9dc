// The menu item words and the on/off switches: six frames each, frame 0 at
// rest and frames 1..5 a growing highlight. The menus draw them opaque, so the
// black around the word is part of the picture.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "screen_paint.h"
#include "screen_parts.h"

namespace assetgen::screen {

namespace {

struct ItemSpec {
  const char* prefix;  // file name before the two-digit frame number
  const char* word;
  int w, h;
  int centreY;  // where the word's middle sits, chosen to line up with the selection sphere
};

// Every item keeps the same capital height so the menus read as one set.
constexpr int kCapHeight = 18;
constexpr int kMargin = 8;

const ItemSpec kItems[] = {
    {"start", "START", 205, 28, 15},
    {"cg_", "CONTINUE GAME", 268, 38, 18},
    {"options", "OPTIONS", 138, 32, 17},
    {"highscores", "HIGH SCORES", 215, 33, 17},
    {"replay", "REPLAY INTRO", 213, 34, 17},
    {"credits", "CREDITS", 135, 32, 17},
    {"instructions", "INSTRUCTIONS", 228, 33, 17},
    {"exit", "EXIT", 185, 35, 17},
    {"graphics", "GRAPHICS", 180, 64, 35},
    {"sound", "SOUND", 159, 64, 34},
    {"music", "MUSIC", 138, 55, 32},
    {"controls", "CONTROLS", 180, 64, 35},
    {"backtomainmenu", "BACK TO MAIN MENU", 362, 50, 28},
    {"background", "BACKGROUND", 224, 59, 32},
    {"explosion", "EXPLOSIONS", 215, 59, 32},
    {"particles", "PARTICLES", 203, 59, 32},
    {"back", "BACK", 98, 59, 32},
    {"joy", "JOYSTICK", 149, 38, 22},
    {"cj", "CALIBRATE JOYSTICK", 337, 40, 22},
};

std::string framePath(const char* prefix, int frame) {
  char name[96];
  std::snprintf(name, sizeof name, "pics/options/%s%02d.bmp", prefix, frame + 1);
  return name;
}

// The word cut to its ink, narrowed when it would not fit `maxWidth`. Its top
// row is the top of the capitals; a "J" may reach below the others.
Mask wordMask(const std::string& word, int maxWidth) {
  static const int size = sizeForCapHeight(Face::SansBold, kCapHeight);
  Mask m = inkText(Face::SansBold, size, word, 1);
  if (!m.empty() && m.w > maxWidth) m = inkText(Face::SansBold, size, word, 0);
  if (!m.empty() && m.w > maxWidth) m = resized(m, maxWidth, m.h);
  return m;
}

// Resting steel and lit chrome, blended by the highlight level t.
Rgb wordColour(double t, double v) {
  Rgb rest = ramp({{0.0, rgb(206, 216, 238)},
                   {0.47, rgb(140, 156, 198)},
                   {0.53, rgb(64, 78, 142)},
                   {1.0, rgb(118, 136, 204)}},
                  v);
  Rgb lit = ramp({{0.0, rgb(255, 255, 255)},
                  {0.47, rgb(160, 238, 255)},
                  {0.53, rgb(24, 116, 226)},
                  {1.0, rgb(120, 226, 255)}},
                 v);
  return mix(rest, lit, t);
}

void drawWord(Canvas& c, const Mask& word, int x, int y, double t) {
  // Back light: a soft horizontal bloom that widens with the highlight.
  if (t > 0) {
    int bw = word.w + 2 * kMargin, bh = c.height();
    double rx = (word.w / 2.0 + 6) * (0.35 + 0.65 * t), ry = 4.0 + 4.0 * t;
    Mask bloom = blurred(ellipseMask(bw, bh, bw / 2.0, y + kCapHeight / 2.0, rx, ry), 6);
    addGlow(c, bloom, x - kMargin, 0, rgb(30, 80, 190), 0.55 + 0.45 * t);
    Mask halo = blurred(dilated(padded(word, 8), 1.0 + t), int(2 + 3 * t));
    addGlow(c, halo, x - 8, y - 8, rgb(40, 170, 255), 0.25 + 0.6 * t);
  }
  // Outline, then the chrome fill.
  Mask outline = dilated(padded(word, 2), 1.3);
  paintSolid(c, outline, x - 2, y - 2, mix(rgb(18, 30, 84), rgb(24, 70, 170), t));
  int top = y, bottom = y + kCapHeight - 1;
  paint(c, word, x, y,
        [&](int, int py) { return wordColour(t, double(py - top) / std::max(1, bottom - top)); });
  // A thin glint that runs across the lit word.
  if (t > 0) {
    int gy = y + int(kCapHeight * 0.47);
    for (int i = 0; i < word.w; ++i) {
      double a = word.at(i, gy - y) * (0.25 + 0.5 * t) * (0.5 + 0.5 * std::sin(i * 0.11 + t * 3.0));
      c.blend(x + i, gy, rgb(255, 255, 255), a);
    }
  }
}

void makeItem(Output& out, const ItemSpec& s) {
  Mask word = wordMask(s.word, s.w - 2 * kMargin);
  int x = kMargin;
  int y = std::clamp(s.centreY - kCapHeight / 2, 3, s.h - kCapHeight - 3);
  for (int frame = 0; frame < 6; ++frame) {
    Canvas c(s.w, s.h);
    drawWord(c, word, x, y, frame / 5.0);
    finishKeyed(c, 6);
    out.picture(framePath(s.prefix, frame), c);
  }
}

// The switches: a capsule with the word, lit green when on, dim red when off.
void makeSwitch(Output& out, const char* prefix, const char* word, int w, int centreY, bool on) {
  const int h = 46, capsuleH = 30;
  static const int size = sizeForCapHeight(Face::SansBold, 14);
  Mask text = inkText(Face::SansBold, size, word, 1);
  double top = centreY - capsuleH / 2.0;
  for (int frame = 0; frame < 6; ++frame) {
    double t = frame / 5.0;
    Canvas c(w, h);
    Mask capsule = roundRectMask(w, h, 4, top, w - 8, capsuleH, capsuleH / 2.0);
    Mask rim = roundRectMask(w, h, 2.5, top - 1.5, w - 5, capsuleH + 3, capsuleH / 2.0 + 1.5);
    Rgb hot = on ? rgb(70, 255, 150) : rgb(255, 80, 90);
    if (t > 0)
      addGlow(c, blurred(padded(rim, 0), int(2 + 3 * t)), 0, 0, scaleRgb(hot, 0.5), 0.3 + 0.7 * t);
    paintSolid(c, rim, 0, 0, mix(on ? rgb(30, 110, 70) : rgb(110, 36, 50), hot, 0.35 * t));
    Rgb deepTop = on ? rgb(16, 92, 60) : rgb(70, 16, 30);
    Rgb deepBottom = on ? rgb(6, 40, 34) : rgb(36, 8, 20);
    Rgb litTop = on ? rgb(40, 190, 110) : rgb(170, 40, 60);
    Rgb litBottom = on ? rgb(10, 90, 60) : rgb(80, 14, 30);
    int y0 = int(top), y1 = int(top + capsuleH);
    paint(c, capsule, 0, 0, [&](int, int py) {
      double v = double(py - y0) / (y1 - y0);
      return mix(mix(deepTop, litTop, t), mix(deepBottom, litBottom, t), v);
    });
    // Gloss on the upper half of the capsule.
    Mask gloss = roundRectMask(w, h, 9, top + 3, w - 18, capsuleH * 0.38, capsuleH * 0.19);
    paintSolid(c, gloss, 0, 0, rgb(255, 255, 255), 0.10 + 0.12 * t);
    int tx = (w - text.w) / 2, ty = int(std::lround(centreY - text.h / 2.0));
    paintSolid(c, dilated(padded(text, 2), 1.2), tx - 2, ty - 2,
               on ? rgb(4, 50, 30) : rgb(50, 6, 16));
    Rgb ink = on ? mix(rgb(150, 230, 180), rgb(230, 255, 240), t)
                 : mix(rgb(220, 140, 150), rgb(255, 225, 225), t);
    paintSolid(c, text, tx, ty, ink);
    finishKeyed(c, 6);
    out.picture(framePath(prefix, frame), c);
  }
}

}  // namespace

void makeMenuItems(Output& out) {
  for (const ItemSpec& s : kItems) makeItem(out, s);
  // "On" is drawn five pixels lower than "off", so its word sits five higher.
  makeSwitch(out, "on", "ON", 64, 21, true);
  makeSwitch(out, "off", "OFF", 69, 26, false);
}

}  // namespace assetgen::screen
