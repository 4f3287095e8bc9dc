// Telling the player that the display could not be set up.
#pragma once

namespace vx {

// Shows "The display could not be set up (<name>)." in a box captioned
// "Error", naming the platform result, then asks the program to quit.
void reportDisplayError(int result);

// The message text for `result` (for the box and for tests).
const char* displayErrorName(int result);

}  // namespace vx
