#include "persist/settings.h"

#include <charconv>
#include <iostream>
#include <string>

#include "persist/data_file.h"

namespace vx {

int16_t settingsReserved = 0;
int16_t backgroundOn = 0;
int16_t particlesOn = 0;
int16_t explosionsOn = 0;
int32_t joystickOn = 0;
int32_t joystickDeadZone = 0;
int16_t musicOn = 0;
int16_t soundOn = 0;

namespace {

constexpr const char* kSettingsName = "gameinfo.qsv";  // in the data folder

// Formatted extraction into `field`. Once the stream has failed, every later
// field gets 0 instead of keeping what it held before.
template <typename T>
void extractSetting(std::istream& in, T* field) {
  T value = 0;
  if (in) in >> value;  // the stream clamps an out-of-range number and fails
  *field = value;
}

template <typename T>
void appendSetting(std::string* text, T value) {
  char digits[16];
  auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  text->append(digits, end);
  text->push_back('\n');
}

}  // namespace

void readSettings() {
  std::ifstream file;
  if (!openDataFile(dataPath(kSettingsName).c_str(), &file)) {
    std::cout << kReadErrorMessage;
    return;
  }
  extractSetting(file, &settingsReserved);
  extractSetting(file, &backgroundOn);
  extractSetting(file, &particlesOn);
  extractSetting(file, &explosionsOn);
  extractSetting(file, &joystickOn);
  extractSetting(file, &joystickDeadZone);
  extractSetting(file, &musicOn);
  extractSetting(file, &soundOn);
}

void writeSettings() {
  std::string text;
  appendSetting(&text, settingsReserved);
  appendSetting(&text, backgroundOn);
  appendSetting(&text, particlesOn);
  appendSetting(&text, explosionsOn);
  appendSetting(&text, joystickOn);
  appendSetting(&text, joystickDeadZone);
  appendSetting(&text, musicOn);
  appendSetting(&text, soundOn);
  if (!replaceDataFile(dataPath(kSettingsName).c_str(), text)) std::cout << kWriteErrorMessage;
}

}  // namespace vx
