#pragma once
// The texts of a per-sample diversity analysis: the three CSV tables of the
// single analysis with a first column "assemblage" (the sample's label) and
// every sample's rows, and a summary of one line per sample.

#include <string>

#include "diversity/per_sample_analysis.h"

namespace tavo {

std::string PerSampleCurvesCsv(const PerSampleDiversity& r);
std::string PerSampleAsymptoticCsv(const PerSampleDiversity& r);
std::string PerSampleCoverageCsv(const PerSampleDiversity& r);

// Per sample: n, observed species, sample coverage, the asymptotic estimate
// of each order and the seed of its replicates; then the common coverage,
// when asked for, and the warnings.
std::string PerSampleSummary(const PerSampleDiversity& r);

// The same for groups of samples, each value of column one assemblage of
// kind.
std::string GroupSummary(const PerSampleDiversity& r, DataKind kind, const std::string& column);

}  // namespace tavo
