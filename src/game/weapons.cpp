#include "game/weapons.h"

#include "catalogue/picture_catalogue.h"
#include "catalogue/sound_catalogue.h"
#include "enemies/level.h"
#include "engine/input_devices.h"
#include "engine/sound_table.h"
#include "game/ship.h"
#include "persist/settings.h"
#include "platform/keycodes.h"
#include "shell/frame_clock.h"
#include "shell/random.h"
#include "shell/startup.h"

namespace vx {

PlayerShot playerShots[kPlayerShotCount]{};

int currentWeapon = 0;
int ammo[10] = {-1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
float fireTimer = 19.0f;
float weaponSwitchTimer = 0;
int weaponLoad = 0;
int weaponLoadLimit = 100;
int playerShotCount = 0;
int babyWalking = 0;
int playerFireLock = 0;

namespace {

// Both repeat controls: past this interval the timer is held at exactly 1.0,
// which is what the control waits for.
constexpr float kRepeatInterval = 0.24f;
constexpr float kReady = 1.0f;

// What a new shot of one kind is made of; the position is relative to the
// ship's corner.
struct ShotKind {
  int16_t type;
  int width, height;
  float speed;
  float accel;
  int damage;
  int16_t loadCost;
};

constexpr ShotKind kLaser{SHOT_LASER, 5, 30, 850, 0, 5, 100};
constexpr ShotKind kMissile{SHOT_MISSILE, 10, 10, 0, 8.5f, 15, 1};
constexpr ShotKind kTriple{SHOT_TRIPLE, 5, 20, 595, 0, 5, 15};
constexpr ShotKind kSideLeft{SHOT_SIDE, 10, 10, 850, 0, 5, 10};
constexpr ShotKind kSideRight{SHOT_SIDE, 10, 10, 850, 0, 5, 15};

// Fills the lowest free slot with a new shot; with no free slot nothing is
// made (the volleys' limits keep that from happening).
void launchShot(const ShotKind& kind, float dx, float dy, int direction) {
  for (PlayerShot& shot : playerShots) {
    if (shot.active) continue;
    shot.type = kind.type;
    shot.direction = direction;
    shot.active = 1;
    shot.x = playerX + dx;
    shot.y = playerY + dy;
    shot.width = kind.width;
    shot.height = kind.height;
    shot.frame = 0;
    shot.lastFrame = 1;
    shot.animTimer = 0;
    shot.animPeriod = 0.12f;
    shot.loadCost = kind.loadCost;
    shot.damage = kind.damage;
    shot.speed = kind.speed;
    shot.accel = kind.accel;
    return;
  }
}

void playEffect(int id) {
  if (soundOn) playSound(id, 0);
}

int freeSlots() {
  int count = 0;
  for (const PlayerShot& shot : playerShots) count += shot.active ? 0 : 1;
  return count;
}

// The picture of a shot's type and frame.
Sprite* shotPicture(const PlayerShot& shot) {
  const int frame = shot.frame == 0 ? 0 : 1;
  switch (shot.type) {
    case SHOT_LASER:
    case SHOT_TRIPLE:
      return laserSprites[frame];
    case SHOT_MISSILE:
      return missileSprites[frame];
    case SHOT_SIDE:
      return sideGunSprites[frame];
    default:
      return nullptr;
  }
}

// Frees a shot that left the screen. Side-gun shots never added their load,
// so they give none back.
void retireShot(PlayerShot& shot) {
  shot.active = 0;
  playerShotCount -= 1;
  if (shot.type != SHOT_SIDE) weaponLoad -= shot.loadCost;
}

}  // namespace

void handleTrigger() {
  fireTimer += frameDelta;
  if (fireTimer > kRepeatInterval) fireTimer = kReady;
  const InputDevices& in = inputDevices;
  const bool fire = in.keys[plat::kKeyUp] != 0 || in.keys[plat::kKeySpace] != 0 ||
                    in.mouseLeft != 0 || (joystickOn != 0 && in.joyButton1 != 0);
  if (levelPending == 0 && playerFireLock == 0 && fire && fireTimer == kReady) {
    fireTimer = 0;
    fireWeapon();
  }
}

void selectWeapon() {
  weaponSwitchTimer += frameDelta;
  if (weaponSwitchTimer > kRepeatInterval) weaponSwitchTimer = kReady;
  if (bonusLevel != 0 || levelCountdown != 0) return;
  const InputDevices& in = inputDevices;
  const bool cycle =
      in.keys[plat::kKeyDown] != 0 || in.mouseRight != 0 || (joystickOn != 0 && in.joyButton2 != 0);
  if (cycle && weaponSwitchTimer == kReady) {
    weaponSwitchTimer = 0;
    currentWeapon += 1;
    if (currentWeapon > 2) currentWeapon = 0;
  }
  // With several number keys held, the last one tested wins.
  const plat::KeyCode numberKeys[3] = {plat::kKey1, plat::kKey2, plat::kKey3};
  for (int weapon = 0; weapon < 3; ++weapon) {
    if (in.keys[numberKeys[weapon]] != 0) {
      currentWeapon = weapon;
      weaponSwitchTimer = 0;
    }
  }
}

void fireWeapon() {
  if (currentWeapon == 0) fireLaser();
  // Deliberately kept: the ammunition is spent before the volley checks its
  // limits, so a refused volley still costs a unit.
  if (ammo[currentWeapon] != 0) {
    if (ammo[currentWeapon] != -1) ammo[currentWeapon] -= 1;
    if (currentWeapon == 1) fireMissiles();
    if (currentWeapon == 2) fireTriple();
  }
  if (babyWalking) fireSideGuns();
}

void fireLaser() {
  if (weaponLoad + 100 > weaponLoadLimit) return;
  if (playerShotCount + 1 > kPlayerShotCount) return;
  playerShotCount += 1;
  weaponLoad += 100;
  launchShot(kLaser, 24, 10, 0);
  if (soundOn) playSound(rand() % 50 < 25 ? laser1Sound : laser2Sound, 0);
}

void fireMissiles() {
  // Deliberately kept: the test asks for room for 3 although the pair only
  // adds 2, so a load of 98 refuses it.
  if (weaponLoad + 3 > weaponLoadLimit) return;
  if (playerShotCount + 2 > kPlayerShotCount) return;
  playerShotCount += 2;
  weaponLoad += 2;
  launchShot(kMissile, 0, 10, 0);
  launchShot(kMissile, 40, 10, 0);
  playEffect(missileSound);
}

void fireTriple() {
  if (weaponLoad + 45 > weaponLoadLimit) return;
  if (playerShotCount + 3 > kPlayerShotCount) return;
  playerShotCount += 3;
  weaponLoad += 45;
  launchShot(kTriple, 24, 10, 0);
  launchShot(kTriple, 0, 10, 0);
  launchShot(kTriple, 50, 10, 0);
  playEffect(zingSound);
}

void fireSideGuns() {
  // The side guns carry a load cost on their shots but never add it.
  if (freeSlots() < 2) return;
  playerShotCount += 2;
  launchShot(kSideLeft, 0, 30, 1);
  launchShot(kSideRight, 50, 30, 2);
}

void updatePlayerShots() {
  for (PlayerShot& shot : playerShots) {
    if (!shot.active) continue;
    switch (shot.type) {
      case SHOT_LASER:
      case SHOT_TRIPLE:
        shot.y -= shot.speed * frameDelta;
        break;
      case SHOT_MISSILE:
        // Deliberately kept: the missile's speed is in pixels per frame, so
        // its climb depends on the frame rate.
        shot.speed += shot.accel * frameDelta;
        shot.y -= shot.speed;
        break;
      case SHOT_SIDE:
        if (shot.direction == 1) shot.x -= shot.speed * frameDelta;
        if (shot.direction == 2) shot.x += shot.speed * frameDelta;
        break;
      default:
        break;
    }
    shot.animTimer += frameDelta;
    if (shot.animTimer >= shot.animPeriod) {
      shot.animTimer = 0;
      shot.frame += 1;
      if (shot.frame > shot.lastFrame) shot.frame = 0;
    }
    switch (shot.type) {
      case SHOT_LASER:
      case SHOT_TRIPLE:
        if (shot.y <= -20) retireShot(shot);
        break;
      case SHOT_MISSILE:
        if (shot.y <= -10) retireShot(shot);
        break;
      case SHOT_SIDE:
        if (shot.x <= -20 || shot.x > 800) retireShot(shot);
        break;
      default:
        break;
    }
  }
}

void drawPlayerShots() {
  Surface* target = displayDevice.backBuffer();
  if (!target) return;
  for (const PlayerShot& shot : playerShots) {
    if (!shot.active) continue;
    Sprite* picture = shotPicture(shot);
    if (!picture) continue;
    picture->setPosition(int(shot.x), int(shot.y));
    picture->drawClipped(target, kScreenRect);
  }
}

void spendPlayerShot(PlayerShot& shot) {
  if (!shot.active) return;
  // Every type gives its load back here, side-gun shots too although they
  // never added it; clampWeaponLoad raises the result back to 0.
  shot.active = 0;
  playerShotCount -= 1;
  weaponLoad -= shot.loadCost;
}

void clampWeaponLoad() {
  if (weaponLoad < 0) weaponLoad = 0;
}

void resetPlayerWeapons() {
  for (PlayerShot& shot : playerShots) shot.active = 0;
  currentWeapon = 0;
  weaponLoad = 0;
  playerShotCount = 0;
  weaponLoadLimit = 100;
  fireTimer = 19.0f;
  weaponSwitchTimer = 0;
}

}  // namespace vx
