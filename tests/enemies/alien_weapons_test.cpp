// The aliens' weapons: spawning and the fire budget, the motion of each kind,
// damage to the ship, the firing decisions and their random draws, and drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "catalogue/picture_catalogue.h"
#include "formation_fixture.h"
#include "game_pictures.h"
#include "platform/headless/headless.h"
#include "platform/video.h"
#include "shell/startup.h"

namespace {

using namespace vx;

// The bottom alien of column 2 in the first level: cell (4, 2) at (342, 270).
constexpr int kRow = 4;
constexpr int kColumn = 2;
// The formation starts at x 212 and its columns stand 65 pixels apart, so column 2 lies at 212 + 2
// x 65 = 342. The expected positions below are offsets from this corner.
constexpr float kCellX = 342;
constexpr float kCellY = 270;

// Fixture for tests on the game's global shot and formation tables. Tests that loop over cases
// call SetUp() again for each one, because shots and fire budget left by one case would otherwise
// limit what the next can spawn.
class AlienWeaponsTest : public FormationFixture {
 protected:
  // The table is indexed by slot first and then by cell, so each alien has three slots of its own
  // and shots of different aliens do not compete for them.
  static AlienShot& shotIn(int slot) { return alienShots[slot][kRow][kColumn]; }
  static AlienCell& cell() { return formation[kRow][kColumn]; }

  // Spawns a shot of `kind` from the test cell and returns its slot.
  static AlienShot& spawn(int kind) {
    spawnAlienShot(kind, 0, kRow, kColumn);
    // New shots take the lowest free slot, so searching from the top finds the newest one as long
    // as there are no gaps. When a spawn is refused while older shots fly, this returns an older
    // shot, so callers must stay within the limits.
    for (int slot = 2; slot >= 0; --slot) {
      if (shotIn(slot).active) return shotIn(slot);
    }
    // ADD_FAILURE marks the test as failed but does not leave the function, which still has to
    // return a reference. The caller then goes on with the inactive shot of slot 0.
    ADD_FAILURE() << "no shot of kind " << kind;
    return shotIn(0);
  }

  // Updates until the shot's slot is released; returns the number of updates.
  static int updatesUntilReleased(const AlienShot& shot, int limit = 1000) {
    // The parameter refers to the live table entry, so the loop sees the release made by
    // updateAlienShots(). A result equal to the limit means that the shot was never released.
    int updates = 0;
    while (shot.active && updates < limit) {
      updateAlienShots();
      ++updates;
    }
    return updates;
  }
};

// ---- Spawning and the fire budget ------------------------------------------------------

TEST_F(AlienWeaponsTest, EachKindStartsAtItsAlienWithItsValues) {
  struct Case {
    int kind;
    // Offset of the shot's top left corner from its alien's, so a bullet starts at (342 + 22, 270
    // + 50) = (364, 320).
    float dx, dy;
    int width, height;
    int16_t frame, lastFrame;
    float animPeriod;
    int damage;
    float speed;
    // What the shot takes from its alien's fire budget while it flies. The check on fireBudgetUsed
    // expects exactly this number, which holds only because the cell starts each case with nothing
    // used.
    int16_t cost;
    float phase;
  };
  const Case cases[] = {
      {ALIEN_BULLET, 22, 50, 5, 5, 0, 1, 0.12f, 50, 170, 50, 0},
      {ALIEN_LIGHTNING, 0, 50, 40, 590, 0, 3, 0.01f, 1, 0, 100, 10},
      {ALIEN_MISSILE, 10, 50, 40, 25, 0, 5, 0.01f, 100, 340, 50, 0},
      {ALIEN_BOMB, 20, 50, 10, 20, 12, 13, 0.06f, 0, 170, 100, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind);
    SetUp();
    const AlienShot& shot = spawn(c.kind);
    EXPECT_EQ(shot.kind, c.kind);
    EXPECT_FLOAT_EQ(shot.x, kCellX + c.dx);
    EXPECT_FLOAT_EQ(shot.y, kCellY + c.dy);
    EXPECT_EQ(shot.width, c.width);
    EXPECT_EQ(shot.height, c.height);
    EXPECT_EQ(shot.frame, c.frame);
    EXPECT_EQ(shot.lastFrame, c.lastFrame);
    EXPECT_FLOAT_EQ(shot.animPeriod, c.animPeriod);
    EXPECT_FLOAT_EQ(shot.animTimer, 0);
    EXPECT_EQ(shot.damage, c.damage);
    EXPECT_FLOAT_EQ(shot.speed, c.speed);
    EXPECT_EQ(shot.budgetCost, c.cost);
    EXPECT_FLOAT_EQ(shot.phase, c.phase);
    EXPECT_EQ(cell().fireBudgetUsed, c.cost);
    EXPECT_EQ(cell().shotsInFlight, 1);
  }
}

TEST_F(AlienWeaponsTest, AcidDropSitsInTheMouthChosenByOneDraw) {
  // Three spawn points, indexed by the variant: the outer two sit 16 pixels to either side of the
  // middle one and 10 pixels higher.
  const float mouthX[3] = {2, 18, 34};
  const float mouthY[3] = {40, 50, 40};
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    SetUp();
    seedRandom(seed);
    // The qualification is needed because <cstdlib> also declares a rand, and the using-directive
    // makes the plain name ambiguous. This draw and the next are taken ahead of time, then the
    // generator is seeded again so that the spawn meets the same numbers.
    const int variant = vx::rand() % 3;
    const int afterVariant = vx::rand();
    seedRandom(seed);
    const AlienShot& shot = spawn(ALIEN_ACID);
    // If the spawn drew no number or more than one, the generator would now stand at another place
    // in its sequence. An extra draw would shift every later random decision of the game.
    EXPECT_EQ(vx::rand(), afterVariant) << "one draw per drop";
    EXPECT_EQ(shot.variant, variant);
    EXPECT_FLOAT_EQ(shot.x, kCellX + mouthX[variant]);
    EXPECT_FLOAT_EQ(shot.y, kCellY + mouthY[variant]);
    EXPECT_EQ(shot.width, 15);
    EXPECT_EQ(shot.height, 20);
    EXPECT_EQ(shot.lastFrame, 12);
    EXPECT_EQ(shot.damage, 50);
    EXPECT_FLOAT_EQ(shot.accel, 12.75f);
    EXPECT_EQ(shot.budgetCost, 30);
  }
}

