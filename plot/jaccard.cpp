/*
 * Sums, sample by sample, how far each two species occur together and divides that by their joint
 * total. Each square matrix holds two measures: presence counts above the diagonal, abundances
 * below it. AllocateJaccard must come before each ComputeJaccard, which adds to the sums without
 * clearing them; PairIndices then reads one triangle.
 */
#include "plot/jaccard.h"

#include <algorithm>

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
  // With 3 and 5 individuals the upper cells gain 1 of 1 and the lower ones 6 of 8, an abundance
  // index of 0.75 from this sample alone.
  if (ni != 0 && nj != 0) {
    jm.shared[i][j] += 1;
    jm.shared[j][i] += 2 * std::min(ni, nj);
  }
  if (ni == 0 && nj == 0) return;
  jm.unions[i][j] += 1;
  jm.unions[j][i] += i != j ? ni + nj : ni;
}

}  // namespace

void ComputeJaccard(JaccardMatrices& jm, const Table& matrix) {
  const std::size_t s = jm.shared.size();
  const std::size_t q_max = std::min(matrix.size(), static_cast<std::size_t>(std::max(jm.Q, 0)));
  for (std::size_t q = 0; q < q_max; ++q) {
    const std::vector<std::int32_t>& row = matrix[q];
    const std::size_t width = std::min(s, row.size());
    for (std::size_t i = 0; i < width; ++i)
      for (std::size_t j = i; j < width; ++j) AddSample(jm, i, j, row[i], row[j]);
  }
  // Two species absent from every sample give 0 / 0, which is NaN.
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

}  // namespace tavo
