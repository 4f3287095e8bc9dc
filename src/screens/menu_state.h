// State shared by every menu screen, and the step that changes screens.
#pragma once

#include <cstdint>

namespace vx {

// ---- Shared menu state ---------------------------------------------------------

extern int16_t menuSelection;  // selected item, 1..N of the current screen
extern int menuMarkerOffset;   // y offset of the selection sphere, 50 x (selection - 1)
extern float menuInputTimer;   // time since the last accepted action, capped at the delay
extern float menuInputDelay;   // the repeat delay of menu actions
extern int itemFrame;          // frame of the selected item's picture, 0..5
extern int itemFrameStep;      // +1 or -1
extern float itemFrameTimer;
extern int hoverItem;  // item most recently found under the cursor
extern int previousHoverItem;
extern int cursorX, cursorY;  // the menu cursor's top-left corner
extern int cursorFrame;       // 0..23
extern int sphereFrame;       // 0..5
extern float sphereTimer;
extern int menuMusicOn;        // the looping menu music has been started
extern int16_t menuOrigin;     // 0: shared screens return to the main menu; 1: to the pause menu
extern int16_t gameOverPhase;  // every menu frame sets it to 0

// Selection back on the first item: timer, marker and selection reset.
void menuReset();

// Clears Space and Enter in the keyboard snapshot, so a press that changed
// the screen is not seen again by the next one.
void keyClear();

// The screen that opened a shared screen (options, high scores,
// instructions, credits): the main menu for origin 0, the pause menu for
// origin 1; -1 for any other origin.
int16_t originState();

// Back to originState(); any other origin leaves the state as it is.
void returnByOrigin();

// Switches to `state`: key clear, then menu reset. Nothing stays held.
void screenChange(int16_t state);

// ---- Confirm inputs held from before a screen came up -----------------------------
//
// Space, Enter and the mouse buttons confirm on the menus and fire in play. One
// that is already down when a screen comes up (fire held as the game ends or is
// paused) is held on that screen: it reads as up there until it is released.

extern uint8_t heldConfirmInputs;  // a bit for each input held
extern int16_t heldConfirmState;   // the screen they are held on

// Screen `state` comes up: the confirm inputs down in the snapshot now are
// held on it, with any still held there before.
void holdConfirmInputs(int16_t state);

// The screen gives way to `state`, and what it still holds stays held there.
void passHeldConfirmInputs(int16_t state);

// After each read of the input devices: on the screen they are held on, held
// inputs that are still down read as up, and released ones are held no more.
// On any other screen nothing is held.
void ignoreHeldConfirmInputs();

// Adds frameDelta to the menu input timer, capped at the delay. An action is
// accepted only when the timer equals the delay.
void advanceMenuInputTimer();
bool menuInputReady();

}  // namespace vx
