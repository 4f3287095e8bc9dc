#include "screen_paint.h"
#include "screen_parts.h"

namespace assetgen::screen {

void makeInstructionPages(Output&) {}

}  // namespace assetgen::screen
