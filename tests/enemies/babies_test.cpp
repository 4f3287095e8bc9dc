// The baby aliens: dropping pairs into the slot table, falling and landing,
// the shots that tear them off their parachutes or kill them as they walk,
// walking to the ship (or away while it explodes), the attack on the ship's
// energy, the splat, their voices and their drawing.
#include "enemies/babies.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "catalogue/picture_catalogue.h"
#include "game/explosions.h"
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

namespace vx {
namespace {

// Fixture for tests on the global baby and shot tables. The states used below are 0 for a free
// slot, 4 parachuting, 2 torn off, 3 hurried down, 5 landed, 1 walking, 25 attacking, and 21 and
// 22 for the splat.
class BabiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    seedRandom(1);
    // A frame of 0.01 s is far shorter than the 0.07 s of an animation picture, so movement per
    // frame can be checked without the pictures changing. Tests about animation set their own
    // value.
    frameDelta = 0.01f;
    soundOn = 0;
    score = 100;
    lives = 3;
    gameOverPending = 0;
    playerX = 375;  // centre 400
    playerY = 540;
    playerWidth = playerHeight = 50;
    playerEnergy = playerEnergyMax = 200;
    // A quarter of the 200 energy, the same ratio that the attack tests expect after each bite.
    energyBarLength = 50;
    playerDying = 0;
    weaponLoad = 0;
    playerShotCount = 0;
    babyWalking = 0;
    babySoundTimer = 0;
    // The tables are global and outlive a test, so every slot is emptied here. Tests that loop
    // over cases call SetUp() again for the same reason.
    for (PlayerShot& shot : playerShots) shot = {};
    for (BabyAlien& baby : babies) baby = {};
    for (Explosion& explosion : explosions) explosion = {};
  }

  // A baby in `slot` in the given state, with the strip and loop that state
  // starts with.
  static BabyAlien& place(int slot, int state, int x, int y) {
    BabyAlien& baby = babies[slot];
    // The whole entry is cleared first, so a slot can be reused within a test without keeping a
    // timer or frame from its previous baby.
    baby = {};
    baby.x = x;
    baby.y = y;
    baby.width = baby.height = 25;
    baby.fallSpeed = 1.0f;
    baby.fallAccel = 0.15f;
    baby.animPeriod = 0.07f;
    baby.state = state;
    baby.lastFrame = 2;
    if (state == 1) {
      baby.strip = 2;
      baby.lastFrame = 1;
    } else if (state == 25) {
      baby.strip = 4;
      baby.lastFrame = 6;
      baby.animPeriod = 0.1f;
    }
    return baby;
  }
  // 576 is the height at which a parachuting baby comes to rest: landing needs a y above 575, and
  // it falls one pixel at a time.
  static BabyAlien& walker(int slot, int x) { return place(slot, 1, x, 576); }

  // A laser in flight in `slot`, with its share of the shot counters.
  static PlayerShot& laserAt(int slot, float x, float y) {
    PlayerShot& shot = playerShots[slot];
    shot = {};
    shot.type = SHOT_LASER;
    shot.active = 1;
    shot.x = x;
    shot.y = y;
    shot.width = 5;
    shot.height = 30;
    shot.damage = 5;
    shot.loadCost = 100;
    // The shot is entered in both counters, as a fired one would be. When a hit removes it, the
    // counters must return to 0, which the tests use to check that the shot was released properly.
    weaponLoad += 100;
    playerShotCount += 1;
    return shot;
  }

  // A slot is in use exactly when its state is not 0; the other fields may keep old values after a
  // baby is gone.
  static int busySlots() {
    int count = 0;
    for (const BabyAlien& baby : babies) count += baby.state != 0;
    return count;
  }
};

// ---- Dropping pairs -------------------------------------------------------------------

TEST_F(BabiesTest, PairStartsParachutingThirtyPixelsApart) {
  dropBabyPair(200, 75);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    // SetUp() emptied the table, so the pair lands in slots 0 and 1, with the left baby first.
    const BabyAlien& baby = babies[i];
    EXPECT_EQ(baby.state, 4);
    EXPECT_EQ(baby.x, 200 + 30 * i);
    EXPECT_EQ(baby.y, 75);
    EXPECT_EQ(baby.width, 25);
    EXPECT_EQ(baby.height, 25);
    EXPECT_FLOAT_EQ(baby.fallSpeed, 1.0f);
    EXPECT_FLOAT_EQ(baby.fallAccel, 0.15f);
    EXPECT_FLOAT_EQ(baby.animPeriod, 0.07f);
    EXPECT_EQ(baby.strip, 0);
    EXPECT_EQ(baby.frame, 0);
    EXPECT_EQ(baby.lastFrame, 2);
  }
  EXPECT_EQ(busySlots(), 2);
}

