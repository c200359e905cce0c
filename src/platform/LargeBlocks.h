// Memory for large arrays that one piece of work fills and then frees: blocks of half a megabyte
// and more are mapped from the system and asked to be backed by large pages, so that filling
// them costs one page fault per 2 MB instead of one per 4 KB. Smaller blocks come from the heap.
#pragma once
#include <cstddef>
#include <vector>

void* AllocateLarge(size_t bytes);
void FreeLarge(void* block, size_t bytes);

template <typename T>
struct LargeAllocator {
  using value_type = T;
  LargeAllocator() = default;
  template <typename U>
  LargeAllocator(const LargeAllocator<U>&) {}
  T* allocate(size_t n) { return static_cast<T*>(AllocateLarge(n * sizeof(T))); }
  void deallocate(T* block, size_t n) { FreeLarge(block, n * sizeof(T)); }
  template <typename U>
  bool operator==(const LargeAllocator<U>&) const {
    return true;
  }
};

template <typename T>
using LargeArray = std::vector<T, LargeAllocator<T>>;
