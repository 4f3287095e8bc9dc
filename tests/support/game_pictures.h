// The headless display with every start-up picture of the generated game
// folder loaded, for tests that check what is drawn.
#pragma once

#include <functional>

namespace testing_support {

// Runs `load` with the build's game folder as the working directory, as the
// program has it, so that paths such as "pics/..." are found.
void inGameFolder(const std::function<void()>& load);

// Resets the headless backend, opens the display and loads the pictures from
// the game folder of the build. False when the display cannot be opened.
bool openDisplayWithPictures();

}  // namespace testing_support
