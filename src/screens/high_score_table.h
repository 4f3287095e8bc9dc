// The high-score table screen.
#pragma once

namespace vx {

// ---- High-score table screen ---------------------------------------------------

// One frame of the high-score table (STATE_HIGH_SCORES): ranks, names and
// scores in the large font over the menu background. Space, Enter or a mouse
// button returns to the menu named by menuOrigin.
void highScoreTableFrame();

// Draws the title, the headings, the ten ranks, the scores that are not 0
// and the ten names on the back buffer.
void drawHighScoreTable();

// Back to the main menu (origin 0) or the pause menu (origin 1), selection on
// the first item. Leaving by key and by Escape both do this.
void leaveHighScoreTable();

}  // namespace vx
