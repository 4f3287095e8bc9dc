// The saucer and its power-up pods: when a saucer comes, its animation and
// flight, the drops over the middle of the screen, hits, pods knocked loose,
// destruction and score, the hit flash, the pods' lifetime, fall and catch,
// and the drawing of both.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>

#include "catalogue/picture_catalogue.h"
#include "enemies/babies.h"
#include "enemies/formation.h"
#include "enemies/level.h"
#include "enemies/saucer.h"
#include "game/score.h"
#include "game/ship.h"
#include "game/weapons.h"
#include "game_pictures.h"
#include "persist/settings.h"
#include "platform/headless/headless.h"
#include "platform/video.h"
#include "shell/frame_clock.h"
#include "shell/random.h"
#include "shell/startup.h"

namespace {

using namespace vx;

// One random decision: rand() % n must come out within [low, high].
struct Roll {
  // Both ends count as hits, so {15, 2, 2} accepts the single remainder 2 and {350, 0, 75} accepts
  // 76 of the 350 remainders.
  int n, low, high;
};

// The saucer, pods, shots and score are globals, so each test sets up the globals it needs, calls
// one or two of the saucer functions directly and reads the globals back. SetUp has to undo
// whatever an earlier test left in them; a new global used by these tests belongs there too.
class SaucerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fixed seed makes the tests that pin no decisions of their own draw the same numbers on
    // each run.
    seedRandom(1);
    frameDelta = 0.01f;
    soundOn = 0;
    score = 0;
    levelPending = 0;
    levelCountdown = 0;
    bonusLevel = 0;
    bossNumber = 0;
    // Appearance depends on this value: at 50 a normal level gets no saucer even on a winning
    // roll.
    formationY = 75;  // the formation has stepped down once
    saucer = {};
    saucerWidth = saucerHeight = 50;
    saucerSpawnTimer = 0;
    // These four odds are the divisors the tests repeat in their Roll entries (15, 10, 5 and 20).
    // Change one here and the matching rolls below no longer pin the decision they are meant to.
    saucerChanceOdds = 15;
    saucerPodOdds = 10;
    saucerHitPodOdds = 5;
    babyDropOdds = 20;
    // Indexed by pod kind. A pod released by a hit starts this far above the saucer's lower edge,
    // so with y 35 and height 50 kind 0 starts at 55 and kind 1 at 65.
    podDropHeight[0] = 30;
    podDropHeight[1] = 20;
    for (PowerUpPod& pod : pods) pod = {};
    for (BabyAlien& baby : babies) baby = {};
    for (PlayerShot& shot : playerShots) shot = {};
    // shotAt adds to both counters, and tests expect them to return to exactly 0 once the shots
    // are spent, so they must start from 0 together with the empty slots.
    weaponLoad = 0;
    playerShotCount = 0;
    ammo[1] = 10;
    ammo[2] = 25;
    // The ship covers x 375 to 425 and y 540 to 590, well away from the pods that tests place near
    // the top, so a catch happens just where a test asks for one.
    playerX = 375;
    playerY = 540;
    playerWidth = playerHeight = 50;
    playerDying = 0;
  }

  // Seeds the generator so that its next numbers make the given decisions, in
  // order. Returns the seed.
  static uint32_t seedFor(std::initializer_list<Roll> rolls) {
    // Plain search: each seed is tried by drawing the numbers and testing them in order, which
    // needs no knowledge of the generator. For {10, 1, 1} and {350, 0, 75} about one seed in 46
    // fits, so it ends quickly.
    for (uint32_t seed = 1; seed < 1000000; ++seed) {
      seedRandom(seed);
      bool all = true;
      for (const Roll& roll : rolls) {
        const int r = vx::rand() % roll.n;
        if (r < roll.low || r > roll.high) {
          all = false;
          break;
        }
      }
      if (all) {
        // The trial has used up the numbers it checked. Seeding again puts them back in front,
        // ready for the code under test.
        seedRandom(seed);
        return seed;
      }
    }
    // ADD_FAILURE marks the test as failed but lets it run on, so the function still needs a
    // return value.
    ADD_FAILURE() << "no seed makes these decisions";
    return 0;
  }

  // How many numbers the generator has given since it was seeded with `seed`.
  static int drawsSince(uint32_t seed) {
    // Takes the number that follows the code's last draw, then replays the sequence until that
    // number turns up. If the code drew two numbers, this is the third and the loop stops at draws
    // == 2. It relies on the number not occurring earlier in the sequence. It also moves the
    // generator on, so it belongs after the code under test.
    const int next = vx::rand();
    seedRandom(seed);
    for (int draws = 0; draws < 100000; ++draws) {
      if (vx::rand() == next) return draws;
    }
    return -1;
  }

  // A flying saucer as it starts, at x.
  static void flyAt(float x) {
    // Sets the fields by hand, without a roll. The drop timers, animTimer and hitFlash keep their
    // old values, so tests that fly several saucers in a loop set the timers they depend on.
    saucer.state = 1;
    saucer.x = x;
    saucer.y = 35;
    saucer.speed = 100;
    saucer.hitPoints = 35;
    saucer.frame = 0;
    saucer.lastFrame = 10;
    saucer.animPeriod = 0.06f;
  }

  // A laser-like shot in flight in slot `index`, its box (5 x 30) at (x, y).
  static PlayerShot& shotAt(float x, float y, int damage = 5, int index = 0) {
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
    // Counted as if the shot had been fired, so that spending it can take the same 100 and the one
    // shot off again.
    weaponLoad += 100;
    playerShotCount += 1;
    return shot;
  }

  // A shot through the middle of the saucer.
  static PlayerShot& shotAtSaucer(int damage = 5, int index = 0) {
    // The shot is placed from the saucer's current position, so flyAt must come first. At +22 a
    // box 5 wide covers 22 to 27 of the saucer's 50 pixels.
    return shotAt(saucer.x + 22, saucer.y + 10, damage, index);
  }

  // A pod as the saucer leaves it, at (x, y).
  static PowerUpPod& podAt(int slot, float x, float y, int kind = 0, int16_t state = 2) {
    // State 2 is a hanging pod, 1 a falling one and 0 a free slot. The slot is emptied first, so
    // fallSpeed and the animation start from 0.
    PowerUpPod& pod = pods[slot];
    pod = {};
    pod.state = state;
    pod.x = x;
    pod.y = y;
    pod.gravity = 8.33f;
    pod.lifeLeft = 9.0f;
    pod.kind = kind;
    pod.frameCount = 7;
    pod.animPeriod = 0.05f;
    pod.width = 30;
    pod.height = 20;
    return pod;
  }

  static int podsInUse() {
    int count = 0;
    // Hanging and falling pods both count, since just state 0 is free.
    for (const PowerUpPod& pod : pods) count += pod.state != 0;
    return count;
  }
  static int babiesInUse() {
    int count = 0;
    for (const BabyAlien& baby : babies) count += baby.state != 0;
    return count;
  }
};

