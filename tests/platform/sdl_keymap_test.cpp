// The SDL backend's key table: SDL scancodes (USB keyboard usage numbers) to
// our set-1 key codes.
#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <vector>

#include "platform/keycodes.h"
#include "platform/sdl/keymap.h"

namespace {

using plat::sdl::keyCodeForScancode;

// The usage table numbers its keys in runs: letters A..Z, the digit row 1..0,
// F1..F12. Each run must land on the right key codes in the same order.
TEST(SdlKeymap, RunsOfKeysMapInOrder) {
  struct Run {
    const char* name;
    int firstScancode;
    std::vector<uint8_t> keys;
  };
  using namespace plat;
  const Run runs[] = {
      {"letters", 4, {kKeyA, kKeyB, kKeyC, kKeyD, kKeyE, kKeyF, kKeyG, kKeyH, kKeyI,
                      kKeyJ, kKeyK, kKeyL, kKeyM, kKeyN, kKeyO, kKeyP, kKeyQ, kKeyR,
                      kKeyS, kKeyT, kKeyU, kKeyV, kKeyW, kKeyX, kKeyY, kKeyZ}},
      {"digits", 30, {kKey1, kKey2, kKey3, kKey4, kKey5, kKey6, kKey7, kKey8, kKey9, kKey0}},
      {"function keys",
       58,
       {kKeyF1, kKeyF2, kKeyF3, kKeyF4, kKeyF5, kKeyF6, kKeyF7, kKeyF8, kKeyF9, kKeyF10, kKeyF11,
        kKeyF12}},
  };
  for (const Run& run : runs) {
    for (size_t i = 0; i < run.keys.size(); ++i) {
      EXPECT_EQ(keyCodeForScancode(run.firstScancode + static_cast<int>(i)), run.keys[i])
          << run.name << " #" << i;
    }
  }
}

// The keys the game reads outside those runs, and extended keys that must
// carry the 0x80 of their second code byte.
TEST(SdlKeymap, SingleKeys) {
  using namespace plat;
  const struct {
    int scancode;
    uint8_t key;
  } cases[] = {
      {40, kKeyReturn},       {41, kKeyEscape},    {42, kKeyBack},          {44, kKeySpace},
      {79, kKeyRight},        {80, kKeyLeft},      {81, kKeyDown},          {82, kKeyUp},
      {88, kKeyPadEnter},     {84, kKeyPadDivide}, {228, kKeyRightControl}, {230, kKeyRightAlt},
      {224, kKeyLeftControl}, {74, kKeyHome},      {78, kKeyPageDown},
  };
  for (const auto& c : cases) EXPECT_EQ(keyCodeForScancode(c.scancode), c.key) << c.scancode;
}

TEST(SdlKeymap, EveryKeyCodeHasOneScancode) {
  std::multiset<uint8_t> codes;
  for (int scancode = -1; scancode <= 512; ++scancode) {
    const uint8_t code = keyCodeForScancode(scancode);
    if (code != 0) codes.insert(code);
  }
  for (uint8_t code : codes) EXPECT_EQ(codes.count(code), 1u) << "key code " << int(code);
  EXPECT_EQ(codes.size(), std::size(plat::sdl::kKeyMappings));
}

TEST(SdlKeymap, UnmappedScancodesGiveNoKey) {
  for (int scancode : {-1, 0, 3, 70, 72, 227, 231, 255, 256, 511}) {
    EXPECT_EQ(keyCodeForScancode(scancode), 0) << scancode;
  }
}

}  // namespace
