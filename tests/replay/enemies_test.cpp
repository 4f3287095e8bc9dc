// The saucer, its pods, the baby aliens and the boss, through the replay
// runner.
#include <gtest/gtest.h>

#include "replay_run.h"

namespace {

using replay_test::GameFolder;
using replay_test::sweepingPlayer;

TEST(EnemiesTest, BonusSaucersLeavePodsThatAreCaughtForAmmunition) {
  GameFolder game;
  // The ship stands still and fires: pods it shoots down fall onto it.
  std::string script = "10 level 7\n11 down UP\n";
  for (int f = 0; f < 1300; f += 10) script += std::to_string(f) + " state\n";
  // A game in which such a pod comes down onto the ship (most seeds give one).
  auto r = game.run(script, "--frames 1300 --seed 3");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  bool saucer = false, pods = false, caught = false;
  for (auto& s : r.states) {
    if (s["currentLevel"] != 7) continue;
    saucer = saucer || s["saucerState"] == 1;
    pods = pods || s["pods"] > 0;
    // The laser never uses ammunition: more of it can only come from pods.
    caught = caught || s["ammo[1]"] > 10 || s["ammo[2]"] > 25;
  }
  EXPECT_TRUE(saucer);
  EXPECT_TRUE(pods);
  EXPECT_TRUE(caught);
}

TEST(EnemiesTest, BabyAliensLandAndEatTheShipsEnergy) {
  GameFolder game;
  // The ship stands still and does not fire; the saucer drops its babies
  // once the formation has come down.
  std::string script = "10 level 5\n";
  for (int f = 0; f < 4000; f += 5) script += std::to_string(f) + " state\n";
  auto r = game.run(script, "--frames 4000 --seed 3");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  bool dropped = false, eaten = false;
  for (size_t i = 1; i < r.states.size(); ++i) {
    dropped = dropped || r.states[i]["babies"] > 0;
    // An attacking baby eats a little energy every frame.
    if (r.states[i - 1]["babiesAttacking"] > 0 && r.states[i]["babiesAttacking"] > 0)
      eaten = eaten || r.states[i]["playerEnergy"] < r.states[i - 1]["playerEnergy"];
  }
  EXPECT_TRUE(dropped);
  EXPECT_TRUE(eaten);
}

TEST(EnemiesTest, TheBossLevelIsFoughtUntilTheGameEnds) {
  GameFolder game;
  std::string script = sweepingPlayer(36, 20000);
  for (int f = 0; f < 20000; f += 30) script += std::to_string(f) + " state\n";
  auto r = game.run(script, "--frames 20000");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  bool present = false, hurt = false, ended = false;
  for (auto& s : r.states) {
    if (s["currentLevel"] == 36 && s["bossNumber"] == 3) {
      present = true;
      hurt = hurt || s["bossHitPoints"] < 500;
    }
    // A scripted sweep does not beat the boss: its hooks take the last life
    // (the boss's own end is proven by the whole-frame tests).
    ended = ended || s["gameState"] == 11 || s["currentLevel"] == 37;
  }
  EXPECT_TRUE(present);
  EXPECT_TRUE(hurt);
  EXPECT_TRUE(ended);
}

}  // namespace
