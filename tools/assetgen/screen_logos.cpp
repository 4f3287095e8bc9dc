#include "screen_paint.h"
#include "screen_parts.h"

namespace assetgen::screen {

void makeLogosAndEnding(Output&) {}

}  // namespace assetgen::screen
