// The program entry and its message loop.
#pragma once

namespace vx {

// Runs the whole program: defaults, settings, start-up, then the message
// loop until the quit message. Returns the quit message's code, or 0 when
// start-up failed.
int runProgram();

}  // namespace vx
