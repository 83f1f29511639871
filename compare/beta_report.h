#pragma once
// The reports of a comparison as text: the tidy table of every pair's (and
// the N-assemblage) rows, a square distance matrix per measure in the
// "lsmat" layout that scikit-bio's DistanceMatrix and R's read.table read,
// and the summary a front end logs. Pure functions of the result; the
// writer to disk is beta_files.h.

#include <functional>
#include <string>

#include "compare/comparison.h"

namespace tavo {

// NAME_beta.csv: one header line, then per pair (input order) its rows,
// then for N >= 3 the rows of all together, ids "*".
//
// Both tables of many assemblages take a while to write; stop, when given,
// is asked before the rows of each first assemblage, and a true answer
// ends the text there (the caller drops it).
std::string BetaTableText(const CompareResult& r, const std::function<bool()>& stop = {});

struct DistanceText {
  std::string text;
  std::int64_t undefined = 0;  // distances written as nan
};

// 1 - the measure's estimate (observed, with observed) of every pair;
// zeros on the diagonal. The measure must be a reported similarity.
DistanceText DistanceMatrixText(const CompareResult& r, Measure m, bool observed,
                                const std::function<bool()>& stop = {});

// The readable summary: the pair's rows for two assemblages; for more, the
// rows of all together and the range of each asked measure over the pairs.
std::string CompareSummaryText(const CompareResult& r, const MeasureSet& asked);

}  // namespace tavo
