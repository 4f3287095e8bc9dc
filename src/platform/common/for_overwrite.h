// Vectors for buffers that are wholly written right after they grow: decoded
// pictures, file bytes. Their new elements are left uninitialised instead of
// zeroed, so that growing one costs no memset over memory about to be
// overwritten anyway.
#pragma once

#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace plat {

// std::allocator, except that an element made without a value is default-
// initialised: for the trivial types kept here, left as it is.
template <typename T>
struct ForOverwriteAllocator : std::allocator<T> {
  static_assert(std::is_trivially_default_constructible_v<T>);
  template <typename U>
  struct rebind {
    using other = ForOverwriteAllocator<U>;
  };

  ForOverwriteAllocator() = default;
  template <typename U>
  ForOverwriteAllocator(const ForOverwriteAllocator<U>&) noexcept {}

  template <typename U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <typename U, typename... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

template <typename T>
using VectorForOverwrite = std::vector<T, ForOverwriteAllocator<T>>;

}  // namespace plat
