// Every table of the gameplay frame filled to capacity through the game's own
// add functions: one more is refused without touching a slot, a few hundred
// frames with everything busy keep every table within its bounds and every
// count in step with its slots, and once nothing new comes every slot is
// given back. (Under AddressSanitizer a write past a table's end is caught.)
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "enemies/alien_weapons.h"
#include "enemies/babies.h"
#include "enemies/formation.h"
#include "enemies/level.h"
#include "enemies/saucer.h"
#include "enemies/shields.h"
#include "game/explosions.h"
#include "game/gameplay_frame.h"
#include "game/ship.h"
#include "game/weapons.h"
#include "game_pictures.h"
#include "persist/settings.h"
#include "screens/main_menu.h"
#include "shell/frame_clock.h"
#include "shell/random.h"

namespace vx {
namespace {

// ---- What the tables hold ----

template <typename T, size_t N>
int countIf(const T (&table)[N], std::function<bool(const T&)> busy) {
  int n = 0;
  for (const T& slot : table) n += busy(slot) ? 1 : 0;
  return n;
}

int activeShots() {
  return countIf<PlayerShot>(playerShots, [](const PlayerShot& s) { return s.active != 0; });
}
int activeAlienShots() {
  int n = 0;
  for (const auto& slot : alienShots)
    for (const auto& row : slot)
      for (const AlienShot& s : row) n += s.active ? 1 : 0;
  return n;
}
int busyExplosions() {
  return countIf<Explosion>(explosions, [](const Explosion& e) { return e.state != 0; });
}
int busyAlienExplosions() {
  return countIf<AlienExplosion>(alienExplosions,
                                 [](const AlienExplosion& e) { return e.active != 0; });
}
int activeDebris() {
  return countIf<DebrisParticle>(debris, [](const DebrisParticle& d) { return d.active != 0; });
}
int busyBabies() {
  return countIf<BabyAlien>(babies, [](const BabyAlien& b) { return b.state != 0; });
}
int busyPods() {
  return countIf<PowerUpPod>(pods, [](const PowerUpPod& p) { return p.state != 0; });
}

// ---- Filling, through the functions the game adds with ----

// Volleys of every kind until none fits (or as many rounds as there are
// slots); the load limit is lifted so that the shot count is what stops them.
void fillPlayerShots() {
  weaponLoadLimit = 1 << 30;
  for (int before = -1, round = 0; before != playerShotCount && round < kPlayerShotCount; ++round) {
    before = playerShotCount;
    fireLaser();
    fireMissiles();
    fireTriple();
    fireSideGuns();
  }
}

// Acid drops cost the least of the fire budget: three fill a cell's slots.
void fillAlienShots() {
  for (int r = 0; r < usedRows(); ++r)
    for (int c = 0; c < usedColumns(); ++c)
      for (int i = 0; i < kAlienShotSlots; ++i) spawnAlienShot(ALIEN_ACID, 0, r, c);
}

// The pools below are offered new objects until they are full (each call
// may add several).
void fillExplosions() {
  for (int i = 0; i < kExplosionCount && busyExplosions() < kExplosionCount; ++i)
    spawnExplosion(i % 750, i % 550, EXPLODE_POINT);
}

void fillAlienExplosions() {
  for (int i = 0; i < kAlienExplosionCount && busyAlienExplosions() < kAlienExplosionCount; ++i)
    spawnAlienExplosion(i % usedRows(), i % usedColumns());
}

void fillDebris() {
  for (int i = 0; i < kDebrisCount / 50 && activeDebris() < kDebrisCount; ++i)
    burstDebris(200 + i * 40, 440, i % 2 * DEBRIS_GREEN);
}

void fillBabies() {
  for (int i = 0; i < kBabyCount / 2 && busyBabies() < kBabyCount; ++i)
    dropBabyPair(100 + i * 11, 80);
}

// A saucer over the middle of the screen leaves pods every half second (the
// frame time here), and the pod roll is made likely: `tries` drop clock
// ticks, or fewer once every slot is taken.
void dropPods(int tries, bool untilFull) {
  saucer.state = 1;
  saucer.x = 375;
  saucer.y = 35;
  saucerPodOdds = 2;
  const float savedDelta = frameDelta;
  frameDelta = 0.5f;
  for (int i = 0; i < tries && !(untilFull && busyPods() == kPodCount); ++i) saucerDrops();
  frameDelta = savedDelta;
}

void fillPods() {
  dropPods(2000, true);
}

// One table: how to fill it, how to offer it one more, how full it is.
struct Table {
  const char* name;
  void* slots;
  size_t bytes;
  int capacity;
  std::function<void()> fill;
  std::function<void()> addOne;
  std::function<int()> busy;
};

std::vector<Table> everyTable() {
  return {
      {"player shots", playerShots, sizeof playerShots, kPlayerShotCount, fillPlayerShots,
       [] {
         fireLaser();
         fireMissiles();
         fireTriple();
         fireSideGuns();
       },
       activeShots},
      {"alien shots", alienShots, sizeof alienShots,
       kAlienShotSlots * kFormationRows * kFormationColumns, fillAlienShots,
       [] {
         for (int kind = ALIEN_BULLET; kind <= ALIEN_BOMB; ++kind)
           spawnAlienShot(kind, 0, usedRows() - 1, usedColumns() - 1);
       },
       activeAlienShots},
      {"explosions", explosions, sizeof explosions, kExplosionCount, fillExplosions,
       [] {
         spawnExplosion(1, 1, EXPLODE_CELL);
         spawnExplosion(0, 0, EXPLODE_SAUCER);
         spawnExplosion(0, 0, EXPLODE_SHIP);
       },
       busyExplosions},
      {"alien explosions", alienExplosions, sizeof alienExplosions, kAlienExplosionCount,
       fillAlienExplosions, [] { spawnAlienExplosion(0, 0); }, busyAlienExplosions},
      {"debris", debris, sizeof debris, kDebrisCount, fillDebris,
       [] { burstDebris(400, 300, DEBRIS_BLUE); }, activeDebris},
      {"baby aliens", babies, sizeof babies, kBabyCount, fillBabies, [] { dropBabyPair(400, 100); },
       busyBabies},
      {"pods", pods, sizeof pods, kPodCount, fillPods, [] { dropPods(200, false); }, busyPods},
  };
}

class FullTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testing_support::openDisplayWithPictures());
    initClock();
    lastFrameTime = readClock();
    seedRandom(7);
    soundOn = musicOn = 0;
    backgroundOn = explosionsOn = particlesOn = 1;
    startNewGame();
    playerDying = 0;  // a ship left exploding by an earlier test would clear the tables
    explosionFrame = 9;
    currentLevel = 33;  // a full formation of ten columns, shields standing
    levelCountdown = 0;
    levelPending = 0;
    setUpLevel();
    ASSERT_EQ(usedRows() * usedColumns(), kFormationRows * kFormationColumns);
    // The tables are filled to their capacity, not to what a cell's fire
    // budget allows: a cell that fired a costly weapon itself would
    // otherwise refuse a top-up.
    for (auto& row : formation)
      for (AlienCell& cell : row) cell.fireBudgetLimit = 1000;
  }

  // A frame of play that the ship survives whatever hits it, so that no
  // death clears the tables. (The energy bar draws a column per 4 units:
  // the energy is kept high for one frame's hits, not higher.)
  void frame() {
    playerEnergy = 20000;
    gameplayFrame();
  }

  void fillEveryTable() {
    for (const Table& table : everyTable()) table.fill();
  }

  // Bounds and counts that must hold after every frame.
  void expectConsistent(int frame) {
    SCOPED_TRACE("after frame " + std::to_string(frame));
    EXPECT_EQ(playerShotCount, activeShots());
    int load = 0;
    for (const PlayerShot& s : playerShots)
      if (s.active && s.type != SHOT_SIDE) load += s.loadCost;
    // Spent side-gun shots give back load they never added, so the count
    // may fall below the shots in flight, never rise above.
    EXPECT_LE(weaponLoad, load);

    int alive = 0;
    for (int r = 0; r < usedRows(); ++r) {
      for (int c = 0; c < usedColumns(); ++c) {
        const AlienCell& cell = formation[r][c];
        alive += cell.alive ? 1 : 0;
        int inFlight = 0, budget = 0;
        for (int s = 0; s < kAlienShotSlots; ++s) {
          const AlienShot& shot = alienShots[s][r][c];
          if (!shot.active) continue;
          ++inFlight;
          budget += shot.budgetCost;
        }
        EXPECT_EQ(cell.shotsInFlight, inFlight) << "cell " << r << "," << c;
        EXPECT_EQ(cell.fireBudgetUsed, budget) << "cell " << r << "," << c;
      }
    }
    EXPECT_EQ(aliensLeft, alive);

    for (const Explosion& e : explosions) {
      EXPECT_TRUE(e.state == 0 || (e.state >= 1.0f && e.state < 2.0f)) << e.state;
      if (e.state == 1.0f) {
        EXPECT_TRUE(e.frame >= 0 && e.frame <= 12) << e.frame;
      }
    }
    for (const AlienExplosion& e : alienExplosions) {
      if (e.active == 0) continue;
      ASSERT_TRUE(e.look >= 0 && e.look < kFormationRows);
      EXPECT_TRUE(e.frame >= 0 && e.frame < kAlienExplosionFrames[e.look]) << e.frame;
    }
    for (const DebrisParticle& d : debris) {
      if (d.active == 0) continue;
      EXPECT_TRUE(d.colour >= 0 && d.colour <= 13) << d.colour;
      EXPECT_LT(d.life, 50);
    }
    for (const BabyAlien& b : babies) {
      if (b.state == 0) continue;
      EXPECT_TRUE(b.strip >= 0 && b.strip < 6) << b.strip;
      EXPECT_TRUE(b.frame >= 0 && b.frame <= b.lastFrame && b.lastFrame < 19)
          << b.frame << " of " << b.lastFrame;
    }
    for (const PowerUpPod& p : pods) {
      if (p.state == 0) continue;
      EXPECT_TRUE(p.state == 1 || p.state == 2) << p.state;
      EXPECT_TRUE(p.kind == 0 || p.kind == 1) << p.kind;
      EXPECT_TRUE(p.frame >= 0 && p.frame < p.frameCount) << p.frame;
    }
  }
};

