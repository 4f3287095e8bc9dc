#include "screens/options.h"

#include <cstdio>

#include "catalogue/picture_catalogue.h"
#include "catalogue/sound_catalogue.h"
#include "enemies/collision.h"
#include "engine/display_device.h"
#include "engine/input_devices.h"
#include "engine/sound_table.h"
#include "game/ship.h"
#include "persist/settings.h"
#include "platform/keycodes.h"
#include "screens/menu_state.h"
#include "shell/frame_clock.h"
#include "shell/game_state.h"
#include "shell/startup.h"

namespace vx {

int16_t calibrating = 0;
int32_t savedDeadZone = 0;

namespace {

// Hit boxes start at x 297; their width and height need not match the picture.
constexpr MenuItem kOptionsItems[kOptionsItemCount] = {
    {graphicsItem, 297, 210, 297, 230, 180, 49, 0},
    {soundItem, 294, 260, 297, 280, 159, 49, 50},
    {joystickItem, 292, 325, 297, 330, 145, 49, 100},
    {calibrateItem, 297, 375, 297, 380, 315, 49, 150},
    {backItem, 297, 415, 297, 430, 180, 49, 200},
};

// The boxes are 59 high but 50 apart: where two overlap the lower item wins.
constexpr MenuItem kGraphicsOptionsItems[kGraphicsOptionsItemCount] = {
    {backgroundItem, 297, 215, 297, 230, 224, 59, 0},
    {explosionsItem, 297, 265, 297, 280, 215, 59, 50},
    {particlesItem, 297, 315, 297, 330, 203, 59, 100},
    {backItem, 302, 365, 297, 380, 98, 59, 150},
};

constexpr MenuItem kSoundOptionsItems[kSoundOptionsItemCount] = {
    {soundItem, 292, 215, 297, 230, 224, 49, 0},
    {musicItem, 292, 265, 297, 280, 112, 49, 50},
    {backItem, 297, 310, 297, 330, 98, 49, 100},
};

// The on and off switches beside a toggle item; the on picture sits 5 pixels
// lower than the off picture.
struct Switch {
  int item;
  int x, onY, offY;
};
constexpr Switch kJoystickSwitch = {3, 497, 323, 318};
constexpr Switch kBackgroundSwitch = {1, 522, 227, 222};
constexpr Switch kExplosionsSwitch = {2, 522, 273, 268};
constexpr Switch kParticlesSwitch = {3, 522, 323, 318};
constexpr Switch kSoundSwitch = {1, 522, 230, 225};
constexpr Switch kMusicSwitch = {2, 522, 273, 268};

// ---- Calibration panel layout ----

constexpr int kPanelX = 200;
constexpr int kPanelY = 200;
constexpr int kPanelCursorSize = 5;      // the cursor is tested as a 5 x 5 box here
constexpr uint32_t kPanelGreen = 30000;  // 0x00BBGGRR
constexpr uint32_t kPanelRed = 3000;

struct PanelArea {
  int x, y, width, height;
};
constexpr PanelArea kRaiseArea = {290, 370, 10, 15};
constexpr PanelArea kLowerArea = {290, 381, 11, 15};
constexpr PanelArea kOkArea = {320, 430, 45, 100};
constexpr PanelArea kCancelArea = {430, 430, 45, 100};

bool cursorIn(const PanelArea& area) {
  return boxesOverlap(cursorX, cursorY, kPanelCursorSize, kPanelCursorSize, area.x, area.y,
                      area.height, area.width) != 0;
}

bool clickedOn(const PanelArea& area) {
  return inputDevices.mouseLeft && cursorIn(area) && menuInputReady();
}

void drawSwitch(const Switch& sw, bool on) {
  const int frame = menuItemFrame(sw.item);
  if (frame < 0 || frame > kLastItemFrame) return;
  Sprite* picture = on ? onSwitch[frame] : offSwitch[frame];
  if (picture == nullptr) return;
  picture->setPosition(sw.x, on ? sw.onY : sw.offY);
  picture->drawOpaque(displayDevice.backBuffer());
}

template <typename Flag>
void toggle(Flag& setting) {
  keyClear();
  menuInputTimer = 0;
  setting = static_cast<Flag>(1 - setting);
}

void closePanelByKey() {
  // Space closes at once; Enter waits for the repeat delay.
  const auto& keys = inputDevices.keys;
  if (keys[plat::kKeySpace] || (keys[plat::kKeyReturn] && menuInputReady())) {
    menuMarkerOffset = 150;
    menuSelection = 4;
    hoverItem = 4;
    calibrating = 0;
    savedDeadZone = 0;
    menuInputTimer = 0;
  }
}

// The common start of a menu frame: clock, input, cursor, keys and hover.
void beginMenuFrame(std::span<const MenuItem> items) {
  waitForClockTick();
  gameOverPhase = 0;
  inputDevices.read();
  moveMenuCursor();
  menuKeyboardNavigation();
  menuMouseHover(items);
}

// The common end: animations, sphere, cursor, frame time and flip.
void endMenuFrame() {
  drawMenuCursor();
  endFrameTiming();
  displayDevice.flip();
}

void stepAnimations() {
  stepItemAnimation();
  stepCursorAnimation();
  stepAndDrawSphere();
}

}  // namespace

std::span<const MenuItem> optionsItems() {
  return kOptionsItems;
}
std::span<const MenuItem> graphicsOptionsItems() {
  return kGraphicsOptionsItems;
}
std::span<const MenuItem> soundOptionsItems() {
  return kSoundOptionsItems;
}

// ---- Options menu ----

void optionsFrame() {
  // Hover and Up/Down keep working under the open panel.
  beginMenuFrame(kOptionsItems);
  if (calibrating) {
    closePanelByKey();
  } else if (menuActivated()) {
    optionsAction(menuSelection);
  }
  finishMenuInput(kOptionsItemCount);

  drawMenuBackground();
  if (!calibrating) {
    drawMenuItems(kOptionsItems);
    drawSwitch(kJoystickSwitch, joystickOn != 0);
  }
  stepAnimations();
  if (calibrating) runCalibrationPanel();
  endMenuFrame();
}

void optionsAction(int item) {
  switch (item) {
    case 1:
      screenChange(STATE_GRAPHICS_OPTIONS);
      break;
    case 2:
      screenChange(STATE_SOUND_OPTIONS);
      break;
    case 3:
      toggle(joystickOn);
      break;
    case 4:
      calibrating = 1;
      menuInputTimer = 0;
      break;
    case 5: {
      writeSettings();
      const int16_t state = originState();
      if (state >= 0) screenChange(state);
      break;
    }
    default:
      break;
  }
}

void optionsEscape() {
  writeSettings();
  if (calibrating) return;
  const int16_t state = originState();
  if (state >= 0) gameState = state;
  menuReset();
}

// ---- Calibration panel ----

void runCalibrationPanel() {
  if (savedDeadZone == 0) savedDeadZone = joystickDeadZone;

  Surface* back = displayDevice.backBuffer();
  if (joystickPanel != nullptr) {
    joystickPanel->setPosition(kPanelX, kPanelY);
    joystickPanel->drawKeyed(back);
  }

  // Without a text context the texts are left out; the controls still work.
  back->beginText();
  char number[16];
  back->drawText(250, 220, kPanelGreen, "Center Joystick then press Joystick Button 1.");
  const int shownX = inputDevices.joyX;
  std::snprintf(number, sizeof number, "%d", shownX);
  back->drawText(350, 255, kPanelRed, number);
  std::snprintf(number, sizeof number, "%d", inputDevices.joyY);
  back->drawText(405, 255, kPanelRed, number);
  if (inputDevices.joyButton1) {
    back->drawText(345, 275, kPanelRed, "Joystick Calibrated!");
    joystickCentre = shownX;
  }

  // The arrows do not restart the repeat delay: once it has passed, a held
  // button changes the value by one every frame. Deliberate, as is the
  // overlap of the two arrows, where one frame raises and lowers.
  if (clickedOn(kRaiseArea)) {
    joystickDeadZone += 1;
    if (joystickDeadZone > kMaxDeadZone) joystickDeadZone = kMaxDeadZone;
  }
  if (clickedOn(kLowerArea)) {
    joystickDeadZone -= 1;
    if (joystickDeadZone < 0) joystickDeadZone = 0;
  }
  if (clickedOn(kOkArea)) {
    calibrating = 0;
    savedDeadZone = 0;
  }
  if (clickedOn(kCancelArea)) {
    joystickCentre = 0;
    joystickDeadZone = savedDeadZone;
    calibrating = 0;
    savedDeadZone = 0;
  }

  back->drawText(300, 380, kPanelGreen, "Joystick Sensitivity");
  std::snprintf(number, sizeof number, "%d", static_cast<int>(joystickDeadZone));
  back->drawText(230, 375, kPanelRed, number);
  back->endText();
}

// ---- Graphics options ----

void graphicsOptionsFrame() {
  beginMenuFrame(kGraphicsOptionsItems);
  if (menuActivated()) graphicsOptionsAction(menuSelection);
  finishMenuInput(kGraphicsOptionsItemCount);

  drawMenuBackground();
  drawMenuItems(kGraphicsOptionsItems);
  drawSwitch(kBackgroundSwitch, backgroundOn != 0);
  drawSwitch(kExplosionsSwitch, explosionsOn != 0);
  drawSwitch(kParticlesSwitch, particlesOn != 0);
  stepAnimations();
  endMenuFrame();
}

void graphicsOptionsAction(int item) {
  switch (item) {
    case 1:
      toggle(backgroundOn);
      break;
    case 2:
      toggle(explosionsOn);
      break;
    case 3:
      toggle(particlesOn);
      break;
    case 4:
      // The sub-screens never write the settings; leaving the options does.
      screenChange(STATE_OPTIONS);
      break;
    default:
      break;
  }
}

// ---- Sound options ----

void followMusicSetting() {
  // An empty slot reports -1: it cannot play, so it counts as silent.
  const int status = soundStatus(menuMusic);
  if (musicOn && status == 0) {
    menuMusicOn = 1;
    playSound(menuMusic, SOUND_PLAY_LOOPING);
  } else if (!musicOn && status > 0) {
    stopAllSounds();
    menuMusicOn = 0;
  }
}

void soundOptionsFrame() {
  beginMenuFrame(kSoundOptionsItems);
  if (menuActivated()) soundOptionsAction(menuSelection);
  finishMenuInput(kSoundOptionsItemCount);
  followMusicSetting();

  drawMenuBackground();
  drawMenuItems(kSoundOptionsItems);
  drawSwitch(kSoundSwitch, soundOn != 0);
  drawSwitch(kMusicSwitch, musicOn != 0);
  stepAnimations();
  endMenuFrame();
}

void soundOptionsAction(int item) {
  switch (item) {
    case 1:
      // Only later effects are affected; nothing plays or stops here.
      toggle(soundOn);
      break;
    case 2:
      toggle(musicOn);
      break;
    case 3:
      screenChange(STATE_OPTIONS);
      break;
    default:
      break;
  }
}

}  // namespace vx
