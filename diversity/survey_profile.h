#pragma once
// The reference sample of a diversity analysis, reduced to what every formula
// reads: the frequency counts f_k (how many species have abundance k), held as
// one class per distinct abundance value so that the work per sample size
// grows with the number of distinct values, not with the individuals.
//
// Abundance and incidence data share one shape. For abundance data the size N
// is the number of individuals n and the total U is n as well; for incidence
// data N is the number of sampling units T and U the number of incidences.
// Every formula is written in N and U so that one code path serves both.

#include <cstdint>
#include <span>
#include <vector>

#include "core/dataset.h"
#include "tavo/diversity_options.h"  // DataKind

namespace tavo {

struct AbundanceClass {
  std::int64_t value = 0;    // k: individuals (or units) per species
  std::int64_t species = 0;  // f_k (or Q_k)
};

struct SurveyProfile {
  DataKind kind = DataKind::kAbundance;
  std::int64_t size = 0;                // N: n individuals, or T units
  std::int64_t total = 0;               // U: n, or the incidences
  std::int64_t observed = 0;            // S_obs
  std::vector<AbundanceClass> classes;  // ascending values, species > 0
  // Sum of X(X - 1) over species; 64-bit because pooled counts grow large.
  std::int64_t pairSum = 0;

  // f_k (Q_k); 0 for a value no species has.
  std::int64_t Frequency(std::int64_t k) const;
};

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