// ---- Appearance --------------------------------------------------------------------

TEST_F(SaucerTest, StartsAtTheRightEdgeOnTheSecondTickWhenTheRollComesUp) {
  // One pinned number is enough for two calls: the first half second leaves the timer at 0.5 and
  // must not draw. If it did, the second call would roll with the wrong number.
  seedFor({{15, 2, 2}});
  frameDelta = 0.5f;
  saucerAppear();
  EXPECT_EQ(saucer.state, 0);
  EXPECT_FLOAT_EQ(saucerSpawnTimer, 0.5f);
  saucerAppear();
  EXPECT_FLOAT_EQ(saucerSpawnTimer, 0);
  EXPECT_EQ(saucer.state, 1);
  EXPECT_FLOAT_EQ(saucer.x, 800);
  EXPECT_FLOAT_EQ(saucer.y, 35);
  EXPECT_FLOAT_EQ(saucer.speed, 100);
  EXPECT_EQ(saucer.hitPoints, 35);
  EXPECT_EQ(saucer.frame, 0);
  EXPECT_EQ(saucer.lastFrame, 10);
  EXPECT_FLOAT_EQ(saucer.animTimer, 0);
  EXPECT_FLOAT_EQ(saucer.animPeriod, 0.06f);
}

TEST_F(SaucerTest, AppearanceRule) {
  struct Case {
    const char* name;
    int roll;  // what rand() % 15 gives on the tick
    // 50 is the start height, 75 is one step down.
    float formationY;
    int bonus, pending, boss;
    float countdown;
    bool starts;
    int draws;         // numbers drawn
    // In bonus levels the timer stays at 1.0, so the next saucer need not wait another second. In
    // the rows that draw nothing, 0 does not tell a timer that was reset from one that did not
    // run.
    float timerAfter;  // saucerSpawnTimer after one frame of 1 s
  };
  const Case cases[] = {
      {"roll comes up", 2, 75, 0, 0, 0, 0, true, 1, 0},
      {"roll misses", 3, 75, 0, 0, 0, 0, false, 1, 0},
      {"formation still at its start height", 2, 50, 0, 0, 0, 0, false, 1, 0},
      {"bonus level whatever the roll", 3, 100, 1, 0, 0, 0, true, 1, 1.0f},
      {"bonus level at start height", 7, 50, 1, 0, 0, 0, true, 1, 1.0f},
      {"new game waiting", 2, 75, 0, 1, 0, 0, false, 0, 0},
      {"level countdown", 2, 75, 0, 0, 0, 0.5f, false, 0, 0},
      {"boss level", 2, 75, 0, 0, 3, 0, false, 0, 0},
  };
  frameDelta = 1.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An earlier row may have started a saucer, and one in flight would block the next row's.
    saucer = {};
    saucerSpawnTimer = 0;
    formationY = c.formationY;
    bonusLevel = c.bonus;
    levelPending = static_cast<int16_t>(c.pending);
    bossNumber = c.boss;
    levelCountdown = c.countdown;
    // The roll is pinned in the blocked rows as well, so the draw count shows whether the rule is
    // checked before or after the number is taken.
    const uint32_t seed = seedFor({{15, c.roll, c.roll}});
    saucerAppear();
    EXPECT_EQ(saucer.state, c.starts ? 1 : 0);
    EXPECT_EQ(drawsSince(seed), c.draws);
    EXPECT_FLOAT_EQ(saucerSpawnTimer, c.timerAfter);
  }
}

