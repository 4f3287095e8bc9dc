// The options screens: the options menu with its joystick switch and the
// joystick calibration panel, the graphics options and the sound options.
// They change the settings of persist/settings.h; only leaving the options
// menu writes them to the settings file.
#pragma once

#include <cstdint>
#include <span>

#include "screens/picture_menu.h"

namespace vx {

// ---- Options menu --------------------------------------------------------------

inline constexpr int kOptionsItemCount = 5;          // graphics, sound, joystick, calibrate, back
inline constexpr int kGraphicsOptionsItemCount = 4;  // background, explosions, particles, back
inline constexpr int kSoundOptionsItemCount = 3;     // sound, music, back

// ---- Joystick calibration panel ------------------------------------------------

extern int16_t calibrating;    // the calibration panel is open over the options menu
extern int32_t savedDeadZone;  // joystickDeadZone when the panel opened; 0: none saved

// The item tables, for drawing, hover and tests.
std::span<const MenuItem> optionsItems();
std::span<const MenuItem> graphicsOptionsItems();
std::span<const MenuItem> soundOptionsItems();

// One frame of each screen (STATE_OPTIONS, STATE_GRAPHICS_OPTIONS,
// STATE_SOUND_OPTIONS).
void optionsFrame();
void graphicsOptionsFrame();
void soundOptionsFrame();

// The actions of the items, numbered from 1.
void optionsAction(int item);
void graphicsOptionsAction(int item);
void soundOptionsAction(int item);

// Escape in STATE_OPTIONS: writes the settings, then, unless the calibration
// panel is open, goes back to the main menu or the pause menu by menuOrigin
// with the menu reset. With the panel open only the settings are written.
void optionsEscape();

// One frame of the calibration panel over the options menu: draws the panel
// and its texts and handles the joystick button and the mouse on the
// sensitivity arrows, OK and Cancel.
void runCalibrationPanel();

// Starts the looping menu music when music is on and it is silent; stops
// every sound when music is off and it plays.
void followMusicSetting();

}  // namespace vx
