#pragma once
// The assemblages a comparison reads: named count vectors over one list of
// species, held sparse (amplicon samples see a few hundred of tens of
// thousands of features), with the per-assemblage sums every pair formula
// reuses, computed once instead of once per pair.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "tavo/diversity_options.h"  // DataKind

namespace tavo {

struct Assemblage {
  std::string name;
  std::vector<std::int32_t> species;  // ascending indices of the species present
  std::vector<std::int64_t> counts;   // their counts X_ik (incidence: Y_ik), all > 0
  std::int64_t units = 0;             // incidence data: the sampling units T_k
};

// What a command hands over: the kind of data and the assemblages, in the
// order of the report, each over the same speciesCount species.
struct AssemblageSet {
  DataKind kind = DataKind::kAbundance;
  std::int32_t speciesCount = 0;
  std::vector<Assemblage> members;
};

// The nonzero entries of a dense vector of counts.
Assemblage MakeAssemblage(std::string name, std::span<const std::int64_t> counts,
                          std::int64_t units = 0);

// The sums of one assemblage that the pair and set formulas read.
struct AssemblageSums {
  std::int64_t size = 0;      // n_k, or T_k: the size behind K_k = (size - 1)/size
  std::int64_t total = 0;     // n_k, or U_k: the divisor of the relative abundances
  std::int64_t observed = 0;  // D_k
  std::int64_t f1 = 0;        // singletons (uniques)
  std::int64_t f2 = 0;        // doubletons (duplicates)
  double squares = 0.0;       // sum of p^2, p = X/total
  double pairShare = 0.0;     // A_k = sum X(X - 1) / (total (total - 1)), unbiased for sum p^2
  double absSquares = 0.0;    // sum a^2 with a = X (abundance) or Y/T (incidence)
  double absUnbiased = 0.0;   // sum X(X - 1), or sum (Y/T)(Y - 1)/(T - 1)
  double chao1 = 0.0;         // S_k with the (size - 1)/size factor (pair q = 0)
  double chao1Plain = 0.0;    // S_k without it (set q = 0)
};

AssemblageSums SumsOf(const Assemblage& a, DataKind kind);
// The same from counts held densely (zeros are skipped): a bootstrap
// replicate, without making an Assemblage of it.
AssemblageSums SumsOfCounts(std::span<const std::int64_t> counts, DataKind kind,
                            std::int64_t units);

// The weight of a count in the absolute q = 2 measures: the count itself,
// or for incidence data the detection probability Y/T.
inline double AbsoluteWeight(std::int64_t x, DataKind kind, std::int64_t units) {
  return kind == DataKind::kAbundance ? static_cast<double>(x)
                                      : static_cast<double>(x) / static_cast<double>(units);
}

}  // namespace tavo
