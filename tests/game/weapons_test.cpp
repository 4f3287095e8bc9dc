// The player's weapons: volleys and their load and count limits, ammunition,
// the trigger and the selection controls, shot motion and ends, the side guns
// and the spend rule.
#include "game/weapons.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "catalogue/picture_catalogue.h"
#include "catalogue/sound_catalogue.h"
#include "enemies/level.h"
#include "engine/input_devices.h"
#include "engine/sound_table.h"
#include "game/ship.h"
#include "game_pictures.h"
#include "persist/settings.h"
#include "platform/headless/headless.h"
#include "platform/keycodes.h"
#include "shell/frame_clock.h"
#include "shell/random.h"
#include "shell/startup.h"

namespace vx {
namespace {

// Used between table rows as well as between tests, because the controls are globals and a button
// left down would act in the next row.
void clearInput() {
  std::memset(inputDevices.keys, 0, sizeof inputDevices.keys);
  inputDevices.mouseDX = inputDevices.mouseDY = 0;
  inputDevices.mouseLeft = inputDevices.mouseRight = inputDevices.mouseMiddle = 0;
  inputDevices.joyX = inputDevices.joyY = 0;
  inputDevices.joyButton1 = inputDevices.joyButton2 = 0;
}

// Counts the flags in the slots themselves, so it can be compared with playerShotCount, which the
// weapon code keeps separately.
int activeShots() {
  int count = 0;
  for (const PlayerShot& shot : playerShots) count += shot.active;
  return count;
}

class WeaponsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clearInput();
    resetPlayerWeapons();
    // A negative count means unlimited: firing the laser leaves it at -1.
    ammo[0] = -1;
    ammo[1] = 10;
    ammo[2] = 25;
    playerX = 375;
    playerY = 540;
    babyWalking = 0;
    // This lock and levelPending both block the trigger, while bonusLevel and levelCountdown block
    // weapon selection. They start cleared so that a test meets just the block it sets up.
    playerFireLock = 0;
    levelPending = 0;
    bonusLevel = 0;
    levelCountdown = 0;
    joystickOn = 0;
    soundOn = 0;
    frameDelta = 1.0f / 64;
  }
  // Shots, load and the walking baby are globals too, so nothing is left in flight for the next
  // test.
  void TearDown() override {
    clearInput();
    resetPlayerWeapons();
    babyWalking = 0;
    joystickOn = 0;
  }
};

// ---- Volleys ---------------------------------------------------------------------

struct ExpectedShot {
  int16_t type;
  int direction;
  // Offsets from the ship's position, not screen positions.
  float dx, dy;
  int width, height;
  float speed, accel;
  int damage;
  // What the shot carries as its load. For side guns it is set although firing them adds nothing
  // to weaponLoad.
  int16_t loadCost;
};