TEST_F(BabiesTest, PairTakesTheLowestFreeSlots) {
  // Slots 0 to 9 are filled and then two holes are opened, so a drop that only appended after the
  // last baby would use slots 10 and 11 and fail the checks.
  for (int slot = 0; slot < 10; ++slot) place(slot, 1, 10 * slot, 576);
  babies[3].state = 0;
  babies[7].state = 0;
  dropBabyPair(200, 75);
  EXPECT_EQ(babies[3].state, 4);
  EXPECT_EQ(babies[3].x, 200);
  EXPECT_EQ(babies[7].state, 4);
  EXPECT_EQ(babies[7].x, 230);
  // Eight walkers remain and two babies join them, so the pair filled the holes and nothing went
  // to a higher slot.
  EXPECT_EQ(busySlots(), 10);
}

TEST_F(BabiesTest, FullTableDropsWhatDoesNotFit) {
  for (int slot = 0; slot < kBabyCount; ++slot) place(slot, 1, 0, 576);
  // With a single hole the two halves of a pair fare differently: the left baby is placed first
  // and takes it, and the right one is left out without disturbing a walker.
  babies[50].state = 0;
  dropBabyPair(200, 75);  // only the left baby finds a slot
  EXPECT_EQ(babies[50].state, 4);
  EXPECT_EQ(babies[50].x, 200);
  EXPECT_EQ(busySlots(), kBabyCount);

  dropBabyPair(300, 75);  // nothing fits
  for (const BabyAlien& baby : babies) EXPECT_NE(baby.x, 300);
}

// ---- Falling and landing --------------------------------------------------------------

TEST_F(BabiesTest, ParachuteFallsAPixelAFrameAndLandsBelow575ThenWalks) {
  dropBabyPair(100, 570);
  // Five steps of one pixel lead from 570 to 575, which is not yet below the line. The speed stays
  // at 1: the acceleration stored in the entry is not applied under a parachute.
  for (int frame = 0; frame < 5; ++frame) updateBabies();
  EXPECT_EQ(babies[0].y, 575);
  EXPECT_EQ(babies[0].state, 4);
  updateBabies();
  EXPECT_EQ(babies[0].y, 576);
  EXPECT_EQ(babies[0].state, 5);
  // Landing takes a frame of its own: state 5 is seen once, and this update turns it into a walker
  // with the walking strip.
  updateBabies();
  const BabyAlien& baby = babies[0];
  EXPECT_EQ(baby.state, 1);
  EXPECT_EQ(baby.strip, 2);
  EXPECT_EQ(baby.frame, 0);
  EXPECT_EQ(baby.lastFrame, 1);
  EXPECT_EQ(baby.x, 100);  // the first step comes in the next frame
}

TEST_F(BabiesTest, ParachuteAnimationWrapsAfterItsLastFrame) {
  dropBabyPair(100, 100);
  // The frame is as long as the picture's period, so each update makes exactly one animation step.
  // From frame 0 this gives 1, 2, and then 0 after the last frame 2.
  frameDelta = 0.07f;
  std::vector<int> frames;
  for (int i = 0; i < 4; ++i) {
    updateBabies();
    frames.push_back(babies[0].frame);
  }
  EXPECT_EQ(frames, (std::vector<int>{1, 2, 0, 1}));
}

// ---- Shots against parachuting babies -------------------------------------------------

