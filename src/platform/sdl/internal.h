// What the files of the SDL backend tell each other. Nothing outside
// platform/sdl/ includes this.
#pragma once

#include <SDL.h>

namespace plat::sdl {

// ---- window.cpp ----

// The title given to windowCreate ("" before).
const char* windowTitle();

// Called by the display once its window is on screen: the mouse goes into
// relative mode if the window has the focus.
void windowShown();

// ---- display.cpp ----

// The program's window, or nullptr while the display is not open.
SDL_Window* displayWindow();

// Destroys the texture, renderer and window, keeping the display's surfaces
// (what closing the window does; displayClose frees the rest).
void displayReleaseWindow();

// The renderer lost its textures; the display rebuilds its texture before the
// next flip.
void displayDeviceReset();

// ---- input.cpp ----

// The window lost the focus: every opened device is lost until acquired.
void inputFocusLost();

// A joystick went away (its instance id).
void inputJoystickRemoved(SDL_JoystickID instance);

// A key that switched the display (Enter of Alt+Enter, F11): the key table
// reads it as up until it has been released.
void inputHoldBackKey(SDL_Scancode scancode);

// A key was released: one held back counts again at its next press.
void inputKeyReleased(SDL_Scancode scancode);

}  // namespace plat::sdl