TEST_F(SaucerTest, NoSaucerWhileTheFormationStaysAtItsStartHeight) {
  formationY = 50;
  frameDelta = 1.0f;
  // Each call is a full one-second tick. If the roll alone decided at 1 in 15, 500 misses in a row
  // would have a chance of about 1e-15, so luck cannot explain the result.
  for (int second = 0; second < 500; ++second) saucerAppear();
  EXPECT_EQ(saucer.state, 0);
}

TEST_F(SaucerTest, NoSecondSaucerWhileOneIsAboutAndNoNumberDrawn) {
  frameDelta = 1.0f;
  // State 1 is flying and 2 exploding; the slot is taken until the explosion has ended.
  for (int16_t state : {1, 2}) {
    saucer = {};
    saucer.state = state;
    saucer.x = 400;
    seedRandom(5);
    saucerAppear();
    EXPECT_EQ(saucer.state, state);
    EXPECT_FLOAT_EQ(saucer.x, 400);
    EXPECT_EQ(drawsSince(5), 0);
  }
}

TEST_F(SaucerTest, BonusLevelSaucerFollowsInTheFirstFrameAfterTheLastIsGone) {
  bonusLevel = 1;
  saucerSpawnTimer = 1.0f;  // as the bonus level's build leaves it
  // One frame moves the saucer 100 x 0.01 = 1 pixel, from -49.5 to -50.5, which puts all 50 pixels
  // of its width off the screen.
  flyAt(-49.5f);
  saucerAppear();
  EXPECT_FLOAT_EQ(saucer.x, -49.5f);
  saucerAnimateAndMove();  // leaves the left edge
  ASSERT_EQ(saucer.state, 0);
  saucerAppear();
  EXPECT_EQ(saucer.state, 1);
  EXPECT_FLOAT_EQ(saucer.x, 800);
}

// ---- Animation and flight ----------------------------------------------------------

TEST_F(SaucerTest, FlyingPicturesLoopThroughTen) {
  flyAt(700);
  frameDelta = 0.06f;
  // Each call lasts exactly one animation period, so it advances one picture. The tenth wraps from
  // 9 to 0: lastFrame 10 is not shown in flight, as picture 10 is the hit picture.
  for (int step = 1; step <= 10; ++step) saucerAnimateAndMove();
  EXPECT_EQ(saucer.frame, 0);
  saucerAnimateAndMove();
  EXPECT_EQ(saucer.frame, 1);
  EXPECT_NEAR(saucer.x, 700 - 11 * 6, 0.01);
}

