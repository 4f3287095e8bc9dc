#include "screens/picture_menu.h"

#include "catalogue/picture_catalogue.h"
#include "enemies/collision.h"
#include "engine/input_devices.h"
#include "platform/keycodes.h"
#include "screens/menu_state.h"
#include "shell/frame_clock.h"
#include "shell/random.h"
#include "shell/startup.h"

namespace vx {

namespace {

constexpr int kCursorLimitX = 750;  // the cursor's corner stays 50 pixels inside the screen
constexpr int kCursorLimitY = 550;

void restartItemAnimation() {
  itemFrame = kLastItemFrame;
  itemFrameStep = -1;
}

// One Up or Down step: the cursor goes to the corner so that the mouse does
// not take the selection back in the same frame.
void stepSelection(int direction) {
  cursorX = 0;
  cursorY = 0;
  restartItemAnimation();
  menuInputTimer = 0;
  menuMarkerOffset += direction * kMenuMarkerStep;
  menuSelection = static_cast<int16_t>(menuSelection + direction);
}

}  // namespace

void drawMenuBackground() {
  // The background covers the whole screen; the clear matters only when its
  // picture is missing, so that no earlier frame shows through.
  displayDevice.clear(0);
  if (menuBackground == nullptr) return;
  menuBackground->setPosition(0, 0);
  menuBackground->drawOpaque(displayDevice.backBuffer());
}

int menuItemFrame(int number) {
  return number == menuSelection ? itemFrame : 0;
}

void drawMenuItems(std::span<const MenuItem> items) {
  if (menuSelection < 1 || menuSelection > static_cast<int>(items.size())) return;
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    const MenuItem& item = items[i];
    const int frame = menuItemFrame(i + 1);
    if (frame < 0 || frame > kLastItemFrame) continue;
    Sprite* picture = item.pictures[frame];
    if (picture == nullptr) continue;
    picture->setPosition(item.drawX, item.drawY);
    picture->drawOpaque(displayDevice.backBuffer());
  }
}

void stepItemAnimation() {
  itemFrameTimer += frameDelta;
  if (itemFrameTimer >= kMenuFramePeriod) {
    itemFrameTimer = 0;
    itemFrame += itemFrameStep;
    // Each end frame is held for two periods: the step turns without moving.
    if (itemFrame > kLastItemFrame) {
      itemFrameStep = -itemFrameStep;
      itemFrame = kLastItemFrame;
    }
    if (itemFrame < 0) {
      itemFrameStep = -itemFrameStep;
      itemFrame = 0;
    }
  }
}

void stepCursorAnimation() {
  if (cursorFrame == 0) {
    if (rand() % 100 == 2) cursorFrame = 1;
  } else {
    cursorFrame += 1;
  }
  if (cursorFrame > kLastCursorFrame) cursorFrame = 0;
}

void stepAndDrawSphere() {
  sphereTimer += frameDelta;
  if (sphereTimer >= kMenuFramePeriod) {
    sphereTimer = 0;
    sphereFrame += 1;
    if (sphereFrame > kLastSphereFrame) sphereFrame = 0;
  }
  Sprite* sphere = sphereSprites[sphereFrame];
  if (sphere == nullptr) return;
  sphere->setPosition(kSphereX, kSphereY + menuMarkerOffset);
  sphere->drawKeyed(displayDevice.backBuffer());
}

void drawMenuCursor() {
  if (cursorFrame < 0 || cursorFrame > kLastCursorFrame) return;
  Sprite* cursor = cursorSprites[cursorFrame];
  if (cursor == nullptr) return;
  cursor->setPosition(cursorX, cursorY);
  cursor->drawClipped(displayDevice.backBuffer(), kScreenRect);
}

void moveMenuCursor() {
  // A finger put on the screen takes the cursor to where it touches; a mouse
  // moves it by twice its motion.
  if (inputDevices.mousePlaced) {
    cursorX = inputDevices.mouseX;
    cursorY = inputDevices.mouseY;
  } else {
    cursorX += 2 * inputDevices.mouseDX;
    cursorY += 2 * inputDevices.mouseDY;
  }
  if (cursorX < 0) cursorX = 0;
  if (cursorX + 50 > 800) cursorX = kCursorLimitX;
  if (cursorY < 0) cursorY = 0;
  if (cursorY + 50 > 600) cursorY = kCursorLimitY;
}

void menuKeyboardNavigation() {
  // Up first: when both are down, Down finds the delay just reset.
  if (inputDevices.keys[plat::kKeyUp] && menuInputReady()) stepSelection(-1);
  if (inputDevices.keys[plat::kKeyDown] && menuInputReady()) stepSelection(+1);
}

void menuMouseHover(std::span<const MenuItem> items) {
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    const MenuItem& item = items[i];
    if (boxesOverlap(cursorX, cursorY, 1, 1, item.hitX, item.hitY, item.hitHeight, item.hitWidth)) {
      previousHoverItem = hoverItem;
      hoverItem = i + 1;
      menuSelection = static_cast<int16_t>(i + 1);
      menuMarkerOffset = item.marker;
    }
  }
  // Deliberately compares the last two hits, not this frame's: after the
  // mouse moves from one item to another and leaves within a frame, the
  // animation stays restarted until the next hit.
  if (hoverItem != previousHoverItem) restartItemAnimation();
}

bool menuActivated() {
  const auto& in = inputDevices;
  const bool pressed =
      in.keys[plat::kKeySpace] || in.keys[plat::kKeyReturn] || in.mouseLeft || in.mouseRight;
  if (!pressed || !menuInputReady()) return false;
  menuInputTimer = 0;
  return true;
}

void finishMenuInput(int itemCount) {
  advanceMenuInputTimer();
  if (menuSelection == itemCount + 1) {
    menuSelection = 1;
    menuMarkerOffset = 0;
  }
  if (menuSelection == 0) {
    menuSelection = static_cast<int16_t>(itemCount);
    menuMarkerOffset = kMenuMarkerStep * (itemCount - 1);
  }
}

}  // namespace vx
