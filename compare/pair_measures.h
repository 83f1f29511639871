#pragma once
// The two-assemblage measures: each observed (plug-in) and estimated with
// allowance for the species the samples missed (Chao et al. 2005, 2006;
// Chiu, Jost & Chao 2014; Chao & Chiu 2016). A pair is read through its
// shared species and the sums of each assemblage, so the work per pair
// grows with what the two share, not with the species list.

#include <array>
#include <limits>
#include <span>

#include "compare/assemblage.h"
#include "compare/measure.h"
#include "compare/shared_species.h"

namespace tavo {

struct MeasureValue {
  double observed = std::numeric_limits<double>::quiet_NaN();
  double estimate = std::numeric_limits<double>::quiet_NaN();  // similarities clipped to [0, 1]
};

using MeasureValues = std::array<MeasureValue, kMeasureCount>;

struct PairInput {
  DataKind kind = DataKind::kAbundance;
  const AssemblageSums* first = nullptr;
  const AssemblageSums* second = nullptr;
  std::span<const SharedCount> shared;  // every species found in both
};

// The measures of wanted (the others stay NaN). An estimate is NaN only
// where the data say nothing about sharing (q = 2 with only singletons).
MeasureValues PairValues(const PairInput& pair, const MeasureSet& wanted);

// The species both assemblages hold, with their counts, appended to shared
// (cleared first): a walk along both sorted lists.
void SharedSpeciesOf(const Assemblage& a, const Assemblage& b, std::vector<SharedCount>& shared);

}  // namespace tavo
