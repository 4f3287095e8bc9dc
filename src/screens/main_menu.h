// The main menu.
#pragma once

#include <span>

#include "screens/picture_menu.h"

namespace vx {

// ---- Main menu -----------------------------------------------------------------

inline constexpr int kMainMenuItemCount = 7;

// Start, options, high scores, replay, credits, instructions, exit.
std::span<const MenuItem> mainMenuItems();

// One frame of the main menu (STATE_MAIN_MENU).
void mainMenuFrame();

// Performs the action of main-menu item 1..7.
void mainMenuAction(int item);

// The start item: releases the menu background, stops the menu music, resets
// score, lives, level, ship position and ammunition and builds level 1.
void startNewGame();

// Ends the program: the goodbye sound (while effects are on), all sounds
// stopped and released, every picture destroyed, the window closed.
void quitSequence();

}  // namespace vx
