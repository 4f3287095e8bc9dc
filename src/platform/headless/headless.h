// Controls of the headless backend, for the replay runner and the tests.
//
// The headless backend implements the platform with an in-memory display, a
// virtual clock and scripted input. Time moves only when the program shows a
// frame (by the frame time) or waits with nothing to show (by one frame time
// per wait), so every run with the same script and seed is the same run.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/input.h"
#include "platform/video.h"

namespace plat::headless {

// What has just happened on the virtual clock.
enum class Tick {
  kShown,  // a frame was shown: flip was called
  kIdle,   // the program waited one frame time without showing anything
};

// Called after every tick with the number of ticks before it. Scripts apply
// the input of a tick here. Set before the program starts.
void setTickHandler(std::function<void(Tick tick, int64_t index)> handler);

// Seconds one frame lasts on the virtual clock (default 1/60).
void setFrameTime(double seconds);

// Moves the virtual clock on by `seconds` at once, with no frame and no sound:
// a machine left running for hours, passed in no time.
void passTime(double seconds);

// The value wallClockSeconds() reports (default 0).
void setWallClock(int64_t seconds);

// Resets the backend to its state at program start: clock at zero, no
// surfaces lost, keys up, no messages, no joystick.
void reset();

// ---- Input ----
void setKey(uint8_t code, bool held);
// Escape travels as a window message, as the real key does.
void pressEscape();
void releaseEscape();
void moveMouse(int dx, int dy);
void setMouseButton(int button, bool held);  // 0 left, 1 right, 2 middle
// A pointer put down at (x, y) in screen pixels, as a finger on a touch screen:
// the next mouse read reports the place once.
void placeMouse(int x, int y);
// True between textInputStart and textInputStop.
bool textInputActive();
void attachJoystick();           // a joystick appears
void setJoystick(int x, int y);  // raw axes, -32768 .. 32767
void setJoystickButton(int button, bool held);
void setFocus(bool active);
// A file dropped on the window (kFileDropped).
void dropFile(const std::string& path);
// The key that types `letter` ('A'..'Z') from now on, as on another keyboard
// layout (default: the US layout). reset() brings the US layout back.
void setLetterKey(char letter, uint8_t code);

// ---- Display ----
void loseDisplay();
// The last frame shown, or nullptr before the first flip (800 x 600).
const PixelSurface* shownFrame();
// Writes a 5-6-5 surface as a 24-bit BMP file. False when it cannot.
bool writeBmp(const PixelSurface* surface, const std::string& path);
// Number of frames shown since reset().
int64_t framesShown();
// Whether each frame shown is kept for shownFrame() (default true). A run
// that only wants a game's outcome turns it off and saves the copy; the
// program never reads the frame it showed. reset() turns it on again.
void setKeepShownFrames(bool keep);

// ---- Audio ----
// Writes the mix of the whole run as a 16-bit stereo WAV file when the run
// ends (finishAudio); returns false when the file cannot be opened. Beside it,
// PATH.limiter tells what the mixer's limiter did, in lines of text:
// "block N" (frames of a block: 10 ms), "peak-before X" and "peak-after X"
// (the mix's largest magnitude before and after it, in 16-bit units), and
// "limited 0110..." with a digit for each block of the capture, 1 where the
// limiter turned the level down.
bool captureAudio(const std::string& path);
bool finishAudio();
// Whether a sound device is offered to the program (default true).
void setAudioAvailable(bool available);
// Whether the sound is mixed as the clock moves (default true). A run nobody
// listens to turns it off: sounds then stay playing until stopped, so the
// program must not depend on their status, as a recording played back does
// not (it takes the statuses the recording holds). A capture is mixed
// regardless. reset() turns it on again.
void setMixSound(bool mix);

// ---- Files ----
// The folder userDataFolder() reports (default: none, ""). Kept by reset().
void setUserDataFolder(const std::string& folder);

// ---- Faults ----
// What a broken computer refuses: the high-resolution counter, the window,
// or the keyboard, mouse and joystick. All off; reset() turns them off.
enum class Fault { kNoClock, kNoWindow, kNoInput };
void setFault(Fault fault, bool on);

// ---- Messages ----
// Ends the run: queues the quit message.
void requestQuit(int exitCode);

}  // namespace plat::headless