TEST_F(WeaponsTest, EachVolleyFillsTheLowestFreeSlotsFromItsShotKind) {
  struct Case {
    const char* name;
    void (*volley)();
    std::vector<ExpectedShot> shots;
    int load;
  };
  // The load column is the sum of the shots' costs: 1 + 1 = 2 for missiles and 3 * 15 = 45 for the
  // triple. The side guns are the exception, with costs of 10 and 15 but a load of 0.
  const Case cases[] = {
      {"laser", fireLaser, {{SHOT_LASER, 0, 24, 10, 5, 30, 850, 0, 5, 100}}, 100},
      {"missiles",
       fireMissiles,
       {{SHOT_MISSILE, 0, 0, 10, 10, 10, 0, 8.5f, 15, 1},
        {SHOT_MISSILE, 0, 40, 10, 10, 10, 0, 8.5f, 15, 1}},
       2},
      {"triple",
       fireTriple,
       {{SHOT_TRIPLE, 0, 24, 10, 5, 20, 595, 0, 5, 15},
        {SHOT_TRIPLE, 0, 0, 10, 5, 20, 595, 0, 5, 15},
        {SHOT_TRIPLE, 0, 50, 10, 5, 20, 595, 0, 5, 15}},
       45},
      {"side guns",
       fireSideGuns,
       {{SHOT_SIDE, 1, 0, 30, 10, 10, 850, 0, 5, 10},
        {SHOT_SIDE, 2, 50, 30, 10, 10, 850, 0, 5, 15}},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    resetPlayerWeapons();
    playerX = 301.5f;
    // Slot 1 is taken: the volley skips it and keeps slot order.
    playerShots[1].active = 1;
    // Only the slot is marked, not playerShotCount. That is why the checks at the end expect one
    // more active shot than the counter shows.
    playerShots[1].type = SHOT_LASER;
    c.volley();
    // The lowest free slots around the taken slot 1; a volley of two uses the first two of them.
    const int slots[] = {0, 2, 3};
    for (size_t i = 0; i < c.shots.size(); ++i) {
      const ExpectedShot& e = c.shots[i];
      const PlayerShot& s = playerShots[slots[i]];
      SCOPED_TRACE(i);
      EXPECT_EQ(s.active, 1);
      EXPECT_EQ(s.type, e.type);
      EXPECT_EQ(s.direction, e.direction);
      // The shot keeps the ship's fraction: at 301.5 a laser starts at 325.5. Positions are cut to
      // whole pixels when drawing.
      EXPECT_FLOAT_EQ(s.x, 301.5f + e.dx);
      EXPECT_FLOAT_EQ(s.y, 540 + e.dy);
      EXPECT_EQ(s.width, e.width);
      EXPECT_EQ(s.height, e.height);
      EXPECT_EQ(s.speed, e.speed);
      EXPECT_EQ(s.accel, e.accel);
      EXPECT_EQ(s.damage, e.damage);
      EXPECT_EQ(s.loadCost, e.loadCost);
      EXPECT_EQ(s.frame, 0);
      EXPECT_EQ(s.lastFrame, 1);
      EXPECT_EQ(s.animTimer, 0);
      EXPECT_FLOAT_EQ(s.animPeriod, 0.12f);
    }
    EXPECT_EQ(activeShots(), 1 + int(c.shots.size()));
    EXPECT_EQ(playerShotCount, int(c.shots.size()));
    EXPECT_EQ(weaponLoad, c.load);
  }
}

TEST_F(WeaponsTest, VolleysAreRefusedWholeWhenTheirLoadOrCountDoesNotFit) {
  struct Case {
    const char* name;
    void (*volley)();
    int load, count;
    bool fires;
  };
  // A volley fires when load and count both stay within 100 after adding what it asks for.
  // Missiles ask for 3, so 97 fits and 98 does not; the triple asks for 45, so 55 fits and 56 does
  // not. By count, 98 + 2 missiles fit, but 98 + 3 triple shots do not.
  const Case cases[] = {
      {"laser on an empty load", fireLaser, 0, 0, true},
      {"laser with any load in flight", fireLaser, 1, 0, false},
      {"missiles at 97", fireMissiles, 97, 0, true},
      {"missiles at 98: room for 3 is asked although 2 are added", fireMissiles, 98, 0, false},
      {"triple at 55", fireTriple, 55, 0, true},
      {"triple at 56", fireTriple, 56, 0, false},
      {"laser with 99 shots in flight", fireLaser, 0, 99, true},
      {"laser with 100 shots in flight", fireLaser, 0, 100, false},
      {"missiles with 98 shots in flight", fireMissiles, 0, 98, true},
      {"missiles with 99 shots in flight", fireMissiles, 0, 99, false},
      {"triple with 98 shots in flight", fireTriple, 0, 98, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    resetPlayerWeapons();
    weaponLoad = c.load;
    // The counters are set while the slots stay empty, so a refusal comes from the limits and not
    // from a lack of free slots.
    playerShotCount = c.count;
    c.volley();
    EXPECT_EQ(activeShots() > 0, c.fires);
    // A refused volley must leave both counters untouched, or load would build up with no shot to
    // give it back.
    if (!c.fires) {
      EXPECT_EQ(weaponLoad, c.load);
      EXPECT_EQ(playerShotCount, c.count);
    }
  }
}

// The laser's load of 100 fills the limit by itself, so the second pull is refused until the first
// shot is spent. Two triples make 90, and a third would make 135.
TEST_F(WeaponsTest, LaserAllowsOneShotAndTripleTwoVolleysInFlight) {
  fireLaser();
  fireLaser();
  EXPECT_EQ(activeShots(), 1);
  // Gives the load of 100 back and frees slot 0, which the next laser takes again.
  spendPlayerShot(playerShots[0]);
  fireLaser();
  EXPECT_EQ(activeShots(), 1);
  EXPECT_EQ(weaponLoad, 100);

  resetPlayerWeapons();
  fireTriple();
  fireTriple();
  fireTriple();
  EXPECT_EQ(activeShots(), 6);
  EXPECT_EQ(weaponLoad, 90);
}

TEST_F(WeaponsTest, SideGunsNeedTwoFreeSlotsAndAddNoLoad) {
  // Leaves slot 99 as the only free one. The side guns fire as a pair or not at all, so it must
  // still be empty afterwards.
  for (int i = 0; i < 99; ++i) playerShots[i].active = 1;
  playerShotCount = 99;
  fireSideGuns();
  EXPECT_EQ(playerShotCount, 99);
  EXPECT_EQ(playerShots[99].active, 0);

  // Slots 10 and 99 are now free: the left gun takes the lower one, the right gun the other. The
  // full load of 100 does not hold them back.
  playerShots[10].active = 0;
  playerShotCount = 98;
  weaponLoad = 100;
  fireSideGuns();
  EXPECT_EQ(playerShots[10].direction, 1);
  EXPECT_EQ(playerShots[99].direction, 2);
  EXPECT_EQ(playerShotCount, 100);
  EXPECT_EQ(weaponLoad, 100);
}

// ---- Ammunition and the trigger pull ---------------------------------------------

TEST_F(WeaponsTest, TriggerPullSpendsAmmunitionEvenWhenTheVolleyIsRefused) {
  struct Case {
    const char* name;
    int weapon, ammo, load;
    int walking;
    int expectedAmmo, expectedShots;
  };
  // Ammunition is taken before the volley checks its load. In the fourth row 60 + 45 = 105 is too
  // much, so the last unit is gone and nothing flies. An empty weapon stays at 0. The side guns
  // depend on the walking baby alone and cost no ammunition, so they add two shots whatever the
  // weapon does.
  const Case cases[] = {
      {"laser, unlimited", 0, -1, 0, 0, -1, 1},
      {"missiles", 1, 10, 0, 0, 9, 2},
      {"triple, last unit", 2, 1, 0, 0, 0, 3},
      {"triple, last unit, load too high", 2, 1, 60, 0, 0, 0},
      {"missiles, none left", 1, 0, 0, 0, 0, 0},
      {"none left, but a baby walks: the side guns fire", 2, 0, 0, 1, 0, 2},
      {"laser refused, side guns still fire", 0, -1, 100, 1, -1, 2},
      {"missiles and side guns together", 1, 3, 0, 1, 2, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    resetPlayerWeapons();
    currentWeapon = c.weapon;
    // Set for the chosen weapon after the reset, since the row may need a count other than the one
    // from SetUp.
    ammo[c.weapon] = c.ammo;
    weaponLoad = c.load;
    babyWalking = c.walking;
    fireWeapon();
    EXPECT_EQ(ammo[c.weapon], c.expectedAmmo);
    EXPECT_EQ(activeShots(), c.expectedShots);
  }
}

TEST_F(WeaponsTest, TriggerFiresOnlyWhenReadyAndNotLocked) {
  struct Case {
    const char* name;
    int control;  // 0 none, 1 up, 2 space, 3 left button, 4 joystick button 1
    int joystickOn;
    int16_t pending;
    int lock;
    float timer;
    bool fires;
  };
  // Each refusal row breaks one condition and keeps the others good, so that condition alone
  // explains the result. In the last row 0.2 + 0.01 = 0.21 s is still short of the repeat interval
  // of 0.24 s.
  const Case cases[] = {
      {"up arrow after a level build", 1, 0, 0, 0, 19.0f, true},
      {"space bar", 2, 0, 0, 0, 1.0f, true},
      {"left mouse button", 3, 0, 0, 0, 1.0f, true},
      {"joystick button with the joystick on", 4, 1, 0, 0, 1.0f, true},
      {"joystick button with the joystick off", 4, 0, 0, 0, 1.0f, false},
      {"no control down", 0, 0, 0, 0, 1.0f, false},
      {"first countdown of a new game", 1, 0, 1, 0, 1.0f, false},
      {"locked after a landing", 1, 0, 0, 1, 1.0f, false},
      {"timer not ready", 1, 0, 0, 0, 0.2f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    resetPlayerWeapons();
    clearInput();
    if (c.control == 1) inputDevices.keys[plat::kKeyUp] = 0x80;
    if (c.control == 2) inputDevices.keys[plat::kKeySpace] = 0x80;
    if (c.control == 3) inputDevices.mouseLeft = 0x80;
    if (c.control == 4) inputDevices.joyButton1 = 0x80;
    joystickOn = c.joystickOn;
    levelPending = c.pending;
    playerFireLock = c.lock;
    // Put in after resetPlayerWeapons, so that the row's own value is the one handleTrigger sees.
    fireTimer = c.timer;
    frameDelta = 0.01f;
    handleTrigger();
    EXPECT_EQ(activeShots() > 0, c.fires);
    if (c.fires) {
      // Firing restarts the interval from 0, so a held trigger has to wait the full time again.
      EXPECT_EQ(fireTimer, 0);
    }
  }
}

TEST_F(WeaponsTest, HeldTriggerRepeatsInTheFirstFramePastTheRepeatInterval) {
  // Missiles, so that the load does not limit the repeats.
  currentWeapon = 1;
  // One unit goes with each pull, which makes the count a marker for the frames that fired. Fifty
  // units cannot run out in 40 frames, and the three expected volleys add a load of just 6.
  ammo[1] = 50;
  inputDevices.keys[plat::kKeySpace] = 0x80;
  frameDelta = 1.0f / 64;
  std::vector<int> firedAt;
  for (int frame = 0; frame < 40; ++frame) {
    const int before = ammo[1];
    handleTrigger();
    if (ammo[1] != before) firedAt.push_back(frame);
  }
  // At once (timer 19.0), then in the first frame past 0.24 s: 16 frames of
  // 1/64 s (0.25 s), since 15 frames only gather 0.234 s.
  EXPECT_EQ(firedAt, (std::vector<int>{0, 16, 32}));
}

// ---- Weapon selection ------------------------------------------------------------

TEST_F(WeaponsTest, SelectionCyclesOrPicksDirectlyOutsideBonusLevelsAndCountdowns) {
  struct Case {
    const char* name;
    int start;
    // Keys held down together in the one frame.
    std::vector<uint8_t> keys;
    bool rightButton, joyButton;
    int joystickOn;
    float timer;
    int bonus;
    float countdown;
    int expected;
  };
  // Cycling goes 0, 1, 2 and back to 0 and needs its timer; the number keys work even with the
  // timer at 0. They are read after the cycling step and in the order 1, 2, 3, so with 1 and 3
  // held weapon 2 wins, and down with key 1 goes from 0 to 1 and back to 0. A bonus level blocks
  // both ways of choosing.
  const Case cases[] = {
      {"down arrow cycles", 0, {plat::kKeyDown}, false, false, 0, 1.0f, 0, 0, 1},
      {"cycling wraps to weapon 0", 2, {plat::kKeyDown}, false, false, 0, 1.0f, 0, 0, 0},
      {"right mouse button cycles", 1, {}, true, false, 0, 1.0f, 0, 0, 2},
      {"joystick button 2 with the joystick on", 0, {}, false, true, 1, 1.0f, 0, 0, 1},
      {"joystick button 2 with the joystick off", 0, {}, false, true, 0, 1.0f, 0, 0, 0},
      {"cycling waits for its timer", 0, {plat::kKeyDown}, false, false, 0, 0.1f, 0, 0, 0},
      {"key 2", 0, {plat::kKey2}, false, false, 0, 0.0f, 0, 0, 1},
      {"key 3", 0, {plat::kKey3}, false, false, 0, 0.0f, 0, 0, 2},
      {"keys 1 and 3 held: the last tested wins",
       1,
       {plat::kKey1, plat::kKey3},
       false,
       false,
       0,
       0.0f,
       0,
       0,
       2},
      {"number key after a cycle in the same frame",
       0,
       {plat::kKeyDown, plat::kKey1},
       false,
       false,
       0,
       1.0f,
       0,
       0,
       0},
      {"bonus level: no cycling", 0, {plat::kKeyDown}, false, false, 0, 1.0f, 1, 0, 0},
      {"bonus level: no number keys", 0, {plat::kKey3}, false, false, 0, 1.0f, 1, 0, 0},
      {"countdown: no number keys", 0, {plat::kKey2}, false, false, 0, 1.0f, 0, 2.5f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clearInput();
    for (uint8_t key : c.keys) inputDevices.keys[key] = 0x80;
    inputDevices.mouseRight = c.rightButton ? 0x80 : 0;
    inputDevices.joyButton2 = c.joyButton ? 0x80 : 0;
    joystickOn = c.joystickOn;
    currentWeapon = c.start;
    weaponSwitchTimer = c.timer;
    bonusLevel = c.bonus;
    levelCountdown = c.countdown;
    frameDelta = 0.01f;
    selectWeapon();
    EXPECT_EQ(currentWeapon, c.expected);
  }
}

TEST_F(WeaponsTest, SelectionTimerRunsEvenWhileSelectionIsBlocked) {
  bonusLevel = 1;
  // The time adds up to 0.25, yet 1.0 is expected: once the wait is over the timer is set to 1.0,
  // a value the table above treats as ready. As this happens while selection is blocked, cycling
  // is ready as soon as the block ends.
  weaponSwitchTimer = 0.2f;
  frameDelta = 0.05f;
  selectWeapon();
  EXPECT_EQ(weaponSwitchTimer, 1.0f);
}

// ---- Motion and ends -------------------------------------------------------------

PlayerShot makeShot(int16_t type, int direction, float x, float y, float speed) {
  // Zeroed first, so the fields not set here, such as the animation timer and the damage, start at
  // 0.
  PlayerShot shot{};
  shot.type = type;
  shot.direction = direction;
  shot.active = 1;
  shot.x = x;
  shot.y = y;
  shot.lastFrame = 1;
  shot.animPeriod = 0.12f;
  shot.speed = speed;
  // The same cost for each type, whatever the real weapon uses, so the rows can expect the same 15
  // back.
  shot.loadCost = 15;
  // Missiles gain speed in flight; the other types keep the speed they are given.
  shot.accel = type == SHOT_MISSILE ? 8.5f : 0;
  return shot;
}

TEST_F(WeaponsTest, ShotsMoveByTypeAndEndAtTheirEdges) {
  struct Case {
    const char* name;
    PlayerShot shot;
    float delta;
    float expectedX, expectedY;
    bool ends;
    int loadBack;  // load given back when it ends
  };
  // Movement is speed times delta: 850 * 0.1 = 85 takes the laser from 300 to 215. The edge rows
  // use a delta of 0, so the shot is judged exactly where it stands. The limits at the top and
  // left include their value, -20 or -10 for missiles, while on the right a shot must be past 800.
  // A side-gun shot that leaves the screen returns no load, as it added none.
  const Case cases[] = {
      {"laser climbs", makeShot(SHOT_LASER, 0, 10, 300, 850), 0.1f, 10, 215, false, 0},
      {"triple climbs", makeShot(SHOT_TRIPLE, 0, 10, 300, 595), 0.1f, 10, 240.5f, false, 0},
      {"side gun left", makeShot(SHOT_SIDE, 1, 300, 570, 850), 0.1f, 215, 570, false, 0},
      {"side gun right", makeShot(SHOT_SIDE, 2, 300, 570, 850), 0.1f, 385, 570, false, 0},
      {"laser at -20 ends", makeShot(SHOT_LASER, 0, 10, -20, 850), 0, 10, -20, true, 15},
      {"laser at -19.5 flies on", makeShot(SHOT_LASER, 0, 10, -19.5f, 850), 0, 10, -19.5f, false,
       0},
      {"triple at -20 ends", makeShot(SHOT_TRIPLE, 0, 10, -20, 595), 0, 10, -20, true, 15},
      {"missile at -10 ends", makeShot(SHOT_MISSILE, 0, 10, -10, 0), 0, 10, -10, true, 15},
      {"missile at -9.5 flies on", makeShot(SHOT_MISSILE, 0, 10, -9.5f, 0), 0, 10, -9.5f, false, 0},
      {"side gun at -20 ends, no load back", makeShot(SHOT_SIDE, 1, -20, 570, 850), 0, -20, 570,
       true, 0},
      {"side gun at 800 flies on", makeShot(SHOT_SIDE, 2, 800, 570, 850), 0, 800, 570, false, 0},
      {"side gun past 800 ends", makeShot(SHOT_SIDE, 2, 800.5f, 570, 850), 0, 800.5f, 570, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    resetPlayerWeapons();
    playerShots[0] = c.shot;
    playerShotCount = 1;
    // High enough to show the return of 15 as 35 without coming near zero.
    weaponLoad = 50;
    frameDelta = c.delta;
    updatePlayerShots();
    EXPECT_FLOAT_EQ(playerShots[0].x, c.expectedX);
    EXPECT_FLOAT_EQ(playerShots[0].y, c.expectedY);
    EXPECT_EQ(playerShots[0].active, c.ends ? 0 : 1);
    EXPECT_EQ(playerShotCount, c.ends ? 0 : 1);
    EXPECT_EQ(weaponLoad, 50 - c.loadBack);
  }
}

TEST_F(WeaponsTest, MissileClimbsByPixelsPerFrameSoItsPathDependsOnTheFrameRate) {
  // One second of flight at 10 and at 20 frames per second.
  auto climb = [](int frames) {
    resetPlayerWeapons();
    playerShots[0] = makeShot(SHOT_MISSILE, 0, 0, 500, 0);
    frameDelta = 1.0f / frames;
    for (int i = 0; i < frames; ++i) updatePlayerShots();
    return 500 - playerShots[0].y;
  };
  // Speeds 0.85, 1.7 .. 8.5 summed; then 0.425 .. 8.5 summed.
  EXPECT_NEAR(climb(10), 0.85f * 55, 1e-3);
  // The sums are 0.85 * 55 = 46.75 pixels at 10 frames per second and 0.425 * 210 = 89.25 at 20,
  // so twice the frame rate gives nearly twice the height.
  EXPECT_NEAR(climb(20), 0.425f * 210, 1e-3);
  // Looks at the missile left by the last call. The speed itself does not depend on the frame
  // rate: 20 gains of 0.425 make 8.5, as do 10 gains of 0.85.
  EXPECT_NEAR(playerShots[0].speed, 8.5f, 1e-4);
}

TEST_F(WeaponsTest, ShotsAnimateThroughTwoFrames) {
  playerShots[0] = makeShot(SHOT_LASER, 0, 10, 500, 0);
  frameDelta = 0.07f;
  // The period is 0.12 s and a call adds 0.07 s, so the picture changes on every second call. With
  // two pictures it goes back to 0 after 1. Speed 0 keeps the shot on the screen meanwhile.
  const int16_t expected[] = {0, 1, 1, 0, 0, 1};
  for (int16_t frame : expected) {
    updatePlayerShots();
    EXPECT_EQ(playerShots[0].frame, frame);
  }
}

// ---- The spend rule --------------------------------------------------------------

TEST_F(WeaponsTest, SpendingAShotGivesItsLoadBackForEveryTypeUntilClamped) {
  fireTriple();
  babyWalking = 1;
  fireSideGuns();
  // The triple fills slots 0 to 2 and the side guns slots 3 and 4. The load counts the triple
  // alone, 3 * 15 = 45, but the shot count covers all five.
  ASSERT_EQ(weaponLoad, 45);
  ASSERT_EQ(playerShotCount, 5);

  spendPlayerShot(playerShots[1]);  // a triple shot: 15
  EXPECT_EQ(playerShots[1].active, 0);
  EXPECT_EQ(playerShotCount, 4);
  EXPECT_EQ(weaponLoad, 30);
  // A shot that is no longer active must be ignored; otherwise spending it twice would lower the
  // count and the load twice for one shot.
  spendPlayerShot(playerShots[1]);  // spent already: nothing changes
  EXPECT_EQ(playerShotCount, 4);
  EXPECT_EQ(weaponLoad, 30);

  // Side-gun shots give back a load they never added.
  spendPlayerShot(playerShots[0]);
  spendPlayerShot(playerShots[2]);
  spendPlayerShot(playerShots[3]);  // left side gun: 10
  spendPlayerShot(playerShots[4]);  // right side gun: 15
  EXPECT_EQ(playerShotCount, 0);
  // From 30, the two triple shots take 15 each and the side guns 10 and 15, which ends at -25.
  // Spending does not stop at zero; clampWeaponLoad does that as a separate step.
  EXPECT_EQ(weaponLoad, -25);
  clampWeaponLoad();
  EXPECT_EQ(weaponLoad, 0);
  // A load that is already 0 stays as it is, so the clamp can be repeated freely.
  clampWeaponLoad();
  EXPECT_EQ(weaponLoad, 0);
}

// ---- Sounds ----------------------------------------------------------------------

class WeaponSoundTest : public WeaponsTest {
 protected:
  void SetUp() override {
    // Runs first because it switches the sound off; soundOn is set to 1 at the end, once the
    // catalogue is loaded.
    WeaponsTest::SetUp();
    plat::headless::reset();
    plat::headless::setAudioAvailable(true);
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(VORLANX_GAME_DIR);
    ASSERT_EQ(initSound(), 1);
    loadSoundCatalogue();
    std::filesystem::current_path(previous);
    soundOn = 1;
  }
  void TearDown() override {
    shutdownSound();
    soundOn = 0;
    WeaponsTest::TearDown();
  }
  // Only a positive status counts as playing, so a negative one reads as silent too.
  static bool playing(int id) { return soundStatus(id) > 0; }
};

TEST_F(WeaponSoundTest, LaserPicksItsSoundByARandomDraw) {
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    SCOPED_TRACE(seed);
    // The sound from the previous seed may still be playing and would spoil the check that just
    // one of the two is heard.
    stopAllSounds();
    // A laser still in flight holds the full load and would block the next shot.
    resetPlayerWeapons();
    seedRandom(seed);
    // Works out the choice beforehand from the same seed: a remainder of 0 to 24 picks the first
    // sound, 25 to 49 the second.
    const bool first = rand() % 50 < 25;
    const int next = rand();
    seedRandom(seed);
    fireLaser();
    EXPECT_EQ(playing(laser1Sound), first);
    EXPECT_EQ(playing(laser2Sound), !first);
    EXPECT_EQ(rand(), next);  // one draw only
  }
}

TEST_F(WeaponSoundTest, RefusedVolleysAreSilentAndDrawNothing) {
  // A full load refuses all three weapons, even the missiles, which ask for just 3.
  weaponLoad = 100;
  seedRandom(77);
  const int first = rand();
  seedRandom(77);
  fireLaser();
  fireMissiles();
  fireTriple();
  // The generator still gives its first number, so the laser makes its draw after the load check
  // and not before it. A refused shot does not disturb the random sequence.
  EXPECT_EQ(rand(), first);
  for (int id : {laser1Sound, laser2Sound, missileSound, zingSound}) EXPECT_FALSE(playing(id));

  // With the load cleared both volleys fit together: 2 for the missiles and 45 for the triple make
  // 47.
  weaponLoad = 0;
  fireMissiles();
  fireTriple();
  EXPECT_TRUE(playing(missileSound));
  EXPECT_TRUE(playing(zingSound));
}

TEST_F(WeaponSoundTest, SideGunsAreSilent) {
  // Called directly, so no weapon sound can come from a main volley; the shot count shows that the
  // guns did fire.
  fireSideGuns();
  EXPECT_EQ(activeShots(), 2);
  for (int id : {laser1Sound, laser2Sound, missileSound, zingSound}) EXPECT_FALSE(playing(id));
}

// ---- Drawing ---------------------------------------------------------------------

class ShotDrawingTest : public WeaponsTest {
 protected:
  // The pictures are loaded once for the suite and before any test body runs, which matters
  // because the table below copies the sprite pointers.
  static void SetUpTestSuite() { ASSERT_TRUE(testing_support::openDisplayWithPictures()); }
  static void TearDownTestSuite() { destroyPictures(); }

  // Copies the back buffer, since the expected picture is drawn over it before the comparison.
  static std::vector<uint16_t> screen() {
    const uint16_t* pixels = plat::surfacePixels(displayDevice.backBuffer()->surface);
    return std::vector<uint16_t>(pixels, pixels + 800 * 600);
  }
};

TEST_F(ShotDrawingTest, EachShotShowsThePictureOfItsTypeAndFrameClippedToTheScreen) {
  struct Case {
    const char* name;
    int16_t type;
    int16_t frame;
    float x, y;
    Sprite* picture;
  };
  // Triple shots share the laser's pictures. Two rows hang over an edge, at y -8.5 and x -4, where
  // the part outside the screen has to be cut off.
  const Case cases[] = {
      {"laser frame 0", SHOT_LASER, 0, 100.7f, 200.2f, laserSprites[0]},
      {"laser frame 1", SHOT_LASER, 1, 100, 200, laserSprites[1]},
      {"triple frame 1, over the top edge", SHOT_TRIPLE, 1, 300, -8.5f, laserSprites[1]},
      {"missile frame 1", SHOT_MISSILE, 1, 400, 300, missileSprites[1]},
      {"side gun, over the left edge", SHOT_SIDE, 0, -4, 570, sideGunSprites[0]},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.picture, nullptr);
    resetPlayerWeapons();
    // A slot other than the first, with the slots before it empty, so drawing must skip inactive
    // shots without stopping at them.
    playerShots[5] = makeShot(c.type, 1, c.x, c.y, 0);
    playerShots[5].frame = c.frame;
    displayDevice.clear(0);
    drawPlayerShots();
    const std::vector<uint16_t> drawn = screen();

    displayDevice.clear(0);
    // The cast cuts toward zero, so -8.5 becomes -8 and not -9. Drawing has to do the same for the
    // pictures to match.
    c.picture->setPosition(int(c.x), int(c.y));
    c.picture->drawClipped(displayDevice.backBuffer(), kScreenRect);
    EXPECT_TRUE(drawn == screen());
    // Guards against a match between two empty screens.
    EXPECT_TRUE(drawn != std::vector<uint16_t>(800 * 600, 0)) << "nothing drawn";
  }
}

}  // namespace
}  // namespace vx
