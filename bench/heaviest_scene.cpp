/*
 * Builds one fixed, crowded play scene: it resets the headless platform, opens the display, starts
 * a game on level 33 and then writes over the shot, explosion and debris tables by hand. The
 * game's own set-up runs first, so that the hand-filled entries are what remains. Tables copies
 * these globals when it is constructed, so it has to be created after this has run.
 */
#include "heaviest_scene.h"

#include <filesystem>

#include "catalogue/picture_catalogue.h"
#include "enemies/level.h"
#include "persist/settings.h"
#include "platform/headless/headless.h"
#include "screens/main_menu.h"
#include "shell/frame_clock.h"
#include "shell/random.h"
#include "shell/startup.h"

namespace vx {

void setUpHeaviestFrame() {
  plat::headless::reset();
  displayDevice.initialize(800, 600, 16, 0);
  std::filesystem::current_path(VORLANX_GAME_DIR);
  // Catalogue paths are relative, so the working directory must be set by now. A later call keeps
  // the pictures already loaded.
  if (shipSprite == nullptr) loadPictures();
  initClock();
  lastFrameTime = readClock();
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
  // The limits 750 and 550 keep a 50 x 50 burst inside the 800 x 600 screen; 740 and 540 below do
  // the same for the 60 x 60 alien explosions.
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

}  // namespace vx
