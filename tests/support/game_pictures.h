// The headless display with every start-up picture of the generated game
// folder loaded, for tests that check what is drawn.
#pragma once

namespace testing_support {

// Resets the headless backend, opens the display and loads the pictures from
// the game folder of the build. False when the display cannot be opened.
bool openDisplayWithPictures();

}  // namespace testing_support
