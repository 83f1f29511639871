#pragma once
// The assemblage a pair's bootstrap samples from (Chao et al. 2006, with the
// placement of undetected shared species of the reference implementation,
// mended where it slips): every species seen, in either sample, with its
// detected share; the species one sample saw and the other likely holds
// unseen get a small share there; undetected shared species and each
// assemblage's own undetected species are added. Which of a sample's own
// species the other holds unseen is drawn afresh for every replicate.

#include <cstdint>
#include <span>
#include <vector>

#include "compare/assemblage.h"
#include "compare/detection.h"
#include "compare/shared_species.h"
#include "random/random_generator.h"

namespace tavo {

struct PairAssemblageInput {
  DataKind kind = DataKind::kAbundance;
  const Assemblage* first = nullptr;
  const Assemblage* second = nullptr;
  const AssemblageSums* firstSums = nullptr;
  const AssemblageSums* secondSums = nullptr;
  const Detection* firstDetection = nullptr;
  const Detection* secondDetection = nullptr;
};

// Rows: the shared species, those seen only in 1 (the block R1), those
// seen only in 2 (R2), then the added ones. Within R1, `picks[1]` rows,
// drawn at random, get column 2's share `placed[1]` (R2 mirrored).
struct PairAssemblage {
  DataKind kind = DataKind::kAbundance;
  std::vector<double> columns[2];
  std::int64_t sizes[2] = {0, 0};       // n_k, or T_k
  std::int32_t blockBegin[2] = {0, 0};  // R1 and R2
  std::int32_t blockEnd[2] = {0, 0};
  std::int64_t picks[2] = {0, 0};  // rows of R2 given column 1's share, of R1 column 2's
  double placed[2] = {0.0, 0.0};   // e_k: the share of an undetected species placed among shared
  double other[2] = {0.0, 0.0};    // the share of one of k's own undetected species
};

PairAssemblage BuildPairAssemblage(const PairAssemblageInput& in);

// One replicate: the counts of every row in the two samples. Draws, in
// order: the picks of R1, those of R2, then sample 1 and sample 2
// (multinomial for abundance data, a binomial per row for incidence; see
// random/binomial_draw.h for the uniforms each takes).
void DrawPairReplicate(const PairAssemblage& pa, RandomGenerator& rng,
                       std::vector<std::int64_t> (&counts)[2]);

// Chooses `count` distinct indices of [begin, end) uniformly (a partial
// Fisher-Yates shuffle), count uniforms.
void ChooseRows(RandomGenerator& rng, std::int32_t begin, std::int32_t end, std::int64_t count,
                std::vector<std::int32_t>& chosen);

}  // namespace tavo