TEST_F(BabiesTest, ShotAbove475TearsTheParachuteOffAndBelowOnlyHurries) {
  struct Case {
    int y;
    int state, strip, frame, lastFrame;
  };
  // The limit lies between 474 and 475, with smaller y being higher up. A baby at 474 switches to
  // the falling strip 3 from its first frame, while one at 475 keeps strip 0 and its current frame
  // 2.
  const Case cases[] = {{474, 2, 3, 0, 3}, {475, 3, 0, 2, 2}, {540, 3, 0, 2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    SetUp();
    BabyAlien& baby = place(0, 4, 300, c.y);
    baby.frame = 2;
    // The timer and frame start away from 0, so the checks can tell a reset from a value that was
    // never touched.
    baby.animTimer = 0.05f;
    PlayerShot& shot = laserAt(0, 310, static_cast<float>(c.y));
    shootBabies();
    EXPECT_EQ(baby.state, c.state);
    EXPECT_EQ(baby.strip, c.strip);
    EXPECT_EQ(baby.frame, c.frame);
    EXPECT_EQ(baby.lastFrame, c.lastFrame);
    // The parachute's speed of 1 is replaced by 0.01 in both cases, so the baby almost stops at
    // first and then gathers speed again.
    EXPECT_FLOAT_EQ(baby.fallSpeed, 0.01f);
    EXPECT_FLOAT_EQ(baby.animTimer, 0);
    // The shot flies on.
    EXPECT_EQ(shot.active, 1);
    EXPECT_EQ(playerShotCount, 1);
    EXPECT_EQ(weaponLoad, 100);
  }
}

TEST_F(BabiesTest, ShotThroughAParachuteStillKillsAWalkerBehindIt) {
  place(0, 4, 300, 540);
  // The walker is raised to 560 so that one laser covers both babies. A parachuting baby does not
  // use the shot up, so it must still be tested against the walkers.
  walker(1, 300).y = 560;
  PlayerShot& shot = laserAt(0, 310, 540);
  shootBabies();
  EXPECT_EQ(babies[0].state, 3);
  EXPECT_EQ(babies[1].state, 0);
  EXPECT_EQ(shot.active, 0);
}

TEST_F(BabiesTest, MissedParachuteKeepsFalling) {
  place(0, 4, 300, 300);
  // The laser is level with the baby but 200 pixels to its right, so only the horizontal distance
  // makes it miss.
  laserAt(0, 500, 300);
  shootBabies();
  EXPECT_EQ(babies[0].state, 4);
}

TEST_F(BabiesTest, TornOffBabyFallsFasterEveryFrameAndSplatsOnTheGround) {
  BabyAlien& baby = place(0, 4, 300, 400);
  laserAt(0, 310, 400);
  shootBabies();
  ASSERT_EQ(baby.state, 2);
  // 0.01 pixels, then 0.15 more every frame: still in the first frame, a
  // pixel down once the speed passes 1.
  updateBabies();
  // The position is a whole number, so the first step of 0.01 pixels does not show. The speed
  // grows after the move: 0.01 + 0.15 = 0.16.
  EXPECT_EQ(baby.y, 400);
  EXPECT_FLOAT_EQ(baby.fallSpeed, 0.16f);
  int frames = 1;
  // The frame limit keeps a baby that never lands from hanging the test; the state check after the
  // loop then reports it.
  while (baby.state == 2 && frames < 1000) {
    updateBabies();
    ++frames;
  }
  EXPECT_EQ(baby.state, 21);
  EXPECT_EQ(baby.y, 575);  // put back on the ground line

  // State 21 lasts one frame and sets up the splat: strip 1 from frame 0, with a period of 0.01 s
  // in place of 0.07.
  updateBabies();
  EXPECT_EQ(baby.state, 22);
  EXPECT_EQ(baby.strip, 1);
  EXPECT_EQ(baby.frame, 0);
  EXPECT_EQ(baby.lastFrame, 18);
  EXPECT_FLOAT_EQ(baby.animPeriod, 0.01f);

  // Nineteen splat pictures, one per frame at this pace, then the slot frees.
  frameDelta = 0.01f;
  for (int frame = 1; frame <= 18; ++frame) {
    updateBabies();
    ASSERT_EQ(baby.frame, frame);
  }
  updateBabies();
  EXPECT_EQ(baby.state, 0);
  // The slot is given back with the usual period restored, so the splat's fast pace does not stay
  // behind in the entry.
  EXPECT_FLOAT_EQ(baby.animPeriod, 0.07f);
}

TEST_F(BabiesTest, BabyShotNearTheGroundLandsAndStillReachesTheShip) {
  BabyAlien& baby = place(0, 4, 200, 480);
  // At 480 the baby is below the tear-off limit of 475, so the hit only hurries it down and it
  // survives the landing.
  laserAt(0, 210, 480);
  shootBabies();
  ASSERT_EQ(baby.state, 3);
  int frames = 0;
  while (baby.state == 3 && frames < 1000) {
    updateBabies();
    ++frames;
  }
  EXPECT_EQ(baby.state, 5);
  // Unlike a torn-off baby, it is not put back on the ground line at 575 and keeps the height it
  // landed at.
  EXPECT_GT(baby.y, 575);
  // State 0 also ends the loop, so a baby that vanishes on the way fails the last check at once.
  // The frame count carries on from the fall, which makes 2000 the limit for both parts together.
  while (baby.state != 25 && baby.state != 0 && frames < 2000) {
    updateBabies();
    ++frames;
  }
  EXPECT_EQ(baby.state, 25);
}

// ---- Shots against walking babies -----------------------------------------------------

TEST_F(BabiesTest, WalkerIsHitUpTo23PixelsBelowAShot) {
  // The shot's box reaches 30 pixels further down; the collision test's
  // margins leave 23 of them.
  struct Case {
    int shotY;  // the baby's top is at 576
    bool killed;
  };
  // The laser is 30 pixels high, so from 523 its bottom edge is at 553, which is 576 - 553 = 23
  // above the baby. From 540 the edge is at 570, still 6 pixels short of touching.
  const Case cases[] = {
      {540, true},   // overlaps only thanks to the reach
      {523, true},   // bottom edge 23 pixels above the baby
      {522, false},  // 24 pixels above
      {300, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shotY);
    SetUp();
    walker(0, 300);
    PlayerShot& shot = laserAt(0, 310, static_cast<float>(c.shotY));
    shootBabies();
    EXPECT_EQ(babies[0].state == 0, c.killed);
    EXPECT_EQ(shot.active == 0, c.killed);
    // A hit must release the shot through its counters as well as its active flag, or the ship
    // would go on paying for a shot that no longer exists.
    EXPECT_EQ(playerShotCount, c.killed ? 0 : 1);
    EXPECT_EQ(weaponLoad, c.killed ? 0 : 100);
  }
}

TEST_F(BabiesTest, ShotKillsOnlyTheFirstOfTwoWalkers) {
  walker(4, 300);
  // Both walkers stand under the laser, which covers x 310 to 315. The lower slot is tested first
  // and uses up the shot, so the second walker survives.
  walker(9, 302);
  laserAt(0, 310, 560);
  shootBabies();
  EXPECT_EQ(babies[4].state, 0);
  EXPECT_EQ(babies[9].state, 1);
}

TEST_F(BabiesTest, SideGunShotSpentOnAWalkerLowersTheLoad) {
  walker(0, 300);
  PlayerShot& shot = laserAt(0, 305, 570);
  shot.type = SHOT_SIDE;
  shot.width = shot.height = 10;
  shot.loadCost = 10;
  // This has to follow laserAt(), which has just added 100 for a laser. Removing the shot then
  // subtracts its cost of 10 from 0.
  weaponLoad = 0;  // side guns add no load
  shootBabies();
  EXPECT_EQ(babies[0].state, 0);
  EXPECT_EQ(weaponLoad, -10);  // the frame raises it back to 0 later
}

// ---- Walking ---------------------------------------------------------------------------

TEST_F(BabiesTest, WalkerStepsTowardsTheShipsCentre) {
  struct Case {
    int x, expected;
  };
  // The ship at 375 is 50 wide: its centre is 400.
  const Case cases[] = {{100, 102}, {399, 401}, {400, 398}, {700, 698}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    walker(0, c.x);
    updateBabies();
    EXPECT_EQ(babies[0].x, c.expected);
  }
}

TEST_F(BabiesTest, BabyWalkingIsSetOnlyWhileOneWalks) {
  place(0, 4, 100, 100);
  // A value left over from an earlier frame must not survive: the flag is worked out again in each
  // update, and a parachuting baby does not set it.
  babyWalking = 1;
  updateBabies();
  EXPECT_EQ(babyWalking, 0);
  walker(1, 100);
  updateBabies();
  EXPECT_EQ(babyWalking, 1);
  babies[1].state = 0;
  updateBabies();
  EXPECT_EQ(babyWalking, 0);
}

TEST_F(BabiesTest, WalkersHeadForTheNearerEdgeWhileTheShipExplodes) {
  struct Case {
    int x;
    int expectedX;
    bool gone;
  };
  // The screen is split at 400, and 400 itself belongs to the right half. A baby is 25 pixels
  // wide, so at -25 it has just left the screen but keeps its slot; at -26 it is removed, as it is
  // at 801 on the other side.
  const Case cases[] = {
      {399, 397, false}, {400, 402, false}, {376, 374, false},  // on the ship: no attack
      {799, 801, true},  {-24, -26, true},  {-23, -25, false},
  };
  playerDying = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    BabyAlien& baby = walker(0, c.x);
    updateBabies();
    EXPECT_EQ(baby.x, c.expectedX);
    EXPECT_EQ(baby.state, c.gone ? 0 : 1);
  }
}

