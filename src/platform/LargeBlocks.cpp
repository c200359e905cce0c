#include "LargeBlocks.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace {

constexpr size_t kLargePage = size_t{2} << 20;
constexpr size_t kSmallest = size_t{1} << 19;

// The address sanitizer watches the heap only, so under it every block comes from there.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMaps = false;
#else
constexpr bool kMaps = true;
#endif

bool Mapped(size_t bytes) { return kMaps && bytes >= kSmallest; }
size_t InLargePages(size_t bytes) { return (bytes + kLargePage - 1) / kLargePage * kLargePage; }

}  // namespace

void* AllocateLarge(size_t bytes) {
  if (!Mapped(bytes)) return ::operator new(bytes);
  const size_t size = InLargePages(bytes);
  // A large page more than needed, cut back to start and end on large-page boundaries.
  void* raw = mmap(nullptr, size + kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) throw std::bad_alloc();
  const uintptr_t start = reinterpret_cast<uintptr_t>(raw);
  const uintptr_t aligned = (start + kLargePage - 1) & ~(kLargePage - 1);
  if (aligned > start) munmap(raw, aligned - start);
  munmap(reinterpret_cast<void*>(aligned + size), start + kLargePage - aligned);
  madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(aligned);
}

void FreeLarge(void* block, size_t bytes) {
  if (!Mapped(bytes)) {
    ::operator delete(block);
    return;
  }
  munmap(block, InLargePages(bytes));
}
