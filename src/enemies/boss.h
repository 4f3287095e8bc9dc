// The final boss of level 36.
#pragma once

namespace vx {

// ---- Final boss ----------------------------------------------------------------------------

struct ChainPoint {
  float x, y;
};

// Points 0-19 the left arm, 20-39 the right arm, 40-59 the neck, 60 the head.
constexpr int kBossChainPoints = 61;
extern ChainPoint bossChain[kBossChainPoints];

extern int bossHitPoints;
extern int bossMaxHitPoints;

// ---- Frame steps -----------------------------------------------------------------------
// The boss's steps of the gameplay frame. They do nothing yet: the boss
// arrives with its own work.

// Updates and draws the boss.
void updateBoss();
// The label "QUEEN" and the strength bar.
void drawBossStrength();

}  // namespace vx
