// The frame time steps of a recording, as its file codes them: most of a long
// game's bytes on a machine whose clock makes every step a little different.
#pragma once

#include <cstdint>
#include <vector>

#include "shell/replay_bytes.h"

namespace vx::replay {

// A clock of whole ticks makes time steps that repeat in a short pattern
// (1/60 s in nanoseconds: ...666, ...667, ...667): the file writes a step that
// equals the one this many steps before (1..4) as a repeat.
inline constexpr int kMaxTimePeriod = 4;

// The period (1..kMaxTimePeriod) that leaves the most steps to repeats.
int timePeriod(const std::vector<float>& steps);

// Writes every step in the current format, given the period (their count is
// written before, by the file).
void writeTimeSteps(Writer& w, const std::vector<float>& steps, int period);

// Reads exactly `count` steps of format version `format` (1 or 2) into
// `steps`. False, with the reader failed, when they do not read.
bool readTimeSteps(Reader& r, int format, int period, uint32_t count, std::vector<float>* steps);

}  // namespace vx::replay
