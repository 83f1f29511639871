#pragma once
// Association between the species of a data set: the Jaccard-type index of
// every pair of species, from incidences (samples with both over samples
// with either) or from abundances (twice the shared individuals over all of
// both), and the counts of the 30 classes tavo's histogram shows.

#include <string>
#include <vector>

#include "estimators/jaccard.h"  // kJaccardClasses, JaccardCheck
#include "tavo/data_set.h"
#include "wording/plot_wording.h"  // JaccardProblemLines: tavo's words for a JaccardCheck

namespace tavo {

enum class JaccardBasis { kIncidence, kAbundance };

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

}  // namespace tavo
