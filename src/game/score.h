// The score, the lives, extra lives, the end of a game and the status display
// of play: status bar, ground, energy bar, counters and the extra-life marker.
#pragma once

#include <cstdint>

namespace vx {

// ---- Score and lives -----------------------------------------------------------

extern int score;
extern int lives;
extern int lastBonusScore;       // base of the next extra-life threshold (+750); kept across games
extern int16_t gameOverPending;  // the game ends once this is set while lives is 0

// ---- Extra-life marker ---------------------------------------------------------
// The "1UP" picture that rises from the ship after an extra life. The build of
// level 1 switches it off (extraLifeMarkerOn = 0).

extern int16_t extraLifeMarkerOn;  // the marker is showing
extern float extraLifeMarkerX;     // top-left corner of the marker
extern float extraLifeMarkerY;
extern float extraLifeMarkerTime;  // seconds the marker has left

// Distance in points between two extra lives.
inline constexpr int kExtraLifeStep = 750;

// ---- Awarding points -----------------------------------------------------------

// score += points (points > 0).
void awardPoints(int points);

// score -= points, but never below 0.
void deductPoints(int points);

// ---- Play steps ----------------------------------------------------------------

// Grants a life when the score has reached lastBonusScore + 750 (one per call),
// plays "sounds/one_up.WAV" while effects are on and starts the marker above
// the ship; then moves the marker up and runs its time out.
void updateExtraLife();

// The marker picture at its position, keyed, while it is showing.
void drawExtraLifeMarker();

// The status bar at the top, then the ground strip of groundStyle or, with no
// ground (style 6 or the background switched off), the two corner pieces; the
// baby aliens are drawn in between so the ground covers their feet.
void drawStatusBarAndGround();

// The energy bar at the bottom left: green, yellow or red by the share of
// energy left; nothing while energyBarLength is 0.
void drawEnergyBar();

// Score, lives and level in the status bar; the selected weapon's icon and,
// for weapons 1 and 2, its ammunition.
void drawCounters();

}  // namespace vx
