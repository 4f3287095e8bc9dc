#include "game_pictures.h"

#include <filesystem>

#include "catalogue/picture_catalogue.h"
#include "platform/headless/headless.h"
#include "shell/frame_clock.h"
#include "shell/startup.h"

namespace testing_support {

bool openDisplayWithPictures() {
  plat::headless::reset();
  // The virtual clock starts again at 0: so does the frame clock.
  vx::frameTime = vx::lastFrameTime = vx::frameDelta = 0;
  if (vx::displayDevice.initialize(800, 600, 16, 0) != 1) return false;
  std::error_code error;
  const auto previous = std::filesystem::current_path(error);
  std::filesystem::current_path(VORLANX_GAME_DIR, error);
  vx::loadPictures();
  std::filesystem::current_path(previous, error);
  return true;
}

}  // namespace testing_support
