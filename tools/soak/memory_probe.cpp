#include "memory_probe.h"

#include <unistd.h>

#include <cstdio>

#if defined(__SANITIZE_ADDRESS__)
#define VORLANX_SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VORLANX_SOAK_ASAN 1
#endif
#endif

#ifdef VORLANX_SOAK_ASAN
#if __has_include(<sanitizer/allocator_interface.h>)
#include <sanitizer/allocator_interface.h>
#else
// GCC's runtime has the function but does not ship its header.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif
#else
#include <malloc.h>
#endif

namespace soak {

size_t liveHeapBytes() {
#ifdef VORLANX_SOAK_ASAN
  return __sanitizer_get_current_allocated_bytes();
#else
  // Large blocks live in their own mappings, outside the heap's own count.
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}

size_t residentBytes() {
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (f == nullptr) return 0;
  unsigned long size = 0, resident = 0;
  const bool ok = std::fscanf(f, "%lu %lu", &size, &resident) == 2;
  std::fclose(f);
  const long page = sysconf(_SC_PAGESIZE);
  return ok && page > 0 ? resident * size_t(page) : 0;
}

const char* heapCounterName() {
#ifdef VORLANX_SOAK_ASAN
  return "AddressSanitizer's allocated bytes";
#else
  return "mallinfo2 uordblks + hblkhd";
#endif
}

}  // namespace soak
