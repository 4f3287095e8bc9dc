/*
 * Holds the selection, animation and cursor values the menu screens share, and limits their input
 * in two ways. A timer, advanced by frames and zeroed by actions, spaces out repeats. A bit mask
 * tied to one screen blanks confirm inputs in the snapshot until their release, so it must be
 * applied after the devices are read and before activation is tested.
 */
#include "screens/menu_state.h"

#include "engine/input_devices.h"
#include "platform/keycodes.h"
#include "shell/frame_clock.h"
#include "shell/game_state.h"

namespace vx {

int16_t menuSelection = 1;
int menuMarkerOffset = 0;
float menuInputTimer = 0;
float menuInputDelay = 0.25f;
int itemFrame = 5;
int itemFrameStep = -1;
float itemFrameTimer = 0;
int hoverItem = 0;
int previousHoverItem = 0;
int cursorX = 0, cursorY = 0;
int cursorFrame = 0;
int sphereFrame = 0;
float sphereTimer = 0;
int menuMusicOn = 0;
int16_t menuOrigin = 0;
int16_t gameOverPhase = 0;
uint8_t heldConfirmInputs = 0;
int16_t heldConfirmState = -1;

namespace {

enum : uint8_t {
  kHeldSpace = 1,
  kHeldReturn = 2,
  kHeldMouseLeft = 4,
  kHeldMouseRight = 8,
};

}  // namespace

void menuReset() {
  menuInputTimer = 0;
  menuMarkerOffset = 0;
  menuSelection = 1;
}

void keyClear() {
  inputDevices.keys[plat::kKeySpace] = 0;
  inputDevices.keys[plat::kKeyReturn] = 0;
}

int16_t originState() {
  if (menuOrigin == 0) return STATE_MAIN_MENU;
  if (menuOrigin == 1) return STATE_PAUSE_MENU;
  return -1;
}

void returnByOrigin() {
  // Unlike screenChange, this leaves the keys, selection and timer alone.
  const int16_t state = originState();
  if (state >= 0) gameState = state;
}

void screenChange(int16_t state) {
  gameState = state;
  keyClear();
  // Zeroing the timer also makes the new screen wait a full delay before it accepts an action.
  menuReset();
  heldConfirmInputs = 0;
}

void holdConfirmInputs(int16_t state) {
  // Bits from another screen are dropped, but a repeat call for the same one adds to them: Space
  // (1), then Return (2), gives 3.
  if (heldConfirmState != state) heldConfirmInputs = 0;
  heldConfirmState = state;
  const auto& in = inputDevices;
  if (in.keys[plat::kKeySpace]) heldConfirmInputs |= kHeldSpace;
  if (in.keys[plat::kKeyReturn]) heldConfirmInputs |= kHeldReturn;
  if (in.mouseLeft) heldConfirmInputs |= kHeldMouseLeft;
  if (in.mouseRight) heldConfirmInputs |= kHeldMouseRight;
}

void passHeldConfirmInputs(int16_t state) {
  // Only the owner changes; otherwise ignoreHeldConfirmInputs would find a different gameState and
  // drop the bits.
  heldConfirmState = state;
}

void ignoreHeldConfirmInputs() {
  if (heldConfirmState != gameState) heldConfirmInputs = 0;
  if (heldConfirmInputs == 0) return;
  auto& in = inputDevices;
  // Each input is a key byte or a button word of the snapshot.
  const auto still = [](uint8_t bit, auto& input) {
    if ((heldConfirmInputs & bit) == 0) return;
    // The first read that finds the input up drops its bit, so the next press gets through.
    if (input)
      input = 0;  // held since the screen came up: not a press here
    else
      heldConfirmInputs &= static_cast<uint8_t>(~bit);
  };
  still(kHeldSpace, in.keys[plat::kKeySpace]);
  still(kHeldReturn, in.keys[plat::kKeyReturn]);
  still(kHeldMouseLeft, in.mouseLeft);
  still(kHeldMouseRight, in.mouseRight);
}

void advanceMenuInputTimer() {
  menuInputTimer += frameDelta;
  // Assigning the delay itself lets menuInputReady compare floats with ==: steps of 0.1 give 0.1,
  // 0.2, then 0.25, not 0.3.
  if (menuInputTimer > menuInputDelay) menuInputTimer = menuInputDelay;
}

bool menuInputReady() {
  return menuInputTimer == menuInputDelay;
}

}  // namespace vx