// ---- Attacking the ship ---------------------------------------------------------------

TEST_F(BabiesTest, WalkerReachingTheShipsMiddleAttacks) {
  BabyAlien& baby = walker(0, 300);
  int frames = 0;
  while (baby.state == 1 && frames < 100) {
    updateBabies();
    ++frames;
  }
  // 37 steps of 2 pixels lead from 300 to 374. At 372 the baby is still walking, so 374 is the
  // first position on its path that starts the attack.
  EXPECT_EQ(frames, 37);
  EXPECT_EQ(baby.x, 374);
  EXPECT_EQ(baby.state, 25);
  EXPECT_EQ(baby.strip, 4);
  EXPECT_EQ(baby.lastFrame, 6);
  EXPECT_FLOAT_EQ(baby.animPeriod, 0.1f);
  EXPECT_EQ(playerEnergy, 200);  // the bite starts in the next frame
}

TEST_F(BabiesTest, AttackCostsAnEnergyAndAPointPerFrameUntilItsLastPicture) {
  // At 1/32 s a frame each 0.1 s picture lasts 4 frames and the last (0.07
  // s) 3; the frame that starts the attack takes nothing.
  frameDelta = 1.0f / 32;
  BabyAlien& baby = walker(0, 372);
  updateBabies();
  ASSERT_EQ(baby.state, 25);
  int frames = 0;
  bool jumpedOnTop = false;
  while (baby.state == 25 && frames < 100) {
    const int energyBefore = playerEnergy;
    updateBabies();
    ++frames;
    ASSERT_EQ(playerEnergy, energyBefore - 1);
    EXPECT_EQ(energyBarLength, playerEnergy / 4);
    // The baby sits at y 560 for only part of the attack, so the loop remembers whether that
    // height was seen in any frame.
    jumpedOnTop = jumpedOnTop || baby.y == 560;
  }
  // Six pictures of 4 frames and a last one of 3 make 27 frames. The first of them is the update
  // that started the attack, which leaves 26 bites, so energy falls from 200 to 174 and score from
  // 100 to 74.
  EXPECT_EQ(frames, 26);
  EXPECT_EQ(playerEnergy, 174);
  EXPECT_EQ(score, 74);
  EXPECT_TRUE(jumpedOnTop);
  EXPECT_EQ(baby.state, 0);
}

