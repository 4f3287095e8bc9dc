// The gameplay frame in its heaviest case, on the headless backend: a full
// formation, every shot table, explosion pool and debris pool busy, shields
// and stars drawn; and the same with the baby aliens and the pods full too,
// so that every table of the frame is at its capacity. Compare with
// BM_ClearAndFlip of the same run, and with the 16.7 ms of a 60 Hz frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "catalogue/picture_catalogue.h"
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
#include "persist/settings.h"
#include "platform/headless/headless.h"
#include "screens/main_menu.h"
#include "shell/frame_clock.h"
#include "shell/random.h"
#include "shell/startup.h"

namespace vx {
namespace {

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

// A full formation of the last set, with every pool and table filled.
void setUpHeaviestFrame() {
  plat::headless::reset();
  displayDevice.initialize(800, 600, 16, 0);
  std::filesystem::current_path(VORLANX_GAME_DIR);
  if (shipSprite == nullptr) loadPictures();
  initClock();
  lastFrameTime = float(readClock());
  seedRandom(1);
  backgroundOn = particlesOn = explosionsOn = 1;
  soundOn = musicOn = 0;
  startNewGame();
  currentLevel = 33;  // ten columns, every weapon
  levelCountdown = 0;
  levelPending = 0;
  setUpLevel();
  for (int i = 0; i < kPlayerShotCount; ++i) {
    PlayerShot& s = playerShots[i];
    s = PlayerShot{
        SHOT_TRIPLE, 0,   1, float(20 + i * 7), float(330 + i % 7 * 15), 5, 20, 0, 1, 0, 0.12f, 15,
        5,           595, 0};
  }
  playerShotCount = kPlayerShotCount;
  for (int slot = 0; slot < kAlienShotSlots; ++slot)
    for (int r = 0; r < rowCount; ++r)
      for (int c = 0; c < columnCount; ++c) {
        AlienShot& s = alienShots[slot][r][c];
        s = AlienShot{};
        s.kind = ALIEN_BULLET;
        s.active = 1;
        s.x = float(40 + c * 70 + slot * 20);
        s.y = float(320 + r * 20 + slot * 5);
        s.width = s.height = 5;
        s.lastFrame = 1;
        s.animPeriod = 0.1f;
        s.speed = 200;
        s.damage = 1;
      }
  for (int i = 0; i < kExplosionCount; ++i)
    explosions[i] = Explosion{1.0f, (i * 37) % 750, (i * 53) % 550, 0, 0.05f, int16_t(i % 13)};
  for (int i = 0; i < kAlienExplosionCount; ++i)
    alienExplosions[i] = AlienExplosion{1.0f,  (i * 41) % 740, (i * 29) % 540, 0,
                                        0.05f, int16_t(i % 9), int16_t(i % 5)};
  for (int i = 0; i < kDebrisCount; ++i) {
    DebrisParticle& d = debris[i];
    d = DebrisParticle{1, (i * 13) % 800, 400 + i % 100, 100, i % 360, 2, 1.0, -1.0, i % 14};
  }
  playerEnergy = 1000000;  // every bullet that hits the ship costs a little
}

// The heaviest frame with the last two tables filled as the game fills
// them: 100 baby aliens under their parachutes, and 20 pods left hanging by
// a saucer that is still flying over the middle of the screen.
void setUpEveryTableFull() {
  setUpHeaviestFrame();
  for (int i = 0; i < kBabyCount / 2; ++i) dropBabyPair(100 + i * 11, 80 + i % 5 * 40);
  saucer.state = 1;
  saucer.x = 375;
  saucer.y = 35;
  saucer.hitPoints = 1000000;  // it outlives the shots of the benchmark
  saucerPodOdds = 2;
  const float frame = frameDelta;
  frameDelta = 0.5f;  // a pod may come every half second
  for (int i = 0; i < 2000; ++i) saucerDrops();
  frameDelta = frame;
}

void runFrames(benchmark::State& state) {
  const Tables tables;
  for (auto _ : state) {
    state.PauseTiming();
    tables.restore();
    state.ResumeTiming();
    gameplayFrame();
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_GameplayFrameHeaviest(benchmark::State& state) {
  setUpHeaviestFrame();
  runFrames(state);
}
BENCHMARK(BM_GameplayFrameHeaviest);

void BM_GameplayFrameEveryTableFull(benchmark::State& state) {
  setUpEveryTableFull();
  int busy = 0;
  for (const BabyAlien& baby : babies) busy += baby.state != 0;
  for (const PowerUpPod& pod : pods) busy += pod.state != 0;
  if (busy != kBabyCount + kPodCount) state.SkipWithError("the babies and pods did not fill");
  runFrames(state);
}
BENCHMARK(BM_GameplayFrameEveryTableFull);

}  // namespace
}  // namespace vx
