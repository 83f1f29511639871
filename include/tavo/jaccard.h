#pragma once
// Association between the species of a data set: the Jaccard-type index of
// every pair of species, from incidences (samples with both over samples
// with either) or from abundances (twice the shared individuals over all of
// both), and the counts of the 30 classes tavo's histogram shows.
//
// A data set without a sample-by-species table (a vector file), or one
// whose species x species matrices would not fit in memory, is refused:
// the outcome says which, and carries tavo's lines for it.

#include <string>
#include <vector>

#include "tavo/data_set.h"

namespace tavo {

enum class JaccardBasis { kIncidence, kAbundance };

inline constexpr int kJaccardClasses = 30;

// Why the index of a data set cannot be had.
enum class JaccardCheck {
  kOk,
  kNoTable,          // no sample-by-species table (vector input)
  kNotEnoughMemory,  // S x S does not fit
};

struct JaccardOutcome {
  bool ok = false;
  // Without ok: why (no sample-by-species table, not enough memory), as a
  // value and as the lines tavo logs for it.
  JaccardCheck problem = JaccardCheck::kOk;
  std::vector<std::string> messages;
  // Every pair i < j in row order; NaN for a pair found in no sample.
  std::vector<double> pairIndices;
  // Class k holds k/30 < v <= (k+1)/30, the first also 0.
  std::vector<double> classCounts;
};

JaccardOutcome JaccardSummary(const DataSet& data, JaccardBasis basis);

// tavo's first line of every refusal of a Jaccard distribution, ended by a
// line feed; the window's own when no data set is loaded.
std::string JaccardRefusalLine(bool incidence);

}  // namespace tavo
