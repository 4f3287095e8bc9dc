// The joystick calibration panel, the name-entry panel with its cursor and the
// game-over animation. The game writes figures and prompts onto the panels at
// fixed places; the pictures leave dark room for them there.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "screen_art.h"
#include "screen_paint.h"
#include "screen_parts.h"

namespace assetgen::screen {

namespace {

// Paints the joystick panel, the name-entry panel with its cursor bar and the eight game-over
// frames, and hands each canvas to `out` under its file path. Each picture is built back to front:
// ground and glows first, then wells, shapes and lettering, since later strokes cover earlier
// ones. The panels and the animation end with finishKeyed, which has to see the finished pixels;
// the cursor bar skips it because it is drawn opaque. The helpers mostly build masks as large as
// the canvas, so shapes are given in canvas coordinates and painted at 0, 0.
const Rgb kPanelTop = rgb(18, 28, 66);
const Rgb kPanelBottom = rgb(8, 12, 34);
const Rgb kTextRoom = rgb(8, 12, 30);  // behind the game's own text lines
const Rgb kCaption = rgb(130, 190, 235);

void caption(Canvas& c, const std::string& text, int x, int y, int cap = 7, Rgb colour = kCaption) {
  drawPlain(c, Face::SansBold, cap, text, x, y, colour);
}

// Measures with the same face and `cap` that caption draws with; if the two differed, the text
// would sit off centre.
void captionCentred(Canvas& c, const std::string& text, int cx, int y, int cap = 7,
                    Rgb colour = kCaption) {
  caption(c, text, cx - plainWidth(Face::SansBold, cap, text) / 2, y, cap, colour);
}

// Opacity follows half a sine wave, so the line fades out at both ends. From 12 to 388 it starts
// at 0 and peaks at 0.7 at x 200. `x1` is exclusive, and an empty span never reaches the division.
void divider(Canvas& c, int x0, int x1, int y, Rgb colour) {
  for (int x = x0; x < x1; ++x) {
    double a = std::sin(kPi * (x - x0) / double(x1 - x0));
    c.blend(x, y, colour, 0.7 * a);
  }
}

// ---- Joystick calibration panel (drawn at 200, 200) --------------------------

// A square pad with a crosshair: the stick's resting point goes in the middle.
void drawCentrePad(Canvas& c, Box b) {
  drawWell(c, b, rgb(6, 14, 34), rgb(70, 110, 170));
  for (int k = 1; k < 4; ++k) {
    for (int x = b.x + 2; x < b.x + b.w - 2; ++x)
      c.blend(x, b.y + b.h * k / 4, rgb(40, 80, 140), 0.5);
    for (int y = b.y + 2; y < b.y + b.h - 2; ++y)
      c.blend(b.x + b.w * k / 4, y, rgb(40, 80, 140), 0.5);
  }
  double cx = b.x + b.w / 2.0, cy = b.y + b.h / 2.0;
  // Taking a disc of radius 16 from one of radius 18 leaves a ring 2 pixels wide.
  Mask ring = minus(ellipseMask(c.width(), c.height(), cx, cy, 18, 18),
                    ellipseMask(c.width(), c.height(), cx, cy, 16, 16), 0, 0);
  paintSolid(c, ring, 0, 0, rgb(90, 200, 255));
  addGlow(c, blurred(ellipseMask(c.width(), c.height(), cx, cy, 8, 8), 6), 0, 0, rgb(60, 160, 255),
          0.8);
  paintSolid(c, ellipseMask(c.width(), c.height(), cx, cy, 4, 4), 0, 0, rgb(220, 250, 255));
  // Four arms fade from full strength at 6 pixels out to about 0.05 at 27, leaving the middle dot
  // clear. The extra -1 keeps opposite arms symmetric about a centre that lies between pixels:
  // with cx 72 the right arm starts at pixel 78 and the left at 65, both 6 pixels away.
  for (int i = 6; i < 28; ++i) {
    double a = 1.0 - (i - 6) / 22.0;
    c.blend(int(cx + i), int(cy), rgb(160, 230, 255), a);
    c.blend(int(cx - i - 1), int(cy), rgb(160, 230, 255), a);
    c.blend(int(cx), int(cy + i), rgb(160, 230, 255), a);
    c.blend(int(cx), int(cy - i - 1), rgb(160, 230, 255), a);
  }
}

// A small square button with an arrow pointing up or down.
void drawArrowButton(Canvas& c, Box b, bool up) {
  Mask face = roundRectMask(c.width(), c.height(), b.x, b.y, b.w, b.h, 2.5);
  // The fill receives canvas rows, so `b.y` is subtracted to start the gradient at the button's
  // top.
  paint(c, face, 0, 0, [&](int, int py) {
    return mix(rgb(120, 200, 255), rgb(30, 90, 190), double(py - b.y) / b.h);
  });
  double cx = b.x + b.w / 2.0, top = b.y + 2.5, bottom = b.y + b.h - 2.5;
  if (up)
    drawTriangle(c, cx, top, b.x + b.w - 2, bottom, b.x + 2, bottom, rgb(255, 255, 255));
  else
    drawTriangle(c, b.x + 2, top, b.x + b.w - 2, top, cx, bottom, rgb(255, 255, 255));
}

// The OK and Cancel buttons: an icon over the word.
void drawPanelButton(Canvas& c, Box b, bool ok) {
  Rgb hot = ok ? rgb(70, 230, 120) : rgb(255, 90, 90);
  // The glow shape is 2 pixels larger than the button on each side and is laid down before the rim
  // and face, so only the light spilling past the edge stays visible.
  Mask glow =
      blurred(roundRectMask(c.width(), c.height(), b.x - 2, b.y - 2, b.w + 4, b.h + 4, 9), 4);
  addGlow(c, glow, 0, 0, scaleRgb(hot, 0.5), 0.6);
  Mask rim = roundRectMask(c.width(), c.height(), b.x, b.y, b.w, b.h, 8);
  // Insetting by 2 leaves that much rim showing, and the radius drops from 8 to 6 to keep both
  // corner curves concentric.
  Mask face = roundRectMask(c.width(), c.height(), b.x + 2, b.y + 2, b.w - 4, b.h - 4, 6);
  paintSolid(c, rim, 0, 0, mix(hot, rgb(255, 255, 255), 0.2));
  paint(c, face, 0, 0, [&](int, int py) {
    double t = double(py - b.y) / b.h;
    return mix(scaleRgb(hot, 0.55), scaleRgb(hot, 0.18), t);
  });
  Mask gloss = roundRectMask(c.width(), c.height(), b.x + 4, b.y + 4, b.w - 8, b.h * 0.3, 5);
  paintSolid(c, gloss, 0, 0, rgb(255, 255, 255), 0.12);
  double cx = b.x + b.w / 2.0, cy = b.y + 22;
  if (ok) {
    // Rows grow downwards, so the tick goes down to cy + 7 and then up to cy - 8.
    c.line(cx - 9, cy, cx - 3, cy + 7, rgb(255, 255, 255), 4.0);
    c.line(cx - 3, cy + 7, cx + 10, cy - 8, rgb(255, 255, 255), 4.0);
  } else {
    c.line(cx - 8, cy - 8, cx + 8, cy + 8, rgb(255, 255, 255), 4.0);
    c.line(cx + 8, cy - 8, cx - 8, cy + 8, rgb(255, 255, 255), 4.0);
  }
  captionCentred(c, ok ? "OK" : "CANCEL", int(cx), b.y + b.h - 17, ok ? 9 : 7, rgb(255, 255, 255));
}

void makeJoystickPanel(Output& out) {
  Canvas c(400, 300);
  drawPanel(c, {0, 0, 400, 300}, 16, kPanelTop, kPanelBottom, rgb(60, 170, 255));
  // Prompt line at the top (written by the game at 50, 20).
  c.fillRect(12, 12, 376, 30, kTextRoom);
  divider(c, 12, 388, 42, rgb(90, 170, 255));
  // Axis readings (written at 150, 55 and 205, 55).
  captionCentred(c, "X", 172, 45, 5);
  captionCentred(c, "Y", 228, 45, 5);
  // Each well begins just before its reading: 150, 55 lies 4 pixels right and 3 down inside the
  // first. The wells are centred on 172 and 228, the same x as their letters, so a move must shift
  // all of them together.
  drawWell(c, {146, 52, 52, 20}, kTextRoom, rgb(80, 130, 200));
  drawWell(c, {202, 52, 52, 20}, kTextRoom, rgb(80, 130, 200));
  drawCentrePad(c, {22, 52, 100, 100});
  sketchJoystick(c, 308, 62, 1.4);
  caption(c, "REST THE STICK IN", 140, 108);
  caption(c, "THE MIDDLE, THEN", 140, 120);
  caption(c, "PRESS BUTTON 1", 140, 132);
  divider(c, 14, 386, 160, rgb(90, 170, 255));
  // Sensitivity: the figure at 30, 175, the arrows, the label at 100, 180.
  drawWell(c, {22, 170, 60, 22}, kTextRoom, rgb(80, 130, 200));
  drawArrowButton(c, {87, 166, 11, 11}, true);
  drawArrowButton(c, {87, 184, 11, 11}, false);
  caption(c, "CLICK THE ARROWS", 270, 174, 6);
  caption(c, "TO CHANGE IT", 270, 184, 6);
  divider(c, 14, 386, 212, rgb(90, 170, 255));
  // OK at 120..165 and Cancel at 230..275, from y 230.
  drawPanelButton(c, {120, 230, 45, 58}, true);
  drawPanelButton(c, {230, 230, 45, 58}, false);
  caption(c, "SPACE OR", 300, 248, 6);
  caption(c, "ENTER CLOSES", 300, 258, 6);
  // The low floor clears only near-black pixels. The text room at 8, 12, 30 stays opaque, as a
  // pixel is cleared only when all its channels are below the floor.
  finishKeyed(c, 6);
  out.picture("pics/options/joystickmenu.bmp", c);
}

// ---- Name entry (drawn at 200, 150) -------------------------------------------

void drawLaurelStar(Canvas& c, double cx, double cy) {
  // Rays behind.
  Mask rays(c.width(), c.height());
  // Sixteen thin triangles, 22.5 degrees apart and alternately 48 and 34 long, each about 1 pixel
  // wide at its base 10 pixels from the centre.
  for (int k = 0; k < 16; ++k) {
    double a = 2 * kPi * k / 16.0;
    double len = k % 2 ? 34 : 48;
    Mask ray = polygonMask(c.width(), c.height(),
                           {{cx + std::cos(a - 0.05) * 10, cy + std::sin(a - 0.05) * 10},
                            {cx + std::cos(a) * len, cy + std::sin(a) * len},
                            {cx + std::cos(a + 0.05) * 10, cy + std::sin(a + 0.05) * 10}});
    // Taking the maximum keeps coverage within 1 where rays meet. Joining by plain index works
    // because both masks have the canvas size.
    for (size_t i = 0; i < rays.a.size(); ++i) rays.a[i] = std::max(rays.a[i], ray.a[i]);
  }
  addGlow(c, blurred(rays, 2), 0, 0, rgb(255, 190, 80), 0.7);
  // Laurel branches.
  for (int side = -1; side <= 1; side += 2)
    for (int k = 0; k < 7; ++k) {
      // An angle of pi / 2 points straight down, and `side` mirrors the branch. Leaves run from
      // 0.5 to 2.42 radians away from the bottom, short of pi, which leaves the wreath open at the
      // top.
      double a = kPi / 2 + side * (0.5 + k * 0.32);
      double lx = cx + std::cos(a) * 44, ly = cy + 6 + std::sin(a) * 38;
      // A leaf lies along the branch.
      double along = a + side * kPi / 2;
      // Sixteen points of an ellipse with half-axes 7.5 and 3, turned by `along` and moved to the
      // leaf's place.
      std::vector<std::pair<double, double>> outline;
      for (int p = 0; p < 16; ++p) {
        double q = 2 * kPi * p / 16.0;
        double u = std::cos(q) * 7.5, v = std::sin(q) * 3.0;
        outline.push_back({lx + u * std::cos(along) - v * std::sin(along),
                           ly + u * std::sin(along) + v * std::cos(along)});
      }
      Mask leaf = polygonMask(c.width(), c.height(), outline);
      paintSolid(c, leaf, 0, 0, mix(rgb(120, 200, 90), rgb(230, 200, 90), k / 7.0));
    }
  // The star.
  std::vector<std::pair<double, double>> star;
  // Ten corners 36 degrees apart alternate between radius 30 and 12, giving five points. Starting
  // at -pi / 2 aims the first one up.
  for (int k = 0; k < 10; ++k) {
    double a = -kPi / 2 + kPi * k / 5.0;
    double r = k % 2 ? 12 : 30;
    star.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
  }
  Mask body = polygonMask(c.width(), c.height(), star);
  // The grown shape goes underneath, so the body painted next leaves a dark outline of 1.5 pixels.
  paintSolid(c, dilated(body, 1.5), 0, 0, rgb(150, 70, 10));
  paint(c, body, 0, 0, [&](int px, int py) {
    // The gradient runs diagonally, from 0 at the top point to about 1.05 at the lower right one,
    // so `t` can slightly leave the range of the stops.
    double t = ((py - (cy - 30)) / 60.0 + (px - cx) / 120.0);
    return ramp({{0.0, rgb(255, 255, 220)}, {0.45, rgb(255, 210, 80)}, {1.0, rgb(230, 120, 20)}},
                t);
  });
  drawTwinkle(c, cx - 10, cy - 14, 5, 0.9, rgb(255, 255, 255));
}

void makeNamePanel(Output& out) {
  Canvas c(400, 300);
  drawPanel(c, {0, 0, 400, 300}, 16, rgb(26, 20, 62), rgb(10, 8, 30), rgb(255, 190, 70));
  TextStyle heading;
  heading.capHeight = 24;
  heading.tracking = 1;
  heading.fill = {{0.0, rgb(255, 255, 230)},
                  {0.45, rgb(255, 214, 90)},
                  {0.55, rgb(220, 120, 20)},
                  {1.0, rgb(255, 190, 80)}};
  heading.rim = rgb(110, 40, 10);
  heading.rimWidth = 1.5;
  heading.glow = rgb(255, 140, 40);
  heading.glowRadius = 6;
  heading.glowStrength = 0.6;
  drawStyledCentred(c, heading, "NEW HIGH SCORE", 200, 18);
  TextStyle sub;
  sub.capHeight = 12;
  sub.tracking = 2;
  sub.fill = {{0.0, rgb(230, 245, 255)}, {1.0, rgb(120, 200, 255)}};
  drawStyledCentred(c, sub, "ENTER YOUR NAME", 200, 56);
  drawLaurelStar(c, 200, 134);
  captionCentred(c, "TYPE A TO Z    BACKSPACE DELETES    ENTER CONFIRMS", 200, 204, 6);
  // The name is written at 25, 245 (ten characters, 24 apart) and the cursor
  // runs under it at y 273.
  drawWell(c, {15, 238, 260, 50}, rgb(6, 8, 26), rgb(200, 150, 70));
  // One dash per character, 18 pixels wide and centred in its 24-pixel slot: the first covers x 28
  // to 45, the last 244 to 261. Row 283 lies below the 6-pixel cursor, which fills rows 273 to
  // 278.
  for (int k = 0; k < 10; ++k)
    for (int x = 25 + 24 * k + 3; x < 25 + 24 * k + 21; ++x) c.set(x, 283, rgb(70, 60, 110));
  drawKeycap(c, {292, 244, 86, 38}, "ENTER", 10);
  finishKeyed(c, 6);
  out.picture("pics/misc/highscore.bmp", c);

  // The name cursor, drawn opaque: a lit gold bar without black corners.
  Canvas cursor(24, 6);
  const Rgb rows[6] = {rgb(255, 250, 210), rgb(255, 226, 120), rgb(255, 200, 70),
                       rgb(240, 160, 40),  rgb(200, 110, 24),  rgb(150, 70, 20)};
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 24; ++x) cursor.set(x, y, rows[y]);
  // The end columns are dimmed from `rows`, not from the canvas. The darkest becomes about 105,
  // 49, 14, still clearly not black.
  for (int y = 0; y < 6; ++y) {
    cursor.set(0, y, scaleRgb(rows[y], 0.7));
    cursor.set(23, y, scaleRgb(rows[y], 0.7));
  }
  out.picture("pics/mouse icon/cursor_2.bmp", cursor);
}

// ---- Game over (drawn keyed at 200, 200) --------------------------------------

void makeGameOver(Output& out) {
  const int w = 400, h = 200;
  const std::string text = "GAME OVER";
  const Face face = Face::SansBold;
  // The largest capitals that leave a margin for the glow.
  int cap = 48, size = sizeForCapHeight(face, cap);
  // The 0.12 matches the slant given to the letters below, which pushes the top of the last one
  // right by about 6 pixels at cap 48. `cap` is lowered before the size is looked up, so the two
  // stay paired. The search stops at 20 even if the text is still too wide.
  while (cap > 20 && textWidth(face, size, text) + cap * 0.12 > w - 44)
    size = sizeForCapHeight(face, --cap);
  // Letters are placed one by one so that each can ride its own wave.
  std::vector<std::pair<int, Mask>> letters;
  int total = textWidth(face, size, text);
  int x0 = (w - total) / 2;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ' ') continue;
    // The width of the text before this letter gives its pen position. The space counts there
    // although it has no mask of its own, so the gap between the words survives.
    int advance = textWidth(face, size, text.substr(0, i));
    Mask m = textMask(face, size, std::string(1, text[i]));
    Box ink = inkBox(m);
    // Cropping removes the blank columns left of the ink, so `ink.x` is added back. `ink.y` is
    // dropped, which lines the letters up by their tops and suits text made of capitals only.
    letters.push_back({x0 + advance + ink.x, slanted(crop(m, ink), 0.12)});
  }
  // Keeps the resting letters' feet near row 96 whatever size was chosen.
  const int baseTop = 96 - cap;
  for (int frame = 0; frame < 8; ++frame) {
    Canvas c(w, h);
    // Eight equal steps of a full turn: a ninth frame would equal the first, so the loop closes
    // without a jump.
    double phase = 2 * kPi * frame / 8.0;
    Mask all(w, h);
    std::vector<int> tops;
    for (size_t i = 0; i < letters.size(); ++i) {
      // Each letter lags the one before by 0.7 radians. At frame 2 the first letter is 7 pixels up
      // and the second 5.
      int top = baseTop + int(std::lround(-7 * std::sin(phase - i * 0.7)));
      // Remembered so that the letters are later painted exactly over their own outline.
      tops.push_back(top);
      const Mask& m = letters[i].second;
      for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x) all.maxWith(letters[i].first + x, top + y, m.at(x, y));
    }
    double pulse = 0.5 + 0.5 * std::sin(phase);
    // Glow and outline come from the joined shape and go down before any letter; done letter by
    // letter, they would spill over the neighbour already painted.
    addGlow(c, blurred(dilated(all, 3.0), 12), 0, 0, rgb(255, 40, 30), 0.55 + 0.35 * pulse);
    paintSolid(c, dilated(all, 2.2), 0, 0, rgb(90, 6, 16));
    double sweep = -80 + frame * 75.0;  // a shine crossing the letters
    for (size_t i = 0; i < letters.size(); ++i) {
      const Mask& m = letters[i].second;
      int lx = letters[i].first, top = tops[i];
      paint(c, m, lx, top, [&](int px, int py) {
        // 0 at the letter's top row and 1 at row cap - 1, so the dark fold of the ramp crosses
        // every letter at the same height as it rides the wave.
        double v = double(py - top) / (cap - 1);
        Rgb col = ramp({{0.0, rgb(255, 250, 220)},
                        {0.44, rgb(255, 170, 50)},
                        {0.5, rgb(200, 40, 30)},
                        {0.58, rgb(120, 10, 30)},
                        {1.0, rgb(255, 110, 70)}},
                       v);
        // Half a pixel of shift per row tilts the shine the way the letters lean. It whitens by up
        // to 0.75 and fades out 14 pixels away. `sweep` runs from -80 to 445, so it starts and
        // ends clear of the fitted text and the loop shows no jump.
        double d = std::abs((px + (py - top) * 0.5) - sweep);
        return mix(col, rgb(255, 255, 255), std::max(0.0, 1.0 - d / 14.0) * 0.75);
      });
    }
    // The prompt blinks: bright for half of the loop.
    Rgb prompt = frame < 4 ? rgb(170, 230, 255) : rgb(70, 110, 150);
    captionCentred(c, "PRESS SPACE", w / 2, 150, 10, prompt);
    // The higher floor cuts off the faint outer glow, whose dark pixels would otherwise be drawn
    // as a murky fringe. The dim prompt at 70, 110, 150 is well above it.
    finishKeyed(c, 24);
    char name[64];
    // Files are numbered from 1, so frames 0 to 7 become go1 to go8.
    std::snprintf(name, sizeof name, "pics/misc/go%d.bmp", frame + 1);
    out.picture(name, c);
  }
}

}  // namespace

// The three calls share no canvas, so their order decides only the order in which pictures reach
// `out`.
void makePanels(Output& out) {
  makeJoystickPanel(out);
  makeNamePanel(out);
  makeGameOver(out);
}

}  // namespace assetgen::screen