TEST_F(AlienWeaponsTest, FireBudgetAndCountLimitTheShotsInFlight) {
  struct Case {
    int kind;
    int16_t maxInFlight;
  };
  // Two bullets at 50 use up 100 and a third is refused, while one lightning or bomb at 100 leaves
  // no room for a second. Three acid drops at 30 make only 90, but then the three slots are full.
  const Case cases[] = {{ALIEN_BULLET, 2},
                        {ALIEN_LIGHTNING, 1},
                        {ALIEN_ACID, 3},
                        {ALIEN_MISSILE, 2},
                        {ALIEN_BOMB, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind);
    SetUp();
    // Five attempts exceed the limit of every kind, so the count that remains is set by the limits
    // and not by the number of calls.
    for (int i = 0; i < 5; ++i) spawnAlienShot(c.kind, 0, kRow, kColumn);
    EXPECT_EQ(cell().shotsInFlight, c.maxInFlight);
    int active = 0;
    // The flag is 0 or 1, so the sum counts the occupied slots. It is compared separately with
    // shotsInFlight because the counter and the table could drift apart.
    for (int slot = 0; slot < 3; ++slot) active += shotIn(slot).active;
    EXPECT_EQ(active, c.maxInFlight);
    // A shot that ends gives its budget back, and the alien fires again.
    releaseAlienShot(0, kRow, kColumn);
    EXPECT_EQ(cell().shotsInFlight, c.maxInFlight - 1);
    // Slot 0 is the only one known to have been emptied, and the new shot has to land there even
    // when higher slots are still in use.
    spawnAlienShot(c.kind, 0, kRow, kColumn);
    EXPECT_EQ(shotIn(0).active, 1);
    EXPECT_EQ(cell().shotsInFlight, c.maxInFlight);
  }
}

TEST_F(AlienWeaponsTest, BossAcidIgnoresTheLimitsButNeedsAFreeSlot) {
  bossNumber = 3;
  // The counters are set to their full values while the slots themselves are empty. That separates
  // the two conditions: an ordinary alien would be refused here, and the boss is stopped only by
  // the table.
  cell().fireBudgetUsed = 100;
  cell().shotsInFlight = 3;
  spawnAlienShot(ALIEN_ACID, 0, kRow, kColumn);
  EXPECT_EQ(shotIn(0).active, 1);
  spawnAlienShot(ALIEN_ACID, 0, kRow, kColumn);
  spawnAlienShot(ALIEN_ACID, 0, kRow, kColumn);
  spawnAlienShot(ALIEN_ACID, 0, kRow, kColumn);  // no slot left: nothing
  EXPECT_EQ(shotIn(2).active, 1);
  spawnAlienShot(ALIEN_BULLET, 0, kRow, kColumn);
  // All three slots hold acid at this point, so the bullet has nowhere to go and must not
  // overwrite the drop in slot 0.
  EXPECT_EQ(shotIn(0).kind, ALIEN_ACID);
}

