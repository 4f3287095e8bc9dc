// The window's messages and the Escape action of every game state.
#pragma once

#include "platform/window.h"

namespace vx {

// Handles one window message (between frames, never during one).
void windowProcedure(const plat::Message& message);

// The main window exists. Start-up fails without it.
bool createMainWindow();

}  // namespace vx