TEST_F(SaucerTest, ExplosionShowsNinePicturesWhileDriftingThenEnds) {
  flyAt(400);
  // 35 damage equals the full hit points, so a single shot destroys the saucer and saucerHits
  // itself sets up the explosion being tested.
  shotAtSaucer(35);
  saucerHits();
  ASSERT_EQ(saucer.state, 2);
  frameDelta = 0.06f;
  // The explosion opens on picture 11, so eight calls show 12 to 19 and the ninth ends it. The
  // saucer moves in all nine, 6 pixels each time, from 400 to 346.
  for (int frame = 12; frame <= 19; ++frame) {
    saucerAnimateAndMove();
    ASSERT_EQ(saucer.frame, frame);
  }
  EXPECT_EQ(saucer.state, 2);
  saucerAnimateAndMove();
  EXPECT_EQ(saucer.state, 0);
  EXPECT_NEAR(saucer.x, 400 - 9 * 6, 0.01);
}

TEST_F(SaucerTest, GoesIdleOnceWhollyPastTheLeftEdge) {
  flyAt(-49);
  // From -49 to -49.5 leaves half a pixel of the saucer on screen, so it must still be flying. The
  // next frame moves one full pixel, to -50.5.
  frameDelta = 0.005f;  // half a pixel
  saucerAnimateAndMove();
  EXPECT_EQ(saucer.state, 1);
  frameDelta = 0.01f;
  saucerAnimateAndMove();
  EXPECT_EQ(saucer.state, 0);
}

// ---- Drops -------------------------------------------------------------------------

TEST_F(SaucerTest, DropsBabyPairsOnlyOverTheDropWindowAndNotInBonusLevels) {
  struct Case {
    float x;
    int bonus;
    bool drops;
    int draws;
  };
  // The whole saucer must be over x 100..700; the bonus level still draws the
  // number.
  const Case cases[] = {
      {99.5f, 0, false, 0},  {100, 0, true, 1},  {650, 0, true, 1},
      {650.5f, 0, false, 0}, {300, 1, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "x " << c.x << " bonus " << c.bonus);
    for (BabyAlien& baby : babies) baby = {};
    bonusLevel = c.bonus;
    flyAt(c.x);
    // The fraction shows that baby positions are cut to whole pixels: 35.7 plus 40 must come out
    // as 75.
    saucer.y = 35.7f;
    // One frame of 0.01 s takes this past the drop interval. The pod timer is held at 0 so that
    // the baby roll is the only draw counted.
    saucer.babyDropTimer = 0.095f;
    saucer.podDropTimer = 0;
    const uint32_t seed = seedFor({{20, 1, 1}});
    saucerDrops();
    EXPECT_FLOAT_EQ(saucer.babyDropTimer, 0);
    EXPECT_EQ(drawsSince(seed), c.draws);
    ASSERT_EQ(babiesInUse(), c.drops ? 2 : 0);
    if (c.drops) {
      const int x = static_cast<int>(c.x);
      EXPECT_EQ(babies[0].x, x);
      EXPECT_EQ(babies[1].x, x + 30);
      EXPECT_EQ(babies[0].y, 75);
      EXPECT_EQ(babies[1].y, 75);
      EXPECT_EQ(babies[0].state, 4);
    }
  }
}

TEST_F(SaucerTest, HangsPodsOnlyOverTheDropWindow) {
  struct Case {
    float x;
    bool drops;
  };
  const Case cases[] = {{99, false}, {100, true}, {650, true}, {651, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "x " << c.x);
    for (PowerUpPod& pod : pods) pod = {};
    flyAt(c.x);
    // 0.495 plus one frame of 0.01 s makes the pod drop due, while the baby timer at 0 keeps a
    // baby roll from using the pinned numbers first.
    saucer.podDropTimer = 0.495f;
    saucer.babyDropTimer = 0;
    // The first number decides whether a pod drops at all, the second its kind: 0 to 75 gives kind
    // 0.
    seedFor({{10, 1, 1}, {350, 0, 75}});
    saucerDrops();
    EXPECT_FLOAT_EQ(saucer.podDropTimer, 0);
    ASSERT_EQ(podsInUse(), c.drops ? 1 : 0);
    if (c.drops) {
      const PowerUpPod& pod = pods[0];
      EXPECT_EQ(pod.state, 2);
      EXPECT_EQ(pod.kind, 0);
      EXPECT_FLOAT_EQ(pod.x, c.x);
      // The lower edge at 85 less 20 gives 65, even for kind 0. A kind 0 pod released by a hit
      // starts at 55 instead, so the two cases must not share one formula.
      EXPECT_FLOAT_EQ(pod.y, 35 + 50 - 20);
      EXPECT_FLOAT_EQ(pod.fallSpeed, 0);
      EXPECT_FLOAT_EQ(pod.gravity, 8.33f);
      EXPECT_FLOAT_EQ(pod.lifeLeft, 9.0f);
      EXPECT_EQ(pod.frameCount, 7);
      EXPECT_FLOAT_EQ(pod.animPeriod, 0.05f);
      EXPECT_EQ(pod.width, 30);
      EXPECT_EQ(pod.height, 20);
    }
  }
}

