#pragma once
// The rarefaction and extrapolation curve of one reference sample (Chao et
// al. 2014; Colwell et al. 2012): the expected Hill numbers of orders 0, 1
// and 2 and the sample coverage at any size m >= 1. Below the reference size
// N a size is a random subsample without replacement (hypergeometric); at N
// the values are the sample's own; beyond N the extrapolation rests on the
// undetected-species factor A. Sizes below N that are not integers take the
// straight line between their neighbours (coverage-based use).
//
// Every sum runs over the distinct abundance values, never over the
// individuals, so that a million reads cost no more than their profile.

#include <array>
#include <cstdint>
#include <optional>

#include "diversity/log_tables.h"
#include "diversity/survey_profile.h"
#include "diversity/undetected_species.h"

namespace tavo {

class HillCurve {
 public:
  // tables must cover p.size and outlive the curve.
  HillCurve(const SurveyProfile& p, const LogTables& tables);

  // qD(m) for order 0, 1 or 2 and m >= 1.
  double Diversity(int order, double m) const;
  // The estimated sample coverage C(m), m >= 1.
  double Coverage(double m) const;

  const SurveyProfile& Profile() const { return p_; }
  const Undetected& UndetectedPart() const { return undetected_; }
  // qD at m = N - 1, kept for the extrapolation of order 1 and for tests.
  double ShannonOneBelow() const { return shannonBelow_; }
  // The asymptotic order-1 diversity the extrapolation approaches. Its tail
  // costs O(N), so it is computed at the first call; a curve therefore
  // belongs to one thread.
  double ShannonLimit() const;

 private:
  // A series is an order (0, 1, 2) or the coverage. Up to N: between
  // integer sizes, the straight line.
  double Linear(int series, double m) const;
  double AtIntegerBelow(int series, std::int64_t m) const;
  double RarefiedRichness(std::int64_t m) const;
  double RarefiedShannon(std::int64_t m) const;
  double RarefiedCoverage(std::int64_t m) const;
  double Simpson(double m) const;
  double Extrapolated(int order, double extra) const;
  double ObservedShannon() const;
  double ShannonAtSizeBelow() const;

  const SurveyProfile& p_;
  const LogTables& tables_;
  Undetected undetected_;
  std::array<double, 3> observed_{};
  double coverageAtSize_ = 1.0;
  double shannonBelow_ = 0.0;
  mutable std::optional<double> shannonLimit_;
};

}  // namespace tavo
