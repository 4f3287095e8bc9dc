// The pause menu: a picture menu over the stopped game.
#pragma once

#include <span>

#include "screens/picture_menu.h"

namespace vx {

// ---- Pause menu ----------------------------------------------------------------

inline constexpr int kPauseMenuItemCount = 5;

// Continue, options, high scores, instructions, back to the main menu.
std::span<const MenuItem> pauseMenuItems();

// One frame of the pause menu (STATE_PAUSE_MENU). It marks itself as the
// origin, so the options, high scores and instructions return here.
void pauseMenuFrame();

// Performs the action of pause-menu item 1..5.
void pauseMenuAction(int item);

// The continue item: releases the menu background, resumes play, restarts the
// frame clock from now so the pause is not one long frame, and scatters the
// stars anew. The menu globals stay as they are.
void continueGame();

}  // namespace vx
