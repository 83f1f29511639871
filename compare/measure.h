#pragma once
// The measures a comparison of assemblages reports: two counts of shared
// species and twelve similarities, each with the order q of the diversity
// it derives from (Chiu, Jost & Chao 2014; Chao et al. 2005, 2006). The
// vocabulary (the enum, the names, sets of measures) is the API's own.

#include <optional>

#include "tavo/measures.h"  // Measure, MeasureSet, MeasureName, IsSimilarity

namespace tavo {

// The order q, or nothing for the measures outside the Hill-number family
// (chao_*, bray_curtis).
std::optional<int> MeasureOrder(Measure m);

// Whether the measure has a version for N assemblages together.
bool HasSetVersion(Measure m);

}  // namespace tavo
