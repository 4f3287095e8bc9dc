// What the files of the web backend tell each other, and the functions of the
// page's scripts (library.js and its neighbours) they call. Nothing outside platform/web/
// includes this.
#pragma once

#include <cstdint>

extern "C" {

// ---- library.js: the canvas, its pacing, keys, focus, controllers ----

// Sets up the canvas and the page's listeners for keys, mouse, focus and
// full screen. Called once, when the window is created.
void vxPageStart();

// Waits for the next animation frame that falls due at 60 frames a second,
// then shows the 800 x 600 RGBA picture at `rgba`. Suspends the program.
void vxPresent(const uint8_t* rgba);

// ---- pictures.js ----

// Decodes `size` bytes of a picture file with the browser's decoder. The
// picture's size goes to `width` and `height`, and vxImageTake copies out its
// RGBA pixels. 0 when it cannot be decoded. Suspends the program.
int vxImageDecode(const uint8_t* bytes, int size, int* width, int* height);
void vxImageTake(uint8_t* rgba);

// ---- text.js ----

// Renders a line of text with the page's copy of the game's face into a
// hidden canvas; its size goes to `width` and `height` (0 when it cannot).
// vxTextTake copies out the coverage of each pixel.
int vxTextRender(const char* text, int* width, int* height);
void vxTextTake(uint8_t* alpha);

// ---- sound.js ----

// Starts sound output at the audio context's rate, written to `rate`. 0 when
// the page has no Web Audio.
int vxAudioStart(int* rate);
void vxAudioStop();
// Tops the sound waiting in the worklet up when it was not for a few
// milliseconds: the program calls this while it runs without waiting.
void vxAudioFeed();

// ---- library.js ----

// The first game controller: 0 when none is connected. `state` receives the
// stick's two axes in -32768 .. 32767, then buttons 1 and 2 and the d-pad
// left, right, up and down as 0 or 1.
int vxGamepadRead(int32_t state[8]);
int vxGamepadConnected();

// ---- touch.js ----

// Typed text is wanted (1: the page focuses its hidden text field, which
// brings up an on-screen keyboard) or no longer (0).
void vxTextInput(int on);

// ---- library.js ----

// Shows `text` under `caption` on the page.
void vxPageMessage(const char* text, const char* caption);

// The program has ended: the page says so.
void vxPageEnded();

// ---- called by the page's scripts ----

// A key went down or up; `code` is its KeyboardEvent.code and `typed` its
// KeyboardEvent.key, from which the letters' keys are learnt. 1 when the game
// uses the key (the page then keeps its default action from happening).
int vx_web_key(const char* code, const char* typed, int down, int repeat);
void vx_web_mouse_motion(int dx, int dy);
// A finger put the pointer at (x, y) of the 800 x 600 picture.
void vx_web_mouse_place(int x, int y);
// A character typed without a key of its own (an on-screen keyboard): its
// letter's key, Space, Backspace ('\b') or Enter ('\r') goes down or up.
void vx_web_type(int character, int down);
void vx_web_mouse_button(int button, int down);
// The page became active (1) or not (0): focus, a hidden tab.
void vx_web_active(int active);
// The pointer lock ended by Escape, whose key event the browser kept.
void vx_web_escape();
// A file dropped on the page was written at `path` (outside the saves).
void vx_web_file_dropped(const char* path);
// Mixes `frames` stereo frames and returns where they are (interleaved 16-bit).
const int16_t* vx_web_mix(int frames);
}

namespace plat::web {

// ---- window.cpp ----

// Escape went down: the window message, and the press escapeKeyPolled reports.
void escapeDown();

// The program waited for the page (a frame, a sleep): no need to breathe.
void markWaited();

// ---- input.cpp ----

// The page lost the focus: every opened device is lost until acquired, and
// every key and button is up.
void inputFocusLost();

// True while the key is held.
bool keyHeld(uint8_t code);

}  // namespace plat::web
