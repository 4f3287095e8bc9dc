// The two bitmap fonts. Glyph code g: "0".."9" are 0..9, "A".."Z" are 10..35
// and 36 is the space. The large font keeps codes 0..32 in "vxfont.bmp" and
// 33..36 in "vxfont2.bmp" (24 x 24 frames, left to right, then down); the
// small font keeps all 37 in "text.bmp" (6 x 10 frames, ten to a row).
#include <algorithm>
#include <cmath>
#include <string>

#include "screen_paint.h"
#include "screen_parts.h"

namespace assetgen::screen {

namespace {

constexpr int kGlyphCount = 37;
constexpr int kLargeCell = 24;

char glyphChar(int code) {
  if (code < 10) return char('0' + code);
  if (code < 36) return char('A' + code - 10);
  return ' ';
}

// One large glyph: gold chrome with a dark red rim, centred in its cell and
// leaving a gap to the next character.
Canvas largeGlyph(int code) {
  Canvas cell(kLargeCell, kLargeCell);
  char ch = glyphChar(code);
  if (ch == ' ') return cell;
  const int capHeight = 18, maxWidth = 21;
  static const int size = sizeForCapHeight(Face::SansBold, capHeight);
  Mask m = inkText(Face::SansBold, size, std::string(1, ch));
  if (m.empty()) return cell;
  // Glyphs are cut to their ink and stand on a common top line; wide ones
  // are narrowed so that a gap to the next character remains.
  if (m.w > maxWidth) m = resized(m, maxWidth, m.h);
  int x = (kLargeCell - m.w) / 2, y = 3;
  paintSolid(cell, dilated(padded(m, 2), 1.25), x - 2, y - 2, rgb(120, 24, 16));
  paint(cell, m, x, y, [&](int, int py) {
    double v = double(py - y) / (capHeight - 1);
    return ramp({{0.0, rgb(255, 255, 235)},
                 {0.42, rgb(255, 222, 110)},
                 {0.5, rgb(226, 128, 24)},
                 {0.56, rgb(170, 70, 20)},
                 {1.0, rgb(255, 196, 70)}},
                v);
  });
  finishKeyed(cell, 24);
  return cell;
}

void makeLargeFont(Output& out) {
  // 33 glyphs, eleven to a row; the last four in their own sheet.
  Canvas sheet1(11 * kLargeCell, 3 * kLargeCell);
  for (int code = 0; code <= 32; ++code)
    sheet1.paste(largeGlyph(code), (code % 11) * kLargeCell, (code / 11) * kLargeCell);
  out.picture("pics/text/vxfont.bmp", sheet1);
  Canvas sheet2(4 * kLargeCell, kLargeCell);
  for (int code = 33; code <= 36; ++code)
    sheet2.paste(largeGlyph(code), (code - 33) * kLargeCell, 0);
  out.picture("pics/text/vxfont2.bmp", sheet2);
}

// 5 x 7 pixel designs, one string per row, '#' lit.
const char* const kSmallGlyphs[kGlyphCount][7] = {
    {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."},  // 0
    {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."},  // 1
    {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"},  // 2
    {"####.", "....#", "....#", ".###.", "....#", "....#", "####."},  // 3
    {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."},  // 4
    {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."},  // 5
    {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."},  // 6
    {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."},  // 7
    {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."},  // 8
    {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."},  // 9
    {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"},  // A
    {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."},  // B
    {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."},  // C
    {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."},  // D
    {"#####", "#....", "#....", "####.", "#....", "#....", "#####"},  // E
    {"#####", "#....", "#....", "####.", "#....", "#....", "#...."},  // F
    {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"},  // G
    {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"},  // H
    {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."},  // I
    {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."},  // J
    {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"},  // K
    {"#....", "#....", "#....", "#....", "#....", "#....", "#####"},  // L
    {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"},  // M
    {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"},  // N
    {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."},  // O
    {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."},  // P
    {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"},  // Q
    {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"},  // R
    {".####", "#....", "#....", ".###.", "....#", "....#", "####."},  // S
    {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."},  // T
    {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."},  // U
    {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."},  // V
    {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."},  // W
    {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"},  // X
    {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."},  // Y
    {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"},  // Z
    {".....", ".....", ".....", ".....", ".....", ".....", "....."},  // space
};

void makeSmallFont(Output& out) {
  const int cw = 6, ch = 10, perRow = 10;
  Canvas sheet(perRow * cw, 4 * ch);
  // White at the top shading to a cool cyan; rows 1..7 of each cell.
  const Rgb shades[7] = {rgb(255, 255, 255), rgb(240, 250, 255), rgb(220, 242, 255),
                         rgb(196, 232, 255), rgb(170, 220, 255), rgb(146, 206, 250),
                         rgb(124, 190, 245)};
  for (int code = 0; code < kGlyphCount; ++code) {
    int ox = (code % perRow) * cw, oy = (code / perRow) * ch;
    for (int row = 0; row < 7; ++row)
      for (int col = 0; col < 5; ++col)
        if (kSmallGlyphs[code][row][col] == '#') sheet.set(ox + col, oy + 1 + row, shades[row]);
  }
  out.picture("pics/text/text.bmp", sheet);
}

}  // namespace

void makeFonts(Output& out) {
  makeLargeFont(out);
  makeSmallFont(out);
}

}  // namespace assetgen::screen
