// The player's data folder of the headless backend: whatever the runner or
// the test set, nothing by default.
#include <string>

#include "platform/headless/headless.h"
#include "platform/system.h"

namespace plat {

namespace {

std::string& userFolder() {
  static std::string folder;
  return folder;
}

}  // namespace

namespace headless {

void setUserDataFolder(const std::string& folder) {
  userFolder() = folder;
}

}  // namespace headless

std::string userDataFolder() {
  return userFolder();
}

}  // namespace plat
