#include "enemies/saucer.h"

namespace vx {

Saucer saucer{};
int saucerWidth = 50;
int saucerHeight = 50;
float saucerSpawnTimer = 0;
int saucerChanceOdds = 15;
int saucerPodOdds = 10;
int saucerHitPodOdds = 5;
PowerUpPod pods[kPodCount]{};
int podDropHeight[2] = {30, 20};

void saucerAppear() {}
void saucerAnimateAndMove() {}
void saucerDrops() {}
void updatePods() {}
void podHits() {}
void saucerHits() {}
void fadeSaucerFlash() {}
void drawPods() {}
void drawSaucer() {}

}  // namespace vx
