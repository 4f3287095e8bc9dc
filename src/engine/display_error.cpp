/*
 * Turns a platform result into a message for the player and then asks the program to quit.
 */
#include "engine/display_error.h"

#include <cstdio>

#include "platform/result.h"
#include "platform/system.h"
#include "platform/window.h"

namespace vx {

const char* displayErrorName(int result) {
  const char* name = plat::resultName(result);
  return name != nullptr ? name : "Unknown Error";
}

void reportDisplayError(int result) {
  char message[128];
  // A long result name is cut to fit the buffer, not written past it.
  std::snprintf(message, sizeof message, "The display could not be set up (%s).",
                displayErrorName(result));
  plat::messageBox(message, "Error");
  plat::messagePostQuit(0);
}

}  // namespace vx
