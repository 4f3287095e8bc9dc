// Every game is recorded, from the frame it starts to the end of its name
// entry or its return to the menu, and any recording can be played back: the
// frame times, input snapshots, window messages and platform answers of the
// recording then stand in for the live ones, at the seam where the engine
// reads the platform, so the game plays exactly as it did.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/window.h"
#include "shell/replay_file.h"

namespace vx {

// ---- The main loop's calls -----------------------------------------------------

// Before and after each frame of a screen, and after each window message.
void recordingBeforeFrame();
void recordingAfterStep();

// A window message as it arrives, before the window procedure. True when a
// recording being played takes it (the viewer's own Escape, focus), so the
// game does not get it.
bool recordingTakesMessage(const plat::Message& message);

// While a recording plays: its next window message is due before the next
// frame, and that message.
bool playbackMessageDue();
plat::Message playbackNextMessage();

// The window is going away: a game being recorded is kept as far as it went,
// so a game cut by closing the window can still be watched and verified.
void recordingWindowClosing();

// A new game at `level`, as the main menu's start item begins one, from
// whatever screen shows; recorded like one. (For the programs that drive the
// game from outside.)
void startRecordedGameAtLevel(int level);

// ---- Keeping recordings --------------------------------------------------------

// The folder of the recordings in the data folder, and how many of the newest
// are kept besides those of the high-score entries.
inline constexpr const char* kRecordingsFolder = "replays";
inline constexpr const char* kRecordingLinksName = "replays.txt";
inline constexpr int kRecordingsKept = 20;

// The path of the recording of high-score entry `rank` (0..9), or empty.
std::string recordingOfEntry(int rank);

// Whether any entry has its recording.
bool anyEntryRecorded();

// The path of the last recording saved in this run, or empty.
const std::string& lastSavedRecording();

// ---- Playing back --------------------------------------------------------------

struct PlaybackOptions {
  bool paced = true;    // at the recording's own speed (else as fast as it goes)
  bool demo = false;    // any key, button or click ends it
  bool fastKey = true;  // the right arrow held plays it four times faster
  std::string told;     // when set, the name under which its end is written to the output
};

struct PlaybackReport {
  bool ended = false;  // the recording played to its end
  std::string error;   // why it stopped before, or diverged
  int32_t score = 0;
  int32_t level = 0;
  uint32_t frames = 0;
  double gameTime = 0;
};

// Reads and checks a recording file. Nothing, with `error` set, when it is
// missing, damaged or of another version.
std::optional<replay::Recording> readRecording(const std::string& path, std::string* error);

// Starts playing `recording` from between two frames. What the game held
// before comes back when it ends. False, with `error`, when it cannot start.
bool startPlayback(replay::Recording recording, const PlaybackOptions& options, std::string* error);

// Plays `recording` as the program's first frame and ends the program
// when it is over (vorlanx --play FILE).
void playThenQuit(replay::Recording recording);

// A file dropped on the window: watched when it is a recording and the main
// menu or the high-score table shows (Escape goes back there); otherwise the
// player is told why not, and the game goes on.
void watchDroppedFile(const std::string& path);

// Ends a playback early.
void stopPlayback(const std::string& why);

bool playbackActive();
bool demoPlaying();

// How the last playback went.
const PlaybackReport& lastPlayback();

}  // namespace vx
