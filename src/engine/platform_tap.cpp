/*
 * Holds the watcher that tapAnswer consults.
 */
#include "engine/platform_tap.h"

namespace vx {

namespace {
// Not owned: replacing it deletes nothing.
PlatformTap* currentTap = nullptr;
}

void setPlatformTap(PlatformTap* tap) {
  currentTap = tap;
}

PlatformTap* platformTap() {
  return currentTap;
}

}  // namespace vx
