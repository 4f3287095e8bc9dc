#include "screens/high_score_table.h"

#include <iostream>
#include <utility>

#include "engine/input_devices.h"
#include "persist/high_scores.h"
#include "platform/keycodes.h"
#include "screens/bitmap_font.h"
#include "screens/menu_state.h"
#include "screens/picture_menu.h"
#include "shell/frame_clock.h"
#include "shell/game_state.h"
#include "shell/recording.h"
#include "shell/startup.h"

namespace vx {

namespace {

constexpr int kLargeFont = 1;
constexpr int kFirstRowY = 250;
constexpr int kRowHeight = 25;
constexpr int kNameX = 100;
constexpr int kGlyphWidth = 24;
constexpr int kScoreX = 540;
constexpr int kHintY = 525;

// Keys 1..9 and 0 play the recording of entries 1..10, after the same delay
// as any menu action.
void watchEntryGame() {
  if (menuInputTimer != menuInputDelay) return;
  for (int rank = 0; rank < kHighScoreCount; ++rank) {
    const uint8_t key = rank == 9 ? uint8_t(plat::kKey0) : uint8_t(plat::kKey1 + rank);
    if ((inputDevices.keys[key] & plat::kHeld) == 0) continue;
    const std::string path = recordingOfEntry(rank);
    if (path.empty()) continue;
    menuInputTimer = 0;
    std::string error;
    auto recording = readRecording(path, &error);
    if (!recording || !startPlayback(std::move(*recording), PlaybackOptions{}, &error))
      std::cerr << "vorlanx: cannot play " << path << ": " << error << std::endl;
    return;
  }
}

}  // namespace

void drawHighScoreTable() {
  drawBitmapText(268, 185, "HIGH SCORES", kLargeFont);
  drawBitmapText(kNameX, 210, "PLAYER", kLargeFont);
  drawBitmapText(kScoreX, 210, "SCORE", kLargeFont);

  for (int row = 0; row < kHighScoreCount; ++row) {
    const int y = kFirstRowY + kRowHeight * row;
    const int rank = row + 1;
    drawBitmapNumber(rank < 10 ? 65 : 40, y, rank, kLargeFont);
    if (highScores[row] != 0) drawBitmapNumber(kScoreX, y, highScores[row], kLargeFont);
  }

  // One glyph per name byte. A zero byte (a table never saved) would end the
  // text, so it is drawn as the zero glyph that every unknown byte shows.
  int x = kNameX;
  int y = kFirstRowY;
  for (int i = 0; i < kHighScoreCount * kHighScoreNameLength; ++i) {
    const char glyph[2] = {highScoreNames[i] == '\0' ? '0' : highScoreNames[i], '\0'};
    drawBitmapText(x, y, glyph, kLargeFont);
    x += kGlyphWidth;
    if ((i + 1) % kHighScoreNameLength == 0) {
      x = kNameX;
      y += kRowHeight;
    }
  }
}

void leaveHighScoreTable() {
  returnByOrigin();
  menuReset();
}

void highScoreTableFrame() {
  waitForClockTick();
  inputDevices.read();
  // The frame goes on after leaving and shows the table once more.
  if (menuActivated()) leaveHighScoreTable();
  if (gameState == STATE_HIGH_SCORES) watchEntryGame();
  advanceMenuInputTimer();

  drawMenuBackground();
  drawHighScoreTable();
  if (anyEntryRecorded())
    drawBitmapText(CENTRED_X, kHintY, "PRESS 1 TO 0 TO WATCH A GAME", kLargeFont);
  endFrameTiming();
  displayDevice.flip();
}

}  // namespace vx
