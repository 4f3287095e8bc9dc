// The state of the headless backend, shared by its source files.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/window.h"

namespace plat::headless {

struct DeviceState {
  bool open = false;
  bool lost = false;  // the focus went away; reads fail until acquired
};

struct State {
  // Virtual clock and ticks.
  std::function<void(Tick, int64_t)> tickHandler;
  double frameTime = 1.0 / 60.0;
  int64_t wallClock = 0;
  uint64_t nanoseconds = 0;
  double nanosecondRemainder = 0.0;
  bool counterReadSinceTick = false;
  bool shownSinceIdleCheck = false;
  int64_t ticks = 0;

  // Faults asked for, by Fault.
  bool faults[3] = {};

  // Window (its messages wait in the shared queue).
  bool windowOpen = false;
  bool escapeHeld = false;
  bool escapePressed = false;

  // Input.
  uint8_t keys[256] = {};
  int mouseDx = 0;
  int mouseDy = 0;
  uint8_t mouseButtons[3] = {};
  bool mousePlaced = false;
  int mouseX = 0;
  int mouseY = 0;
  bool textInput = false;
  bool joystickAttached = false;
  int joystickRawX = 0;
  int joystickRawY = 0;
  uint8_t joystickButtons[2] = {};
  int joystickMin = -1000;
  int joystickMax = 1000;
  int joystickDeadZone = 1000;
  DeviceState devices[3];
  uint8_t letterKeys[26] = {};  // the key typing each letter; 0 = its US key

  // Display.
  PixelSurface* primary = nullptr;
  PixelSurface* back = nullptr;
  PixelSurface* shown = nullptr;  // a memory surface: never lost
  bool keepShown = true;
  int64_t framesShown = 0;

  // Audio.
  bool audioAvailable = true;
  bool audioOpen = false;
  bool mixSound = true;
  double audioFrameRemainder = 0.0;
  std::vector<int16_t> audioScratch;
  std::FILE* capture = nullptr;
  uint64_t capturedFrames = 0;
  bool captureFailed = false;
  // Per 10 ms block of the capture, 1 where the mixer's limiter turned the
  // level down; and how many blocks it had done so in when last asked.
  std::vector<uint8_t> limitedBlocks;
  uint64_t limitedSoFar = 0;
  std::string capturePath;
};

State& state();

// Whether setFault turned `fault` on.
bool faulty(Fault fault);

// Moves the virtual clock on by one frame time and mixes the sound of it.
void advanceClock();

// One frame time spent waiting with nothing shown.
void idleTick();

// Calls the tick handler with the next tick index.
void notifyTick(Tick tick);

// Mixes `seconds` of sound (and writes it to the capture file).
void renderAudio(double seconds);

// Release what each part holds, for reset().
void closeDisplayState();
void closeAudioState();

}  // namespace plat::headless
