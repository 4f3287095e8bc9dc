// Shared pieces of the screen pictures: styled headings, panels, key caps and
// small drawings of the game's things for the instruction pages.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "canvas.h"
#include "screen_paint.h"

namespace assetgen::screen {

constexpr double kPi = 3.14159265358979323846;

// How a heading is set: a vertical colour ramp over the capitals, a rim and an
// optional glow.
struct TextStyle {
  Face face = Face::SansBold;
  int capHeight = 20;
  int tracking = 0;
  double slant = 0;
  std::vector<std::pair<double, Rgb>> fill = {{0.0, rgb(255, 255, 255)}, {1.0, rgb(180, 200, 255)}};
  Rgb rim = 0;
  double rimWidth = 0;  // 0: no rim
  Rgb glow = 0;
  int glowRadius = 0;  // 0: no glow
  double glowStrength = 0.8;
};

// The set text as a mask (cut to its ink).
Mask styledMask(const TextStyle& style, const std::string& text);
// Draws `text` with its ink's top-left corner at (x, y); returns the ink box.
Box drawStyled(Canvas& c, const TextStyle& style, const std::string& text, int x, int y);
// Horizontally centred on `cx`.
Box drawStyledCentred(Canvas& c, const TextStyle& style, const std::string& text, int cx, int y);

// Plain text with its ink top at y (not the font's ascent line).
int drawPlain(Canvas& c, Face face, int capHeight, const std::string& text, int x, int y,
              Rgb colour);
int plainWidth(Face face, int capHeight, const std::string& text);

// A rounded panel with a bevelled rim and a glowing inner line.
void drawPanel(Canvas& c, Box b, double radius, Rgb fillTop, Rgb fillBottom, Rgb accent);
// A sunken field for figures and names.
void drawWell(Canvas& c, Box b, Rgb fill, Rgb edge);
// A keyboard key with its label.
void drawKeycap(Canvas& c, Box b, const std::string& label, int capHeight = 9);
// A four-pointed twinkle.
void drawTwinkle(Canvas& c, double x, double y, double r, double a, Rgb colour);
// Arrow triangles.
void drawTriangle(Canvas& c, double x0, double y0, double x1, double y1, double x2, double y2,
                  Rgb colour);

// Pastes the non-black pixels of `src` turned by `angle` (radians) and scaled,
// centred on (cx, cy).
void pasteRotated(Canvas& dst, const Canvas& src, double cx, double cy, double angle, double scale);

// Small drawings of the game's things, each with its top-left corner at (x, y)
// and about `s` times its game size.
void sketchShip(Canvas& c, double x, double y, double s);
void sketchAlien(Canvas& c, double x, double y, double s, int kind);
void sketchSaucer(Canvas& c, double x, double y, double s);
void sketchPod(Canvas& c, double x, double y, double s, int kind);
void sketchBaby(Canvas& c, double x, double y, double s, bool parachute);
void sketchShield(Canvas& c, double x, double y, double s, const std::vector<std::string>& rows);
void sketchMouse(Canvas& c, double x, double y, double s, bool leftLit, bool rightLit);
void sketchJoystick(Canvas& c, double x, double y, double s);
void sketchBoss(Canvas& c, double x, double y, double s);

}  // namespace assetgen::screen
