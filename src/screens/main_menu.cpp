#include "screens/main_menu.h"

#include "catalogue/picture_catalogue.h"
#include "catalogue/sound_catalogue.h"
#include "enemies/level.h"
#include "engine/input_devices.h"
#include "engine/sound_table.h"
#include "game/score.h"
#include "game/ship.h"
#include "game/weapons.h"
#include "persist/settings.h"
#include "platform/window.h"
#include "screens/credits.h"
#include "screens/instructions.h"
#include "screens/logos.h"
#include "screens/menu_state.h"
#include "shell/frame_clock.h"
#include "shell/game_state.h"
#include "shell/startup.h"

namespace vx {

namespace {

// Every picture at x 297; hit boxes 49 pixels high from the picture's top.
constexpr MenuItem kMainMenuItems[kMainMenuItemCount] = {
    {startItem, 297, 230, 297, 230, 205, 49, 0},
    {optionsItem, 297, 280, 297, 280, 138, 49, 50},
    {highScoresItem, 297, 330, 297, 330, 215, 49, 100},
    {replayItem, 297, 380, 297, 380, 213, 49, 150},
    {creditsItem, 297, 430, 297, 430, 135, 49, 200},
    {instructionsItem, 297, 480, 297, 480, 228, 49, 250},
    {exitItem, 297, 530, 297, 530, 185, 49, 300},
};

constexpr uint32_t kVersionColour = 30000;  // 0x00BBGGRR: a dark green
constexpr uint32_t kCreditColour = 472079;  // a darker green
constexpr float kCreditsStartY = 405;

// A track that failed to load reports -1; it counts as silent here, so a
// missing music file does not start the menu music with music switched off.
bool gameMusicPlaying() {
  return soundStatus(music1Sound) > 0 || soundStatus(music2Sound) > 0;
}

void startMenuMusic() {
  if ((musicOn || gameMusicPlaying()) && !menuMusicOn) {
    stopAllSounds();
    menuMusicOn = 1;
    playSound(menuMusic, SOUND_PLAY_LOOPING);
  }
}

void drawTextLines() {
  Surface* back = displayDevice.backBuffer();
  if (back->beginText() != 0) return;
  back->drawText(725, 580, kVersionColour, "Version 1.0");
  back->drawText(10, 565, kCreditColour, "Published by Talvenworks - www.talvenworks.example");
  back->drawText(10, 580, kCreditColour, "Developed by Quellmark - www.quellmark.example");
  back->endText();
}

}  // namespace

std::span<const MenuItem> mainMenuItems() {
  return kMainMenuItems;
}

void mainMenuFrame() {
  logoMusicStarted = 0;
  waitForClockTick();
  gameOverPhase = 0;
  menuOrigin = 0;
  startMenuMusic();

  drawMenuBackground();
  drawMenuItems(kMainMenuItems);
  stepItemAnimation();
  stepCursorAnimation();
  stepAndDrawSphere();
  drawTextLines();
  drawMenuCursor();
  endFrameTiming();
  displayDevice.flip();

  inputDevices.read();
  moveMenuCursor();
  menuKeyboardNavigation();
  menuMouseHover(kMainMenuItems);
  if (menuActivated()) mainMenuAction(menuSelection);
  finishMenuInput(kMainMenuItemCount);
}

void mainMenuAction(int item) {
  switch (item) {
    case 1:
      startNewGame();
      break;
    case 2:
      screenChange(STATE_OPTIONS);
      break;
    case 3:
      screenChange(STATE_HIGH_SCORES);
      break;
    case 4:
      stopAllSounds();
      menuMusicOn = 0;
      screenChange(STATE_LOGOS);
      break;
    case 5:
      creditsY = kCreditsStartY;
      screenChange(STATE_CREDITS);
      break;
    case 6:
      screenChange(STATE_INSTRUCTIONS);
      createInstructionPages();
      break;
    case 7:
      quitSequence();
      break;
    default:
      break;
  }
}

void startNewGame() {
  // Play has no use for the menu background; the menus load it again.
  delete menuBackground;
  menuBackground = nullptr;
  menuMusicOn = 0;
  stopSound(menuMusic);
  menuReset();
  gameState = STATE_PLAYING;

  currentLevel = 1;
  lives = 3;
  score = 0;
  levelCountdown = 3.0f;
  levelPending = 1;
  playerX = 375.0f;
  playerY = 540.0f;
  // A whole, idle ship, even when the last game ended while it exploded.
  playerDying = 0;
  explosionFrame = 9;
  explosionTimer = 0;
  hitFlashTime = 0;
  for (int& rounds : ammo) rounds = 0;
  ammo[0] = -1;  // the laser never runs out
  setUpLevel();
}

void quitSequence() {
  if (soundOn) {
    playSound(goodbyeSound, 0);
    // Let the goodbye play out: two seconds of frame time, nothing drawn.
    float waited = 0;
    while (waited < 2.0f) {
      waitForClockTick();
      endFrameTiming();
      waited += frameDelta;
    }
  }
  stopAllSounds();
  deleteAllSounds();
  shutdownSound();
  destroyPictures();
  plat::messagePostClose();
}

}  // namespace vx
