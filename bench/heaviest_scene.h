// The gameplay frame's heaviest scene: a full formation of the last set of
// levels with every shot table, explosion pool and debris pool busy, on the
// headless backend. Shared by the benchmarks and the browser's frame timer,
// so that both time the same frame.
#pragma once

#include <algorithm>
#include <vector>

#include "enemies/alien_weapons.h"
#include "enemies/babies.h"
#include "enemies/formation.h"
#include "enemies/saucer.h"
#include "enemies/shields.h"
#include "game/explosions.h"
#include "game/ship.h"
#include "game/weapons.h"

namespace vx {

// Copies of every table the frame works through, to start each frame afresh.
struct Tables {
  std::vector<PlayerShot> shots{playerShots, playerShots + kPlayerShotCount};
  std::vector<AlienShot> alien{&alienShots[0][0][0],
                               &alienShots[0][0][0] + sizeof alienShots / sizeof(AlienShot)};
  std::vector<AlienCell> cells{&formation[0][0],
                               &formation[0][0] + kFormationRows* kFormationColumns};
  std::vector<Explosion> bursts{explosions, explosions + kExplosionCount};
  std::vector<AlienExplosion> deaths{alienExplosions, alienExplosions + kAlienExplosionCount};
  std::vector<DebrisParticle> particles{debris, debris + kDebrisCount};
  std::vector<BabyAlien> parachutes{babies, babies + kBabyCount};
  std::vector<PowerUpPod> hanging{pods, pods + kPodCount};
  Saucer flying = saucer;
  float x = formationX, y = formationY;
  int16_t left = aliensLeft;
  int energy = playerEnergy, load = weaponLoad, count = playerShotCount;

  void restore() const {
    std::copy(shots.begin(), shots.end(), playerShots);
    std::copy(alien.begin(), alien.end(), &alienShots[0][0][0]);
    std::copy(cells.begin(), cells.end(), &formation[0][0]);
    std::copy(bursts.begin(), bursts.end(), explosions);
    std::copy(deaths.begin(), deaths.end(), alienExplosions);
    std::copy(particles.begin(), particles.end(), debris);
    std::copy(parachutes.begin(), parachutes.end(), babies);
    std::copy(hanging.begin(), hanging.end(), pods);
    saucer = flying;
    formationX = x;
    formationY = y;
    aliensLeft = left;
    playerEnergy = energy;
    weaponLoad = load;
    playerShotCount = count;
    playerDying = 0;
  }
};

// A full formation of the last set, with every pool and table filled. The
// pictures come from VORLANX_GAME_DIR, which the program defines.
void setUpHeaviestFrame();

}  // namespace vx
