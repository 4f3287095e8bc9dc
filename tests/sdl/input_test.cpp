// The SDL backend's input. The joystick: a game controller's left stick and
// d-pad as the axes and A and B as the buttons, a plain joystick's axes, hat
// and buttons, and a controller plugged in or pulled out while the game runs,
// with SDL's virtual joysticks standing in for the devices. The letters of
// the keyboard layout, on SDL's own US keymap. The display's own keys.
#include <cstdlib>

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/input.h"
#include "platform/keycodes.h"
#include "platform/result.h"
#include "platform/window.h"

namespace {

using plat::Device;

class SdlJoystickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    ASSERT_EQ(plat::joystickConfigure(-1000, 1000, 1000), plat::kOk);
  }

  void TearDown() override {
    plat::deviceClose(Device::kJoystick);
    detach();
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
  }

  // Plugs in a virtual game controller, or a plain joystick with two axes,
  // two buttons and a hat.
  void attach(bool gameController) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    if (gameController) {
      desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
      desc.naxes = SDL_CONTROLLER_AXIS_MAX;
      desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    } else {
      desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
      desc.naxes = 2;
      desc.nbuttons = 2;
      desc.nhats = 1;
    }
    desc.name = gameController ? "Test controller" : "Test joystick";
    index_ = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index_, 0) << SDL_GetError();
    handle_ = SDL_JoystickOpen(index_);
    ASSERT_NE(handle_, nullptr) << SDL_GetError();
    ASSERT_EQ(SDL_IsGameController(index_) == SDL_TRUE, gameController);
  }

  void detach() {
    if (handle_ != nullptr) SDL_JoystickClose(handle_);
    handle_ = nullptr;
    if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
    index_ = -1;
    SDL_JoystickUpdate();
  }

  // Moves the stick and holds the buttons and the pad (SDL_HAT_* bits; on a
  // game controller, the d-pad buttons).
  void set(int x, int y, bool a, bool b, Uint8 pad) {
    SDL_JoystickSetVirtualAxis(handle_, 0, static_cast<Sint16>(x));
    SDL_JoystickSetVirtualAxis(handle_, 1, static_cast<Sint16>(y));
    SDL_JoystickSetVirtualButton(handle_, 0, a);
    SDL_JoystickSetVirtualButton(handle_, 1, b);
    if (SDL_IsGameController(index_)) {
      SDL_JoystickSetVirtualButton(handle_, SDL_CONTROLLER_BUTTON_DPAD_UP, (pad & SDL_HAT_UP) != 0);
      SDL_JoystickSetVirtualButton(handle_, SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                                   (pad & SDL_HAT_DOWN) != 0);
      SDL_JoystickSetVirtualButton(handle_, SDL_CONTROLLER_BUTTON_DPAD_LEFT,
                                   (pad & SDL_HAT_LEFT) != 0);
      SDL_JoystickSetVirtualButton(handle_, SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
                                   (pad & SDL_HAT_RIGHT) != 0);
    } else {
      SDL_JoystickSetVirtualHat(handle_, 0, pad);
    }
    SDL_JoystickUpdate();
  }

  // Checks every reading of the table on the attached device.
  void expectReadings();

  int index_ = -1;
  SDL_Joystick* handle_ = nullptr;
};

// A stick position, the buttons and the pad, and the axes the game reads on
// a -1000..1000 scale with a ten per cent dead zone.
struct Reading {
  int x, y;
  bool a, b;
  Uint8 pad;
  int wantX, wantY;
};

const Reading kReadings[] = {
    {0, 0, false, false, SDL_HAT_CENTERED, 0, 0},
    {32767, 0, true, false, SDL_HAT_CENTERED, 1000, 0},
    {0, -32768, false, true, SDL_HAT_CENTERED, 0, -1000},
    {2000, -2000, false, false, SDL_HAT_CENTERED, 0, 0},  // inside the dead zone
    {0, 0, false, false, SDL_HAT_LEFT, -1000, 0},
    {0, 0, true, true, SDL_HAT_RIGHTUP, 1000, -1000},
    {16000, 0, false, false, SDL_HAT_DOWN, 431, 1000},  // the stick still steers x
    {-32768, 0, false, false, SDL_HAT_RIGHT, 1000, 0},  // the pad wins
};

void SdlJoystickTest::expectReadings() {
  for (const Reading& r : kReadings) {
    set(r.x, r.y, r.a, r.b, r.pad);
    plat::JoystickState state{};
    ASSERT_EQ(plat::joystickRead(&state), plat::kOk);
    EXPECT_NEAR(state.x, r.wantX, 1) << "stick " << r.x << " pad " << int(r.pad);
    EXPECT_NEAR(state.y, r.wantY, 1) << "stick " << r.y << " pad " << int(r.pad);
    EXPECT_EQ(state.buttons[0], r.a ? plat::kHeld : 0);
    EXPECT_EQ(state.buttons[1], r.b ? plat::kHeld : 0);
  }
}

