// What the window's key messages need to be told apart without Windows
// itself, so that it can be tested anywhere.
#pragma once

#include <cstdint>

#include "platform/keycodes.h"

namespace plat::win {

// A message of the window's queue as far as the keys go.
struct KeyStroke {
  bool isKey = false;  // a key going down or up (WM_[SYS]KEYDOWN, WM_[SYS]KEYUP)
  bool down = false;
  uint8_t code = 0;   // see keycodes.h
  uint32_t time = 0;  // the message's time stamp
};

// On layouts with AltGr, Windows sends a made-up left Ctrl before each press
// and each release of AltGr (the right Alt key), stamped with the same time.
// True when `stroke` is that Ctrl, seeing the message after it: it is no key
// of the player's and is dropped.
constexpr bool isAltGrControl(const KeyStroke& stroke, const KeyStroke& next) {
  return stroke.isKey && next.isKey && stroke.code == kKeyLeftControl &&
         next.code == kKeyRightAlt && stroke.down == next.down && stroke.time == next.time;
}

}  // namespace plat::win
