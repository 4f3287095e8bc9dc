#include "game/stars.h"

#include "catalogue/picture_catalogue.h"
#include "shell/frame_clock.h"
#include "shell/random.h"
#include "shell/startup.h"

namespace vx {

Star stars[kStarCount];

namespace {

constexpr int kStarFrames = 6;  // pictures per colour

}  // namespace

void seedStarfield() {
  static constexpr float kSpeeds[3] = {20, 15, 10};
  for (Star& s : stars) {
    s.x = float(rand() % 800 - 1);
    s.y = float(rand() % 600 - 1);
    s.speed = kSpeeds[rand() % 3];
    s.twinkleTimer = 0;
    s.twinklePeriod = rand() % 2 == 0 ? 0.07f : 0.12f;
    s.colour = rand() % 100 < 50 ? 0 : 1;
    s.frame = rand() % 5;
    s.lastFrame = 5;
    const int r = rand() % 100;
    // 20 is left as it is: a positive kind other than 2, so a steady star.
    s.kind = r < 20 ? 2 : r > 20 ? 1 : r;
  }
}

void moveStars(int dirX, int dirY, float scaleX, float scaleY) {
  for (Star& s : stars) {
    if (s.kind <= 0) continue;
    s.x += s.speed * dirX * frameDelta * scaleX;
    s.y += s.speed * dirY * frameDelta * scaleY;
    // Each edge is tested in turn, so a star that wraps can wrap again on the
    // other axis in the same step.
    if (s.x < 0) {
      s.x = 800;
      s.y = float(rand() % 600 - 1);
    }
    if (s.x > 800) {
      s.x = 0;
      s.y = float(rand() % 600 - 1);
    }
    if (s.y < 0) {
      s.y = 600;
      s.x = float(rand() % 800 - 1);
    }
    if (s.y > 600) {
      s.y = 0;
      s.x = float(rand() % 800 - 1);
    }
  }
}

void twinkleStars() {
  for (Star& s : stars) {
    if (s.kind != 2) continue;
    s.twinkleTimer += frameDelta;
    if (s.twinkleTimer > s.twinklePeriod) {
      s.twinkleTimer = 0;
      if (++s.frame > s.lastFrame) s.frame = 0;
    }
  }
}

void drawStars() {
  Surface* target = displayDevice.backBuffer();
  if (!target) return;
  for (const Star& s : stars) {
    if (s.kind <= 0 || s.colour < 0 || s.colour > 1 || s.frame < 0 || s.frame >= kStarFrames) {
      continue;
    }
    Sprite* picture = starSprites[s.colour * kStarFrames + s.frame];
    if (!picture) continue;
    picture->setPosition(int(s.x), int(s.y));
    picture->drawOpaque(target);
  }
}

}  // namespace vx
