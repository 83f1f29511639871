#pragma once
// Jaccard-type association between species, from the sample-by-species
// table. Each S x S matrix keeps two indices in its two triangles:
//   i < j: incidence-based, (samples with both) / (samples with either);
//   i > j: abundance-based, 2 sum min(n_qi, n_qj) / sum (n_qi + n_qj),
// summed over the samples where either species occurs. A pair that occurs
// in no sample has union 0 and so no index (NaN).

#include <cstdint>
#include <vector>

#include "core/dataset.h"
#include "tavo/jaccard.h"  // kJaccardClasses, JaccardCheck

namespace tavo {

struct JaccardMatrices {
  std::int32_t allocated = 0;
  std::vector<std::vector<double>> shared;
  std::vector<std::vector<double>> unions;  // "union" is taken by the language
  std::vector<std::vector<double>> index;
  std::int32_t S = 0;
  std::int32_t Q = 0;
};

// Frees any earlier matrices, then makes shared and unions zero-filled.
// Throws std::bad_alloc when S x S does not fit in memory.
void AllocateJaccard(JaccardMatrices& jm, std::int32_t Q, std::int32_t S);
// Fills the three matrices from the table (Q rows of S counts).
void ComputeJaccard(JaccardMatrices& jm, const Table& matrix);
void FreeJaccard(JaccardMatrices& jm);

// The index of every pair i < j in row order: the upper triangle when
// incidence-based, the lower when abundance-based.
std::vector<double> PairIndices(const JaccardMatrices& jm, bool incidence);

// The counts of the 30 classes: class k holds k/30 < v <= (k+1)/30, the
// first also 0 and below, the last also above 1; pairs without an index
// fall in none.
std::vector<double> JaccardClassCounts(const JaccardMatrices& jm, bool incidence);

// The matrices of a loaded data set's table, or why not (jm then holds
// none).
JaccardCheck JaccardOf(const DataSet& data, JaccardMatrices& jm);

}  // namespace tavo
