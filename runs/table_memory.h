#pragma once
// Memory for a job's result tables, handed out in order and given back all
// at once when the tables go.
//
// The tables of a long job are tens or hundreds of megabytes written once,
// run by run. Taken from the heap in small pieces, every fresh page of them
// costs a fault when first written, and on a virtual machine a fault costs
// as much as a run's arithmetic on a small survey. Here they lie in a few
// large blocks that the system may back with huge pages, so that a fault
// brings in 2 MB instead of 4 KB. Nothing is computed differently: only
// where the numbers are kept changes.

#include <cstddef>
#include <memory_resource>
#include <vector>

namespace tavo {

class TableMemory final : public std::pmr::memory_resource {
 public:
  // expectedBytes: about what the tables will take, so that one block
  // usually serves them all.
  explicit TableMemory(std::size_t expectedBytes);
  ~TableMemory() override;
  TableMemory(const TableMemory&) = delete;
  TableMemory& operator=(const TableMemory&) = delete;

 private:
  struct Block {
    void* start = nullptr;
    std::size_t size = 0;
  };

  void* do_allocate(std::size_t bytes, std::size_t alignment) override;
  // Pieces are not reused: the tables are sized once and freed together.
  void do_deallocate(void*, std::size_t, std::size_t) override {}
  bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
    return this == &other;
  }
  void AddBlock(std::size_t atLeast);

  std::size_t expected_;
  std::vector<Block> blocks_;
  std::byte* next_ = nullptr;
  std::size_t left_ = 0;
};

}  // namespace tavo
