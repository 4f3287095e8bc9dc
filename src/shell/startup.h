// Everything the program creates before its main loop, in a fixed order.
#pragma once

#include "engine/display_device.h"

namespace vx {

// ---- Start-up state ----------------------------------------------------------

// The one display; every picture is created on it.
extern DisplayDevice displayDevice;

// Sine and cosine of whole degrees.
extern double sinTable[360];
extern double cosTable[360];

// The program's defaults, set before anything else: seeds the random
// generator with the current time and gives the globals their start values.
void setDefaults();

// Creates the clock, reads the high scores, opens the window, the input
// devices and the display, builds the first level, loads every picture and
// sound and fills the trigonometric tables. 1 when the program can run, 0
// when it cannot.
int startUp();

}  // namespace vx