// Clearing every shot (the ship's respawn, the landing) gives back what each
// shot held, so that an alien with shots in the air keeps firing afterwards.
TEST_F(AlienWeaponsTest, ClearingAllShotsGivesTheirBudgetBack) {
  for (int kind : {ALIEN_BULLET, ALIEN_LIGHTNING, ALIEN_ACID, ALIEN_BOMB}) {
    SCOPED_TRACE(testing::Message() << "kind " << kind);
    SetUp();
    // Three attempts bring each kind to its own limit: two bullets, one lightning, three acid
    // drops or one bomb.
    for (int i = 0; i < 3; ++i) spawnAlienShot(kind, 0, kRow, kColumn);
    ASSERT_GT(cell().shotsInFlight, 0);
    // Clearing the active flags alone would not be enough: the cost and the count stay on the
    // alien's cell, and the spawn at the end would be refused by a budget that no shot holds any
    // more.
    clearAlienShots();
    for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(shotIn(slot).active, 0);
    EXPECT_EQ(cell().fireBudgetUsed, 0);
    EXPECT_EQ(cell().shotsInFlight, 0);
    spawnAlienShot(kind, 0, kRow, kColumn);
    EXPECT_EQ(shotIn(0).active, 1) << "the alien fires again";
  }
}

// ---- Motion ----------------------------------------------------------------------------

TEST_F(AlienWeaponsTest, BulletsAndMissilesFallAtTheirSpeedUntilTheyLeaveTheScreen) {
  struct Case {
    int kind;
    float speed;
    int updates;  // from y 320 in steps of 0.1 s until y >= 600
  };
  // A bullet moves 17 pixels per update: 16 updates reach 592 and the 17th reaches 609. A missile
  // moves 34: 8 updates reach 592 and the 9th reaches 626.
  const Case cases[] = {{ALIEN_BULLET, 170, 17}, {ALIEN_MISSILE, 340, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind);
    SetUp();
    frameDelta = 0.1f;
    const AlienShot& shot = spawn(c.kind);
    const float startX = shot.x;
    updateAlienShots();
    EXPECT_FLOAT_EQ(shot.y, 320 + c.speed * 0.1f);
    EXPECT_FLOAT_EQ(shot.x, startX);  // straight down
    // One update was already made to check the first step, so it is added to the count that the
    // helper returns.
    EXPECT_EQ(updatesUntilReleased(shot) + 1, c.updates);
    EXPECT_EQ(cell().fireBudgetUsed, 0);
    EXPECT_EQ(cell().shotsInFlight, 0);
  }
}

TEST_F(AlienWeaponsTest, BulletAnimationLoopsOverItsTwoFrames) {
  frameDelta = 0.1f;  // period 0.12: a frame step every second update
  const AlienShot& shot = spawn(ALIEN_BULLET);
  // The timer reads 0.1 after the first update and 0.2 after the second, which passes 0.12, steps
  // the frame and starts again from 0. If the remainder of 0.08 were carried over, the third
  // update would step as well.
  const int16_t expected[] = {0, 1, 1, 0, 0, 1};
  for (int16_t frame : expected) {
    updateAlienShots();
    EXPECT_EQ(shot.frame, frame);
  }
}

// The beam's life is counted in updates and not in seconds. Frames of a whole second, far above
// its animation period of 0.01, still give it ten updates.
TEST_F(AlienWeaponsTest, LightningStaysInPlaceForTenFramesWhateverTheirLength) {
  frameDelta = 1.0f;
  const AlienShot& beam = spawn(ALIEN_LIGHTNING);
  // The formation moves while the beam is alive. The beam must keep the position it was fired
  // from, unlike an acid drop that is still growing.
  formationX += 15;
  EXPECT_EQ(updatesUntilReleased(beam), 10);
  EXPECT_FLOAT_EQ(beam.x, kCellX);
  EXPECT_FLOAT_EQ(beam.y, kCellY + 50);
  EXPECT_EQ(cell().fireBudgetUsed, 0);
  EXPECT_EQ(cell().shotsInFlight, 0);
}

