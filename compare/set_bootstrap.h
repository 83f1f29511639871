#pragma once
// The assemblage the bootstrap of N assemblages together samples from
// (Chao & Chiu 2016, as the reference implementation builds it): the
// species seen anywhere plus the undetected ones of the pooled sample, each
// assemblage with its detected shares and, for its own undetected species,
// equal shares on rows it did not see, drawn afresh for every replicate.

#include <cstdint>
#include <vector>

#include "compare/assemblage.h"
#include "random/random_generator.h"

namespace tavo {

struct SetColumn {
  std::vector<double> shares;            // one per row; 0 on the rows k did not see
  std::vector<std::int32_t> unseenRows;  // the rows k did not see
  std::int64_t size = 0;                 // n_k, or T_k
  std::int64_t undetected = 0;           // rows of unseenRows that get `unseenShare`
  double unseenShare = 0.0;
};

struct SetAssemblage {
  DataKind kind = DataKind::kAbundance;
  std::int32_t rows = 0;
  std::vector<SetColumn> columns;
};

// sums: SumsOf each member, in order.
SetAssemblage BuildSetAssemblage(const AssemblageSet& set, const std::vector<AssemblageSums>& sums);

// One replicate as an assemblage set over the rows; per assemblage, in
// order, the undetected rows chosen and then its sample drawn. False when
// some assemblage drew nothing (the replicate is to be discarded).
bool DrawSetReplicate(const SetAssemblage& sa, RandomGenerator& rng, AssemblageSet& replicate);

// rnd(num/den), halves to even, for num >= 0 and den > 0.
std::int64_t RoundHalfEven(std::int64_t num, std::int64_t den);

}  // namespace tavo
