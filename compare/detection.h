#pragma once
// What one assemblage's sample says about the species it missed, for the
// bootstrap of a comparison: the detected species' shares shrunk by the
// coverage deficit (Chao et al. 2014, appendix), the deficit itself and the
// number of undetected species. Computed once per assemblage, not per pair.

#include <cstdint>
#include <vector>

#include "compare/assemblage.h"

namespace tavo {

struct Detection {
  std::vector<double> shares;   // pi_ik of each species present, in the assemblage's order
  double deficit = 0.0;         // 1 - C_k of the pair bootstrap
  double factor = 0.0;          // incidence: A_k (0 without uniques)
  std::int64_t undetected = 0;  // the rounded-up f0 of the pair bootstrap
};

Detection DetectionOf(const Assemblage& a, const AssemblageSums& s, DataKind kind);

// ceil(num f1^2/(den d f2)), or ceil(num f1(f1 - 1)/(den d)) when f2 = 0,
// in integers: an exact integer must not round up from 3.0000000000000004.
std::int64_t CeilUndetected(std::int64_t f1, std::int64_t f2, std::int64_t num, std::int64_t den,
                            std::int64_t d);

}  // namespace tavo
