/*
 * Writes a snapshot of the game's global variables as one JSON object on a single line. The values
 * are read at the moment of the call and appended to a string stream in a fixed order, with small
 * helpers counting the pods and babies in use.
 */
#include "state_json.h"

#include <sstream>

#include "enemies/babies.h"
#include "enemies/boss.h"
#include "enemies/formation.h"
#include "enemies/level.h"
#include "enemies/saucer.h"
#include "game/score.h"
#include "game/ship.h"
#include "game/weapons.h"
#include "persist/high_scores.h"
#include "persist/settings.h"
#include "screens/menu_state.h"
#include "shell/game_state.h"
#include "shell/recording.h"

namespace replay {

namespace {

int podsInUse() {
  int count = 0;
  // Each comparison adds 1 or 0; a pod in state 0 counts as unused.
  for (const vx::PowerUpPod& pod : vx::pods) count += pod.state != 0;
  return count;
}

// A negative state counts every baby whose state is not 0; any other value counts exact matches,
// so -1 gives all in use and 25 only those in state 25.
int babiesInState(int state) {
  int count = 0;
  for (const vx::BabyAlien& baby : vx::babies)
    count += state < 0 ? baby.state != 0 : baby.state == state;
  return count;
}

}  // namespace

std::string stateJson(int64_t frame) {
  std::ostringstream json;
  // Values are streamed without quotes, so each must have a type that prints as a number; a
  // uint8_t would come out as a character. The settings carry no names, so their order is part of
  // the format.
  json << "{\"frame\":" << frame << ",\"gameState\":" << vx::gameState
       << ",\"menuSelection\":" << vx::menuSelection << ",\"currentLevel\":" << vx::currentLevel
       << ",\"score\":" << vx::score << ",\"lives\":" << vx::lives
       << ",\"aliensLeft\":" << vx::aliensLeft << ",\"levelCountdown\":" << vx::levelCountdown
       << ",\"playerX\":" << vx::playerX << ",\"playerEnergy\":" << vx::playerEnergy
       << ",\"currentWeapon\":" << vx::currentWeapon << ",\"ammo\":[" << vx::ammo[0] << ","
       << vx::ammo[1] << "," << vx::ammo[2] << "],\"bossNumber\":" << vx::bossNumber
       << ",\"bossHitPoints\":" << vx::bossHitPoints << ",\"saucerState\":" << vx::saucer.state
       << ",\"pods\":" << podsInUse() << ",\"babies\":" << babiesInState(-1)
       << ",\"babiesAttacking\":" << babiesInState(25) << ",\"settings\":[" << vx::settingsReserved
       << "," << vx::backgroundOn << "," << vx::particlesOn << "," << vx::explosionsOn << ","
       << vx::joystickOn << "," << vx::joystickDeadZone << "," << vx::musicOn << "," << vx::soundOn
       << "]"
       << ",\"highScores\":[";
  // The comma goes before each entry but the first, which leaves no trailing comma, as JSON
  // requires.
  for (int i = 0; i < 10; ++i) json << (i ? "," : "") << vx::highScores[i];
  json << "],\"demo\":" << (vx::demoPlaying() ? 1 : 0) << "}";
  return json.str();
}

}  // namespace replay
