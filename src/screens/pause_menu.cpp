#include "screens/pause_menu.h"

#include "catalogue/picture_catalogue.h"
#include "engine/input_devices.h"
#include "game/stars.h"
#include "screens/instructions.h"
#include "screens/menu_state.h"
#include "shell/frame_clock.h"
#include "shell/game_state.h"
#include "shell/startup.h"

namespace vx {

namespace {

// Pictures at x 297, hit boxes 49 pixels high. The hit widths of options,
// high scores and instructions are a little narrower than in the main menu,
// and the last item's box starts 10 pixels below its tall picture; both are
// kept deliberately.
constexpr MenuItem kPauseMenuItems[kPauseMenuItemCount] = {
    {continueItem, 297, 230, 297, 230, 268, 49, 0},
    {optionsItem, 297, 280, 297, 280, 137, 49, 50},
    {highScoresItem, 297, 330, 297, 330, 210, 49, 100},
    {instructionsItem, 297, 380, 297, 380, 225, 49, 150},
    {backToMainMenuItem, 297, 420, 297, 430, 333, 49, 200},
};

}  // namespace

std::span<const MenuItem> pauseMenuItems() {
  return kPauseMenuItems;
}

void pauseMenuFrame() {
  waitForClockTick();
  gameOverPhase = 0;
  menuOrigin = 1;

  // No music step and no text lines: the game's music plays on.
  drawMenuBackground();
  drawMenuItems(kPauseMenuItems);
  stepItemAnimation();
  stepCursorAnimation();
  stepAndDrawSphere();
  drawMenuCursor();
  endFrameTiming();
  displayDevice.flip();

  inputDevices.read();
  ignoreHeldConfirmInputs();
  moveMenuCursor();
  menuKeyboardNavigation();
  menuMouseHover(kPauseMenuItems);
  if (menuActivated()) pauseMenuAction(menuSelection);
  finishMenuInput(kPauseMenuItemCount);
}

void pauseMenuAction(int item) {
  switch (item) {
    case 1:
      continueGame();
      break;
    case 2:
      screenChange(STATE_OPTIONS);
      break;
    case 3:
      screenChange(STATE_HIGH_SCORES);
      break;
    case 4:
      screenChange(STATE_INSTRUCTIONS);
      createInstructionPages();
      break;
    case 5:
      // The game is abandoned as it stands; starting a new one resets it.
      screenChange(STATE_MAIN_MENU);
      break;
    default:
      break;
  }
}

void continueGame() {
  delete menuBackground;
  menuBackground = nullptr;
  gameState = STATE_PLAYING;
  lastFrameTime = readClock();
  seedStarfield();
}

}  // namespace vx
