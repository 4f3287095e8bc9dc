// Clock, wall time, diagnostics and the message box.
#pragma once

#include <cstdint>
#include <string>

namespace plat {

// Ticks per second of the high-resolution counter; false when there is none.
bool clockFrequency(uint64_t* ticksPerSecond);

// The current reading of the high-resolution counter; false on failure.
bool clockCounter(uint64_t* ticks);

// The current calendar time in whole seconds (seeds the random generator).
int64_t wallClockSeconds();

// Sleeps the calling thread for about `milliseconds`.
void sleepMilliseconds(int milliseconds);

// A developer diagnostic. Written to standard error only when the environment
// variable VORLANX_DEBUG is set; a player never sees it.
void debugOutput(const char* text);

// A modal box with `text` and `caption` and an OK button. Where no box can be
// shown, the caption and text go to standard error instead.
void messageBox(const char* text, const char* caption);

// The player's own folder for the game's files when the game's folder cannot
// hold them (an installed game): created when missing, without a trailing
// slash. Empty when there is none.
std::string userDataFolder();

// The folder the platform keeps its own settings in (the display choice),
// beside the game's saves: "data" in the working directory until set. The
// folder is created when a setting is first written.
void setSettingsFolder(const std::string& folder);

}  // namespace plat
