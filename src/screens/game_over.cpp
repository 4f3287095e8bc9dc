#include "screens/game_over.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "catalogue/picture_catalogue.h"
#include "catalogue/sound_catalogue.h"
#include "enemies/level.h"
#include "engine/display_device.h"
#include "engine/input_devices.h"
#include "engine/sound_table.h"
#include "game/score.h"
#include "game/stars.h"
#include "persist/high_scores.h"
#include "persist/settings.h"
#include "platform/keycodes.h"
#include "screens/bitmap_font.h"
#include "screens/menu_state.h"
#include "shell/frame_clock.h"
#include "shell/game_state.h"
#include "shell/startup.h"

namespace vx {

int entryRank = kNoEntryRank;
char enteredName[kNameLength + 1] = "          ";
int enteredNameLength = 0;
int gameOverSoundPlayed = 0;
int16_t nameEntryShown = 0;
int16_t gameOverFrame = 0;
float gameOverAnimTimer = 0;
float gameOverAnimPeriod = 0.1f;
int16_t gameOverLastFrame = 7;
int gameOverStatusBarOffset = 0;

namespace {

constexpr float kAnimPeriod = 0.1f;
constexpr int16_t kAnimLastFrame = 7;
constexpr float kMenuInputDelay = 0.25f;
constexpr float kTypingDelay = 0.17f;       // key repeat while a name is typed
constexpr uint32_t kCounterColour = 30000;  // 0x00BBGGRR: RGB(48, 117, 0)

// The characters a name can take, tested in this order, one a frame at most.
// U comes first twice and again in its place: deliberate, and harmless, since
// a stored character resets the timer before the next test.
constexpr char kNameCharacters[] = "UUABCDEFGHIJKLMNOPQRSTUVWXYZ ";

bool keyDown(uint8_t code) {
  return inputDevices.keys[code] & 0x80;
}

// Letters come from the key that types them on the player's keyboard layout;
// the space bar is the space bar everywhere.
uint8_t nameKey(char character) {
  return character == ' ' ? uint8_t{plat::kKeySpace} : InputDevices::letterKey(character);
}

bool spaceOrEnterDown() {
  return keyDown(plat::kKeySpace) || keyDown(plat::kKeyReturn);
}

// Phases 2 and 3 keep the player on the screen; a won game goes on to the
// credits only once its entry (if any) is stored.
bool typingOrStoring() {
  return gameOverPhase == 2 || gameOverPhase == 3;
}

void drawSprite(Sprite* sprite, int x, int y, bool keyed) {
  if (sprite == nullptr) return;
  sprite->setPosition(x, y);
  if (keyed)
    sprite->drawKeyed(displayDevice.backBuffer());
  else
    sprite->drawOpaque(displayDevice.backBuffer());
}

// The play scene as the game ended, with the stars still drifting.
void drawFrozenScene() {
  moveStars(-1, 0, 1.0f, 10.0f);
  twinkleStars();
  displayDevice.clear(0);
  if (backgroundOn) drawStars();
  Surface* back = displayDevice.backBuffer();
  if (statusBar != nullptr) {
    statusBar->setPosition(0, gameOverStatusBarOffset);
    statusBar->drawClipped(back, kScreenRect);
  }
  drawSprite(cornerLeft, 0, 575, true);
  drawSprite(cornerRight, 700, 575, true);
  drawEnergyBar();

  if (back->beginText() != 0) return;
  char number[16];
  std::snprintf(number, sizeof number, "%d", score);
  back->drawText(212, 5, kCounterColour, number);
  std::snprintf(number, sizeof number, "%d", lives);
  back->drawText(542, 5, kCounterColour, number);
  std::snprintf(number, sizeof number, "%d", currentLevel);
  back->drawText(623, 5, kCounterColour, number);
  back->endText();
}

void stepAndDrawAnimation() {
  gameOverAnimTimer += frameDelta;
  if (gameOverAnimTimer >= gameOverAnimPeriod) {
    gameOverAnimTimer = 0;
    gameOverFrame += 1;
    if (gameOverFrame > gameOverLastFrame) gameOverFrame = 0;
  }
  Surface* picture = gameOverFrames[gameOverFrame];
  if (picture != nullptr) picture->blitKeyed(200, 200, displayDevice.backBuffer());
}

}  // namespace

void evaluateGameOverScore() {
  gameOverPhase = 1;
  int lower = 0;
  for (int32_t entry : highScores) {
    if (entry < score) ++lower;
  }
  entryRank = kNoEntryRank - lower;
  std::memset(enteredName, ' ', kNameLength);
  enteredName[kNameLength] = '\0';
  enteredNameLength = 0;
  if (entryRank < kNoEntryRank) gameOverPhase = 2;
  // After a won game the name entry comes up at once, with no animation to
  // replace: it counts as shown, so the first Space or Enter types or confirms.
  if (gameCompleted && gameOverPhase == 2) nameEntryShown = 1;
}

void nameEntryStep() {
  menuInputDelay = kTypingDelay;
  inputDevices.startTextInput();
  inputDevices.read();
  ignoreHeldConfirmInputs();

  for (const char character : std::string_view(kNameCharacters)) {
    if (keyDown(nameKey(character)) && enteredNameLength < kNameLength && menuInputReady()) {
      enteredName[enteredNameLength] = character;
      ++enteredNameLength;
      menuInputTimer = 0;
    }
  }
  if (keyDown(plat::kKeyBack) && enteredNameLength >= 1 && enteredNameLength <= kNameLength &&
      menuInputReady()) {
    --enteredNameLength;
    enteredName[enteredNameLength] = ' ';
    menuInputTimer = 0;
  }
  if (keyDown(plat::kKeyReturn) && menuInputReady()) {
    gameOverPhase = 3;
    menuInputTimer = 0;
    inputDevices.stopTextInput();
  }
  advanceMenuInputTimer();

  drawSprite(nameEntryPanel, 200, 150, true);
  drawBitmapText(225, 395, enteredName, 1);
  // With ten letters typed the cursor stays under the tenth.
  drawSprite(nameCursor, 225 + 24 * std::min(enteredNameLength, kNameLength - 1), 423, false);

  menuInputDelay = kMenuInputDelay;
}

void insertHighScore() {
  const int p = entryRank;
  if (p >= 0 && p < kHighScoreCount) {
    for (int i = kHighScoreCount - 2; i >= p; --i) {
      highScores[i + 1] = highScores[i];
      std::memcpy(&highScoreNames[(i + 1) * kHighScoreNameLength],
                  &highScoreNames[i * kHighScoreNameLength], kHighScoreNameLength);
    }
    highScores[p] = score;
    std::memcpy(&highScoreNames[p * kHighScoreNameLength], enteredName, kHighScoreNameLength);
    writeHighScores();
  }
  gameOverPhase = 4;
}

void leaveGameOver(int16_t state) {
  reloadMenuBackground();

  if (state == STATE_CREDITS) gameCompleted = 0;
  gameOverSoundPlayed = 0;
  gameOverPhase = 0;
  gameState = state;
  gameOverPending = 0;
  menuReset();
  // An input held since play is still held in the main menu.
  passHeldConfirmInputs(state);
  gameOverFrame = 0;
  gameOverLastFrame = kAnimLastFrame;
  gameOverAnimTimer = 0;
  gameOverAnimPeriod = kAnimPeriod;
  nameEntryShown = 0;
  inputDevices.stopTextInput();
}

void gameOverScreenFrame() {
  if (soundStatus(music1Sound) != 0) stopSound(music1Sound);
  if (soundStatus(music2Sound) != 0) stopSound(music2Sound);
  waitForClockTick();

  if (!gameOverSoundPlayed && soundOn && !gameCompleted) {
    gameOverSoundPlayed = 1;
    playSound(gameOverSound, 0);
  }
  if (gameOverPhase == 0) {
    // The screen comes up: fire held through the end of play neither reveals
    // the name entry nor leaves.
    holdConfirmInputs(STATE_GAME_OVER);
    evaluateGameOverScore();
  }
  if (gameOverPhase == 3) insertHighScore();

  drawFrozenScene();
  if (!nameEntryShown && !gameCompleted)
    stepAndDrawAnimation();
  else if (gameOverPhase == 2)
    nameEntryStep();

  endFrameTiming();
  // A won game whose score does not enter the table shows no frame here.
  const bool toCredits = gameCompleted && !typingOrStoring();
  if (!toCredits) displayDevice.flip();
  if (toCredits) {
    leaveGameOver(STATE_CREDITS);
    return;
  }

  inputDevices.read();
  ignoreHeldConfirmInputs();
  if (spaceOrEnterDown() && !nameEntryShown) {
    nameEntryShown = 1;
    menuInputTimer = 0;
    // The key that revealed the entry types and confirms nothing there (nor
    // leaves) until it is released and pressed again.
    holdConfirmInputs(STATE_GAME_OVER);
    return;
  }
  if (spaceOrEnterDown() && !typingOrStoring()) leaveGameOver(STATE_MAIN_MENU);
}

}  // namespace vx
