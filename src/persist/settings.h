// The player's settings and the file "data/gameinfo.qsv" that keeps them
// between runs.
#pragma once

#include <cstdint>

namespace vx {

// ---- Game settings -----------------------------------------------------------
// Stored in this order, one decimal value per line. All start at 0, so without
// a settings file every option is off. A toggle is on when it is non-zero.

extern int16_t settingsReserved;  // unused; read and written back unchanged
extern int16_t backgroundOn;      // background stars and ground drawn
extern int16_t particlesOn;       // debris particles drawn
extern int16_t explosionsOn;      // explosions drawn
extern int32_t joystickOn;        // joystick steering and buttons accepted in play
extern int32_t joystickDeadZone;  // joystick travel from its centre that is ignored, 0..995
extern int16_t musicOn;           // menu and in-game music
extern int16_t soundOn;           // sound effects

inline constexpr int32_t kMaxDeadZone = 995;  // the highest joystick sensitivity value

// The settings a new player starts with, shipped in the game folder.
inline constexpr const char* kStarterSettingsFile = "starter-settings.qsv";

// The first start: when the data folder holds no settings file, copies the
// file at `starterPath` there, creating the folder. A file already there is
// never replaced; without a readable starter file nothing is copied.
void provideStarterSettings(const char* starterPath);

// Reads the eight settings from "data/gameinfo.qsv". When there is no file,
// leaves the settings as they are; when there is one that cannot be opened,
// does the same and prints a line "Error: reading file." naming the file and
// the reason on the standard error, as it does for a damaged file. Reading stops at the first value
// that is not a number or is missing; that value and all later ones become 0. A number too large
// for its field is stored as the nearest value the field holds and also stops the reading. Then
// each toggle becomes 1 when non-zero and the sensitivity is held within 0..kMaxDeadZone, so that
// the options can always switch and step them; the unused value stays as read.
void readSettings();

// Replaces "data/gameinfo.qsv" with the eight settings, creating "data/" when
// it is missing. On failure prints a line "Error: writing to file." with the
// file and the reason on the standard error; the old file and the settings in
// memory stay as they were.
void writeSettings();

}  // namespace vx
