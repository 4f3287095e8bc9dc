// The credits: a list of centred lines scrolling up over the menu background.
#pragma once

#include <span>

namespace vx {

// ---- Credits -------------------------------------------------------------------

extern float creditsY;  // y offset of the credits list; 405 when the credits begin

inline constexpr float kCreditsFirstY = 405;
inline constexpr float kCreditsSpeed = 30;  // pixels a second, upwards
// The credits end once the last line has risen above this y.
inline constexpr float kCreditsEndY = 130;

// One line of the list: drawn centred in the large font at creditsY + offset.
struct CreditsLine {
  int offset;
  const char* text;  // capitals, digits and spaces only: the font has no other glyphs
};

// The 28 lines in scrolling order.
std::span<const CreditsLine> creditsLines();

// Draws every line of the list at its place for the current creditsY; the
// font cuts each line off above y 180.
void drawCreditsLines();

// Leaving the credits while the second winning tune may still play: it stops
// and the menu music plays once. Nothing when the credits did not follow a
// completed game. The Escape action uses this too.
void endWinningTune();

// One frame of the credits: scrolls the list and leaves for the main menu (or
// the pause menu) when the list has passed or on Space, Enter or a mouse
// button.
void creditsFrame();

}  // namespace vx
