// The final boss: the level-36 build, the phases, the acid, the hooks, shots
// into the head, the sway, the limbs' lash cycle, the sinking and the end,
// and the drawing of the boss and its strength bar.
#include "enemies/boss.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "catalogue/picture_catalogue.h"
#include "catalogue/sound_catalogue.h"
#include "engine/sound_table.h"
#include "engine/sprite.h"
#include "formation_fixture.h"
#include "mixed_sound.h"
#include "platform/headless/headless.h"
#include "platform/video.h"
#include "shell/startup.h"

namespace {

using namespace vx;

class BossTest : public FormationFixture {
 protected:
  void SetUp() override {
    FormationFixture::SetUp();
    currentLevel = 36;
    for (BossLimb& limb : bossLimbs) limb = {};  // as at program start
    setUpBossLevel();
  }
  void TearDown() override { destroyBossPictures(); }

  // Keeps the limbs where they are: no step comes due.
  static void freezeLimbs() { bossStepTimer = 1000; }

  // A laser shot in flight at (x, y), with its load counted.
  static PlayerShot& laserAt(float x, float y, int damage = 5, int index = 0) {
    PlayerShot& shot = playerShots[index];
    shot = {};
    shot.type = SHOT_LASER;
    shot.active = 1;
    shot.x = x;
    shot.y = y;
    shot.width = 5;
    shot.height = 30;
    shot.damage = damage;
    shot.loadCost = 100;
    weaponLoad += 100;
    playerShotCount += 1;
    return shot;
  }

  // A laser right in the middle of the head.
  static PlayerShot& laserIntoHead(int damage = 5, int index = 0) {
    return laserAt(bossChain[kBossHead].x + 48, bossChain[kBossHead].y + 40, damage, index);
  }

  static int acidDrops() {
    int count = 0;
    for (int slot = 0; slot < kAlienShotSlots; ++slot) count += alienShots[slot][0][0].active;
    return count;
  }

