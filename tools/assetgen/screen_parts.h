// The families of screen pictures; each writes its files through `out`.
#pragma once

#include "output.h"

namespace assetgen::screen {

void makeMenuItems(Output& out);         // the six-frame item words and switches
void makeMenuDecor(Output& out);         // background, sphere, pointers
void makeFonts(Output& out);             // the two bitmap fonts
void makePanels(Output& out);            // joystick panel, name entry, game over
void makeInstructionPages(Output& out);  // the six how-to-play pages
void makeLogosAndEnding(Output& out);    // firm and studio logos, ending picture

}  // namespace assetgen::screen
