// The frame clock: every motion and timer of the game runs on frameDelta,
// the measured length of the previous frame in seconds.
#pragma once

namespace vx {

// ---- Frame timing --------------------------------------------------------------

// The readings are kept at full precision: a float of seconds since start
// would lose a millisecond's resolution within hours of uptime. The step the
// game runs on is a float, as every timer is.
extern double frameTime;      // clock reading of the current frame
extern double lastFrameTime;  // clock reading of the previous frame
extern float frameDelta;      // the time step of this frame; never clamped

// The clock counts whole ticks of 1/7200 s. The tick divides the frame of the
// usual display rates (50, 60, 75, 90, 100, 120, 144 and 240 Hz), so steady
// frames give one same step, and the jitter of a real clock (a fraction of a
// millisecond) takes only a few values: a recording codes such a step in under
// a byte, where a step read to the nanosecond takes two or three. It is far
// finer than anything the game times.
inline constexpr int kClockTicksPerSecond = 7200;

// Starts the clock. 0 when there is no high-resolution counter.
int initClock();

// Seconds since the clock started, to the nearest tick.
double readClock();

// The first step of every screen frame: waits until the clock reading differs
// from lastFrameTime.
void waitForClockTick();

// The last timing step of every screen frame, before its flip:
// frameDelta = frameTime - lastFrameTime; lastFrameTime = frameTime.
void endFrameTiming();

// Something that watches or stands in for each measured frame time: a game
// being recorded, or one played back. It gets the measured step and returns
// the one the game uses. nullptr (the default) passes it on.
using FrameDeltaFilter = float (*)(float measured);
void setFrameDeltaFilter(FrameDeltaFilter filter);

}  // namespace vx
