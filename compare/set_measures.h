#pragma once
// The measures of N assemblages taken together (Chiu, Jost & Chao 2014;
// Chao & Chiu 2016): q = 0 from the richness of the union against the mean
// richness, q = 1 and 2 from the pooled shares, and Bray-Curtis against the
// mean assemblage. For N = 2 the q = 1 and 2 values equal the pair ones.

#include <vector>

#include "compare/assemblage.h"
#include "compare/pair_measures.h"

namespace tavo {

// The measures of wanted that have an N-assemblage version (HasSetVersion);
// the others stay NaN. sums: SumsOf each member, in order.
MeasureValues SetValues(const AssemblageSet& set, const std::vector<AssemblageSums>& sums,
                        const MeasureSet& wanted);

}  // namespace tavo