// The phase field tells the stages apart: 0 while the drop grows, 1 while it falls, and from 2 up
// to 3 it doubles as the clock of the splash.
TEST_F(AlienWeaponsTest, AcidGrowsWithItsAlienFallsSplashesAndEnds) {
  seedRandom(3);
  const AlienShot& drop = spawn(ALIEN_ACID);
  // The mouth is one of three chosen by a random draw, so its offset is measured from the new
  // drop. The growing checks then hold for whichever variant the seed gives.
  const float mouthX = drop.x - kCellX;
  const float mouthY = drop.y - kCellY;
  frameDelta = 0.12f;  // one frame step per update

  // Growing: frames 0..6 in the mouth, following the march.
  for (int16_t frame = 1; frame <= 6; ++frame) {
    formationX += 15;
    updateAlienShots();
    EXPECT_EQ(drop.frame, frame);
    // The drop's place is worked out anew from the formation's position, 65 pixels per column for
    // column 2, plus the mouth offset. The alien marches 15 pixels before each update, so a drop
    // placed only once would lag behind.
    EXPECT_FLOAT_EQ(drop.x, formationX + 2 * 65 + mouthX);
    EXPECT_FLOAT_EQ(drop.y, kCellY + mouthY);
    // Reaching frame 6 ends the growing stage within the same update, but the drop does not move
    // until the next one.
    EXPECT_FLOAT_EQ(drop.phase, frame < 6 ? 0 : 1.0f);
  }

  // Falling: the speed per frame grows by 12.75 per second.
  const float startY = drop.y;
  // Each update adds 12.75 x 0.12 = 1.53 to the speed and then moves the drop by the new speed, so
  // the first two steps are 1.53 and 3.06 pixels. The sums are compared with a tolerance because
  // they build up rounding error.
  updateAlienShots();
  EXPECT_NEAR(drop.speed, 1.53f, 1e-5);
  EXPECT_NEAR(drop.y, startY + 1.53f, 1e-4);
  updateAlienShots();
  EXPECT_NEAR(drop.y, startY + 1.53f + 3.06f, 1e-4);
  EXPECT_EQ(drop.frame, 6);
  const float fallX = drop.x;
  // The march goes on after the drop has let go, so any remaining link to the alien would show as
  // a sideways shift of 15 pixels.
  formationX += 15;
  while (drop.phase < 2.0f && drop.active) updateAlienShots();
  EXPECT_FLOAT_EQ(drop.x, fallX);  // no longer follows its alien

  // On the ground: a green burst and a one-second splash.
  EXPECT_FLOAT_EQ(drop.y, 570);
  EXPECT_EQ(drop.frame, 7);
  int green = 0;
  for (const DebrisParticle& p : debris) {
    if (!p.active) continue;
    ++green;
    EXPECT_EQ(p.colour, DEBRIS_GREEN);
    // The burst starts near the middle of the 15-pixel-wide drop, and its position is cut to whole
    // pixels.
    EXPECT_EQ(p.x, static_cast<int>(fallX + 8));
    EXPECT_EQ(p.y, 570);
  }
  EXPECT_EQ(green, 50);
  int splashUpdates = 0;
  while (drop.active && splashUpdates < 100) {
    updateAlienShots();
    ++splashUpdates;
    if (drop.active) {
      EXPECT_GE(drop.frame, 7);
      EXPECT_LE(drop.frame, 12);
    }
  }
  EXPECT_EQ(splashUpdates, 9);  // 2.0 + 9 x 0.12 >= 3.0
  EXPECT_EQ(cell().shotsInFlight, 0);
}

