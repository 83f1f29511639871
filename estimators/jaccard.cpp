/*
 * Measures how often two species occur together across samples, by incidence and by abundance in
 * one pass. JaccardOf checks the table, sizes the matrices and fills them: numerators and
 * denominators are summed sample by sample and divided only at the end. ComputeJaccard adds to
 * what the matrices hold, so each run needs a fresh AllocateJaccard before it.
 */
#include "estimators/jaccard.h"

#include <algorithm>
#include <new>

#include "estimators/histogram_bins.h"

namespace tavo {

void AllocateJaccard(JaccardMatrices& jm, std::int32_t Q, std::int32_t S) {
  FreeJaccard(jm);
  const std::size_t s = S > 0 ? static_cast<std::size_t>(S) : 0;
  jm.shared.assign(s, std::vector<double>(s, 0.0));
  jm.unions.assign(s, std::vector<double>(s, 0.0));
  jm.index.assign(s, std::vector<double>(s, 0.0));
  jm.S = S;
  jm.Q = Q;
  jm.allocated = 1;
}

namespace {

// One sample's contribution to the pair (i, j), i <= j.
void AddSample(JaccardMatrices& jm, std::size_t i, std::size_t j, double ni, double nj) {
  if (ni != 0 && nj != 0) {
    jm.shared[i][j] += 1;
    // Counts 3 and 5 add 1 shared sample above the diagonal and 2 * 3 = 6 here, against 1 and 8 in
    // unions; from this sample alone the indices would be 1 and 0.75.
    jm.shared[j][i] += 2 * std::min(ni, nj);
  }
  if (ni == 0 && nj == 0) return;
  jm.unions[i][j] += 1;
  jm.unions[j][i] += i != j ? ni + nj : ni;
}

}  // namespace

void ComputeJaccard(JaccardMatrices& jm, const Table& matrix) {
  const std::size_t s = jm.shared.size();
  // A negative Q is raised to 0 before the cast, which would otherwise turn it into a huge row
  // count.
  const std::size_t q_max = std::min(matrix.size(), static_cast<std::size_t>(std::max(jm.Q, 0)));
  for (std::size_t q = 0; q < q_max; ++q) {
    const std::vector<std::int32_t>& row = matrix[q];
    const std::size_t width = std::min(s, row.size());
    for (std::size_t i = 0; i < width; ++i)
      for (std::size_t j = i; j < width; ++j) AddSample(jm, i, j, row[i], row[j]);
  }
  for (std::size_t i = 0; i < s; ++i)
    for (std::size_t j = 0; j < s; ++j) jm.index[i][j] = jm.shared[i][j] / jm.unions[i][j];
}

void FreeJaccard(JaccardMatrices& jm) {
  if (!jm.allocated) return;
  jm.shared = {};
  jm.unions = {};
  jm.index = {};
  jm.allocated = 0;
}

std::vector<double> PairIndices(const JaccardMatrices& jm, bool incidence) {
  std::vector<double> values;
  const std::size_t s = jm.index.size();
  if (s < 2) return values;
  values.reserve(s * (s - 1) / 2);
  for (std::size_t i = 0; i + 1 < s; ++i)
    for (std::size_t j = i + 1; j < s; ++j)
      values.push_back(incidence ? jm.index[i][j] : jm.index[j][i]);
  return values;
}

std::vector<double> JaccardClassCounts(const JaccardMatrices& jm, bool incidence) {
  // A pair that never shares a sample has index 0, equal to the first edge, so it is counted only
  // because the ends are open.
  return CountInBins(MakeBinEdges(kJaccardClasses, 0.0, 1.0), PairIndices(jm, incidence), true);
}

namespace {

bool HasTable(const DataSet& g) {
  if (g.IsVectorInput || g.QdMax <= 0 || g.Matrix.size() < static_cast<std::size_t>(g.QdMax))
    return false;
  // ComputeJaccard cuts its loops to the width of a short row, so a narrow row is refused here
  // instead of silently losing species.
  for (std::int32_t q = 0; q < g.QdMax; ++q)
    if (g.Matrix[q].size() < static_cast<std::size_t>(g.SpMax)) return false;
  return true;
}

}  // namespace

// A vector file has no table of samples by species to associate, and the
// matrices grow with the square of the species count.
JaccardCheck JaccardOf(const DataSet& g, JaccardMatrices& jm) {
  if (!HasTable(g)) return JaccardCheck::kNoTable;
  try {
    AllocateJaccard(jm, g.QdMax, g.SpMax);
  } catch (const std::bad_alloc&) {
    FreeJaccard(jm);
    return JaccardCheck::kNotEnoughMemory;
  }
  ComputeJaccard(jm, g.Matrix);
  return JaccardCheck::kOk;
}

}  // namespace tavo
