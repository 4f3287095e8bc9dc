// Keyboard, mouse and joystick, read into one snapshot per frame.
#pragma once

#include <cstdint>

namespace vx {

class InputDevices {
 public:
  // Opens and acquires the mouse, the keyboard and the first joystick, in
  // that order. 1 on success, 0 when a device could not be acquired (the
  // devices after it are then not opened).
  int initialize();

  // Refreshes every ready device. A device that lost the focus is acquired
  // again and reads as idle for this frame. A joystick plugged in after
  // start-up is taken up here.
  void read();

  // Releases the devices.
  ~InputDevices();

  // The index into `keys` of the key that types `letter` ('A'..'Z') on the
  // player's keyboard layout. Only typed text asks this; game keys are the
  // keys' places on the keyboard.
  static uint8_t letterKey(char letter);

  // A name is being typed, or no longer: the platform brings up an on-screen
  // keyboard where there is no other. Only a change is passed on.
  void startTextInput();
  void stopTextInput();

  int mouseDX = 0, mouseDY = 0;
  int joyX = 0, joyY = 0;  // -1000 .. 1000, 0 inside the dead zone
  uint32_t joyButton1 = 0, joyButton2 = 0;
  uint32_t mouseLeft = 0, mouseMiddle = 0, mouseRight = 0;  // 0x80 while held
  // A pointer put down on the screen (touch) since the previous read, at
  // (mouseX, mouseY) in screen pixels; 0 for a mouse, which only moves.
  int mousePlaced = 0, mouseX = 0, mouseY = 0;
  uint8_t keys[256] = {};  // indexed by plat::KeyCode, 0x80 while held
  int mouseReady = 0, keyboardReady = 0, joystickReady = 0;

 private:
  int setUpJoystick();
  bool textInput = false;
};

// The program's one set of input devices.
extern InputDevices inputDevices;

}  // namespace vx
