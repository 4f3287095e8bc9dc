// The machinery every picture menu shares: items drawn as pictures with a
// ping-pong hover animation, the selection sphere, the animated mouse cursor,
// Up/Down navigation with wrap-around, mouse hover and activation gated by
// the repeat delay. A menu screen gives its item table and its actions and
// calls these steps in its own order.
#pragma once

#include <span>

#include "engine/sprite.h"

namespace vx {

// ---- Menu items ----------------------------------------------------------------

// One item of a picture menu. Item numbers count from 1 in table order.
struct MenuItem {
  Sprite* const* pictures;  // six pictures: 0 at rest, 1..5 the hover animation
  int drawX, drawY;         // where the picture is drawn
  int hitX, hitY;           // the hit box that the cursor selects the item by
  int hitWidth, hitHeight;
  int marker;  // menuMarkerOffset while the item is selected
};

// ---- Animation constants -------------------------------------------------------

inline constexpr float kMenuFramePeriod = 0.1f;  // item and sphere frames step this often
inline constexpr int kLastItemFrame = 5;
inline constexpr int kLastCursorFrame = 23;
inline constexpr int kLastSphereFrame = 5;
inline constexpr int kSphereX = 217;  // the sphere is drawn at (217, 215 + menuMarkerOffset)
inline constexpr int kSphereY = 215;
inline constexpr int kMenuMarkerStep = 50;  // sphere offset between neighbouring items

// ---- Drawing -------------------------------------------------------------------

// The menu background opaque at (0, 0); nothing when it is not loaded.
void drawMenuBackground();

// Frame to show for item `number`: itemFrame while it is selected, else 0.
int menuItemFrame(int number);

// Every item opaque at its place, the selected one with itemFrame. With the
// selection outside 1..N nothing is drawn this frame.
void drawMenuItems(std::span<const MenuItem> items);

// Advances the ping-pong animation of the selected item every 0.1 s:
// 5, 4, .., 0, 0, 1, .., 5, 5, 4, ...
void stepItemAnimation();

// Rests the cursor on its first picture; one frame in a hundred starts its
// 24-picture play, which then advances every frame.
void stepCursorAnimation();

// Advances the sphere every 0.1 s and draws it keyed beside the selection.
void stepAndDrawSphere();

// The cursor keyed at (cursorX, cursorY), clipped to the screen.
void drawMenuCursor();

// ---- Input ---------------------------------------------------------------------

// Mouse movement counts double; the cursor corner stays within (0, 0)-(750, 550).
void moveMenuCursor();

// Up, then Down, each once the repeat delay has passed: selection and sphere
// move one item, the cursor jumps to (0, 0) and the item animation restarts.
void menuKeyboardNavigation();

// Selects the item under the cursor (a 1 x 1 box tested with boxesOverlap,
// later items winning) and restarts the animation when the mouse has moved
// onto another item.
void menuMouseHover(std::span<const MenuItem> items);

// Space, Enter or a mouse button down once the repeat delay has passed: resets
// the delay and returns true; the caller performs the selected item's action.
bool menuActivated();

// Runs the repeat delay on and wraps the selection: N+1 becomes 1, 0 becomes N.
void finishMenuInput(int itemCount);

}  // namespace vx