TEST_F(AlienWeaponsTest, BombFallsThenBlastsOnTheGround) {
  frameDelta = 0.1f;
  const AlienShot& bomb = spawn(ALIEN_BOMB);
  updateAlienShots();
  EXPECT_FLOAT_EQ(bomb.y, 337);
  EXPECT_EQ(bomb.frame, 13);
  updateAlienShots();
  EXPECT_EQ(bomb.frame, 12);
  // Two updates were made above for the first two animation steps, so the count starts at 2. After
  // 15 updates the bomb is at 575, still short of 580.
  int falling = 2;
  while (bomb.phase == 0 && falling < 100) {
    updateAlienShots();
    ++falling;
  }
  EXPECT_EQ(falling, 16);  // 320 + 16 x 17 = 592 >= 580
  EXPECT_FLOAT_EQ(bomb.phase, 2.0f);
  // The explosion reuses the bomb's own slot. The small falling box is replaced by one of 60 x 100
  // that starts 25 pixels further left and reaches from y 500 to the bottom of the screen at 600.
  EXPECT_FLOAT_EQ(bomb.x, kCellX + 20 - 25);
  EXPECT_FLOAT_EQ(bomb.y, 500);
  EXPECT_EQ(bomb.width, 60);
  EXPECT_EQ(bomb.height, 100);
  EXPECT_EQ(bomb.damage, 150);
  EXPECT_EQ(bomb.frame, 0);
  EXPECT_FLOAT_EQ(bomb.animPeriod, 0.06f);

  frameDelta = 0.06f;  // one blast frame per update, released at frame 12
  EXPECT_EQ(updatesUntilReleased(bomb), 12);
  EXPECT_EQ(cell().fireBudgetUsed, 0);
}

TEST_F(AlienWeaponsTest, LongFrameSkipsBlastFrames) {
  frameDelta = 0.1f;
  AlienShot& bomb = spawn(ALIEN_BOMB);
  // One pixel above the blast height of 580, so the next update of 17 pixels sets the bomb off
  // without simulating the whole fall.
  bomb.y = 579;
  updateAlienShots();
  ASSERT_FLOAT_EQ(bomb.phase, 2.0f);
  // The result is cut to 5 frames in a single update. Stepping one frame per update would stretch
  // the blast whenever the game runs slowly.
  frameDelta = 0.3f;  // 0.3 / 0.06 + 0.5 = 5.5
  updateAlienShots();
  EXPECT_EQ(bomb.frame, 5);
}

// ---- Damage to the ship ----------------------------------------------------------------

