#include "enemies/boss.h"

namespace vx {

ChainPoint bossChain[kBossChainPoints]{};
int bossHitPoints = 0;
int bossMaxHitPoints = 500;

void updateBoss() {}
void drawBossStrength() {}

}  // namespace vx
