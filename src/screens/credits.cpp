/*
 * Scrolls a fixed list of text lines up over the menu background until the list has passed or the
 * player skips it. The scroll position is held in creditsY alone: each frame draws every line at
 * creditsY plus its offset, then lowers creditsY. Nothing here sets it back, so code that opens
 * the credits must do that first. After a completed game, endingMusicStage also steers the music:
 * 1 becomes 2 as the second winning tune starts, and 0 once it ends or the player leaves.
 */
#include "screens/credits.h"

#include "catalogue/sound_catalogue.h"
#include "engine/input_devices.h"
#include "engine/sound_table.h"
#include "platform/keycodes.h"
#include "screens/bitmap_font.h"
#include "screens/ending.h"
#include "screens/menu_state.h"
#include "screens/picture_menu.h"
#include "shell/frame_clock.h"
#include "shell/game_state.h"
#include "shell/startup.h"

namespace vx {

float creditsY = kCreditsFirstY;

namespace {

constexpr CreditsLine kCreditsLines[] = {
    {200, "VORLANX"},
    {500, "DEVELOPED IN ASSOCIATION WITH"},
    {550, "TALVENWORKS"},
    {750, "DEVELOPED BY"},
    {800, "QUELLMARK"},
    {1000, "THE QUELLMARK TEAM"},
    {1100, "PRESIDENT PROGRAMMER"},
    {1150, "ODA VERNHOLT"},
    {1350, "CO FOUNDER LEAD ARTIST"},
    {1400, "MIRELA KASTOVA"},
    {1600, "ART 3D ART"},
    {1650, "JONAH PELLRICK"},
    {1850, "MUSIC"},
    {1900, "TEODOR SANLUND"},
    {2100, "SOUND FX"},
    {2150, "AVELINE QUARRY"},
    {2200, "RUNE HALBERGEN"},
    {2250, "ISKA MORENZ"},
    {2450, "TALVENWORKS"},
    {2550, "BIZ"},
    {2600, "BRANNOCK DELL"},
    {2800, "FOR MY GRANDMOTHER EDITH"},
    {2850, "WHO TAUGHT ME TO COUNT"},
    {2900, "WITH A DECK OF CARDS"},
    {3000, "AND NEVER ONCE LET ME WIN"},
    {3050, "THIS ONE IS FOR YOU"},
    {3100, "WITH LOVE"},
    {3150, "ODA"},
};

// Must equal the last offset in kCreditsLines, because the end test looks at this line alone: the
// credits close once creditsY is below 130 - 3150 = -3020, about 114 seconds after starting at
// 405.
constexpr int kLastLineOffset = 3150;

bool skipRequested() {
  const auto& in = inputDevices;
  return in.keys[plat::kKeySpace] || in.keys[plat::kKeyReturn] || in.mouseLeft || in.mouseRight;
}

void leaveCredits() {
  endWinningTune();
  returnByOrigin();
  keyClear();
  menuReset();
  cursorX = cursorY = 0;
}

}  // namespace

std::span<const CreditsLine> creditsLines() {
  return kCreditsLines;
}

void drawCreditsLines() {
  for (const CreditsLine& line : kCreditsLines) {
    drawBitmapText(CENTRED_X, static_cast<int>(creditsY + line.offset), line.text, 1);
  }
}

void endWinningTune() {
  if (endingMusicStage <= 0) return;
  endingMusicStage = 0;
  stopSound(win2Sound);
  playSound(menuMusic, 0);
}

void creditsFrame() {
  // The credits after a completed game: the ending picture has had its time,
  // and the second winning tune starts.
  if (endingMusicStage == 1) {
    endingMusicStage = 2;
    delete endingPicture;
    endingPicture = nullptr;
    playSound(win2Sound, 0);
  }
  // Once that tune has finished the menu music takes over; a tune that could
  // not be loaded (-1) has finished at once.
  if (endingMusicStage == 2 && soundStatus(win2Sound) <= 0) {
    endingMusicStage = 0;
    playSound(menuMusic, SOUND_PLAY_LOOPING);
    menuMusicOn = 1;
  }

  waitForClockTick();
  inputDevices.read();
  if ((skipRequested() && menuInputReady()) || creditsY + kLastLineOffset < kCreditsEndY)
    leaveCredits();
  advanceMenuInputTimer();

  drawMenuBackground();
  drawCreditsLines();
  endFrameTiming();
  // Scaling by frame time keeps the speed independent of the frame rate: 0.02 s moves the list 0.6
  // pixel, a fraction the float keeps although drawing truncates to whole pixels.
  creditsY -= kCreditsSpeed * frameDelta;
  displayDevice.flip();
}

}  // namespace vx
