// The six how-to-play pages (779 x 353, drawn opaque below the menu title).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "screen_art.h"
#include "screen_paint.h"
#include "screen_parts.h"

namespace assetgen::screen {

namespace {

// The page functions place everything at absolute pixel positions within this size. The shared
// frame uses the rows down to 58 and puts the footer at 329, so page content has to stay between
// the two.
constexpr int kW = 779, kH = 353;
const Rgb kBody = rgb(200, 214, 236);
const Rgb kLabel = rgb(255, 206, 90);
const Rgb kAccent = rgb(110, 210, 255);
constexpr int kBodyCap = 9;
// Default step from one text line to the next. Tighter passages pass their own pair, such as cap 8
// with a step of 14.
constexpr int kLine = 16;

// Word-wrapped text; returns the y below the last line.
int paragraph(Canvas& c, int x, int y, int width, const std::string& text, Rgb colour = kBody,
              Face face = Face::Sans, int cap = kBodyCap, int lineHeight = kLine) {
  // Splitting on white space means that runs of blanks or newlines in the text count as one space,
  // so a paragraph cannot hold a forced line break.
  std::istringstream words(text);
  std::string word, line;
  // Draws the collected line and moves y, which is captured by reference. The parameter itself is
  // therefore the pen position that is returned at the end.
  auto flush = [&] {
    if (!line.empty()) drawPlain(c, face, cap, line, x, y, colour);
    y += lineHeight;
    line.clear();
  };
  while (words >> word) {
    std::string trial = line.empty() ? word : line + " " + word;
    // The line breaks before the word that would overflow. A word that is too wide on its own is
    // still accepted on an empty line and sticks out, because there is nothing to flush yet.
    if (!line.empty() && plainWidth(face, cap, trial) > width) {
      flush();
      line = word;
    } else {
      line = trial;
    }
  }
  // The last line never meets a word that overflows it, so it is drawn here. Empty text draws
  // nothing and returns y unchanged; three lines from y 89 at the default step return 137.
  if (!line.empty()) flush();
  return y;
}

// Returns the y where the text below should start: with the default cap of 11, a label at 70
// returns 89. The controls page ignores the result and uses the same 19 pixel distance by hand.
int label(Canvas& c, int x, int y, const std::string& text, Rgb colour = kLabel, int cap = 11) {
  drawPlain(c, Face::SansBold, cap, text, x, y, colour);
  return y + cap + 8;
}

// Draws what the six pages share and returns the canvas for the page's own content, which goes on
// top. The number counts from 1 and selects the lit dot, the counter and the footer text.
Canvas pageBase(int number, const std::string& title) {
  Canvas c(kW, kH);
  drawPanel(c, {0, 0, kW, kH}, 14, rgb(16, 24, 60), rgb(6, 8, 26), rgb(70, 160, 255));
  // A faint grid gives the page depth.
  for (int y = 8; y < kH - 8; ++y)
    for (int x = 8; x < kW - 8; ++x)
      if (x % 24 == 0 || y % 24 == 0) c.blend(x, y, rgb(60, 90, 170), 0.12);
  drawPlain(c, Face::SansBold, 8, "HOW TO PLAY", 26, 16, kAccent);
  TextStyle heading;
  heading.capHeight = 20;
  heading.tracking = 1;
  heading.fill = {{0.0, rgb(255, 255, 235)},
                  {0.45, rgb(255, 214, 100)},
                  {0.55, rgb(226, 130, 30)},
                  {1.0, rgb(255, 196, 90)}};
  heading.rim = rgb(90, 30, 10);
  heading.rimWidth = 1.2;
  heading.glow = rgb(255, 140, 40);
  heading.glowRadius = 5;
  heading.glowStrength = 0.45;
  drawStyled(c, heading, title, 26, 28);
  // Page dots at the top right, and the page counter clear of the frame.
  constexpr int kDotsX = kW - 164;
  // The dots sit 18 pixels apart from x 615 to 705, and the counter starts 16 pixels after the
  // last one, at 721. The 6 here, the "/ 6" and the footer test must change together if a page is
  // added.
  for (int k = 0; k < 6; ++k) {
    double cx = kDotsX + k * 18, cy = 26;
    bool lit = k == number - 1;
    // The halo goes down before the dot, so the solid dot covers its middle and only the soft edge
    // shows. The mask is as large as the page, which is why it is applied at offset 0, 0.
    if (lit)
      addGlow(c, blurred(ellipseMask(kW, kH, cx, cy, 7, 7), 5), 0, 0, rgb(80, 180, 255), 0.9);
    paintSolid(c, ellipseMask(kW, kH, cx, cy, lit ? 5 : 4, lit ? 5 : 4), 0, 0,
               lit ? rgb(200, 240, 255) : rgb(50, 70, 120));
  }
  char page[16];
  std::snprintf(page, sizeof page, "%d / 6", number);
  drawPlain(c, Face::SansBold, 8, page, kDotsX + 5 * 18 + 16, 22, kAccent);
  // Half a sine wave across the width makes the divider fade out at both ends: its strength is 0
  // at x 20 and reaches 0.8 near the middle, around x 389.
  for (int x = 20; x < kW - 20; ++x) {
    double a = std::sin(kPi * (x - 20) / double(kW - 40));
    c.blend(x, 58, rgb(110, 190, 255), 0.8 * a);
  }
  std::string footer = number < 6 ? "SPACE, ENTER OR A MOUSE CLICK: NEXT PAGE"
                                  : "SPACE, ENTER OR A MOUSE CLICK: BACK TO THE MENU";
  // The two footers differ in length, so the width is measured to centre whichever one was chosen.
  int fw = plainWidth(Face::SansBold, 7, footer);
  drawPlain(c, Face::SansBold, 7, footer, (kW - fw) / 2, kH - 24, rgb(120, 150, 200));
  return c;
}

// A framed piece of night sky for the illustrations.
void spaceWell(Canvas& c, Box b, uint32_t seed) {
  drawWell(c, b, rgb(8, 12, 36), rgb(60, 100, 170));
  // The sky is two pixels smaller than the well in each direction and pasted one pixel in, which
  // leaves the well's outermost ring of pixels visible as a frame.
  Canvas sky(b.w - 2, b.h - 2, rgb(8, 12, 36));
  // The test accepts each position, so stars may fall anywhere in the well. Callers pass different
  // seeds, 101 to 105, to tell the skies apart.
  scatterStars(sky, seed, 0.9, [](int, int) { return true; });
  c.paste(sky, b.x + 1, b.y + 1);
}

// A shot as the pages draw it: a glowing vertical streak.
void beam(Canvas& c, double x, double y, double len, Rgb colour) {
  Mask m(c.width(), c.height());
  // The streak is two pixels wide and runs downwards from y, so y is its upper end. Fractions in x
  // and y are cut off here and again below, which keeps core and glow aligned.
  for (int yy = int(y); yy < int(y + len); ++yy) {
    m.put(int(x), yy, 1.f);
    m.put(int(x) + 1, yy, 1.f);
  }
  addGlow(c, blurred(m, 4), 0, 0, colour, 1.2);
  // The core is written after the glow and replaces it, with the colour moved 60 percent towards
  // white. The laser's 255, 70, 90 becomes 255, 181, 189.
  for (int yy = int(y); yy < int(y + len); ++yy) {
    c.set(int(x), yy, mix(colour, rgb(255, 255, 255), 0.6));
    c.set(int(x) + 1, yy, mix(colour, rgb(255, 255, 255), 0.6));
  }
}

void missile(Canvas& c, double x, double y) {
  // x is the centre line and y the top of the body, with the nose reaching 5 pixels higher. The
  // flame spans y + 6 to y + 20 before blurring and is drawn first, so the body, which ends at y +
  // 10, hides its upper part.
  Mask flame = blurred(ellipseMask(c.width(), c.height(), x, y + 13, 3, 7), 2);
  addGlow(c, flame, 0, 0, rgb(255, 150, 40), 1.5);
  c.fillRect(int(x) - 2, int(y), 5, 10, rgb(210, 220, 235));
  drawTriangle(c, x - 2.5, y, x + 2.5, y, x, y - 5, rgb(255, 80, 60));
}

void arrowRight(Canvas& c, double x, double y, double len, Rgb colour) {
  // The shaft runs 2 pixels into the head so that no gap shows. With a length of 40 it ends at 34,
  // while the head covers 32 to 40.
  c.line(x, y, x + len - 6, y, colour, 2.5);
  drawTriangle(c, x + len, y, x + len - 8, y - 5, x + len - 8, y + 5, colour);
}

// ---- Page 1: controls ---------------------------------------------------------

Canvas controlsPage() {
  Canvas c = pageBase(1, "CONTROLS");
  const int textX = 262, textW = 490;
  // y is the top of the current row. Rows are 64 pixels apart, at 70, 134, 198 and 262, and
  // everything in a row is placed relative to it.
  int y = 70;
  // Steering.
  drawKeycap(c, {28, y + 6, 30, 28}, "\xe2\x86\x90", 12);
  drawKeycap(c, {62, y + 6, 30, 28}, "\xe2\x86\x92", 12);
  sketchMouse(c, 118, y + 2, 0.62, false, false);
  // A double-headed arrow under the mouse: the tips lie at 104 and 156, and the line ends 3 pixels
  // inside each head's base.
  c.line(108, y + 42, 152, y + 42, kAccent, 1.5);
  drawTriangle(c, 104, y + 42, 111, y + 38, 111, y + 46, kAccent);
  drawTriangle(c, 156, y + 42, 149, y + 38, 149, y + 46, kAccent);
  sketchJoystick(c, 180, y + 2, 0.68);
  label(c, textX, y + 2, "STEER");
  // The returned y is not used because the rows have a fixed height. Two lines end at y + 53; a
  // third would end at y + 69 and run into the next row's label at y + 66.
  paragraph(c, textX, y + 21, textW,
            "The arrow keys, the mouse moved sideways, or a joystick once it is switched on and "
            "calibrated under OPTIONS.");
  y += 64;
  // Firing.
  drawKeycap(c, {28, y + 4, 30, 28}, "\xe2\x86\x91", 12);
  drawKeycap(c, {62, y + 4, 92, 28}, "SPACE", 9);
  sketchMouse(c, 176, y, 0.62, true, false);
  label(c, textX, y + 2, "FIRE");
  paragraph(c, textX, y + 21, textW,
            "The Up arrow, the Space bar or the left mouse button (joystick: button 1). Hold it "
            "down to keep firing.");
  y += 64;
  // Weapons.
  drawKeycap(c, {28, y + 4, 28, 28}, "1", 10);
  drawKeycap(c, {60, y + 4, 28, 28}, "2", 10);
  drawKeycap(c, {92, y + 4, 28, 28}, "3", 10);
  drawKeycap(c, {130, y + 4, 30, 28}, "\xe2\x86\x93", 12);
  sketchMouse(c, 176, y, 0.62, false, true);
  label(c, textX, y + 2, "CHOOSE A WEAPON");
  paragraph(c, textX, y + 21, textW,
            "The keys 1, 2 and 3 pick a weapon; the Down arrow or the right mouse button "
            "(joystick: button 2) steps through them.");
  y += 64;
  // Pause.
  drawKeycap(c, {28, y + 4, 44, 28}, "ESC", 9);
  label(c, textX, y + 2, "PAUSE");
  paragraph(c, textX, y + 21, textW,
            "Escape pauses the game. From the pause menu you can go on playing, change the "
            "options, read these pages or return to the main menu.");
  return c;
}

// ---- Page 2: weapons ----------------------------------------------------------

Canvas weaponsPage() {
  Canvas c = pageBase(2, "WEAPONS AND AMMUNITION");
  const int colW = 243;
  struct Weapon {
    const char* key;
    const char* name;
    const char* text;
  };
  // The order matters: the index also decides which volley is drawn above the text, so moving an
  // entry means moving its k test in the loop below.
  const Weapon weapons[3] = {
      {"1", "LASER",
       "A fast beam with unlimited shots, but only one can be on the screen: the next fires once "
       "the last has hit or left the screen."},
      {"2", "MISSILES",
       "Each shot launches a pair of missiles that gather speed as they climb. A missile hits "
       "three times as hard as a laser. You start with 10 shots."},
      {"3", "TRIPLE SHOT",
       "Three beams side by side. Up to two volleys can be in flight. You start with 25 shots."},
  };
  for (int k = 0; k < 3; ++k) {
    // The wells start at x 22, 273 and 524, and the last one ends at 767, still inside the page.
    int x0 = 22 + k * (colW + 8);
    drawWell(c, {x0, 68, colW, 218}, rgb(10, 16, 42), rgb(60, 100, 170));
    drawKeycap(c, {x0 + 10, 76, 28, 28}, weapons[k].key, 10);
    label(c, x0 + 48, 84, weapons[k].name, kLabel, 12);
    // The ship and its volley.
    double sx = x0 + colW / 2 - 25, sy = 150;
    sketchShip(c, sx, sy, 1.0);
    // The shot positions are offsets from the ship's drawing position. The beam covers columns 24
    // and 25, the middle of the sketch as it is centred in the well.
    if (k == 0) beam(c, sx + 24, sy - 44, 34, rgb(255, 70, 90));
    if (k == 1) {
      // The second missile hangs 8 pixels lower than the first, so the pair looks in motion rather
      // than like part of the ship.
      missile(c, sx + 4, sy - 30);
      missile(c, sx + 45, sy - 22);
    }
    if (k == 2) {
      beam(c, sx + 24, sy - 40, 22, rgb(90, 200, 255));
      beam(c, sx + 1, sy - 40, 22, rgb(90, 200, 255));
      beam(c, sx + 49, sy - 40, 22, rgb(90, 200, 255));
    }
    // The text has from 214 to the well's lower edge at 286. At 14 pixels a line that is room for
    // five lines, ending at 284, so longer descriptions need a taller well.
    paragraph(c, x0 + 12, 214, colW - 24, weapons[k].text, kBody, Face::Sans, 8, 14);
  }
  // This note has room for two lines between the wells and the footer: it starts at 296 and the
  // second line ends at 324.
  paragraph(c, 26, 296, 730,
            "The bottom right corner shows the selected weapon and its ammunition, which carries "
            "over from level to level. Catch pods to refill it. Weapons cannot be changed during "
            "bonus levels.",
            kBody, Face::Sans, 8, 14);
  return c;
}

// ---- Page 3: saucers and pods --------------------------------------------------

Canvas podsPage() {
  Canvas c = pageBase(3, "SAUCERS AND PODS");
  // The story from left to right: saucer, hanging pod, shot pod, catch.
  spaceWell(c, {22, 68, 330, 218}, 101);
  sketchSaucer(c, 44, 76, 1.1);
  // A short thread from the saucer down to the pod's top edge at 142, showing that the pod was
  // left hanging there.
  c.line(72, 128, 72, 142, rgb(90, 110, 160), 1.0);
  sketchPod(c, 57, 142, 1.0, 0);
  arrowRight(c, 100, 152, 40, kAccent);
  sketchPod(c, 158, 142, 1.0, 1);
  beam(c, 172, 166, 40, rgb(255, 70, 90));
  // The flash is centred near the upper end of the beam at 166 and drawn after it, marking the
  // spot where the shot meets the pod.
  drawTwinkle(c, 173, 164, 8, 1.0, rgb(255, 255, 220));
  arrowRight(c, 204, 152, 40, kAccent);
  // Speed lines above the falling pod: they begin at 150, 147 and 144 but share the lower end at
  // 164, just over the pod at 168.
  for (int k = 0; k < 3; ++k)
    c.line(276 + k * 12, 150 - k * 3, 276 + k * 12, 164, rgb(120, 150, 200), 1.0);
  sketchPod(c, 272, 168, 1.0, 1);
  sketchShip(c, 262, 196, 1.0);
  drawPlain(c, Face::SansBold, 7, "SHOOT IT LOOSE", 128, 214, kAccent);
  drawPlain(c, Face::SansBold, 7, "CATCH IT", 262, 252, kAccent);
  // The legend ties the last argument of sketchPod to its contents: 0 is the pod with missiles and
  // 1 the pod with triple shots.
  sketchPod(c, 40, 258, 0.9, 0);
  drawPlain(c, Face::SansBold, 8, "+5 MISSILES", 72, 263, kBody);
  sketchPod(c, 160, 258, 0.9, 1);
  drawPlain(c, Face::SansBold, 8, "+15 TRIPLE", 192, 263, kBody);

  const int x = 372, w = 384;
  // From here each label and paragraph returns the start of the next, so a longer text pushes the
  // following ones down by itself.
  int y = 70;
  y = label(c, x, y, "THE SAUCER");
  y = paragraph(c, x, y, w,
                "Once the aliens have stepped down, a saucer now and then crosses the top of the "
                "screen. It takes several hits and is worth 100 points.");
  y += 6;
  y = label(c, x, y, "PODS");
  y = paragraph(c, x, y, w,
                "The saucer leaves pods hanging in the air. Shoot a pod to knock it loose, then "
                "catch it with your ship as it falls. Pods left alone vanish after a few seconds.");
  y += 6;
  y = label(c, x, y, "POINTS");
  y = paragraph(c, x, y, w,
                "Alien hit 1, alien destroyed 5, pod 1, shield block 2, saucer 100. Alien fire "
                "costs 5 (lightning only drains energy), a lost ship 20.");
  TextStyle bonus;
  bonus.capHeight = 12;
  bonus.fill = {{0.0, rgb(220, 255, 230)}, {1.0, rgb(80, 230, 130)}};
  bonus.glow = rgb(40, 200, 90);
  bonus.glowRadius = 4;
  bonus.glowStrength = 0.5;
  // The line sits at 270 unless the text above reaches further. If y were 250 it would stay at
  // 270; if y were 280 it would move to 284.
  drawStyled(c, bonus, "EXTRA LIFE EVERY 750 POINTS", x, std::max(y + 4, 270));
  return c;
}

// ---- Page 4: baby aliens -------------------------------------------------------

Canvas babiesPage() {
  Canvas c = pageBase(4, "BABY ALIENS AND SIDE GUNS");
  spaceWell(c, {22, 68, 330, 218}, 102);
  sketchSaucer(c, 30, 70, 0.9);
  sketchBaby(c, 60, 132, 1.0, true);
  sketchBaby(c, 98, 120, 1.0, true);
  beam(c, 110, 150, 36, rgb(255, 70, 90));
  // Lost its parachute: falls and splats.
  sketchBaby(c, 150, 190, 0.9, false);
  // Two strokes above the baby without a parachute suggest its fall.
  c.line(162, 168, 162, 184, rgb(120, 150, 200), 1.0);
  c.line(156, 172, 156, 184, rgb(120, 150, 200), 1.0);
  // Ground, a walking baby and the ship's side guns.
  for (int x = 26; x < 348; ++x) c.set(x, 270, rgb(70, 120, 90));
  sketchBaby(c, 196, 246, 0.95, false);
  sketchShip(c, 262, 222, 1.0);
  // The side shots start at 244 on the left and 318 on the right, and each further one is 14
  // pixels farther out, so they fly away from the ship in both directions.
  for (int k = 0; k < 3; ++k) {
    c.fillRect(244 - k * 14, 252, 8, 3, rgb(255, 220, 120));
    c.fillRect(318 + k * 14, 252, 8, 3, rgb(255, 220, 120));
  }
  drawPlain(c, Face::SansBold, 7, "SIDE GUNS", 270, 276, kAccent);

  const int x = 372, w = 384;
  int y = 70;
  y = label(c, x, y, "PARACHUTES");
  y = paragraph(c, x, y, w,
                "Saucers drop baby aliens in pairs. Hit one high in the air and it loses its "
                "parachute and splats on the ground; hit it close to the ground and it only lands "
                "sooner. Your shot flies on through a parachuting baby.");
  y += 6;
  y = label(c, x, y, "ON THE GROUND");
  y = paragraph(c, x, y, w,
                "A baby that lands walks to your ship and eats into its energy. Shoot it before it "
                "gets there: a shot that passes just above it still counts.");
  y += 6;
  y = label(c, x, y, "SIDE GUNS");
  paragraph(c, x, y, w,
            "While a baby walks on the ground, every shot you fire also fires your side guns to "
            "the left and right.");
  return c;
}

// ---- Page 5: shields and energy -----------------------------------------------

Canvas shieldsPage() {
  Canvas c = pageBase(5, "SHIELDS AND ENERGY");
  spaceWell(c, {22, 68, 330, 218}, 103);
  sketchAlien(c, 64, 74, 0.8, 2);
  sketchAlien(c, 200, 74, 0.8, 1);
  // Bullets wear the shield; the lightning passes through.
  c.fillRect(84, 130, 4, 4, rgb(255, 240, 120));
  c.fillRect(84, 150, 4, 4, rgb(255, 240, 120));
  // The left map has four more dots than the right one, so it shows the block pattern worn by
  // bullets while the right one keeps its full outline under the lightning.
  sketchShield(c, 54, 176, 0.9, {"..##..", "######", "#.####", "####.#", "##..##", "##..##"});
  sketchShield(c, 190, 176, 0.9, {".####.", "######", "######", "######", "##..##", "##..##"});
  for (int yy = 114; yy < 262; ++yy) {
    // Two sine waves of different pace give a jagged path that strays at most 5 pixels from its
    // centre. In the first row, 114, they add up to 1.54, so jag is 2 and the white core lies at x
    // 222.
    int jag = int(std::lround(3 * std::sin(yy * 0.45) + 2 * std::sin(yy * 1.3)));
    c.blend(219 + jag, yy, rgb(180, 200, 255), 0.9);
    c.blend(220 + jag, yy, rgb(255, 255, 255), 1.0);
    c.blend(221 + jag, yy, rgb(120, 160, 255), 0.6);
  }
  sketchShip(c, 120, 232, 0.9);
  // The energy bar as the game shows it.
  drawPlain(c, Face::SansBold, 7, "ENERGY", 34, 268, kAccent);
  c.fillRect(80, 266, 51, 10, rgb(60, 230, 90));
  // The pale strip covers the top two rows of the green bar as a highlight, so it has to follow
  // the bar.
  c.fillRect(80, 266, 51, 2, rgb(170, 255, 180));

  const int x = 372, w = 384;
  int y = 70;
  y = label(c, x, y, "SHIELDS");
  y = paragraph(
      c, x, y, w,
      "Three shields of blocks stand between you and the aliens. Every shot that touches "
      "a block, yours or theirs, knocks it out. Alien lightning passes straight through. "
      "When the aliens come down to the shields, the shields are gone for the rest of the "
      "level.");
  y += 6;
  y = label(c, x, y, "ENERGY");
  y = paragraph(c, x, y, w,
                "The bar at the bottom left is your ship's energy. Alien bullets, lightning, acid, "
                "missiles and bombs drain it; when it is gone the ship explodes and you lose a "
                "life. Each new ship starts with full energy.");
  y += 6;
  y = label(c, x, y, "LANDING");
  paragraph(c, x, y, w,
            "If the aliens reach the ground you lose a life and the level starts again.");
  return c;
}

// ---- Page 6: bonus levels and the boss ------------------------------------------

Canvas bossPage() {
  Canvas c = pageBase(6, "BONUS LEVELS AND THE QUEEN");
  // Bonus levels on the left.
  spaceWell(c, {22, 68, 360, 218}, 104);
  TextStyle timer;
  timer.capHeight = 26;
  timer.fill = {{0.0, rgb(255, 255, 235)}, {0.5, rgb(255, 200, 80)}, {1.0, rgb(230, 120, 30)}};
  timer.rim = rgb(90, 30, 10);
  timer.rimWidth = 1.2;
  drawStyled(c, timer, "16", 38, 82);
  // The last argument runs 4, 3, 2, giving a mixed group, while the aliens stand 34 pixels apart.
  for (int k = 0; k < 3; ++k) sketchAlien(c, 96 + k * 34, 74, 0.62, 4 - k);
  sketchSaucer(c, 212, 76, 0.7);
  sketchPod(c, 262, 96, 0.7, 1);
  // On this page the text is written inside the wells, so each spaceWell call has to come before
  // the text placed on it.
  int y = 126;
  y = label(c, 34, y, "BONUS LEVELS");
  y = paragraph(c, 34, y, 336,
                "Every seventh level is a bonus level: the aliens hold their fire, there are no "
                "shields, and saucer after saucer drops plenty of pods. Shoot all you can in 16 "
                "seconds with the laser: it is the one weapon there.");
  y += 6;
  y = label(c, 34, y, "36 LEVELS");
  paragraph(c, 34, y, 336,
            "Five sets of seven. The formation grows within a set, and each new set brings "
            "tougher aliens with deadlier weapons.");
  // The queen on the right.
  spaceWell(c, {392, 68, 364, 218}, 105);
  sketchBoss(c, 404, 76, 0.62);
  y = label(c, 548, 78, "THE QUEEN");
  paragraph(c, 548, y, 200, "Level 36: the alien queen herself sways above you.");
  // This block starts at a fixed y below the queen, whatever the short text above returned. That
  // text can grow to five lines, ending at 177, before the two collide.
  paragraph(c, 404, 182, 340,
            "She lashes out with her hooked arms and with her head on its long neck; each hook "
            "strike costs half your energy. Only shots into her open head hurt her, a closed head "
            "shrugs them off, and from half strength on she spits acid. Defeat her for 5000 points "
            "and save the Earth.");
  return c;
}

}  // namespace

// The digit in each file name matches the number the page passes to pageBase, so the counter
// printed on a picture agrees with its place in the sequence.
void makeInstructionPages(Output& out) {
  out.picture("pics/options/in/in1.bmp", controlsPage());
  out.picture("pics/options/in/in2.bmp", weaponsPage());
  out.picture("pics/options/in/in3.bmp", podsPage());
  out.picture("pics/options/in/in4.bmp", babiesPage());
  out.picture("pics/options/in/in5.bmp", shieldsPage());
  out.picture("pics/options/in/in6.bmp", bossPage());
}

}  // namespace assetgen::screen
