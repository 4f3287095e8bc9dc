#include "state_json.h"

#include <sstream>

#include "enemies/formation.h"
#include "enemies/level.h"
#include "game/score.h"
#include "game/ship.h"
#include "game/weapons.h"
#include "persist/high_scores.h"
#include "screens/menu_state.h"
#include "shell/game_state.h"

namespace replay {

std::string stateJson(int64_t frame) {
  std::ostringstream json;
  json << "{\"frame\":" << frame << ",\"gameState\":" << vx::gameState
       << ",\"menuSelection\":" << vx::menuSelection << ",\"currentLevel\":" << vx::currentLevel
       << ",\"score\":" << vx::score << ",\"lives\":" << vx::lives
       << ",\"aliensLeft\":" << vx::aliensLeft << ",\"levelCountdown\":" << vx::levelCountdown
       << ",\"playerX\":" << vx::playerX << ",\"playerEnergy\":" << vx::playerEnergy
       << ",\"currentWeapon\":" << vx::currentWeapon << ",\"ammo\":[" << vx::ammo[0] << ","
       << vx::ammo[1] << "," << vx::ammo[2] << "],\"bossNumber\":" << vx::bossNumber
       << ",\"highScores\":[";
  for (int i = 0; i < 10; ++i) json << (i ? "," : "") << vx::highScores[i];
  json << "]}";
  return json.str();
}

}  // namespace replay
