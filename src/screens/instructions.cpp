/*
 * Shows six pictures one at a time over the menu background, with menuSelection as the page
 * counter. The pages must be created before the screen is shown, and leaving releases them. Each
 * frame draws first and reads input last, so a press shows its page on the next frame.
 */
#include "screens/instructions.h"

#include "engine/input_devices.h"
#include "screens/menu_state.h"
#include "screens/picture_menu.h"
#include "shell/frame_clock.h"
#include "shell/game_state.h"
#include "shell/startup.h"

namespace vx {

Sprite* instructionPages[6] = {};

namespace {

// The 779-pixel page centred on the 800-pixel screen.
constexpr int kPageX = 10;
constexpr int kPageY = 200;
constexpr int kLeavingSelection = kInstructionPageCount + 1;

constexpr const char* kPagePaths[6] = {
    "pics/options/in/in1.bmp", "pics/options/in/in2.bmp", "pics/options/in/in3.bmp",
    "pics/options/in/in4.bmp", "pics/options/in/in5.bmp", "pics/options/in/in6.bmp",
};

}  // namespace

void createInstructionPages() {
  destroyInstructionPages();
  for (int i = 0; i < 6; ++i) {
    Sprite* page = new Sprite(&displayDevice, kPagePaths[i], 779, 353, 1);
    page->setPosition(0, 0);
    page->setColorKey(0);
    instructionPages[i] = page;
  }
}

void destroyInstructionPages() {
  // The loop variable is a reference so that the null reaches the array itself; a repeated call
  // then deletes only null pointers, which does nothing.
  for (Sprite*& page : instructionPages) {
    delete page;
    page = nullptr;
  }
}

Sprite* instructionPageFor(int selection) {
  if (selection < 1 || selection > kLeavingSelection) return nullptr;
  // The selection that ends the screen shows the last page once more.
  const int page = selection < kInstructionPageCount ? selection : kInstructionPageCount;
  // Selections count from 1 and the array from 0: selection 7 is held to page 6 and reads
  // instructionPages[5].
  return instructionPages[page - 1];
}

void leaveInstructions() {
  returnByOrigin();
  destroyInstructionPages();
  menuReset();
}

void instructionsFrame() {
  waitForClockTick();
  advanceMenuInputTimer();  // by the previous frame's delta
  drawMenuBackground();
  endFrameTiming();
  if (Sprite* page = instructionPageFor(menuSelection)) {
    page->setPosition(kPageX, kPageY);
    page->drawOpaque(displayDevice.backBuffer());
  }
  displayDevice.flip();

  // Tested after drawing and before input, so the press that raises the selection from 6 to 7
  // still gets one frame of page 6 before the pages are released.
  if (menuSelection == kLeavingSelection) leaveInstructions();
  inputDevices.read();
  if (menuActivated()) menuSelection = static_cast<int16_t>(menuSelection + 1);
}

}  // namespace vx