TEST_F(BabiesTest, AttackAwayFromTheShipCostsNothing) {
  // The attacking state alone does no harm: the ship is at 375, far from this baby, and a bite
  // needs the two to touch.
  place(0, 25, 100, 576);
  updateBabies();
  EXPECT_EQ(playerEnergy, 200);
  EXPECT_EQ(score, 100);
}

TEST_F(BabiesTest, AttackNeverTakesTheScoreBelowZero) {
  score = 0;
  place(0, 25, 374, 576);
  updateBabies();
  EXPECT_EQ(playerEnergy, 199);
  EXPECT_EQ(score, 0);
}

TEST_F(BabiesTest, DrainingTheLastEnergyStartsTheDeathSequenceOnce) {
  playerEnergy = 1;
  // Two babies bite in the same update with one energy left. The first bite starts the death, and
  // the second must neither take another life nor push the energy below 0.
  place(0, 25, 374, 576);
  place(1, 25, 380, 576);
  // This walker stands where it would normally begin an attack, so its unchanged state shows that
  // the new death already counts within the same update.
  walker(2, 374);
  updateBabies();
  EXPECT_EQ(playerDying, 1);
  EXPECT_EQ(playerEnergy, 0);
  EXPECT_EQ(energyBarLength, 0);
  EXPECT_EQ(lives, 2);
  EXPECT_EQ(score, 80);           // the death's 20 points, no single point
  EXPECT_EQ(babies[2].state, 1);  // no new attack on an exploding ship
}

TEST_F(BabiesTest, ExplodingShipIsNotBitten) {
  playerDying = 1;
  // With the energy already at 0, another bite would run the death sequence again and take a
  // second life.
  playerEnergy = 0;
  place(0, 25, 374, 576);
  updateBabies();
  EXPECT_EQ(playerEnergy, 0);
  EXPECT_EQ(lives, 3);
}

// ---- Voices ----------------------------------------------------------------------------

