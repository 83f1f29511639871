#pragma once
// Every number the bootstrap varies, for one sample, in one flat row: the
// same function evaluates the reference sample and each replicate, so the
// standard error of a value is the spread of one column.

#include <cstdint>
#include <vector>

#include "diversity/log_tables.h"
#include "diversity/survey_profile.h"

namespace tavo {

struct AnalysisPlan {
  std::vector<std::int64_t> sizes;
  std::vector<int> orders;
  std::vector<double> coverageTargets;

  // Column layout: per size, the orders then the coverage; the asymptotic
  // value per order; per coverage target, the diversity per order.
  std::size_t Columns() const;
  std::size_t CurveColumn(std::size_t size, std::size_t order) const;
  std::size_t CoverageColumn(std::size_t size) const;
  std::size_t AsymptoticColumn(std::size_t order) const;
  std::size_t TargetColumn(std::size_t target, std::size_t order) const;
};

// The row of p; a coverage target p's curve cannot reach gives NaN.
std::vector<double> EvaluatePlan(const SurveyProfile& p, const LogTables& tables,
                                 const AnalysisPlan& plan);

}  // namespace tavo
