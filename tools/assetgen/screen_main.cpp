// Menus, fonts, cursor, panels, instruction pages, logos and the ending.
#include "output.h"
#include "screen_parts.h"

namespace assetgen {

void makeScreenPictures(Output& out) {
  screen::makeFonts(out);
  screen::makeMenuDecor(out);
  screen::makeMenuItems(out);
  screen::makePanels(out);
  screen::makeInstructionPages(out);
  screen::makeLogosAndEnding(out);
}

}  // namespace assetgen