TEST_F(AlienWeaponsTest, ShotsOnTheShipTakeEnergyAndScoreByKind) {
  struct Case {
    const char* what;
    int kind;
    bool blast;  // a bomb that already exploded
    int energy;
    int score;
    bool staysActive;
  };
  // The ship starts with 200 energy. A bullet or an acid drop takes 50, a missile 100, a blast 150
  // and the beam 1 per frame. A falling bomb does no harm before it explodes, and hits other than
  // the beam's also cost 5 points.
  const Case cases[] = {
      {"bullet", ALIEN_BULLET, false, 150, 95, false},
      {"lightning", ALIEN_LIGHTNING, false, 199, 100, true},
      {"acid", ALIEN_ACID, false, 150, 95, false},
      {"missile", ALIEN_MISSILE, false, 100, 95, false},
      {"falling bomb", ALIEN_BOMB, false, 200, 100, true},
      {"bomb blast", ALIEN_BOMB, true, 50, 95, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    score = 100;
    AlienShot& shot = spawn(c.kind);
    if (c.blast) {
      shot.y = 579;
      updateAlienShots();
    }
    // The position is set only after a possible explosion, because the blast moves the shot to a
    // place worked out from where the bomb fell.
    shot.x = playerX + 20;
    // The beam keeps its own y: from 320 its height of 590 runs past the bottom of the screen, so
    // it crosses the ship once x matches.
    if (c.kind != ALIEN_LIGHTNING) shot.y = c.blast ? 500 : playerY + 20;
    hitPlayerWithAlienShots();
    EXPECT_EQ(playerEnergy, c.energy);
    // The bar shows a quarter of the energy in whole pixels, so the 199 left by the beam gives 49.
    EXPECT_EQ(energyBarLength, c.energy / 4);
    EXPECT_EQ(score, c.score);
    EXPECT_FLOAT_EQ(hitFlashTime, c.energy < 200 ? 0.1f : 0);
    EXPECT_EQ(shot.active, c.staysActive ? 1 : 0);
    EXPECT_EQ(playerDying, 0);
  }
}

// The bullet is 5 pixels wide and ends exactly where the ship begins. Its height is level with the
// ship, so only the horizontal test can reject it: touching edges are not a hit.
TEST_F(AlienWeaponsTest, ShotsBesideTheShipMiss) {
  AlienShot& shot = spawn(ALIEN_BULLET);
  shot.x = playerX - 5;  // touches the ship's left edge
  shot.y = playerY + 20;
  hitPlayerWithAlienShots();
  EXPECT_EQ(playerEnergy, 200);
  EXPECT_EQ(shot.active, 1);
}

// A hit takes 5 points and the score is only 3, so the subtraction has to stop at 0 instead of
// leaving -2.
TEST_F(AlienWeaponsTest, PointsAreNotTakenBelowZero) {
  score = 3;
  AlienShot& shot = spawn(ALIEN_BULLET);
  shot.x = playerX + 20;
  shot.y = playerY + 20;
  hitPlayerWithAlienShots();
  EXPECT_EQ(score, 0);
}

TEST_F(AlienWeaponsTest, BeamOverTheShipForItsWholeLifeCostsTenEnergy) {
  score = 100;
  AlienShot& beam = spawn(ALIEN_LIGHTNING);
  beam.x = playerX;
  hitPlayerWithAlienShots();  // the beam hits in the frame it is fired
  // The hit before the loop is the first of ten. Nine updates leave the beam alive and are each
  // followed by a hit; the tenth releases it, and the hit test after that finds nothing.
  while (beam.active) {
    updateAlienShots();
    hitPlayerWithAlienShots();
  }
  EXPECT_EQ(playerEnergy, 190);
  EXPECT_EQ(score, 100);
}

TEST_F(AlienWeaponsTest, DrainingHitsStartTheDeathSequenceOnce) {
  score = 100;
  playerEnergy = 50;
  // Both bullets lie on the ship in the same pass and each alone can take the last 50 energy. The
  // second one meets a ship that is already dying and must not cost another life.
  for (int i = 0; i < 2; ++i) {
    AlienShot& shot = spawn(ALIEN_BULLET);
    shot.x = playerX + 20;
    shot.y = playerY + 20;
  }
  hitPlayerWithAlienShots();
  EXPECT_EQ(playerDying, 1);
  EXPECT_EQ(playerEnergy, 0);
  EXPECT_EQ(energyBarLength, 0);
  EXPECT_EQ(lives, 2);
  EXPECT_EQ(score, 80);  // the death costs 20; its hit takes no 5 more
}

TEST_F(AlienWeaponsTest, AnExplodingShipTakesNoDamage) {
  // The energy is left at its full value, so the flag alone must stop the missile, which stays in
  // flight instead of being spent.
  playerDying = 1;
  AlienShot& shot = spawn(ALIEN_MISSILE);
  shot.x = playerX + 5;
  shot.y = playerY + 10;
  hitPlayerWithAlienShots();
  EXPECT_EQ(playerEnergy, 200);
  EXPECT_EQ(shot.active, 1);
}

// ---- Firing decisions ------------------------------------------------------------------

TEST_F(AlienWeaponsTest, AimedRollIsDrawnOnlyForANonBeamAlienAboveTheShip) {
  // Column 0's fire point is at 212 + 22 = 234; the ship's centre is x + 25.
  struct Case {
    float playerX;
    int16_t weapon;
    // The random roll is drawn on each call. The aimed roll adds a second draw only when the
    // distance to the ship's centre is under 50: at x 160 it is 234 - 185 = 49, at x 159 it is 50.
    int draws;
  };
  const Case cases[] = {
      {160, 0, 2}, {159, 0, 1},    {258, 0, 2},
      {259, 0, 1}, {159.5f, 0, 2},  // 234 - 184.5 = 49.5 truncates to 49
      {209, 1, 1},                  // a beam alien is never aimed
      {209, 4, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "player at " << c.playerX << " weapon " << c.weapon);
    playerX = c.playerX;
    formation[0][0].weapon = c.weapon;
    seedRandom(11);
    // The answer is ignored on purpose: only the number of draws matters here, and it does not
    // depend on whether the alien fires.
    shouldFire(0, 0);
    EXPECT_EQ(drawsSince(11), c.draws);
  }
}

TEST_F(AlienWeaponsTest, FiresOnTheRandomRollOrTheAimedRoll) {
  playerX = 600;  // far from column 0
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    seedRandom(seed);
    const bool expected = vx::rand() % 200 == 1;
    seedRandom(seed);
    ASSERT_EQ(shouldFire(0, 0) != 0, expected) << "seed " << seed;
  }
  playerX = 209;  // right below column 0
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    seedRandom(seed);
    // The aimed roll comes first in the sequence and the random roll second. Swapping these two
    // lines would predict from the wrong numbers.
    const bool aimed = vx::rand() % 20 == 1;
    const bool random = vx::rand() % 200 == 1;
    seedRandom(seed);
    ASSERT_EQ(shouldFire(0, 0) != 0, aimed || random) << "seed " << seed;
  }
}

