/*
 * Gives drawing tests an open headless display with the start-up pictures loaded, making the game
 * folder the working directory just for the load.
 */
#include "game_pictures.h"

#include <filesystem>

#include "catalogue/picture_catalogue.h"
#include "platform/headless/headless.h"
#include "shell/frame_clock.h"
#include "shell/startup.h"

namespace testing_support {

void inGameFolder(const std::function<void()>& load) {
  std::error_code error;
  // Kept so that relative paths mean the same as before once the load returns.
  const auto previous = std::filesystem::current_path(error);
  std::filesystem::current_path(VORLANX_GAME_DIR, error);
  load();
  std::filesystem::current_path(previous, error);
}

bool openDisplayWithPictures() {
  plat::headless::reset();
  // The virtual clock starts again at 0: so does the frame clock.
  vx::frameTime = vx::lastFrameTime = vx::frameDelta = 0;
  if (vx::displayDevice.initialize(800, 600, 16, 0) != 1) return false;
  inGameFolder(vx::loadPictures);
  return true;
}

}  // namespace testing_support