TEST_F(BabiesTest, VoiceDrawsOneNumberEveryFourSecondsWhileBabiesAreAbout) {
  // The number of draws shows in the generator's next number.
  const auto nextAfter = [](int draws) {
    seedRandom(7);
    for (int i = 0; i < draws; ++i) rand();
    return rand();
  };
  struct Case {
    const char* name;
    int16_t sound;
    bool babyAbout;
    int draws;
  };
  const Case cases[] = {{"no baby", 1, false, 0}, {"sound off", 0, true, 0}, {"baby", 1, true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    soundOn = c.sound;
    // The baby is still on its parachute: any baby in the table counts for the voices, not only a
    // walking one.
    if (c.babyAbout) place(0, 4, 100, 100);
    frameDelta = 1.0f;
    seedRandom(7);
    for (int frame = 0; frame < 4; ++frame) babySounds();  // the clock reaches 4.0
    // The number is stored before nextAfter() runs, because that helper seeds the generator anew.
    // For the same reason the seed is set again before the fifth call.
    int next = rand();
    EXPECT_EQ(next, nextAfter(0));
    seedRandom(7);
    // The clock has to go beyond 4.0, so four frames of one second are not enough and the fifth
    // makes the draw. Without a baby or with the sound off, nothing is drawn even now.
    babySounds();  // and passes it
    next = rand();
    EXPECT_EQ(next, nextAfter(c.draws));
  }
}

// ---- Drawing ---------------------------------------------------------------------------

class BabyDrawingTest : public BabiesTest {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(testing_support::openDisplayWithPictures()); }
  static void TearDownTestSuite() { destroyPictures(); }

  // Returns a copy of the back buffer, since the same buffer is then cleared and drawn again for
  // the comparison.
  static std::vector<uint16_t> screen() {
    const uint16_t* pixels = plat::surfacePixels(displayDevice.backBuffer()->surface);
    return std::vector<uint16_t>(pixels, pixels + 800 * 600);
  }
  static void drawClipped(Sprite* picture, int x, int y) {
    picture->setPosition(x, y);
    picture->drawClipped(displayDevice.backBuffer(), kScreenRect);
  }
};

TEST_F(BabyDrawingTest, EachStateShowsItsPicture) {
  struct Case {
    const char* name;
    int state, x, y, strip, frame;
    int16_t dying;
    int pictureStrip, pictureFrame;
    bool parachute;
  };
  // The side of the ship's centre at 400 decides the picture. Walking left uses the frames 2
  // further on in the same strip, so frame 1 shows picture 3, and attacking from the right uses
  // strip 5 in place of 4.
  const Case cases[] = {
      {"parachuting", 4, 300, 200, 0, 1, 0, 0, 1, true},
      {"hurried down without parachute", 3, 300, 200, 0, 1, 0, 0, 1, false},
      {"torn off", 2, 300, 200, 3, 2, 0, 3, 2, false},
      {"walking right", 1, 300, 576, 2, 1, 0, 2, 1, false},
      {"walking left", 1, 500, 576, 2, 1, 0, 2, 3, false},
      {"walking left to the edge", 1, 300, 576, 2, 0, 1, 2, 2, false},
      {"attacking from the left", 25, 380, 576, 4, 3, 0, 4, 3, false},
      {"attacking from the right", 25, 400, 576, 4, 3, 0, 5, 3, false},
      {"splatting over the edge", 22, -10, 580, 1, 10, 0, 1, 10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // With the ship exploding, a baby at 300 walks left to the edge although the ship is on its
    // right, so its picture has to follow the direction and not the ship's place.
    playerDying = c.dying;
    BabyAlien& baby = place(7, c.state, c.x, c.y);
    baby.strip = c.strip;
    baby.frame = c.frame;
    Sprite* picture = babySprites[c.pictureStrip][c.pictureFrame];
    ASSERT_NE(picture, nullptr);

    displayDevice.clear(0);
    drawBabies();
    const std::vector<uint16_t> drawn = screen();
    displayDevice.clear(0);
    drawClipped(picture, c.x, c.y);
    // The parachute is a separate picture, number 3 of strip 0, placed 3 pixels to the left and 15
    // above. It is drawn after the baby so that overlapping pixels come out in the same order.
    if (c.parachute) drawClipped(babySprites[0][3], c.x - 3, c.y - 15);
    EXPECT_TRUE(drawn == screen());
    // Two empty screens would also be equal, so this makes sure that the comparison is about a
    // visible picture.
    EXPECT_TRUE(drawn != std::vector<uint16_t>(800 * 600, 0)) << "nothing drawn";
  }
}

}  // namespace
}  // namespace vx