TEST_F(FullTablesTest, EveryTableFillsToItsCapacityAndRefusesOneMore) {
  fillEveryTable();
  EXPECT_EQ(playerShotCount, kPlayerShotCount);
  for (int r = 0; r < usedRows(); ++r)
    for (int c = 0; c < usedColumns(); ++c) EXPECT_EQ(formation[r][c].shotsInFlight, 3);

  for (const Table& table : everyTable()) {
    SCOPED_TRACE(table.name);
    EXPECT_EQ(table.busy(), table.capacity);
    std::vector<unsigned char> before(table.bytes);
    std::memcpy(before.data(), table.slots, table.bytes);
    table.addOne();
    EXPECT_EQ(std::memcmp(before.data(), table.slots, table.bytes), 0) << "a full table changed";
  }
  EXPECT_EQ(playerShotCount, kPlayerShotCount);
}

// The boss's acid ignores the fire budget; a full cell still takes no drop.
TEST_F(FullTablesTest, TheBossAcidFindsNoSlotInAFullCell) {
  fillAlienShots();
  bossNumber = 3;
  std::vector<unsigned char> before(sizeof alienShots);
  std::memcpy(before.data(), alienShots, sizeof alienShots);
  spawnAlienShot(ALIEN_ACID, 0, 0, 0);
  EXPECT_EQ(std::memcmp(before.data(), alienShots, sizeof alienShots), 0);
}

TEST_F(FullTablesTest, FramesWithEveryTableKeptFullStayInBoundsWithCountsInStep) {
  for (int frame = 0; frame < 300; ++frame) {
    fillEveryTable();  // topped up again before every frame
    if (frame % 50 == 0) {
      for (const Table& table : everyTable())
        EXPECT_EQ(table.busy(), table.capacity) << table.name << " before frame " << frame;
    }
    this->frame();
    expectConsistent(frame);
    if (HasFailure()) return;  // the first frame that goes wrong says enough
  }
}

TEST_F(FullTablesTest, OnceNothingNewComesEverySlotIsGivenBack) {
  fillEveryTable();
  // No more volleys, alien fire or saucers; what is under way runs its course.
  levelPending = 1;
  saucer.state = 0;
  for (int i = 0; i < 1200; ++i) frame();  // the slowest, a baby, needs about 700
  expectConsistent(1200);
  for (const Table& table : everyTable()) EXPECT_EQ(table.busy(), 0) << table.name;
  EXPECT_EQ(playerShotCount, 0);
  EXPECT_EQ(weaponLoad, 0);
}

}  // namespace
}  // namespace vx
