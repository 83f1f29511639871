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
  // Per column, per row: the index of the species in assemblage k's list
  // whose draw the row takes, or -1 for a species k did not see.
  std::vector<std::int32_t> sources[2];
  // Per column: the rows of k's undetected species, the picks left aside.
  std::vector<std::int32_t> undetectedRows[2];
  // Abundance: column k has no row for the deficit its assemblage's draw
  // sets aside (no undetected species, yet singletons), so it is drawn
  // here from the column itself.
  bool direct[2] = {false, false};
};

// One replicate's counts of the rows in the two samples, and the scratch
// that makes them.
struct PairReplicate {
  std::vector<std::int64_t> counts[2];
  std::vector<std::int32_t> undetectedRows[2];
  std::vector<std::int32_t> chosen;
};

PairAssemblage BuildPairAssemblage(const PairAssemblageInput& in);

// The part of a replicate that one assemblage's sample makes alone, drawn
// once for every pair it is in: abundance, Multinomial(n_k) over the
// detected species' shares and, last, the deficit 1 - C_k that the pair
// spreads over k's undetected species; incidence, Binomial(T_k, share) for
// each detected species (and a last 0). counts: the species' count + 1.
//
// Grouping the undetected species of a multinomial into one category and
// spreading its count evenly afterwards draws the same distribution as the
// pair's own multinomial (their shares are equal), so each pair's
// replicates are what they would be alone; only the pairs that share an
// assemblage now share its draws, which no pair's row can see.
void DrawAssemblageReplicate(DataKind kind, const AssemblageSums& sums, const Detection& d,
                             RandomGenerator& rng, std::span<std::int64_t> counts);

// One replicate of the pair from its assemblages' draws. Draws, in order:
// the picks of R1, those of R2, then per sample: abundance, a row for each
// undetected individual (or, direct, the whole sample); incidence, a
// binomial per undetected row.
void DrawPairReplicate(const PairAssemblage& pa, const std::span<const std::int64_t> (&drawn)[2],
                       RandomGenerator& rng, PairReplicate& out);

// Chooses `count` distinct indices of [begin, end) uniformly (a partial
// Fisher-Yates shuffle), count uniforms.
void ChooseRows(RandomGenerator& rng, std::int32_t begin, std::int32_t end, std::int64_t count,
                std::vector<std::int32_t>& chosen);

}  // namespace tavo
