#include "screen_paint.h"
#include "screen_parts.h"

namespace assetgen::screen {

void makePanels(Output&) {}

}  // namespace assetgen::screen
