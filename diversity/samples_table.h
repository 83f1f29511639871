#pragma once
// The table of every sample, NAME_samples.csv: one row per sample, wide, so
// that R and pandas read it as a data frame of samples without reshaping.
// Its columns: assemblage, the grouping column when there is one, n,
// observed, coverage, then for each order q: qQ_estimate, qQ_lower,
// qQ_upper (asymptotic) and, with a common coverage, qQ_common,
// qQ_common_lower, qQ_common_upper. The numbers are those of the long
// tables, to the last digit; intervals are empty without bootstrap.

#include <string>
#include <vector>

#include "diversity/per_sample_analysis.h"

namespace tavo {

// groupColumn empty: no grouping column. Otherwise groupOf holds, per row
// of the table (SampleDiversity::sample), the sample's value.
std::string SamplesCsv(const PerSampleDiversity& r, const std::string& groupColumn,
                       const std::vector<std::string>& groupOf);

}  // namespace tavo