TEST_F(SaucerTest, PodRollsMoveOnToTheNextFreeSlotUntilOneMakesAPod) {
  // Slot 0 is busy and must cost no number: one draw for the odds, one for slot 1 and one for slot
  // 2 make the three expected below.
  podAt(0, 500, 60);
  flyAt(300);
  saucer.podDropTimer = 0.5f;
  // Slot 1 rolls too high; slot 2 rolls a kind-1 pod; nothing more is drawn.
  const uint32_t seed = seedFor({{10, 1, 1}, {350, 101, 349}, {350, 76, 100}});
  saucerDrops();
  EXPECT_EQ(drawsSince(seed), 3);
  EXPECT_EQ(pods[1].state, 0);
  EXPECT_EQ(pods[2].state, 2);
  EXPECT_EQ(pods[2].kind, 1);
  EXPECT_FLOAT_EQ(pods[2].y, 65);  // both kinds hang at the same height here
  EXPECT_EQ(podsInUse(), 2);
}

TEST_F(SaucerTest, NothingDropsWhileTheSaucerExplodesOrWhenEveryPodIsBusy) {
  for (int slot = 0; slot < kPodCount; ++slot) podAt(slot, 500, 60);
  flyAt(300);
  saucer.podDropTimer = 0.5f;
  // The rolls would allow a drop, so the full pool is the one thing that prevents it.
  seedFor({{10, 1, 1}, {350, 0, 75}});
  saucerDrops();
  EXPECT_EQ(podsInUse(), kPodCount);
  for (PowerUpPod& pod : pods) pod = {};
  // Now the pods are free, both timers are due and the rolls are favourable, which leaves the
  // exploding state as the only reason for no drop.
  saucer.state = 2;
  saucer.podDropTimer = 0.5f;
  saucer.babyDropTimer = 0.1f;
  seedFor({{20, 1, 1}, {10, 1, 1}, {350, 0, 75}});
  saucerDrops();
  EXPECT_EQ(podsInUse(), 0);
  EXPECT_EQ(babiesInUse(), 0);
}

// ---- Hits, pods knocked out, destruction -------------------------------------------

TEST_F(SaucerTest, HitFlashesTheSaucerAndSpendsTheShot) {
  flyAt(400);
  PlayerShot& shot = shotAtSaucer(5);
  saucerHits();
  EXPECT_EQ(saucer.state, 1);
  EXPECT_EQ(saucer.hitPoints, 30);
  EXPECT_FLOAT_EQ(saucer.hitFlash, 0.12f);
  EXPECT_EQ(shot.active, 0);
  EXPECT_EQ(playerShotCount, 0);
  EXPECT_EQ(weaponLoad, 0);
  EXPECT_EQ(score, 0);  // only the destruction scores
}

