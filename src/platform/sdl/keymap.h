// Our key codes for SDL's scancodes.
//
// SDL numbers its scancodes by the USB keyboard usage table; the numbers below
// are those, and keymap.cpp checks them against SDL's own names when it
// compiles. This header includes no SDL header so that tests can use it.
#pragma once

#include <array>
#include <cstdint>

#include "platform/keycodes.h"

namespace plat::sdl {

struct KeyMapping {
  int scancode;
  KeyCode key;
};

inline constexpr KeyMapping kKeyMappings[] = {
    {4, kKeyA},  // letters
    {5, kKeyB},
    {6, kKeyC},
    {7, kKeyD},
    {8, kKeyE},
    {9, kKeyF},
    {10, kKeyG},
    {11, kKeyH},
    {12, kKeyI},
    {13, kKeyJ},
    {14, kKeyK},
    {15, kKeyL},
    {16, kKeyM},
    {17, kKeyN},
    {18, kKeyO},
    {19, kKeyP},
    {20, kKeyQ},
    {21, kKeyR},
    {22, kKeyS},
    {23, kKeyT},
    {24, kKeyU},
    {25, kKeyV},
    {26, kKeyW},
    {27, kKeyX},
    {28, kKeyY},
    {29, kKeyZ},
    {30, kKey1},  // the digit row
    {31, kKey2},
    {32, kKey3},
    {33, kKey4},
    {34, kKey5},
    {35, kKey6},
    {36, kKey7},
    {37, kKey8},
    {38, kKey9},
    {39, kKey0},
    {40, kKeyReturn},
    {41, kKeyEscape},
    {42, kKeyBack},
    {43, kKeyTab},
    {44, kKeySpace},
    {45, kKeyMinus},
    {46, kKeyEquals},
    {47, kKeyLeftBracket},
    {48, kKeyRightBracket},
    {49, kKeyBackslash},
    {51, kKeySemicolon},
    {52, kKeyApostrophe},
    {53, kKeyGrave},
    {54, kKeyComma},
    {55, kKeyPeriod},
    {56, kKeySlash},
    {57, kKeyCapsLock},
    {58, kKeyF1},
    {59, kKeyF2},
    {60, kKeyF3},
    {61, kKeyF4},
    {62, kKeyF5},
    {63, kKeyF6},
    {64, kKeyF7},
    {65, kKeyF8},
    {66, kKeyF9},
    {67, kKeyF10},
    {68, kKeyF11},
    {69, kKeyF12},
    {71, kKeyScrollLock},
    {73, kKeyInsert},
    {74, kKeyHome},
    {75, kKeyPageUp},
    {76, kKeyDelete},
    {77, kKeyEnd},
    {78, kKeyPageDown},
    {79, kKeyRight},
    {80, kKeyLeft},
    {81, kKeyDown},
    {82, kKeyUp},
    {83, kKeyNumLock},
    {84, kKeyPadDivide},
    {85, kKeyMultiply},
    {86, kKeyPadMinus},
    {87, kKeyPadPlus},
    {88, kKeyPadEnter},
    {89, kKeyPad1},
    {90, kKeyPad2},
    {91, kKeyPad3},
    {92, kKeyPad4},
    {93, kKeyPad5},
    {94, kKeyPad6},
    {95, kKeyPad7},
    {96, kKeyPad8},
    {97, kKeyPad9},
    {98, kKeyPad0},
    {99, kKeyPadPeriod},
    {224, kKeyLeftControl},
    {225, kKeyLeftShift},
    {226, kKeyLeftAlt},
    {228, kKeyRightControl},
    {229, kKeyRightShift},
    {230, kKeyRightAlt},
};

// Every scancode we map lies below this.
inline constexpr int kMappedScancodes = 256;

inline constexpr std::array<uint8_t, kMappedScancodes> kKeyCodeTable = [] {
  std::array<uint8_t, kMappedScancodes> table{};
  for (const KeyMapping& mapping : kKeyMappings) table[mapping.scancode] = mapping.key;
  return table;
}();

// The key code of `scancode`, or 0 for a key that has none.
constexpr uint8_t keyCodeForScancode(int scancode) {
  return scancode >= 0 && scancode < kMappedScancodes ? kKeyCodeTable[scancode] : 0;
}

}  // namespace plat::sdl
