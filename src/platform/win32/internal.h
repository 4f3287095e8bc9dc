// What the files of the Win32 backend tell each other. Nothing outside
// platform/win32/ includes this.
#pragma once

#include <windows.h>

#include <cstdint>

namespace plat::win {

// ---- window.cpp ----

// The program's window, or nullptr before windowCreate and after windowDestroy.
HWND window();

// True while the program is active (the window has the focus, not minimised).
bool windowActive();

// Makes the window (hidden) for the display; false when there is no screen.
bool windowOpen();

// Called by the display once its window is on screen.
void windowShown();

// Shows the window in full screen (a borderless window over its monitor) or
// as a framed window with a client area of the remembered size.
void windowApplyMode(bool fullScreen);

// ---- display.cpp ----

// True between a successful displayOpen and displayClose.
bool displayIsOpen();

// Paints the last shown frame again (WM_PAINT while the game waits).
void displayRepaint(HDC dc);

// ---- input.cpp ----

// A key went down or up: its code (see keycodes.h), 0 for a key the game has none for.
void inputKey(uint8_t code, bool down);

// The key went down as the display's own switch: it reads as up until released.
void inputHoldBackKey(uint8_t code);

// Raw mouse movement and buttons from WM_INPUT.
void inputRawMouse(LPARAM rawInput);

// The window lost the focus: every opened device is lost until acquired, all
// keys and buttons read as up.
void inputFocusLost();

// Where the mouse is held: inside the window, hidden, while the program is
// active; free otherwise.
void inputUpdateMouseCapture();

// The key code of a keyboard message's lParam (scan code and extended bit).
uint8_t keyCodeOf(LPARAM lParam);

// A character message (WM_CHAR, WM_SYSCHAR): while a name is typed, the key
// it came from (lParam) is learnt as the key of its letter.
void inputTyped(WPARAM character, LPARAM lParam);

// The player chose another keyboard layout: the letters learnt are dropped.
void inputLayoutChanged();

// True when the key is held now.
bool inputKeyHeld(uint8_t code);

}  // namespace plat::win
