#include "shell/startup.h"

#include <iostream>

#include "catalogue/picture_catalogue.h"
#include "catalogue/sound_catalogue.h"
#include "enemies/level.h"
#include "engine/input_devices.h"
#include "engine/sound_table.h"
#include "game/score.h"
#include "game/ship.h"
#include "game/stars.h"
#include "game/weapons.h"
#include "persist/high_scores.h"
#include "platform/system.h"
#include "screens/menu_state.h"
#include "shell/frame_clock.h"
#include "shell/game_state.h"
#include "shell/random.h"
#include "shell/window_procedure.h"

namespace vx {

namespace {
#include "shell/angle_values.inc"
}  // namespace

DisplayDevice displayDevice;
double sinTable[360];
double cosTable[360];

void setDefaults() {
  seedRandom(uint32_t(plat::wallClockSeconds()));
  currentLevel = 1;
  lives = 3;
  score = 0;
  lastBonusScore = 0;
  gameState = STATE_LOGOS;
  explosionFrame = 9;
  hitFlashTime = 0;
  seedStarfield();
  levelCountdown = 0;
  menuSelection = 1;
  menuInputTimer = 0;
  menuMarkerOffset = 0;
  menuInputDelay = 0.25f;
  cursorX = 0;
  cursorY = 0;
  menuMusicOn = 0;
  gameCompleted = 0;
}

int startUp() {
  if (!initClock()) {
    std::cerr << "vorlanx: cannot start: this computer has no high-resolution clock" << std::endl;
    return 0;
  }
  lastFrameTime = readClock();
  fireTimer = 0;
  weaponSwitchTimer = 0;
  readHighScores();
  if (!createMainWindow()) return 0;
  inputDevices.initialize();  // the game runs on whatever devices it got
  // A failure was reported in a box, and the quit message is already posted.
  if (!displayDevice.initialize(800, 600, 16, 0)) return 0;
  setUpLevel();  // level 1, before any picture is loaded
  loadPictures();
  if (initSound() == 2) return 0;  // with 0 (no device) the game runs silent
  loadSoundCatalogue();
  for (int i = 0; i < 360; ++i) {
    sinTable[i] = kSines[i];
    cosTable[i] = kCosines[i];
  }
  return 1;
}

}  // namespace vx
