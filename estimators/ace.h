#pragma once
// Chao and Lee's abundance-based coverage estimator ACE (1992) and its
// incidence-based twin ICE (Lee and Chao 1994; Chazdon et al. 1998): the
// abundant (or frequent) species are counted as seen, the rare ones are
// divided by the sample coverage and corrected by their squared coefficient
// of variation. The Advanced Options' "Method" chooses whether coverage and
// CV are recalculated.

#include <cstddef>
#include <span>
#include <vector>

#include "core/settings.h"
#include "estimators/sample_count_records.h"

namespace tavo {

struct CoverageResult {
  double estimate = 0.0;
  double g0 = 0.0;  // squared CV at the simple coverage; 0 when not reached
};

// The shared algorithm on classes c[0..n-1] (F_j for ACE, Q_j for ICE), S
// observed species, q the 0-based sample count (m = q + 1 samples).
CoverageResult CoverageEstimate(std::span<const double> c, std::size_t n, double S, int q,
                                bool recalcC, bool recalcCV);

// Writes ACE from Freq (FreqClasses = Freq.size() classes).
void Ace(const CountRecord& counts, EstimateRecord& estimate, int q, const RunSettings& settings);

// Writes ICE from Ubiq (UbiqClasses = Ubiq.size() classes).
void Ice(const CountRecord& counts, EstimateRecord& estimate, int q, const RunSettings& settings);

}  // namespace tavo
