// The game's one pseudo-random generator. Every random decision is
// rand() % n, drawn in a fixed order, so a seeded run repeats exactly.
#pragma once

#include <cstdint>

namespace vx {

// Seeds the generator.
void seedRandom(uint32_t seed);

// The generator's whole state, as seedRandom takes it: a game's recording
// keeps it so that its play-back draws the same numbers.
uint32_t randomState();

// The next number, 0 .. 32767: seed = seed * 214013 + 2531011 (mod 2^32),
// result = bits 16 to 30 of the new seed.
int rand();

}  // namespace vx