  static int freeExplosionsBelow(int count) {
    return static_cast<int>(std::count_if(explosions, explosions + count,
                                          [](const Explosion& e) { return e.state == 0; }));
  }
};

// ---- The level-36 build ----------------------------------------------------------------

TEST_F(BossTest, TheBuildSetsUpTheBossAndClearsThePlayField) {
  // Leftovers of level 35 and of a previous fight.
  for (BabyAlien& baby : babies) baby.state = 4;
  buildFormation(10, {1, 1, 1, 1, 1}, {2, 2, 2, 2, 2});
  aliensLeft = 17;
  saucer.state = 1;
  shieldsActive = 1;
  for (Explosion& e : explosions) e.state = 1.0f;
  alienShots[2][4][9].active = 1;
  alienShots[0][0][0].active = 1;
  formation[0][0].fireBudgetUsed = 60;
  formation[0][0].shotsInFlight = 2;
  formation[3][3].fireBudgetUsed = 30;
  PlayerShot& inFlight = laserAt(300, 300);
  bossHitPoints = 0;
  bossX = 70;
  bossBodyY = 300;
  bossDirection = 1;
  bossSpeed = 50;
  bossFury = 3;
  bossHeadOpen = 0;
  bossHookCooldown[1] = 1;
  bossLimbs[kBossNeckLimb] = {1, 120, 3, 4, 200};
  for (ChainPoint& point : bossChain) point = {1, 2};

  setUpBossLevel();

  EXPECT_EQ(bossNumber, 3);
  EXPECT_EQ(bossHitPoints, 500);
  EXPECT_EQ(bossMaxHitPoints, 500);
  EXPECT_EQ(bossX, 0);
  EXPECT_EQ(bossBodyY, 50);
  EXPECT_EQ(bossDirection, -1);
  EXPECT_EQ(bossSpeed, 20);
  EXPECT_EQ(bossFury, 1);
  EXPECT_EQ(bossHeadOpen, 1);
  EXPECT_EQ(bossHookCooldown[1], 0);
  for (int k = 0; k < 20; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(bossChain[kBossLeftArm + k].x, 100);
    EXPECT_EQ(bossChain[kBossRightArm + k].x, 640);
    EXPECT_EQ(bossChain[kBossNeck + k].x, 370);
    EXPECT_EQ(bossChain[kBossLeftArm + k].y, 100);
    EXPECT_EQ(bossChain[kBossRightArm + k].y, 100);
    EXPECT_EQ(bossChain[kBossNeck + k].y, 100);
  }
  EXPECT_EQ(bossChain[kBossHead].x, 350);
  EXPECT_EQ(bossChain[kBossHead].y, 75);
  EXPECT_EQ(bossHooks[0].x, 100);
  EXPECT_EQ(bossHooks[0].y, 100);
  EXPECT_EQ(bossHooks[1].x, 640);
  EXPECT_EQ(bossHooks[1].y, 100);
  // The limbs rest; a stale lash counter is left for the first step to clear.
  EXPECT_EQ(bossLimbs[kBossNeckLimb].state, 0);
  EXPECT_EQ(bossLimbs[kBossNeckLimb].counter, 120);

  EXPECT_TRUE(
      std::all_of(babies, babies + kBabyCount, [](const BabyAlien& b) { return b.state == 0; }));
  for (int r = 0; r < kFormationRows; ++r) {
    for (int c = 0; c < kFormationColumns; ++c) EXPECT_EQ(formation[r][c].alive, 0);
  }
  EXPECT_EQ(saucer.state, 0);
  EXPECT_EQ(shieldsActive, 0);
  EXPECT_EQ(freeExplosionsBelow(400), 400);
  EXPECT_EQ(freeExplosionsBelow(kExplosionCount), 400);  // the top 100 keep playing
  EXPECT_EQ(alienShots[2][4][9].active, 0);
  EXPECT_EQ(alienShots[0][0][0].active, 0);
  EXPECT_EQ(formation[0][0].fireBudgetUsed, 0);
  EXPECT_EQ(formation[0][0].shotsInFlight, 0);
  EXPECT_EQ(formation[3][3].fireBudgetUsed, 30);
  // What the build keeps: the aliens left over and the player's shots.
  EXPECT_EQ(aliensLeft, 17);
  EXPECT_EQ(inFlight.active, 1);
  EXPECT_EQ(weaponLoad, 100);
  EXPECT_EQ(playerShotCount, 1);

  ASSERT_NE(bossBodySprite, nullptr);
  ASSERT_NE(bossSegmentSprite, nullptr);
  for (Sprite* hook : bossHookSprites) EXPECT_NE(hook, nullptr);
  for (Sprite* head : bossHeadSprites) EXPECT_NE(head, nullptr);
}

// ---- Phases and acid -------------------------------------------------------------------

TEST_F(BossTest, PhasesSpeedUpTheSwayAndTheLashesAt333And125) {
  struct Case {
    int hitPoints;
    int speedBefore;
    int speed, fury;
  };
  const Case cases[] = {
      {334, 20, 20, 1}, {333, 20, 30, 2}, {126, 30, 30, 2},
      {125, 30, 50, 3}, {100, 20, 50, 3},  // both phases in one frame
      {125, 50, 50, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hitPoints);
    SetUp();
    freezeLimbs();
    bossHitPoints = c.hitPoints;
    bossSpeed = c.speedBefore;
    bossFury = c.speedBefore == 20 ? 1 : c.speedBefore == 30 ? 2 : 3;
    updateBoss();
    EXPECT_EQ(bossSpeed, c.speed);
    EXPECT_EQ(bossFury, c.fury);
  }
}

TEST_F(BossTest, TheNextLashReachesFurtherByTheFury) {
  for (int fury : {1, 2, 3}) {
    SCOPED_TRACE(fury);
    SetUp();
    bossFury = fury;
    bossSpeed = fury == 1 ? 20 : fury == 2 ? 30 : 50;
    bossHitPoints = fury == 1 ? 500 : fury == 2 ? 300 : 100;
    for (BossLimb& limb : bossLimbs) limb.counter = 0;
    updateBoss();  // every limb starts a lash
    EXPECT_EQ(bossLimbs[kBossLeftLimb].dy, 5 * fury);
    EXPECT_EQ(bossLimbs[kBossRightLimb].dy, 5 * fury);
    EXPECT_EQ(std::abs(bossLimbs[kBossNeckLimb].dy), 2 * fury);
    EXPECT_EQ(bossLimbs[kBossLeftLimb].dx % fury, 0);
    EXPECT_LE(bossLimbs[kBossLeftLimb].dx, 4 * fury);
    EXPECT_LE(bossLimbs[kBossRightLimb].dx, 0);
    EXPECT_GE(bossLimbs[kBossRightLimb].dx, -4 * fury);
  }
}

// The neck's sideways step grows with the fury but keeps both directions.
TEST_F(BossTest, TheNeckLashesEitherWayInEveryPhase) {
  frameDelta = 0.02f;  // one step per frame
  for (int fury : {1, 2, 3}) {
    SCOPED_TRACE(fury);
    SetUp();
    bossFury = fury;
    bossSpeed = fury == 1 ? 20 : fury == 2 ? 30 : 50;
    bossHitPoints = fury == 1 ? 500 : fury == 2 ? 300 : 100;
    int least = 1000, most = -1000;
    for (int lash = 0; lash < 100; ++lash) {
      bossLimbs[kBossNeckLimb] = {1, 0, 0, 0, 0};  // the next step starts a lash
      updateBoss();
      const int dx = bossLimbs[kBossNeckLimb].dx;
      EXPECT_EQ(dx % fury, 0) << dx;
      least = std::min(least, dx);
      most = std::max(most, dx);
    }
    EXPECT_EQ(least, -5 * fury);
    EXPECT_EQ(most, 4 * fury);
  }
}

TEST_F(BossTest, AcidFallsOnlyFromHalfStrengthOn) {
  freezeLimbs();
  bossHitPoints = 251;
  for (int frame = 0; frame < 1000; ++frame) updateBoss();
  EXPECT_EQ(acidDrops(), 0);

  bossHitPoints = 250;
  int frames = 0;
  while (acidDrops() == 0 && frames < 1000) {
    updateBoss();
    ++frames;
  }
  ASSERT_EQ(acidDrops(), 1);
  // The drop appears below the body, at the mouth of the moved cell (0, 0).
  const AlienShot& drop = alienShots[0][0][0];
  EXPECT_EQ(drop.kind, ALIEN_ACID);
  EXPECT_GE(formationX - bossX, 250);
  EXPECT_LT(formationX - bossX, 550);
  EXPECT_GE(formationY, 125);
  EXPECT_LT(formationY, 140);
  constexpr float kMouthX[3] = {2, 18, 34};
  EXPECT_FLOAT_EQ(drop.x, formationX + kMouthX[drop.variant]);
}

TEST_F(BossTest, AGrowingDropSwaysWithTheBody) {
  freezeLimbs();
  spawnAlienShot(ALIEN_ACID, 0, 0, 0);
  AlienShot& drop = alienShots[0][0][0];
  ASSERT_EQ(drop.active, 1);
  drop.x = 300;
  bossDirection = -1;
  bossSpeed = 20;
  frameDelta = 0.01f;
  updateBoss();
  EXPECT_FLOAT_EQ(drop.x, 300 - 0.2f);
  // A falling drop keeps its x.
  drop.phase = 1.0f;
  updateBoss();
  EXPECT_FLOAT_EQ(drop.x, 300 - 0.2f);
}

// ---- Shots into the head ---------------------------------------------------------------

TEST_F(BossTest, OnlyTheOpenHeadIsHurtAndEveryHittingShotIsSpent) {
  struct Case {
    int open;
    int hitPoints;
    float flash;
  };
  for (const Case c : {Case{1, 490, 0.1f}, Case{0, 500, 0.0f}}) {
    SCOPED_TRACE(c.open);
    SetUp();
    freezeLimbs();
    bossHeadOpen = c.open;
    PlayerShot& shot = laserIntoHead(10);
    updateBoss();
    EXPECT_EQ(shot.active, 0);
    EXPECT_EQ(weaponLoad, 0);
    EXPECT_EQ(playerShotCount, 0);
    EXPECT_EQ(bossHitPoints, c.hitPoints);
    EXPECT_FLOAT_EQ(bossHeadFlash, c.flash);
    EXPECT_EQ(score, 0);
  }
}

TEST_F(BossTest, TheClosedHeadDeflectsWithItsSoundCentred) {
  shutdownSound();  // a sound device of its own, closed again at the end
  plat::headless::reset();
  ASSERT_EQ(initSound(), 1);
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(VORLANX_GAME_DIR);
  deflectSound = loadSound("sounds/deflect.WAV", SOUND_LOAD_CONTROLS);
  std::filesystem::current_path(previous);
  ASSERT_NE(deflectSound, -1);
  soundOn = 1;
  freezeLimbs();
  bossHeadOpen = 0;
  bossChain[kBossHead].x = 40;  // far to the left
  laserIntoHead();
  updateBoss();
  EXPECT_NE(soundStatus(deflectSound), 0);
  const testing_support::StereoLoudness loudness = testing_support::nextMixLoudness();
  ASSERT_GT(loudness.left, 0);
  EXPECT_NEAR(loudness.right / loudness.left, 1.0, 0.01) << "played centred";
  EXPECT_EQ(bossHitPoints, 500);
  shutdownSound();
  deflectSound = -1;
}

TEST_F(BossTest, TheHeadOpensForTenSecondsAndClosesForFour) {
  freezeLimbs();
  frameDelta = 0.25f;
  int openFrames = 0;
  while (bossHeadOpen && openFrames < 100) {
    updateBoss();
    ++openFrames;
  }
  EXPECT_EQ(openFrames, 40);
  int closedFrames = 0;
  while (!bossHeadOpen && closedFrames < 100) {
    updateBoss();
    ++closedFrames;
  }
  EXPECT_EQ(closedFrames, 16);
}

TEST_F(BossTest, TheHeadLooksTowardsTheShip) {
  // The head's centre is at 400; the ship's centre at playerX + 25.
  struct Case {
    float shipCentre;
    int open;
    float flash;
    BossHeadPicture picture;
  };
  const Case cases[] = {
      {680, 1, 0, HEAD_FAR_RIGHT}, {679, 1, 0, HEAD_RIGHT},          {540, 1, 0, HEAD_RIGHT},
      {539, 1, 0, HEAD_AHEAD},     {400, 1, 0, HEAD_AHEAD},          {261, 1, 0, HEAD_AHEAD},
      {260, 1, 0, HEAD_LEFT},      {121, 1, 0, HEAD_LEFT},           {120, 1, 0, HEAD_FAR_LEFT},
      {400, 0, 0, HEAD_CLOSED},    {680, 0, 0, HEAD_CLOSED},         {400, 1, 0.05f, HEAD_HIT},
      {120, 1, 0.05f, HEAD_HIT},   {400, 0, 0.05f, HEAD_HIT_CLOSED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.shipCentre << " open " << c.open << " flash " << c.flash);
    playerX = c.shipCentre - 25;
    bossHeadOpen = c.open;
    bossHeadFlash = c.flash;
    EXPECT_EQ(bossHeadPicture(), c.picture);
  }
}

TEST_F(BossTest, TheKillingShotGives5000AndStartsTheSinking) {
  freezeLimbs();
  bossHitPoints = 5;
  bossHeadFlash = 0.05f;
  spawnAlienShot(ALIEN_ACID, 0, 0, 0);
  PlayerShot& killing = laserIntoHead(5, 0);
  PlayerShot& after = laserIntoHead(5, 1);
  updateBoss();
  EXPECT_EQ(killing.active, 0);
  EXPECT_EQ(after.active, 1);  // the boss is beaten: later shots fly on
  EXPECT_EQ(bossHitPoints, 0);
  EXPECT_EQ(score, 5000);
  EXPECT_EQ(killTimer, 40);
  EXPECT_EQ(bossHeadOpen, 1);
  EXPECT_EQ(bossHeadFlash, 0);
  EXPECT_EQ(acidDrops(), 0);
}

// ---- Hooks against the ship -------------------------------------------------------------

TEST_F(BossTest, AHookHurtsAtMostOnceEveryOneAndAHalfSeconds) {
  freezeLimbs();
  frameDelta = 0.25f;
  score = 10;
  bossHooks[0] = {playerX, playerY - 10};
  bossHooks[1] = {-500, -500};
  updateBoss();
  EXPECT_EQ(playerEnergy, 100);
  EXPECT_EQ(energyBarLength, 25);
  EXPECT_FLOAT_EQ(hitFlashTime, 0.1f);
  EXPECT_EQ(score, 9);
  EXPECT_FLOAT_EQ(bossHookCooldown[0], 1.5f);
  for (int frame = 1; frame < 6; ++frame) {
    SCOPED_TRACE(frame);
    updateBoss();
    EXPECT_EQ(playerEnergy, 100);
  }
  // 1.5 s later the second hit ends a full ship.
  updateBoss();
  EXPECT_EQ(playerDying, 1);
  EXPECT_EQ(lives, 2);
  EXPECT_EQ(score, 0);  // the death costs 20, not below 0
}

TEST_F(BossTest, AHookDoesNotHurtAnExplodingShipButStillCoolsDown) {
  freezeLimbs();
  playerDying = 1;
  bossHooks[1] = {playerX, playerY - 10};
  updateBoss();
  EXPECT_EQ(playerEnergy, 200);
  EXPECT_FLOAT_EQ(bossHookCooldown[1], 1.5f);
}

// ---- Sway ------------------------------------------------------------------------------

TEST_F(BossTest, TheSwayTurnsAtAHundredPixels) {
  struct Case {
    float x;
    int direction;
    float limit;
    int turnedTo;
  };
  for (const Case c : {Case{99, 1, 100, -1}, Case{-99, -1, -100, 1}}) {
    SCOPED_TRACE(c.x);
    SetUp();
    freezeLimbs();
    frameDelta = 0.04f;  // shorter than the direction clock: no random turn
    bossSpeed = 50;
    bossX = c.x;
    bossDirection = c.direction;
    const float leftArm = bossChain[kBossLeftArm].x;
    updateBoss();
    EXPECT_EQ(bossX, c.limit);
    EXPECT_EQ(bossDirection, c.turnedTo);
    // The limbs move by what the body moved.
    EXPECT_FLOAT_EQ(bossChain[kBossLeftArm].x, leftArm + (c.limit - c.x));
  }
}

TEST_F(BossTest, TheBodyNeverSwaysFurtherThanAHundredPixels) {
  freezeLimbs();
  bossSpeed = 50;
  frameDelta = 0.07f;
  float furthest = 0;
  for (int frame = 0; frame < 5000; ++frame) {
    updateBoss();
    furthest = std::max(furthest, std::abs(bossX));
    ASSERT_NEAR(bossChain[kBossHead].x - bossX, 350, 0.01f);
  }
  EXPECT_EQ(furthest, 100);
}

// ---- The limbs' lash cycle --------------------------------------------------------------

TEST_F(BossTest, ALimbRestsTwoStepsThenLashesWithTheLastOfTwentyDraws) {
  frameDelta = 0.02f;  // one step per frame
  bossSpeed = 0;       // keep x exact
  BossLimb& left = bossLimbs[kBossLeftLimb];
  left.counter = 57;  // left over from an earlier fight
  bossChain[kBossLeftArm + 5].y = 333;

  updateBoss();  // the first resting step only clears the counter
  EXPECT_EQ(left.state, 0);
  EXPECT_EQ(left.counter, 0);
  EXPECT_EQ(bossChain[kBossLeftArm + 5].y, 333);

  // The next step puts the arm back and starts a lash; of the twenty choices
  // drawn (reach, then depth) only the last counts.
  seedRandom(77);
  int dx = 0, depth = 0;
  for (int draw = 0; draw < 20; ++draw) {
    dx = vx::rand() % 5;
    const int pick = vx::rand() % 5;
    depth = pick == 2 ? 450 : pick == 3 ? 300 : pick == 4 ? 375 : 600;
  }
  seedRandom(77);
  updateBoss();
  EXPECT_EQ(bossChain[kBossLeftArm + 5].y, 100);
  EXPECT_EQ(left.state, 1);
  EXPECT_EQ(left.counter, 189);
  EXPECT_EQ(left.dx, dx);
  EXPECT_EQ(left.dy, 5);
  EXPECT_EQ(left.depthLimit, depth);
}

TEST_F(BossTest, ALashReachesOutTurnsBackAtItsDepthAndReturnsHome) {
  frameDelta = 0.02f;
  bossSpeed = 0;
  seedRandom(5);
  BossLimb& left = bossLimbs[kBossLeftLimb];
  updateBoss();  // rest, then the lash starts at once
  ASSERT_EQ(left.counter, 189);
  left.dx = 3;
  left.dy = 5;
  left.depthLimit = 300;

  // Point k moves by (dx * k / 20, dy * k / 20) whole pixels per step; the
  // hook hangs 30 pixels below the tip.
  updateBoss();
  EXPECT_EQ(bossChain[kBossLeftArm + 19].x, 102);
  EXPECT_EQ(bossChain[kBossLeftArm + 19].y, 104);
  EXPECT_EQ(bossChain[kBossLeftArm + 10].x, 101);
  EXPECT_EQ(bossChain[kBossLeftArm].y, 100);
  EXPECT_EQ(bossHooks[0].x, 102);
  EXPECT_EQ(bossHooks[0].y, 134);

  // Down by 4 a step while the hook stays within 300, then straight back.
  float deepest = bossHooks[0].y;
  int steps = 1;
  while (left.counter != 0 && steps < 400) {
    updateBoss();
    deepest = std::max(deepest, bossHooks[0].y);
    ++steps;
  }
  EXPECT_EQ(deepest, 298);  // 130 + 42 x 4; the 43rd step would pass 300
  EXPECT_EQ(steps, 2 * 42 + 1);
  for (int k = 0; k < 20; ++k) {
    EXPECT_EQ(bossChain[kBossLeftArm + k].x, 100);
    EXPECT_EQ(bossChain[kBossLeftArm + k].y, 100);
  }
  EXPECT_EQ(bossHooks[0].y, 130);
  // The next lash begins in the following step.
  updateBoss();
  EXPECT_EQ(left.counter, 189);
}

TEST_F(BossTest, NoHookOrHeadEverStandsPastItsTurningPoint) {
  frameDelta = 0.02f;
  seedRandom(2024);
  bossHitPoints = 200;  // faster lashes, and acid
  for (int frame = 0; frame < 3000; ++frame) {
    updateBoss();
    for (int side = 0; side < 2; ++side) {
      const BossLimb& arm = bossLimbs[side];
      ASSERT_LE(bossHooks[side].y, std::min(arm.depthLimit, 520)) << frame;
    }
    const BossLimb& neck = bossLimbs[kBossNeckLimb];
    ASSERT_LE(bossChain[kBossHead].y, std::min(neck.depthLimit, 520)) << frame;
    ASSERT_GT(bossChain[kBossHead].y, 0) << frame;
  }
}

TEST_F(BossTest, TheLeftArmFallsBackToRestWhenItsTipRisesAboveTheBody) {
  frameDelta = 0.02f;
  bossSpeed = 0;
  bossX = 30;
  BossLimb& left = bossLimbs[kBossLeftLimb];
  left = {1, 150, 0, -5, 600};  // a lash that pulls the tip upwards
  updateBoss();
  EXPECT_EQ(left.state, 0);
  EXPECT_EQ(left.counter, 0);
  for (int k = 0; k < 20; ++k) {
    EXPECT_EQ(bossChain[kBossLeftArm + k].x, 130);
    EXPECT_EQ(bossChain[kBossLeftArm + k].y, 100);
  }
  // Resting, it goes back to its start point (without the sway) and lashes.
  updateBoss();
  EXPECT_EQ(bossChain[kBossLeftArm + 19].x, 100);
  EXPECT_EQ(left.state, 1);
  EXPECT_EQ(left.counter, 189);
}

// ---- Sinking and the end ---------------------------------------------------------------

TEST_F(BossTest, TheBeatenBossSinksInFlamesFor40SecondsThenTheLevelEnds) {
  frameDelta = 0.25f;
  bossHitPoints = 0;
  killTimer = 40;
  bossX = 20;
  const ChainPoint hook = bossHooks[1];
  const ChainPoint neck = bossChain[kBossNeck + 3];
  const BossLimb limb = bossLimbs[kBossNeckLimb];

  // As the gameplay frame does: killTimer runs down before the boss's step.
  int frames = 0;
  while (bossNumber == 3 && frames < 1000) {
    killTimer -= frameDelta;
    updateBoss();
    ++frames;
    if (frames == 1) {
      EXPECT_EQ(freeExplosionsBelow(400), 0);  // flames over the whole body
      EXPECT_FLOAT_EQ(bossBodyY, 52.5f);
      EXPECT_FLOAT_EQ(bossHooks[1].y, hook.y + 2.5f);
      EXPECT_FLOAT_EQ(bossChain[kBossNeck + 3].y, neck.y + 2.5f);
      EXPECT_EQ(bossChain[kBossNeck + 3].x, neck.x);  // no sway, no lashes
      EXPECT_EQ(bossLimbs[kBossNeckLimb].counter, limb.counter);
      EXPECT_EQ(bossX, 20);
    }
  }
  EXPECT_EQ(frames, 160);
  EXPECT_FLOAT_EQ(bossBodyY, 50 + 159 * 2.5f);
  EXPECT_EQ(bossNumber, 0);
  EXPECT_EQ(currentLevel, 37);
  EXPECT_EQ(levelCountdown, 3.0f);
  EXPECT_EQ(bossBodySprite, nullptr);
  EXPECT_EQ(bossSegmentSprite, nullptr);
  for (Sprite* head : bossHeadSprites) EXPECT_EQ(head, nullptr);
}

TEST_F(BossTest, ABeatenBossHurtsNobodyAndDropsNoAcid) {
  freezeLimbs();
  bossHitPoints = 0;
  killTimer = 30;
  bossHooks[0] = {playerX, playerY - 10};
  spawnAlienShot(ALIEN_ACID, 0, 0, 0);
  const float dropY = alienShots[0][0][0].y;
  alienShots[0][0][0].phase = 1.0f;
  for (int frame = 0; frame < 10; ++frame) updateBoss();
  EXPECT_EQ(playerEnergy, 200);
  EXPECT_EQ(alienShots[0][0][0].y, dropY);
}

// ---- Drawing ---------------------------------------------------------------------------

class BossDrawingTest : public BossTest {
 protected:
  static void SetUpTestSuite() {
    plat::headless::reset();
    ASSERT_EQ(displayDevice.initialize(800, 600, 16, 0), 1);
    std::filesystem::current_path(VORLANX_GAME_DIR);
    loadPictures();
  }
  static void TearDownTestSuite() {
    destroyPictures();
    std::filesystem::current_path(kStartFolder);
  }