TEST_F(SaucerTest, HitReleasesAPodOnlyOverTheDropWindow) {
  struct Case {
    const char* name;
    float x;
    // The kind number is taken modulo 125 here, not 350 as in the timed drops, but the bands are
    // the same: 0 to 75 is kind 0 and 76 to 100 is kind 1.
    Roll odds, kindRoll;
    int kind;  // -1: no pod
    float podY;
    int draws;
  };
  // A released pod hangs its kind's drop height above the saucer's lower edge.
  const Case cases[] = {
      {"kind 0", 300, {5, 1, 1}, {125, 0, 75}, 0, 35 + 50 - 30, 2},
      {"kind 1", 300, {5, 1, 1}, {125, 76, 100}, 1, 35 + 50 - 20, 2},
      {"odds miss", 300, {5, 2, 2}, {125, 0, 75}, -1, 0, 1},
      {"left of the window", 99, {5, 1, 1}, {125, 0, 75}, -1, 0, 0},
      {"right edge past 700", 651, {5, 1, 1}, {125, 0, 75}, -1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (PowerUpPod& pod : pods) pod = {};
    flyAt(c.x);
    // Must follow flyAt, because the shot's position is computed from the saucer's.
    shotAtSaucer(5);
    const uint32_t seed = seedFor({c.odds, c.kindRoll});
    saucerHits();
    // Outside the window the expected count is 0, so the position has to be tested before the odds
    // are rolled.
    EXPECT_EQ(drawsSince(seed), c.draws);
    if (c.kind < 0) {
      EXPECT_EQ(podsInUse(), 0);
    } else {
      ASSERT_EQ(podsInUse(), 1);
      EXPECT_EQ(pods[0].kind, c.kind);
      EXPECT_FLOAT_EQ(pods[0].x, c.x);
      EXPECT_FLOAT_EQ(pods[0].y, c.podY);
      EXPECT_EQ(pods[0].state, 2);
    }
  }
}

TEST_F(SaucerTest, HitRollTooHighForTheLastFreeSlotReleasesNothing) {
  // Leaves just the last slot free, so the odds roll and that slot's kind roll, 101 to 124,
  // account for both draws.
  for (int slot = 0; slot < kPodCount - 1; ++slot) podAt(slot, 500, 60);
  flyAt(300);
  shotAtSaucer(5);
  const uint32_t seed = seedFor({{5, 1, 1}, {125, 101, 124}});
  saucerHits();
  EXPECT_EQ(drawsSince(seed), 2);
  EXPECT_EQ(pods[kPodCount - 1].state, 0);
}

TEST_F(SaucerTest, ThirtyFiveDamageDestroysItForAHundredPoints) {
  flyAt(400);
  // Six hits of 5 bring 35 down to 5, and the seventh below reaches 0. Each hit frees slot 0 for
  // the next shot.
  for (int hit = 1; hit <= 6; ++hit) {
    shotAtSaucer(5);
    saucerHits();
    ASSERT_EQ(saucer.state, 1);
  }
  EXPECT_EQ(score, 0);
  // Put back to a value above 0 so that the check for 0 afterwards proves the killing hit clears
  // the flash.
  saucer.hitFlash = 0.05f;
  shotAtSaucer(5);
  const uint32_t seed = 99;
  seedRandom(seed);
  saucerHits();
  EXPECT_EQ(drawsSince(seed), 0);  // the killing hit releases no pod
  EXPECT_EQ(score, 100);
  EXPECT_EQ(saucer.state, 2);
  EXPECT_EQ(saucer.frame, 11);
  EXPECT_EQ(saucer.lastFrame, 19);
  EXPECT_FLOAT_EQ(saucer.animTimer, 0);
  EXPECT_FLOAT_EQ(saucer.animPeriod, 0.06f);
  EXPECT_FLOAT_EQ(saucer.hitFlash, 0);
  EXPECT_EQ(playerShotCount, 0);
}

TEST_F(SaucerTest, ShotsAfterTheKillingHitPassAndAnExplodingSaucerTakesNoHits) {
  flyAt(400);
  // The shot in slot 0 kills, and slot 1 holds an identical one. It must survive both the rest of
  // this pass and a second pass over the exploding saucer.
  saucer.hitPoints = 5;
  shotAtSaucer(5, 0);
  PlayerShot& second = shotAtSaucer(5, 1);
  saucerHits();
  EXPECT_EQ(saucer.state, 2);
  EXPECT_EQ(second.active, 1);
  saucerHits();
  EXPECT_EQ(second.active, 1);
  EXPECT_EQ(score, 100);
}

TEST_F(SaucerTest, ShotsThatMissAreLeftAlone) {
  flyAt(400);
  // The saucer ends at x 450 and the shot starts at 480, level with it, so they are 30 pixels
  // apart.
  PlayerShot& shot = shotAt(400 + 80, 35);
  saucerHits();
  EXPECT_EQ(shot.active, 1);
  EXPECT_EQ(saucer.hitPoints, 35);
  EXPECT_FLOAT_EQ(saucer.hitFlash, 0);
}

TEST_F(SaucerTest, HitFlashRunsOutAfterTwelveHundredths) {
  flyAt(400);
  shotAtSaucer(5);
  saucerHits();
  frameDelta = 0.05f;
  fadeSaucerFlash();
  EXPECT_NEAR(saucer.hitFlash, 0.07f, 1e-6);
  fadeSaucerFlash();
  fadeSaucerFlash();
  // The three fades give 0.07, 0.02 and about -0.03. The flash may end below 0, so the test keeps
  // the value it stopped at instead of expecting 0.
  const float after = saucer.hitFlash;
  EXPECT_LE(after, 0);
  fadeSaucerFlash();
  EXPECT_FLOAT_EQ(saucer.hitFlash, after);  // stops once it is out
}

// ---- Pods --------------------------------------------------------------------------

TEST_F(SaucerTest, HangingPodVanishesAfterNineSeconds) {
  podAt(0, 300, 60);
  frameDelta = 0.5f;
  // 17 frames of 0.5 s leave 0.5 of the 9 seconds, and the eighteenth uses it up. Halves are exact
  // in floating point, so no rounding can shift the frame.
  for (int frame = 1; frame <= 17; ++frame) updatePods();
  EXPECT_EQ(pods[0].state, 2);
  updatePods();
  EXPECT_EQ(pods[0].state, 0);
}

TEST_F(SaucerTest, ShotKnocksAHangingPodLooseForOnePoint) {
  PowerUpPod& pod = podAt(3, 300, 60);
  // Both shots overlap the pod, which covers x 300 to 330 and y 60 to 80. Slot 4 is reached before
  // slot 7, so it is the one spent.
  PlayerShot& first = shotAt(310, 55, 5, 4);
  PlayerShot& second = shotAt(315, 55, 5, 7);
  podHits();
  EXPECT_EQ(pod.state, 1);
  EXPECT_EQ(score, 1);
  // The first overlapping shot is spent; the other flies on.
  EXPECT_EQ(first.active, 0);
  EXPECT_EQ(second.active, 1);
  EXPECT_EQ(playerShotCount, 1);
  EXPECT_EQ(weaponLoad, 100);
}

TEST_F(SaucerTest, ShotPodFallsEverFasterAndVanishesBelowTheScreen) {
  PowerUpPod& pod = podAt(0, 300, 60, 0, 1);
  pod.lifeLeft = 0.001f;  // a falling pod no longer ages
  frameDelta = 0.1f;
  // The speed grows by 8.33 x 0.1 = 0.833 before the pod moves, so it already falls in the first
  // frame.
  updatePods();
  EXPECT_NEAR(pod.fallSpeed, 0.833f, 1e-4);
  EXPECT_NEAR(pod.y, 60.833f, 1e-3);
  updatePods();
  EXPECT_NEAR(pod.fallSpeed, 1.666f, 1e-4);
  EXPECT_NEAR(pod.y, 62.499f, 1e-3);
  EXPECT_EQ(pod.state, 1);
  // Starts at 2 for the two updates above. After 35 frames y is 60 + 0.833 x 630 = 584.8, after 36
  // it is 614.8. The limit of 1000 stops the loop if the pod does not vanish.
  int frames = 2;
  while (pod.state != 0 && frames < 1000) {
    updatePods();
    ++frames;
  }
  // Frame n of 0.1 s falls 0.833 x n pixels: y passes 600 in frame 36.
  EXPECT_EQ(frames, 36);
}

TEST_F(SaucerTest, CatchingAFallingPodAddsAmmunition) {
  struct Case {
    int kind;
    int weapon1, weapon2;
  };
  const Case cases[] = {{0, 15, 25}, {1, 10, 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind);
    // Each row starts from the same ammunition, as the row before has added to it: kind 0 gives 5
    // to ammo[1], kind 1 gives 15 to ammo[2].
    ammo[1] = 10;
    ammo[2] = 25;
    PowerUpPod& pod = podAt(5, playerX + 10, playerY + 10, c.kind, 1);
    podHits();
    EXPECT_EQ(pod.state, 0);
    EXPECT_EQ(ammo[1], c.weapon1);
    EXPECT_EQ(ammo[2], c.weapon2);
  }
}

TEST_F(SaucerTest, NoCatchWhileTheShipExplodesOrForAHangingPod) {
  PowerUpPod& falling = podAt(0, playerX + 10, playerY + 10, 0, 1);
  playerDying = 1;
  podHits();
  EXPECT_EQ(falling.state, 1);
  playerDying = 0;
  // This reuses slot 0, so `falling` and `hanging` refer to the same pod and the first must not be
  // read after this line.
  PowerUpPod& hanging = podAt(0, playerX + 10, playerY + 10, 0, 2);
  podHits();
  EXPECT_EQ(hanging.state, 2);
  EXPECT_EQ(ammo[1], 10);
}

// ---- Drawing -----------------------------------------------------------------------

class SaucerDrawingTest : public SaucerTest {
 protected:
  // The display and the pictures are opened once for the whole suite; SetUp then just clears the
  // back buffer before each test.
  static void SetUpTestSuite() { ASSERT_TRUE(testing_support::openDisplayWithPictures()); }
  static void TearDownTestSuite() { destroyPictures(); }

  void SetUp() override {
    SaucerTest::SetUp();
    // Checks one sprite from each set, so missing pictures stop the test here and not at a null
    // pointer later.
    ASSERT_NE(ufoSprites[0], nullptr);
    ASSERT_NE(podSprites[1][3], nullptr);
    displayDevice.clear(0);
  }

  static uint16_t pixel(int x, int y) {
    return plat::surfacePixels(displayDevice.backBuffer()->surface)[y * 800 + x];
  }
  // Coordinates are not checked, so the rectangle has to lie within the 800 x 600 back buffer.
  static bool drawnIn(int left, int top, int width, int height) {
    for (int y = top; y < top + height; ++y) {
      for (int x = left; x < left + width; ++x) {
        if (pixel(x, y) != 0) return true;
      }
    }
    return false;
  }
  // Whether every visible pixel of the sprite's picture shows at (left, top),
  // and the picture has visible pixels.
  static bool showsPicture(Sprite* sprite, int left, int top) {
    const plat::PixelSurface* sheet = sprite->sheet->surface;
    const int width = plat::surfaceWidth(sheet);
    const int height = plat::surfaceHeight(sheet);
    const uint16_t* source = plat::surfacePixels(sheet);
    int visible = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const uint16_t s = source[y * width + x];
        // Zero pixels of the picture are see-through, so whatever is behind them on the screen
        // does not matter.
        if (s == 0) continue;
        ++visible;
        if (pixel(left + x, top + y) != s) return false;
      }
    }
    // A completely blank picture would pass the loop without comparing anything, hence the count.
    return visible > 0;
  }
};

