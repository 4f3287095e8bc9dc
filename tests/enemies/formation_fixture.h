// A formation built the way the level set-up builds it, with every play-field
// table emptied, for the formation and alien-weapon tests.
#pragma once

#include <gtest/gtest.h>

#include <array>

#include "enemies/alien_weapons.h"
#include "enemies/babies.h"
#include "enemies/formation.h"
#include "enemies/level.h"
#include "enemies/saucer.h"
#include "enemies/shields.h"
#include "game/explosions.h"
#include "game/score.h"
#include "game/ship.h"
#include "game/weapons.h"
#include "persist/settings.h"
#include "shell/frame_clock.h"
#include "shell/random.h"

class FormationFixture : public ::testing::Test {
 protected:
  // The march intervals of the first level of a set.
  static constexpr std::array<float, 7> kLevel1Intervals = {1.0f,  0.5f,  0.3f, 0.1f,
                                                            0.07f, 0.03f, 0.01f};

  void SetUp() override {
    using namespace vx;
    seedRandom(1);
    frameDelta = 0.01f;
    soundOn = 0;
    score = 0;
    lives = 3;
    gameOverPending = 0;
    currentLevel = 1;
    levelCountdown = 0;
    levelPending = 0;
    bonusLevel = 0;
    bossNumber = 0;
    playerX = 375;
    playerY = 540;
    playerWidth = 50;
    playerHeight = 50;
    playerEnergy = playerEnergyMax = 200;
    energyBarLength = 50;
    playerDying = 0;
    hitFlashTime = 0;
    weaponLoad = 0;
    playerShotCount = 0;
    playerFireLock = 0;
    shieldsActive = 1;
    saucer = {};
    for (PlayerShot& shot : playerShots) shot = {};
    for (BabyAlien& baby : babies) baby = {};
    for (Explosion& explosion : explosions) explosion = {};
    for (DebrisParticle& particle : debris) particle = {};
    for (AlienExplosion& explosion : alienExplosions) explosion = {};
    for (auto& slot : alienShots) {
      for (auto& row : slot) {
        for (AlienShot& shot : row) shot = {};
      }
    }
    alienFireTimer = 0;
    randomFireOdds = 200;
    aimedFireOdds = 20;
    buildFormation(6, {1, 1, 1, 1, 1}, {0, 0, 0, 0, 0});
  }

  // Fills the formation as a level build does, with the march table of the
  // first level of a set.
  static void buildFormation(int columns, std::array<int, 5> hitPoints,
                             std::array<int16_t, 5> weapons) {
    using namespace vx;
    constexpr float kPeriods[5] = {0.01f, 0.11f, 0.17f, 0.29f, 0.24f};
    cellWidth = cellHeight = 50;
    columnCount = columns;
    rowCount = 5;
    aliensLeft = static_cast<int16_t>(rowCount * columnCount);
    for (float& interval : marchIntervalTable) interval = 0;
    for (size_t i = 0; i < kLevel1Intervals.size(); ++i)
      marchIntervalTable[i] = kLevel1Intervals[i];
    marchTableIndex = 0;
    formationWidth = (cellWidth + 15) * columnCount - 15;
    formationHeight = (cellHeight + 5) * rowCount - 5;
    formationX = static_cast<float>((800 - formationWidth) / 2);
    formationY = 50;
    marchStep = -15;
    descentStep = 25;
    marchTimer = 0;
    marchInterval = 2.0f;
    emptyColumnsLeft = emptyColumnsRight = emptyRowsBottom = 0;
    for (int c = 0; c < kFormationColumns; ++c) {
      columnAlive[c] = static_cast<int16_t>(c < columns ? rowCount : 0);
      lowestAliveRow[c] = 4;
    }
    for (int r = 0; r < kFormationRows; ++r) {
      rowAlive[r] = static_cast<int16_t>(columnCount);
      for (int c = 0; c < kFormationColumns; ++c) {
        AlienCell& cell = formation[r][c];
        cell = {};
        cell.alive = c < columns ? 1 : 0;
        cell.look = r;
        cell.hitPoints = hitPoints[r];
        cell.weapon = weapons[r];
        cell.blinkOpen = r == 2 ? 1 : 0;
        cell.animPeriod = kPeriods[r];
        cell.fireBudgetLimit = 100;
      }
    }
    killTimer = 0;
  }

  static int cellLeft(int column) {
    return static_cast<int>(vx::formationX + column * (vx::cellWidth + 15));
  }
  static int cellTop(int row) {
    return static_cast<int>(vx::formationY + row * (vx::cellHeight + 5));
  }

  // Puts a laser-like shot into slot `index`, in the middle of cell (row,
  // column), with the player-shot counters of a shot in flight.
  static vx::PlayerShot& aimShot(int row, int column, int damage, int index = 0, int width = 5,
                                 int height = 30) {
    vx::PlayerShot& shot = vx::playerShots[index];
    shot = {};
    shot.type = vx::SHOT_LASER;
    shot.active = 1;
    shot.x = static_cast<float>(cellLeft(column) + 22);
    shot.y = static_cast<float>(cellTop(row) + 10);
    shot.width = width;
    shot.height = height;
    shot.damage = damage;
    shot.loadCost = 100;
    vx::weaponLoad += 100;
    vx::playerShotCount += 1;
    return shot;
  }

  // How many numbers the generator has given since it was seeded with `seed`.
  static int drawsSince(uint32_t seed) {
    const int next = vx::rand();
    vx::seedRandom(seed);
    for (int draws = 0; draws < 100000; ++draws) {
      if (vx::rand() == next) return draws;
    }
    return -1;
  }

  // Shoots the alien at (row, column) until it dies.
  static void kill(int row, int column) {
    while (vx::formation[row][column].alive) {
      aimShot(row, column, 100);
      vx::hitAliensWithPlayerShots();
    }
  }
};
