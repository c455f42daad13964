// Counting replacements of every form of the global operator new and operator delete, for the
// allocation benchmarks. They forward to malloc / posix_memalign / free. Only heap use through
// operator new is seen: code that calls malloc itself (SQLite, for one) is not counted.
//
// The benchmarks run on one thread, so the counters are bumped with a relaxed load and store
// rather than a locked read-modify-write: counting then adds almost nothing to the benchmarks
// that allocate a lot (scene loading). Were other threads to allocate at the same moment, a
// count could be lost, never invented.
#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "bench/BenchSupport.h"

namespace {

std::atomic<uint64_t> gAllocations{0};
std::atomic<uint64_t> gDeallocations{0};
std::atomic<uint64_t> gBytes{0};
std::atomic<bool> gTrace{false};
std::atomic<int> gTraceLeft{0};
thread_local bool tTracing = false;

void Trace(std::size_t size) {
  if (tTracing || gTraceLeft.fetch_sub(1, std::memory_order_relaxed) <= 0) return;
  tTracing = true;
  char header[96];
  int length = std::snprintf(header, sizeof header, "---- allocation of %zu bytes in a measured frame:\n",
                             size);
  if (length > 0) (void)!write(STDERR_FILENO, header, static_cast<size_t>(length));
  void* frames[40];
  int count = backtrace(frames, 40);
  backtrace_symbols_fd(frames, count, STDERR_FILENO);
  tTracing = false;
}

void Bump(std::atomic<uint64_t>& counter, uint64_t by) {
  counter.store(counter.load(std::memory_order_relaxed) + by, std::memory_order_relaxed);
}

void Count(std::size_t size) {
  Bump(gAllocations, 1);
  Bump(gBytes, size);
  if (gTrace.load(std::memory_order_relaxed)) Trace(size);
}

void* Allocate(std::size_t size) noexcept {
  Count(size);
  return std::malloc(size == 0 ? 1 : size);
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) noexcept {
  Count(size);
  std::size_t align = static_cast<std::size_t>(alignment);
  if (align < sizeof(void*)) align = sizeof(void*);
  void* memory = nullptr;
  if (posix_memalign(&memory, align, size == 0 ? 1 : size) != 0) return nullptr;
  return memory;
}

void* OrThrow(void* memory) {
  if (!memory) throw std::bad_alloc();
  return memory;
}

void Release(void* memory) noexcept {
  if (!memory) return;
  Bump(gDeallocations, 1);
  std::free(memory);
}

}  // namespace

namespace bench {

AllocCounts AllocSnapshot() {
  return {gAllocations.load(std::memory_order_relaxed),
          gDeallocations.load(std::memory_order_relaxed), gBytes.load(std::memory_order_relaxed)};
}

void SetAllocTrace(bool on, int limit) {
  if (on) {
    // The first backtrace loads the unwinder; do that before any measured frame.
    void* warm[4];
    (void)backtrace(warm, 4);
    gTraceLeft.store(limit, std::memory_order_relaxed);
  }
  gTrace.store(on, std::memory_order_relaxed);
}

bool AllocTraceRequested() {
  const char* value = std::getenv("SMASHTOWN_BENCH_TRACE_ALLOCS");
  return value && std::strcmp(value, "0") != 0 && *value;
}

}  // namespace bench

// ---- the replacements ----

void* operator new(std::size_t size) { return OrThrow(Allocate(size)); }
void* operator new[](std::size_t size) { return OrThrow(Allocate(size)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }

void* operator new(std::size_t size, std::align_val_t alignment) {
  return OrThrow(AllocateAligned(size, alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return OrThrow(AllocateAligned(size, alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return AllocateAligned(size, alignment);
}

void operator delete(void* memory) noexcept { Release(memory); }
void operator delete[](void* memory) noexcept { Release(memory); }
void operator delete(void* memory, std::size_t) noexcept { Release(memory); }
void operator delete[](void* memory, std::size_t) noexcept { Release(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { Release(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { Release(memory); }

void operator delete(void* memory, std::align_val_t) noexcept { Release(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { Release(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { Release(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { Release(memory); }
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
  Release(memory);
}
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
  Release(memory);
}