TEST_F(SaucerDrawingTest, SaucerShowsItsFrameOrItsHitPicture) {
  flyAt(300.7f);
  saucer.frame = 4;
  drawSaucer();
  EXPECT_TRUE(showsPicture(ufoSprites[4], 300, 35));
  // Without clearing, the first picture would remain under the second and the last check could
  // fail.
  displayDevice.clear(0);
  saucer.hitFlash = 0.1f;
  drawSaucer();
  EXPECT_TRUE(showsPicture(ufoSprites[10], 300, 35));
  EXPECT_FALSE(showsPicture(ufoSprites[4], 300, 35));
}

TEST_F(SaucerDrawingTest, IdleSaucerAndFreePodsDrawNothing) {
  // The position is on screen, so the idle state is all that keeps the saucer from being drawn.
  saucer.x = 300;
  saucer.y = 35;
  podAt(0, 100, 100).state = 0;
  drawSaucer();
  drawPods();
  EXPECT_FALSE(drawnIn(0, 0, 800, 600));
}

TEST_F(SaucerDrawingTest, PodsShowTheirKindAndFrameAndAreClippedAtTheEdges) {
  podAt(0, 200, 100, 1).frame = 3;
  podAt(1, 400, 300, 0, 1).frame = 6;
  // A pod of 30 x 20 at (785, 590) would reach (815, 610); 15 x 10 pixels of it are on screen.
  podAt(2, 785, 590, 0, 1);  // partly off screen
  drawPods();
  EXPECT_TRUE(showsPicture(podSprites[1][3], 200, 100));
  EXPECT_TRUE(showsPicture(podSprites[0][6], 400, 300));
  EXPECT_TRUE(drawnIn(785, 590, 15, 10));
}

}  // namespace
