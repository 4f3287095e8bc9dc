// Checks that cost more than a comparison, for developers' builds only.
//
// VORLANX_CHECK(condition) stops the program with the condition's text and
// place when it is false. It is compiled in where VORLANX_CHECKS is defined:
// Debug builds and the sanitizer builds (the top-level CMakeLists.txt). In
// every other build it evaluates nothing, so a player's game never pays for
// it.
#pragma once

#ifdef VORLANX_CHECKS

#include <cstdio>
#include <cstdlib>

namespace plat {

[[noreturn]] inline void checkFailed(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, condition);
  std::abort();
}

}  // namespace plat

#define VORLANX_CHECK(condition) \
  ((condition) ? static_cast<void>(0) : ::plat::checkFailed(#condition, __FILE__, __LINE__))

#else

// Still compiled, so a check cannot rot, but never evaluated.
#define VORLANX_CHECK(condition) static_cast<void>(sizeof(static_cast<bool>(condition)))

#endif
