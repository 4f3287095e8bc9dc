/*
 * Writes debug text to standard error while VORLANX_DEBUG exists in the environment, even empty.
 */
#include <cstdio>
#include <cstdlib>

#include "platform/system.h"

namespace plat {

void debugOutput(const char* text) {
  if (text == nullptr || std::getenv("VORLANX_DEBUG") == nullptr) return;
  std::fputs(text, stderr);
  std::fflush(stderr);
}

}  // namespace plat
