/*
 * Keeps one private 32-bit seed; its products wrap modulo 2^32, as unsigned arithmetic does.
 */
#include "shell/random.h"

namespace vx {

namespace {
uint32_t randomSeed = 1;
}

void seedRandom(uint32_t seed) {
  randomSeed = seed;
}

uint32_t randomState() {
  return randomSeed;
}

int rand() {
  randomSeed = randomSeed * 214013u + 2531011u;
  return int((randomSeed >> 16) & 0x7FFF);
}

}  // namespace vx
