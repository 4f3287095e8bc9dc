// Any settings file is read without a crash, a leak or a message, and reading
// it gives the same eight values whatever the settings held before.
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>

#include "fuzz_input.h"
#include "persist/data_file.h"
#include "persist/settings.h"

namespace {

std::string inputPath;
// The standard output stream, captured. Never destroyed: the stream flushes
// into it at exit.
std::stringbuf* output = nullptr;

struct Values {
  int16_t reserved, background, particles, explosions;
  int32_t joystick, deadZone;
  int16_t music, sound;
  bool operator==(const Values&) const = default;
};

Values current() {
  return {vx::settingsReserved, vx::backgroundOn,     vx::particlesOn, vx::explosionsOn,
          vx::joystickOn,       vx::joystickDeadZone, vx::musicOn,     vx::soundOn};
}

void fill(int16_t small, int32_t large) {
  vx::settingsReserved = vx::backgroundOn = vx::particlesOn = vx::explosionsOn = small;
  vx::musicOn = vx::soundOn = small;
  vx::joystickOn = vx::joystickDeadZone = large;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  vx::setDataFolder(fuzzing::privateFolder());
  inputPath = vx::dataPath("gameinfo.qsv");
  output = new std::stringbuf;
  std::cout.rdbuf(output);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::writeInput(inputPath, data, size);
  fill(-7, -7);
  vx::readSettings();
  const Values first = current();
  fill(9, 99999);
  vx::readSettings();
  if (!(current() == first)) fuzzing::fail("a second read gives other values");
  if (!output->str().empty()) fuzzing::fail("a readable file was reported");
  return 0;
}
