#pragma once
// The assemblages of the worked examples: two abundance samples of 17
// species and three incidence samples of 15, with the values every measure
// takes on them.

#include <cstdint>
#include <vector>

#include "compare/assemblage.h"

namespace tavo {

inline AssemblageSet AbundancePair() {
  const std::vector<std::int64_t> a1{1, 2, 1, 2, 5, 8, 1, 3, 1, 0, 0, 4, 2, 1, 0, 0, 6};
  const std::vector<std::int64_t> a2{1, 2, 2, 1, 3, 3, 4, 0, 0, 2, 1, 6, 0, 0, 3, 1, 0};
  return {DataKind::kAbundance, 17, {MakeAssemblage("A1", a1), MakeAssemblage("A2", a2)}};
}

inline AssemblageSet IncidenceTriple() {
  const std::vector<std::int64_t> b1{1, 2, 1, 2, 4, 3, 1, 0, 0, 5, 0, 1, 0, 2, 0};
  const std::vector<std::int64_t> b2{1, 0, 2, 1, 3, 0, 0, 1, 0, 2, 1, 0, 3, 0, 1};
  const std::vector<std::int64_t> b3{2, 1, 0, 3, 1, 1, 0, 1, 2, 6, 0, 1, 0, 0, 4};
  return {DataKind::kIncidence,
          15,
          {MakeAssemblage("B1", b1, 5), MakeAssemblage("B2", b2, 4), MakeAssemblage("B3", b3, 6)}};
}

}  // namespace tavo
