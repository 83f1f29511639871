/*
 * Picks the estimate by which samples are compared, from the coverage table or the asymptotic one.
 */
#include "diversity/sample_estimate.h"

namespace tavo {

const CoverageBasedRow* AtCommonCoverage(const DiversityResult& d, int order, double common) {
  for (const CoverageBasedRow& row : d.coverageBased) {
    // The level is compared exactly, so common must be the very double stored as target; a value
    // rounded on the way finds no row.
    if (row.order == order && row.target == common) return &row;
  }
  return nullptr;
}

std::optional<Estimate> ComparedEstimate(const PerSampleDiversity& r, const SampleDiversity& s,
                                         int order) {
  if (r.commonCoverage) {
    const CoverageBasedRow* row = AtCommonCoverage(s.result, order, *r.commonCoverage);
    // There is no fallback to the asymptotic estimate, which would mix two measures in one
    // comparison.
    if (row == nullptr || !row->reachable) return std::nullopt;
    return row->estimate;
  }
  for (const AsymptoticRow& row : s.result.asymptotic) {
    if (row.order == order) return row.estimate;
  }
  return std::nullopt;
}

}  // namespace tavo
