#pragma once
// The reference sample of a diversity analysis, reduced to what every formula
// reads (SurveyProfile, tavo/diversity_result.h): the frequency counts f_k
// (how many species have abundance k), from counts or a data set.
//
// Abundance and incidence data share one shape. For abundance data the size N
// is the number of individuals n and the total U is n as well; for incidence
// data N is the number of sampling units T and U the number of incidences.
// Every formula is written in N and U so that one code path serves both.

#include <cstdint>
#include <span>
#include <vector>

#include "core/dataset.h"
#include "tavo/diversity_result.h"  // AbundanceClass, SurveyProfile

namespace tavo {

// The profile of per-species counts (zeros ignored). units is T for
// incidence data; abundance data take N from the sum of the counts.
SurveyProfile MakeProfile(std::span<const std::int64_t> counts, DataKind kind,
                          std::int64_t units = 0);

// Abundance data from a matrix: each species' count pooled over the samples;
// incidence data: in how many samples each species has a count above 0.
std::vector<std::int64_t> SpeciesCounts(const DataSet& data, DataKind kind);

enum class ProfileCheck {
  kOk,
  kVectorInput,        // relative abundances, not counts
  kNoIndividuals,      // nothing counted at all
  kTooFewIndividuals,  // abundance data with n < 2
  kTooFewSamples,      // incidence data with T < 2
};

// Whether the loaded data set can be analysed as kind; on kOk fills profile.
ProfileCheck ProfileFromDataSet(const DataSet& data, DataKind kind, SurveyProfile& profile);

}  // namespace tavo
