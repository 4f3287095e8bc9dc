#include "screens/ending.h"

namespace vx {

Sprite* endingPicture = nullptr;
float endingTimer = 0;
int endingDone = 0;
int endingMusicStage = 0;

}  // namespace vx