TEST_F(SdlJoystickTest, GameControllerStickPadAndButtons) {
  attach(true);
  ASSERT_EQ(plat::deviceOpen(Device::kJoystick), plat::kOk);
  expectReadings();
}

TEST_F(SdlJoystickTest, PlainJoystickAxesHatAndButtons) {
  attach(false);
  ASSERT_EQ(plat::deviceOpen(Device::kJoystick), plat::kOk);
  expectReadings();
}

// No controller at start-up; one plugged in later is taken up, one pulled out
// reads as gone, and plugged in again it works once more.
TEST_F(SdlJoystickTest, ControllerPluggedInAndOutWhileRunning) {
  EXPECT_FALSE(plat::deviceAttached(Device::kJoystick));
  EXPECT_EQ(plat::deviceOpen(Device::kJoystick), plat::kErrNoDevice);

  attach(true);
  EXPECT_TRUE(plat::deviceAttached(Device::kJoystick));
  ASSERT_EQ(plat::deviceOpen(Device::kJoystick), plat::kOk);
  set(32767, 0, true, false, SDL_HAT_CENTERED);
  plat::JoystickState state{};
  ASSERT_EQ(plat::joystickRead(&state), plat::kOk);
  EXPECT_EQ(state.x, 1000);

  detach();
  EXPECT_FALSE(plat::deviceAttached(Device::kJoystick));
  EXPECT_NE(plat::joystickRead(&state), plat::kOk);

  attach(true);
  ASSERT_EQ(plat::deviceAcquire(Device::kJoystick), plat::kOk);
  set(0, 0, false, true, SDL_HAT_LEFT);
  ASSERT_EQ(plat::joystickRead(&state), plat::kOk);
  EXPECT_EQ(state.x, -1000);
  EXPECT_EQ(state.buttons[1], plat::kHeld);
}

// With SDL's own US keymap every letter is on its US key; before the video
// starts there is no keymap to ask, and the US keys answer all the same.
TEST(SdlKeyboardLayout, LettersOnAUsKeymap) {
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    EXPECT_EQ(plat::keyForLetter(letter), plat::usKeyForLetter(letter)) << letter;
  }
  ASSERT_EQ(setenv("SDL_VIDEODRIVER", "dummy", 1), 0);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    EXPECT_EQ(plat::keyForLetter(letter), plat::usKeyForLetter(letter)) << letter;
  }
  EXPECT_EQ(plat::keyForLetter('a'), 0);
  EXPECT_EQ(plat::keyForLetter('1'), 0);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// SDL cannot press a key without a keyboard; this does what its video driver
// does on a real key press or release: the key's state, then its event.
void sendKey(SDL_Scancode scancode, bool down, Uint16 modifiers) {
  const_cast<Uint8*>(SDL_GetKeyboardState(nullptr))[scancode] = down ? 1 : 0;
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.scancode = scancode;
  event.key.keysym.mod = modifiers;
  ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  plat::messagePending();  // the window takes the event
}

uint8_t keyRead(plat::KeyCode key) {
  uint8_t keys[256];
  EXPECT_EQ(plat::keyboardRead(keys), plat::kOk);
  return keys[key];
}

// Alt+Enter and F11 switch the display and never reach the game's key table;
// the key counts again only once released and pressed anew. Enter alone is
// an ordinary key.
TEST(SdlKeyboard, TheDisplaySwitchKeysStayOutOfTheGame) {
  ASSERT_TRUE(plat::windowCreate("Vorlanx test"));
  ASSERT_EQ(plat::deviceOpen(Device::kKeyboard), plat::kOk);
  const struct {
    SDL_Scancode scancode;
    Uint16 modifiers;
    plat::KeyCode key;
    bool switches;
  } cases[] = {
      {SDL_SCANCODE_RETURN, KMOD_LALT, plat::kKeyReturn, true},
      {SDL_SCANCODE_KP_ENTER, KMOD_RALT, plat::kKeyPadEnter, true},
      {SDL_SCANCODE_F11, KMOD_NONE, plat::kKeyF11, true},
      {SDL_SCANCODE_RETURN, KMOD_NONE, plat::kKeyReturn, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(SDL_GetScancodeName(c.scancode));
    sendKey(c.scancode, true, c.modifiers);
    EXPECT_EQ(keyRead(c.key), c.switches ? 0 : plat::kHeld);
    EXPECT_EQ(keyRead(c.key), c.switches ? 0 : plat::kHeld) << "still held";
    sendKey(c.scancode, false, KMOD_NONE);
    EXPECT_EQ(keyRead(c.key), 0);
    sendKey(c.scancode, true, KMOD_NONE);
    EXPECT_EQ(keyRead(c.key), c.switches && c.scancode == SDL_SCANCODE_F11 ? 0 : plat::kHeld)
        << "pressed anew";
    sendKey(c.scancode, false, KMOD_NONE);
  }
  plat::deviceClose(Device::kKeyboard);
  plat::windowDestroy();
}

}  // namespace