// Replays a firing pass with the generator to predict which cells fire.
TEST_F(AlienWeaponsTest, FiringPassDrawsInRowColumnSlotOrder) {
  // Eight columns with one weapon per row: row 3 carries the beam and the others carry bullets.
  // The kills below then give column 0 a beam alien as its leader and column 5 a leader in row 2.
  buildFormation(8, {1, 1, 1, 1, 1}, {0, 0, 0, 1, 0});
  kill(4, 0);  // the beam alien above becomes the lowest of column 0
  kill(4, 5);
  kill(3, 5);  // column 5 is led by row 2
  playerX = 350;
  randomFireOdds = 4;
  const uint32_t seed = 2024;
  int predicted[5][10] = {};
  int draws = 0;
  seedRandom(seed);
  for (int row = 0; row < 5; ++row) {
    for (int column = 0; column < 8; ++column) {
      // A cell is asked once per slot, and the rolls are made even for dead aliens and for those
      // with others below them. Checking for life first would save draws and put all later ones
      // out of step.
      for (int slot = 0; slot < 3; ++slot) {
        bool aimed = false;
        if (formation[row][column].weapon != ALIEN_LIGHTNING) {
          // The fire point is cut to a whole number before the ship's centre is taken away, and
          // the difference is cut again. The replay has to round in the same places to agree at
          // the edge of the 50-pixel range.
          const int fireX = static_cast<int>(column * 65 + formationX + 22);
          if (std::abs(static_cast<int>(fireX - (25 + playerX))) < 50) {
            aimed = vx::rand() % 20 == 1;
            ++draws;
          }
        }
        // The draw stands on the left of the || so that it is made even when the aimed roll has
        // already succeeded.
        const bool fires = vx::rand() % 4 == 1 || aimed;
        ++draws;
        if (fires && formation[row][column].alive && row == lowestAliveRow[column]) {
          ++predicted[row][column];
        }
      }
    }
  }
  seedRandom(seed);
  fireAliens();
  EXPECT_EQ(drawsSince(seed), draws);
  int total = 0;
  for (int row = 0; row < 5; ++row) {
    for (int column = 0; column < 8; ++column) {
      // The prediction counts the wishes to fire, and the fire budget then caps them: one beam
      // costs 100, while a bullet costs 50 and leaves room for a second.
      const int limit = formation[row][column].weapon == ALIEN_LIGHTNING ? 1 : 2;
      const int expected = std::min(predicted[row][column], limit);
      EXPECT_EQ(formation[row][column].shotsInFlight, expected) << row << ", " << column;
      total += expected;
    }
  }
  // Guards against a seed with which hardly anything fires, as the comparisons above would then
  // prove little. The next check asks the same of the two leaders created by the kills.
  EXPECT_GT(total, 3);
  EXPECT_GE(formation[3][0].shotsInFlight + formation[2][5].shotsInFlight, 1);
}

TEST_F(AlienWeaponsTest, OnlyTheLowestAlienOfAColumnFires) {
  randomFireOdds = 2;
  kill(4, 3);
  // Nothing updates the shots between the passes, so a shot fired in any pass is still counted at
  // the end. With odds of 2, twenty passes of three rolls give each leader ample chances.
  for (int pass = 0; pass < 20; ++pass) fireAliens();
  for (int row = 0; row < 5; ++row) {
    for (int column = 0; column < 6; ++column) {
      const bool lowest = row == lowestAliveRow[column];
      // The comparison works both ways: a leader must have fired, and an alien with a living one
      // below it must not. In column 3 the leader is row 3 after the kill.
      EXPECT_EQ(formation[row][column].shotsInFlight > 0, lowest) << row << ", " << column;
    }
  }
}

