// The file of a recorded game: what it started from, and every frame time,
// input snapshot, window message and platform answer the game read, in the
// order it read them. The layout is described in docs/replay-format.md.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vx::replay {

inline constexpr char kMagic[4] = {'V', 'X', 'R', 'C'};
// Version 2 codes a time step of whole clock ticks in fewer bytes; files of
// version 1 still read.
inline constexpr uint16_t kFormatVersion = 2;
inline constexpr uint16_t kOldestFormatVersion = 1;
inline constexpr const char* kExtension = ".vxr";

// One input snapshot, as InputDevices holds it after a read.
struct InputSnapshot {
  uint8_t keys[256] = {};
  int32_t mouseDX = 0, mouseDY = 0;
  uint8_t mouseButtons[3] = {};  // left, right, middle
  uint8_t mousePlaced = 0;
  int32_t mouseX = 0, mouseY = 0;
  int32_t joyX = 0, joyY = 0;
  uint8_t joyButtons[2] = {};
  uint8_t ready = 0;  // bit 0 mouse, 1 keyboard, 2 joystick
  bool operator==(const InputSnapshot&) const = default;
};

enum class EventKind : uint8_t {
  kSame = 1,        // `count` events, each an input read the same as the last, or a
                    // frame time (the next of `times`)
  kFrameTime = 2,   // the time step of a frame, `delta`: only as the game records; a file
                    // keeps them in `times`, and they come back as kSame events
  kInput = 3,       // a read of the input devices: inputs[`input`]
  kMessage = 4,     // a window message: `type`, `param`
  kAnswer = 5,      // a platform answer that changed: `answerKind`, `key`, `value`,
                    // after `count` answers that were the same as before
  kCheckpoint = 6,  // the game state's checksum after a whole second of game time
};

struct Event {
  EventKind kind = EventKind::kSame;
  uint32_t count = 0;
  float delta = 0;
  uint32_t input = 0;
  uint8_t type = 0;
  int32_t param = 0;
  uint8_t answerKind = 0;
  int32_t key = 0, value = 0;
  uint32_t checksum = 0;
};

enum class StartKind : uint8_t {
  kMenuFrame = 0,  // the state before the main-menu frame whose start item began the game
  kAtLevel = 1,    // the state before the first frame of a game started at `startLevel` by
                   // the programs that drive the game (the replay runner, the soak)
};

struct Recording {
  std::string gameVersion;
  StartKind startKind = StartKind::kMenuFrame;
  int32_t startLevel = 1;
  int64_t startedAt = 0;  // seconds since 1970 on the wall clock
  // What the game came to, as the recording claims.
  int32_t score = 0;
  int32_t level = 0;
  uint32_t frames = 0;            // frame times in the recording
  uint64_t gameMicroseconds = 0;  // their sum
  // Every time step in order, as decode gives them (the events then hold no
  // kFrameTime). encode takes them from here or from the events.
  std::vector<float> times;
  std::string state;         // captureGameState at the start
  InputSnapshot startInput;  // the devices' snapshot at the start
  std::vector<InputSnapshot> inputs;
  std::vector<Event> events;
};

uint32_t crc32(std::string_view bytes);

// The file's bytes.
std::string encode(const Recording& recording);

// Reads a file made by encode for game version `gameVersion`. Nothing, with
// `error` saying why in a few words, for anything else: another game version,
// another format, a cut, damaged or edited file.
std::optional<Recording> decode(std::string_view bytes, std::string_view gameVersion,
                                std::string* error);

// The version of this game, as recordings name it.
const char* gameVersion();

}  // namespace vx::replay
