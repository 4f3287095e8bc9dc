#include "persist/settings.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <iterator>
#include <sstream>
#include <string>

#include "persist/data_file.h"
#include "platform/files.h"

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
// Far more than eight numbers need; a larger starter file is cut off there.
constexpr std::streamsize kMaxStarterBytes = 4096;

// Formatted extraction into `field`. Once the stream has failed, every later
// field gets 0 instead of keeping what it held before. False when this field
// could not be read.
template <typename T>
bool extractSetting(std::istream& in, T* field) {
  T value = 0;
  if (in) in >> value;  // the stream clamps an out-of-range number and fails
  *field = value;
  return !in.fail();
}

template <typename T>
void appendSetting(std::string* text, T value) {
  char digits[16];
  auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  text->append(digits, end);
  text->push_back('\n');
}

}  // namespace

void provideStarterSettings(const char* starterPath) {
  std::istringstream starter;
  if (openDataFile(starterPath, &starter)) return;
  std::string contents(kMaxStarterBytes, '\0');
  starter.read(contents.data(), kMaxStarterBytes);
  contents.resize(static_cast<size_t>(starter.gcount()));
  // Nothing to report when settings are there already; any other failure
  // shows when the settings are read.
  plat::createFile(dataPath(kSettingsName).c_str(), contents);
}

void readSettings() {
  const std::string path = dataPath(kSettingsName);
  std::istringstream file;
  if (const std::error_code error = openDataFile(path.c_str(), &file)) {
    // A first start with no settings at all is not an error.
    if (error != std::errc::no_such_file_or_directory) {
      reportDataFileError(kReadErrorMessage, path, error.message());
    }
    return;
  }
  const bool read[] = {
      extractSetting(file, &settingsReserved), extractSetting(file, &backgroundOn),
      extractSetting(file, &particlesOn),      extractSetting(file, &explosionsOn),
      extractSetting(file, &joystickOn),       extractSetting(file, &joystickDeadZone),
      extractSetting(file, &musicOn),          extractSetting(file, &soundOn),
  };
  const auto missing = std::find(std::begin(read), std::end(read), false);
  if (missing != std::end(read)) {
    reportDataFileError(kReadErrorMessage, path,
                        "damaged: setting " + std::to_string(missing - std::begin(read) + 1) +
                            " of 8 is missing or not a number");
  }
  for (int16_t* toggle : {&backgroundOn, &particlesOn, &explosionsOn, &musicOn, &soundOn})
    *toggle = *toggle != 0 ? 1 : 0;
  joystickOn = joystickOn != 0 ? 1 : 0;
  joystickDeadZone = std::clamp(joystickDeadZone, int32_t{0}, kMaxDeadZone);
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
  const std::string path = dataPath(kSettingsName);
  if (const std::error_code error = replaceDataFile(path, text)) {
    reportDataFileError(kWriteErrorMessage, path, error.message());
  }
}

}  // namespace vx
