#include "runs/table_memory.h"

#include <algorithm>
#include <cstdint>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace tavo {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
// Below this a job's tables are too small for huge pages to pay: a 1-run job
// would hold 2 MB for 20 KB of records. From half a huge page on, the
// faults saved pay for it: a hundred runs of a 50-sample survey take about
// 2 MB, which in small pages is 500 faults, a fifth of the job's time.
constexpr std::size_t kHugeFrom = kHugePage / 2;

std::size_t RoundUp(std::size_t n, std::size_t to) { return (n + to - 1) / to * to; }

#ifdef __linux__
// A block of fresh zero pages, on a huge-page boundary when it is large, and
// marked so that the system may back it with huge pages.
void* MapBlock(std::size_t size) {
  const bool huge = size >= kHugeFrom;
  void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) throw std::bad_alloc();
  if (huge) madvise(p, size, MADV_HUGEPAGE);  // only advice: without it, small pages
  return p;
}
void UnmapBlock(void* p, std::size_t size) { munmap(p, size); }
#else
void* MapBlock(std::size_t size) { return ::operator new(size); }
void UnmapBlock(void* p, std::size_t) { ::operator delete(p); }
#endif

}  // namespace

TableMemory::TableMemory(std::size_t expectedBytes) : expected_(expectedBytes) {}

TableMemory::~TableMemory() {
  for (const Block& b : blocks_) UnmapBlock(b.start, b.size);
}

void TableMemory::AddBlock(std::size_t atLeast) {
  const std::size_t unit = atLeast >= kHugeFrom || expected_ >= kHugeFrom ? kHugePage : 4096;
  const std::size_t size = RoundUp(std::max(atLeast, expected_), unit);
  blocks_.reserve(blocks_.size() + 1);  // so that the push below cannot throw
  void* start = MapBlock(size);
  blocks_.push_back({start, size});
  next_ = static_cast<std::byte*>(start);
  left_ = size;
  expected_ = 0;  // a block past the first only covers what the estimate missed
}

void* TableMemory::do_allocate(std::size_t bytes, std::size_t alignment) {
  const auto misalign = [&] {
    return (alignment - reinterpret_cast<std::uintptr_t>(next_) % alignment) % alignment;
  };
  if (next_ == nullptr || misalign() + bytes > left_) AddBlock(bytes + alignment);
  const std::size_t pad = misalign();
  std::byte* p = next_ + pad;
  next_ = p + bytes;
  left_ -= pad + bytes;
  return p;
}

}  // namespace tavo
