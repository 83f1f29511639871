#include "runs/table_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace tavo {
namespace {

// Pieces of every alignment, past the expected size and past a huge page,
// do not overlap and keep what was written into them.
TEST(TableMemory, HandsOutAlignedDisjointPiecesBeyondItsEstimate) {
  for (const std::size_t expected : {std::size_t{0}, std::size_t{1000}, std::size_t{6} << 20}) {
    TableMemory memory(expected);
    struct Piece {
      unsigned char* p;
      std::size_t size;
    };
    std::vector<Piece> pieces;
    const std::size_t sizes[] = {1, 24, 4096, 100000, std::size_t{3} << 20, 7};
    const std::size_t alignments[] = {1, 8, 16, 64, 4096, 32};
    for (int round = 0; round < 3; ++round) {
      for (std::size_t i = 0; i < std::size(sizes); ++i) {
        auto* p = static_cast<unsigned char*>(memory.allocate(sizes[i], alignments[i]));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % alignments[i], 0u);
        std::memset(p, static_cast<int>(pieces.size() & 0xff), sizes[i]);
        pieces.push_back({p, sizes[i]});
      }
    }
    for (std::size_t k = 0; k < pieces.size(); ++k) {
      const Piece& piece = pieces[k];
      EXPECT_EQ(piece.p[0], static_cast<unsigned char>(k & 0xff)) << expected << " " << k;
      EXPECT_EQ(piece.p[piece.size - 1], static_cast<unsigned char>(k & 0xff));
    }
  }
}

}  // namespace
}  // namespace tavo
