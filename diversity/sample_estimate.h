#pragma once
// The one number a comparison of many samples reads for an order q: each
// sample's diversity at the common coverage when the job has one (samples
// compared at equal completeness, Chao et al. 2014), else its asymptotic
// estimate. The samples table and the pictures of every sample read the
// same rows, so they never disagree.

#include <optional>

#include "diversity/per_sample_analysis.h"

namespace tavo {

// The row of d's coverage table that evaluates order at the coverage
// `common`; none when d has no such row.
const CoverageBasedRow* AtCommonCoverage(const DiversityResult& d, int order, double common);

// Sample s's estimate of order q as r compares its samples; none when s
// has no such order, or the common coverage is out of its reach.
std::optional<Estimate> ComparedEstimate(const PerSampleDiversity& r, const SampleDiversity& s,
                                         int order);

}  // namespace tavo
