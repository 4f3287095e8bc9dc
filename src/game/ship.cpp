#include "game/ship.h"

#include "catalogue/picture_catalogue.h"
#include "catalogue/sound_catalogue.h"
#include "enemies/alien_weapons.h"
#include "enemies/babies.h"
#include "enemies/boss.h"
#include "engine/input_devices.h"
#include "game/explosions.h"
#include "game/score.h"
#include "persist/settings.h"
#include "platform/keycodes.h"
#include "screens/game_over.h"
#include "shell/frame_clock.h"
#include "shell/startup.h"

namespace vx {

float playerX = 375;
float playerY = 540;
int playerWidth = 50;
int playerHeight = 50;
int playerMargin = 100;
int16_t playerSpeed = 425;
int playerEnergy = 200;
int playerEnergyMax = 200;
int energyBarLength = 50;
int playerDying = 0;
int16_t explosionFrame = 9;
float explosionTimer = 0;
float explosionFrameTime = 0.07f;
float hitFlashTime = 0;

int32_t joystickCentre = 0;

namespace {

constexpr float kRespawnX = 375;

}  // namespace

void steerShip() {
  const InputDevices& in = inputDevices;
  // Every device steers at once; the mouse only gives a direction, so any
  // sideways movement is worth one full step.
  const bool left = in.keys[plat::kKeyLeft] != 0 ||
                    (joystickOn != 0 && in.joyX < joystickCentre - joystickDeadZone) ||
                    in.mouseDX < 0;
  // A step that would cross the margin is refused whole, not shortened, so
  // the ship may stop up to one step short of it.
  if (left && playerX - playerSpeed * frameDelta >= playerMargin) {
    playerX -= playerSpeed * frameDelta;
  }
  const bool right = in.keys[plat::kKeyRight] != 0 ||
                     (joystickOn != 0 && in.joyX > joystickCentre + joystickDeadZone) ||
                     in.mouseDX > 0;
  if (right && playerX + playerSpeed * frameDelta + playerWidth <= 800 - playerMargin) {
    playerX += playerSpeed * frameDelta;
  }
}

void placeShipSprite() {
  if (shipSprite) shipSprite->setPosition(int(playerX), int(playerY));
}

void fadeHitFlash() {
  hitFlashTime -= frameDelta;
  if (hitFlashTime < 0) hitFlashTime = 0;
}

void startDeathSequence() {
  // Dying always clears a pending game over: a landing while lives remain
  // does not end the game by itself.
  gameOverPending = 0;
  playerEnergy = 0;
  energyBarLength = 0;
  score -= 20;
  if (score < 0) score = 0;
  lives -= 1;
  if (lives < 0) lives = 0;
  explosionFrame = 0;
  explosionTimer = 0;
  explosionFrameTime = 0.07f;
  playerDying = 1;
  placeBossArmRoot();
  spawnExplosion(0, 0, EXPLODE_SHIP);
  if (soundOn) playExplosionSound(0, int(playerX));
}

void updateShipExplosion() {
  if (!playerDying) return;
  explosionTimer += frameDelta;
  if (explosionTimer < explosionFrameTime) return;
  explosionTimer = 0;
  explosionFrame += 1;
  if (explosionFrame <= 8) return;

  explosionFrame = 9;
  if (lives == 0) {
    gameOverPending = 1;
    gameOverStatusBarOffset = 0;
  }
  // Respawn, also after the last life: nothing protects the new ship.
  playerDying = 0;
  playerEnergy = playerEnergyMax;
  energyBarLength = playerEnergy / 4;
  clearAlienShots();
  for (BabyAlien& baby : babies) baby.state = 0;
  playerX = kRespawnX;
}

void drawShip() {
  Surface* target = displayDevice.backBuffer();
  if (!target) return;
  const int x = int(playerX);
  const int y = int(playerY);
  if (playerDying) {
    if (explosionFrame >= 0 && explosionFrame <= 8 && shipBlowUp[explosionFrame]) {
      shipBlowUp[explosionFrame]->blitClipped(x, y, target, kScreenRect);
    }
    return;
  }
  if (hitFlashTime > 0) {
    if (hitShip) hitShip->blitKeyed(x, y, target);
  } else if (shipSprite) {
    shipSprite->setPosition(x, y);
    shipSprite->drawClipped(target, kScreenRect);
  }
}

}  // namespace vx
