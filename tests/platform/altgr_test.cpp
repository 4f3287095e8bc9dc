// The left Ctrl that Windows makes up for AltGr, told from a real one by the
// message that follows it.
#include <gtest/gtest.h>

#include <vector>

#include "platform/keycodes.h"
#include "platform/win32/key_strokes.h"

namespace {

using plat::win::KeyStroke;

// A Ctrl stroke counts as made up only if the right Alt follows with the same time stamp and the
// same direction, both pressed or both released. The first two rows hold such pairs.
TEST(AltGrControl, OnlyTheCtrlStampedWithAltGrsTimeIsDropped) {
  constexpr uint8_t kCtrl = plat::kKeyLeftControl;
  constexpr uint8_t kAltGr = plat::kKeyRightAlt;
  // In a stroke the first flag is false for a message that is no key stroke, the second is true
  // for a press; the key and the time follow.
  struct Case {
    const char* what;
    KeyStroke stroke, next;
    bool dropped;
  };
  // Rows expecting false each break at least one condition, such as time 516 after 500.
  const std::vector<Case> cases = {
      {"AltGr pressed", {true, true, kCtrl, 500}, {true, true, kAltGr, 500}, true},
      {"AltGr released", {true, false, kCtrl, 900}, {true, false, kAltGr, 900}, true},
      {"Ctrl, then AltGr later", {true, true, kCtrl, 500}, {true, true, kAltGr, 516}, false},
      {"Ctrl and the left Alt",
       {true, true, kCtrl, 500},
       {true, true, plat::kKeyLeftAlt, 500},
       false},
      {"the right Ctrl",
       {true, true, plat::kKeyRightControl, 500},
       {true, true, kAltGr, 500},
       false},
      {"Ctrl pressed as AltGr is let go",
       {true, true, kCtrl, 500},
       {true, false, kAltGr, 500},
       false},
      {"Ctrl alone, a mouse message next", {true, true, kCtrl, 500}, {false, false, 0, 500}, false},
      {"Ctrl and a letter", {true, true, kCtrl, 500}, {true, true, plat::kKeyC, 500}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(plat::win::isAltGrControl(c.stroke, c.next), c.dropped) << c.what;
  }
}

}  // namespace
