#include "shell/window_procedure.h"

#include "game/score.h"
#include "screens/logos.h"
#include "screens/main_menu.h"
#include "screens/menu_state.h"
#include "shell/game_state.h"

namespace vx {

namespace {

// Returns to the screen that opened a shared screen: the main menu or the
// pause menu. Any other origin leaves the state as it is.
void returnByOrigin() {
  if (menuOrigin == 0)
    gameState = STATE_MAIN_MENU;
  else if (menuOrigin == 1)
    gameState = STATE_PAUSE_MENU;
}

void escapeAction() {
  switch (gameState) {
    case STATE_MAIN_MENU:
      quitSequence();
      break;
    case STATE_LOGOS:
      gameState = STATE_MAIN_MENU;
      keyClear();
      menuReset();
      endLogoSequence();
      break;
    case STATE_GRAPHICS_OPTIONS:
      gameState = STATE_OPTIONS;
      menuReset();
      break;
    case STATE_HIGH_SCORES:
      returnByOrigin();
      menuReset();
      break;
    case STATE_SOUND_OPTIONS:
      gameState = STATE_OPTIONS;
      gameOverPending = 0;
      menuReset();
      break;
    case STATE_GAME_OVER:
    default:
      break;
  }
}

}  // namespace

bool createMainWindow() {
  return plat::windowCreate("Vorlanx");
}

void windowProcedure(const plat::Message& message) {
  switch (message.type) {
    case plat::MessageType::kActivate:
      appActive = message.param;
      break;
    case plat::MessageType::kEscapeKeyDown:
      escapeAction();
      break;
    case plat::MessageType::kClose:
      plat::windowDestroy();  // what the default handling of a close does
      break;
    case plat::MessageType::kDestroy:
      plat::messagePostQuit(0);
      break;
    case plat::MessageType::kQuit:
      break;
  }
}

}  // namespace vx
