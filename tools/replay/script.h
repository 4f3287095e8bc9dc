// Replay scripts: one command per line, "FRAME COMMAND ARGS", '#' starts a
// comment. FRAME counts the program's frames from 0.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace replay {

enum class Op {
  kKeyDown,
  kKeyUp,
  kMouse,
  kButton,
  kJoy,
  kJoyButton,
  kFocus,
  kLoseDisplay,
  kClose,  // the window asked to close, as by its close button
  kDrop,   // the file at path dropped on the window
  kShot,
  kState,
  kLevel,  // a new game at level a
};

struct Command {
  int64_t frame = 0;
  Op op = Op::kState;
  int a = 0, b = 0;  // key code, button number, movement, axes, on/off, level
  std::string path;  // for kShot
  int line = 0;      // where it stands in the script
};

// Key names as the keyboard's key codes are known without their prefix:
// SPACE, RETURN, ESCAPE, LEFT, A .. Z, 0 .. 9, F1 .. F12, ...
std::optional<uint8_t> keyCodeByName(const std::string& name);

struct Script {
  std::vector<Command> commands;  // in frame order, then script order
};

// Parses a whole script. On a malformed line, returns nothing and sets
// `error` to a message naming the line.
std::optional<Script> parseScript(const std::string& text, std::string* error);

}  // namespace replay
