// Our key codes for the browser's physical key names (KeyboardEvent.code),
// which name a key by where it sits on the keyboard, whatever the layout.
// This header includes nothing of emscripten so that tests can use it.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/keycodes.h"

namespace plat::web {

// Turns the browser's name for a physical key into the one-byte code the rest of the input layer
// uses. The table pairs each name with a code, and a lookup walks it from the top until a name
// matches. vx_web_key in input.cpp runs that lookup for each key event and uses the result as an
// index into its 256-entry key state, so a mapped code must fit in a byte and must not be 0.
struct DomKeyMapping {
  // Views a string literal in the table, so nothing is owned or freed.
  std::string_view code;
  KeyCode key;
};

// Row order affects only search time as long as names stay unique; with a duplicate, the earlier
// row would win. Names go by position: on a German layout the key labelled Z reports "KeyY" and so
// gives kKeyY.
inline constexpr DomKeyMapping kDomKeyMappings[] = {
    {"KeyA", kKeyA},
    {"KeyB", kKeyB},
    {"KeyC", kKeyC},
    {"KeyD", kKeyD},
    {"KeyE", kKeyE},
    {"KeyF", kKeyF},
    {"KeyG", kKeyG},
    {"KeyH", kKeyH},
    {"KeyI", kKeyI},
    {"KeyJ", kKeyJ},
    {"KeyK", kKeyK},
    {"KeyL", kKeyL},
    {"KeyM", kKeyM},
    {"KeyN", kKeyN},
    {"KeyO", kKeyO},
    {"KeyP", kKeyP},
    {"KeyQ", kKeyQ},
    {"KeyR", kKeyR},
    {"KeyS", kKeyS},
    {"KeyT", kKeyT},
    {"KeyU", kKeyU},
    {"KeyV", kKeyV},
    {"KeyW", kKeyW},
    {"KeyX", kKeyX},
    {"KeyY", kKeyY},
    {"KeyZ", kKeyZ},
    {"Digit1", kKey1},
    {"Digit2", kKey2},
    {"Digit3", kKey3},
    {"Digit4", kKey4},
    {"Digit5", kKey5},
    {"Digit6", kKey6},
    {"Digit7", kKey7},
    {"Digit8", kKey8},
    {"Digit9", kKey9},
    {"Digit0", kKey0},
    {"Enter", kKeyReturn},
    {"Escape", kKeyEscape},
    {"Backspace", kKeyBack},
    {"Tab", kKeyTab},
    {"Space", kKeySpace},
    {"Minus", kKeyMinus},
    {"Equal", kKeyEquals},
    {"BracketLeft", kKeyLeftBracket},
    {"BracketRight", kKeyRightBracket},
    {"Backslash", kKeyBackslash},
    {"Semicolon", kKeySemicolon},
    {"Quote", kKeyApostrophe},
    {"Backquote", kKeyGrave},
    {"Comma", kKeyComma},
    {"Period", kKeyPeriod},
    {"Slash", kKeySlash},
    {"CapsLock", kKeyCapsLock},
    {"F1", kKeyF1},
    {"F2", kKeyF2},
    {"F3", kKeyF3},
    {"F4", kKeyF4},
    {"F5", kKeyF5},
    {"F6", kKeyF6},
    {"F7", kKeyF7},
    {"F8", kKeyF8},
    {"F9", kKeyF9},
    {"F10", kKeyF10},
    {"F11", kKeyF11},
    {"F12", kKeyF12},
    {"ScrollLock", kKeyScrollLock},
    {"Insert", kKeyInsert},
    {"Home", kKeyHome},
    {"PageUp", kKeyPageUp},
    {"Delete", kKeyDelete},
    {"End", kKeyEnd},
    {"PageDown", kKeyPageDown},
    {"ArrowRight", kKeyRight},
    {"ArrowLeft", kKeyLeft},
    {"ArrowDown", kKeyDown},
    {"ArrowUp", kKeyUp},
    {"NumLock", kKeyNumLock},
    {"NumpadDivide", kKeyPadDivide},
    {"NumpadMultiply", kKeyMultiply},
    {"NumpadSubtract", kKeyPadMinus},
    {"NumpadAdd", kKeyPadPlus},
    {"NumpadEnter", kKeyPadEnter},
    {"Numpad1", kKeyPad1},
    {"Numpad2", kKeyPad2},
    {"Numpad3", kKeyPad3},
    {"Numpad4", kKeyPad4},
    {"Numpad5", kKeyPad5},
    {"Numpad6", kKeyPad6},
    {"Numpad7", kKeyPad7},
    {"Numpad8", kKeyPad8},
    {"Numpad9", kKeyPad9},
    {"Numpad0", kKeyPad0},
    {"NumpadDecimal", kKeyPadPeriod},
    {"ControlLeft", kKeyLeftControl},
    {"ShiftLeft", kKeyLeftShift},
    {"AltLeft", kKeyLeftAlt},
    {"ControlRight", kKeyRightControl},
    {"ShiftRight", kKeyRightShift},
    {"AltRight", kKeyRightAlt},
};

// The key code of the physical key named `code`, or 0 for a key we do not map.
constexpr uint8_t keyCodeForDomCode(std::string_view code) {
  // A linear search: "Digit0" is found at the 36th row, after 26 letters and nine digits.
  for (const DomKeyMapping& mapping : kDomKeyMappings) {
    // The comparison is exact and case-sensitive, so "keya" would not match "KeyA".
    if (mapping.code == code) return mapping.key;
  }
  // On 0, vx_web_key leaves the key state untouched and tells the page the key is unused.
  return 0;
}

}  // namespace plat::web
