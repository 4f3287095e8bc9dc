// The web backend's key table: the browser's physical key names
// (KeyboardEvent.code) to our set-1 key codes. Both backends must know the
// same keys, each at the same place.
#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "platform/keycodes.h"
#include "platform/sdl/keymap.h"
#include "platform/web/keymap.h"

namespace {

using plat::web::keyCodeForDomCode;

TEST(WebKeymap, KnowsTheSameKeysAsTheDesktop) {
  std::set<uint8_t> desktop;
  for (const plat::sdl::KeyMapping& mapping : plat::sdl::kKeyMappings) desktop.insert(mapping.key);
  std::set<uint8_t> web;
  std::set<std::string_view> names;
  for (const plat::web::DomKeyMapping& mapping : plat::web::kDomKeyMappings) {
    EXPECT_TRUE(web.insert(mapping.key).second) << "two names for key " << int(mapping.key);
    EXPECT_TRUE(names.insert(mapping.code).second) << "two keys named " << mapping.code;
  }
  EXPECT_EQ(web, desktop);
}

// The keys the game reads, by where they sit on the keyboard: a layout that
// types another letter on the key still gives the same code.
TEST(WebKeymap, GameKeysByPosition) {
  using namespace plat;
  const struct {
    std::string_view code;
    uint8_t key;
  } cases[] = {
      {"ArrowLeft", kKeyLeft},
      {"ArrowRight", kKeyRight},
      {"ArrowUp", kKeyUp},
      {"ArrowDown", kKeyDown},
      {"Space", kKeySpace},
      {"Enter", kKeyReturn},
      {"Escape", kKeyEscape},
      {"Backspace", kKeyBack},
      {"F1", kKeyF1},
      {"Digit1", kKey1},
      {"Digit3", kKey3},
      {"KeyQ", kKeyQ},
      {"KeyA", kKeyA},
      {"KeyZ", kKeyZ},
      {"NumpadEnter", kKeyPadEnter},
      {"AltRight", kKeyRightAlt},
      {"ControlRight", kKeyRightControl},
  };
  for (const auto& c : cases) EXPECT_EQ(keyCodeForDomCode(c.code), c.key) << c.code;
  for (std::string_view unknown : {"", "Fn", "keya", "IntlBackslash", "F13"}) {
    EXPECT_EQ(keyCodeForDomCode(unknown), 0) << unknown;
  }
}

}  // namespace
