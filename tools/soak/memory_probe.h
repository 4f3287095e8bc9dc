// How much memory the process holds: the live heap and the resident set.
#pragma once

#include <cstddef>

namespace soak {

// Bytes the program has allocated and not yet freed. Under AddressSanitizer
// its allocator's count; otherwise the C library's count of heap and mapped
// blocks in use.
size_t liveHeapBytes();

// Resident set size from /proc/self/statm; 0 when it cannot be read.
size_t residentBytes();

// Which of the two counts liveHeapBytes() reports, for the figures.
const char* heapCounterName();

}  // namespace soak
