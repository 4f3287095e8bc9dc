/*
 * Checks the random number generator by running it from fixed seeds: once against ten known
 * values, once against its own first hundred, which must also stay within 0 to 32767.
 */
#include <gtest/gtest.h>

#include "shell/random.h"

namespace {

TEST(RandomTest, KnownSeedGivesTheKnownSequence) {
  // The classic sequence of this generator for seed 1.
  vx::seedRandom(1);
  const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
  for (int value : expected) EXPECT_EQ(vx::rand(), value);
}

TEST(RandomTest, StaysInRangeAndRepeatsForTheSameSeed) {
  vx::seedRandom(0xFFFFFFFFu);
  int first[100];
  for (int& v : first) {
    v = vx::rand();
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 32767);
  }
  vx::seedRandom(0xFFFFFFFFu);
  for (int v : first) EXPECT_EQ(vx::rand(), v);
}

}  // namespace