TEST_F(AlienWeaponsTest, FiringClockRunsOnlyInAnOrdinaryRunningLevel) {
  struct Case {
    const char* what;
    int boss, pending, bonus;
    float countdown;
    int dying;
    bool advances, fires;
  };
  const Case cases[] = {
      {"playing", 0, 0, 0, 0, 0, true, true},
      {"ship exploding", 0, 0, 0, 0, 1, true, false},
      {"boss level", 3, 0, 0, 0, 0, false, false},
      {"new game pending", 0, 1, 0, 0, 0, false, false},
      {"bonus level", 0, 0, 1, 0, 0, false, false},
      {"countdown", 0, 0, 0, 2.0f, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bossNumber = c.boss;
    levelPending = static_cast<int16_t>(c.pending);
    bonusLevel = c.bonus;
    levelCountdown = c.countdown;
    playerDying = c.dying;
    // 0.05 + 0.06 = 0.11 passes the firing interval of 0.1 s in a single tick, so each case shows
    // at once whether the clock ran and whether it fired.
    alienFireTimer = 0.05f;
    frameDelta = 0.06f;
    seedRandom(9);
    tickAlienFireClock();
    // Firing sets the clock back to 0. While the ship explodes the clock still runs but is not
    // reset, so it stays at 0.11; in the remaining cases it does not move.
    const float expectedTimer = c.fires ? 0 : c.advances ? 0.11f : 0.05f;
    EXPECT_FLOAT_EQ(alienFireTimer, expectedTimer);
    // A firing pass draws numbers even if no alien ends up shooting, so the draws show that the
    // pass ran without depending on luck.
    EXPECT_EQ(drawsSince(9) > 0, c.fires);
  }
  // Below 0.1 s nothing fires yet.
  playerDying = bossNumber = bonusLevel = levelPending = 0;
  levelCountdown = 0;
  alienFireTimer = 0;
  frameDelta = 0.09f;
  seedRandom(9);
  tickAlienFireClock();
  EXPECT_EQ(drawsSince(9), 0);
}

// ---- Drawing ---------------------------------------------------------------------------

class AlienShotDrawingTest : public AlienWeaponsTest {
 protected:
  // The display and the pictures are opened once for the whole suite and shared by its tests, so a
  // test must not destroy them.
  static void SetUpTestSuite() { ASSERT_TRUE(testing_support::openDisplayWithPictures()); }
  static void TearDownTestSuite() { destroyPictures(); }

  void SetUp() override {
    AlienWeaponsTest::SetUp();
    ASSERT_NE(nukeSprites[0], nullptr);
    // A back buffer filled with 0 lets drawnIn() take any other pixel value as something drawn.
    displayDevice.clear(0);
  }

  // Scans a rectangle of the back buffer, whose rows are 800 pixels of 16 bits. There is no bounds
  // check, so the rectangle has to lie within the 800 x 600 screen.
  static bool drawnIn(int left, int top, int width, int height) {
    const uint16_t* pixels = plat::surfacePixels(displayDevice.backBuffer()->surface);
    for (int y = top; y < top + height; ++y) {
      for (int x = left; x < left + width; ++x) {
        if (pixels[y * 800 + x] != 0) return true;
      }
    }
    return false;
  }
};

TEST_F(AlienShotDrawingTest, DrawsTheBombsInTheirOwnPass) {
  AlienShot& bomb = spawn(ALIEN_BOMB);
  bomb.x = 100;
  bomb.y = 100;
  // The missile comes from the neighbouring alien because the bomb has already used up the test
  // cell's budget. It therefore has to be fetched from the table directly, as shotIn() looks only
  // at the test cell.
  spawnAlienShot(ALIEN_MISSILE, 0, kRow, kColumn + 1);
  AlienShot& missile = alienShots[0][kRow][kColumn + 1];
  ASSERT_EQ(missile.active, 1);
  missile.x = 300;
  missile.y = 100;
  // The arguments are the first and last kind to draw. The bomb is outside 0 to 3 and has to stay
  // invisible until the pass for kind 4.
  drawAlienShots(0, 3);
  EXPECT_TRUE(drawnIn(300, 100, 40, 25));
  EXPECT_FALSE(drawnIn(100, 100, 10, 20));
  drawAlienShots(4, 4);
  EXPECT_TRUE(drawnIn(100, 100, 10, 20));
}

TEST_F(AlienShotDrawingTest, ShotsAtTheScreenEdgeAreClipped) {
  AlienShot& beam = spawn(ALIEN_LIGHTNING);
  beam.x = 780;
  beam.y = 300;  // the 50 x 550 picture reaches past the right and bottom edges
  drawAlienShots(0, 3);
  // The part that remains on screen is 800 - 780 = 20 pixels wide and 600 - 300 = 300 high, and
  // drawing has to keep this part instead of dropping the whole picture.
  EXPECT_TRUE(drawnIn(780, 300, 20, 300));
}

}  // namespace
