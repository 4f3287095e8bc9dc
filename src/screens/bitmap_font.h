// Numbers and capital-letter texts drawn with the bitmap fonts.
#pragma once

namespace vx {

// ---- Bitmap-font text ----------------------------------------------------------

// Pass as x to drawBitmapText with style 1 to centre the line on the screen.
inline constexpr int CENTRED_X = 30000;

// Glyph of a character: "0".."9" 0..9, "A".."Z" 10..35, space 36; anything
// else (lower case, punctuation, a minus sign) draws as a zero, glyph 0.
int glyphCode(char c);

// Draws `value` in decimal with its top-left corner at (x, y): style 1 in the
// large font (24 pixels a character), any other style in the small font (7
// pixels). Keyed, not clipped; a minus sign draws as a zero.
void drawBitmapNumber(int x, int y, int value, int style);

// Draws a non-empty text: style 0 small font clipped to the screen; style 1
// large font clipped to the screen, or with x == CENTRED_X centred across the
// screen and cut off above y 180; any other style small font keyed, unclipped.
void drawBitmapText(int x, int y, const char* text, int style);

}  // namespace vx
