// The whole state a game plays on, as bytes: every global of the play, the
// screens, the settings and the high-score table, the random generator and the
// time step. A recording keeps the state its game started from and checks its
// play-back against the state's checksum now and then.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vx {

// The state now.
std::string captureGameState();

// Puts back a state captureGameState made. False, changing nothing, when its
// size is not this program's.
bool restoreGameState(std::string_view state);

// Whether a state (its size this program's) holds only values the game can
// draw and index with: a recording edited by hand could hold others.
bool plausibleGameState(std::string_view state);

// Bytes captureGameState makes in this program.
size_t gameStateSize();

// FNV-1a of the state now, without making a copy of it.
uint32_t gameStateChecksum();

}  // namespace vx