  void SetUp() override {
    BossTest::SetUp();  // the boss pictures come from the game folder
    ASSERT_NE(energyGreen, nullptr);
    displayDevice.clear(0);
  }

  static uint16_t pixel(int x, int y) {
    return plat::surfacePixels(displayDevice.backBuffer()->surface)[y * 800 + x];
  }
  static uint16_t firstPixelOf(Sprite* sprite) {
    return plat::surfacePixels(sprite->sheet->surface)[0];
  }
  static bool drawnIn(int left, int top, int width, int height) {
    for (int y = top; y < top + height; ++y) {
      for (int x = left; x < left + width; ++x) {
        if (pixel(x, y) != 0) return true;
      }
    }
    return false;
  }

  static inline const std::filesystem::path kStartFolder = std::filesystem::current_path();
};

TEST_F(BossDrawingTest, TheStrengthBarShrinksAndChangesColour) {
  struct Case {
    int hitPoints;
    Sprite* const* colour;
    int lastColumn;  // -1: no bar
  };
  const Case cases[] = {
      {500, &energyGreen, 50},  {251, &energyGreen, 25}, {250, &energyYellow, 25},
      {126, &energyYellow, 12}, {125, &energyRed, 12},   {10, &energyRed, 1},
      {9, &energyRed, -1},      {0, &energyRed, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hitPoints);
    displayDevice.clear(0);
    bossHitPoints = c.hitPoints;
    drawBossStrength();
    EXPECT_TRUE(drawnIn(18, 50, 5 * 24, 24));  // "QUEEN"
    if (c.lastColumn >= 0) {
      EXPECT_EQ(pixel(18, 83), firstPixelOf(*c.colour));
      EXPECT_EQ(pixel(18 + c.lastColumn, 83), firstPixelOf(*c.colour));
    }
    EXPECT_FALSE(drawnIn(18 + c.lastColumn + 1, 83, 60, 10));
  }
}

TEST_F(BossDrawingTest, TheBossIsDrawnClippedWithItsHeadOnTop) {
  freezeLimbs();
  bossX = 100;  // the body reaches past the right edge
  bossChain[kBossHead] = {600, 250};
  updateBoss();
  plat::headless::writeBmp(plat::displayBackBuffer(), "/tmp/boss_frame.bmp");
  EXPECT_TRUE(drawnIn(780, 60, 20, 100));  // the body, cut at the edge
  // The head covers the neck: its middle shows the head picture.
  Sprite* head = bossHeadSprites[bossHeadPicture()];
  ASSERT_NE(head, nullptr);
  const uint16_t* headPixels = plat::surfacePixels(head->sheet->surface);
  const int headX = static_cast<int>(bossChain[kBossHead].x);
  int matching = 0;
  for (int y = 30; y < 70; ++y) {
    for (int x = 30; x < 70; ++x) {
      if (headPixels[y * 100 + x] != 0)
        matching += pixel(headX + x, 250 + y) == headPixels[y * 100 + x] ? 1 : 0;
      else
        ++matching;
    }
  }
  EXPECT_EQ(matching, 40 * 40);
}

}  // namespace
