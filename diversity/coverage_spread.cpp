/*
 * Decides at which sizes a curve is evaluated, lengthens that list with sizes solved from
 * coverages, and cuts a finished result back to a chosen list. WithCoverageSpread starts from
 * CurveSizesOf and returns its longer list inside the options; after the analysis, AtSizes takes
 * the added sizes out again.
 */
#include "diversity/coverage_spread.h"

#include <algorithm>
#include <cmath>

#include "diversity/coverage_target.h"
#include "diversity/curve_sizes.h"
#include "diversity/hill_curve.h"
#include "diversity/log_tables.h"

namespace tavo {
namespace {

template <class Point>
void KeepSizes(std::vector<Point>& points, const std::vector<std::int64_t>& sizes) {
  // The binary search needs sizes in ascending order.
  std::erase_if(points, [&sizes](const Point& p) {
    return !std::binary_search(sizes.begin(), sizes.end(), p.size);
  });
}

}  // namespace

std::vector<std::int64_t> CurveSizesOf(const SurveyProfile& p, const DiversityOptions& options) {
  if (!options.sizes.empty()) return ListedSizes(p.size, options.sizes);
  return KnotSizes(p.size, options.endpoint.value_or(2 * p.size), options.knots);
}

DiversityOptions WithCoverageSpread(const SurveyProfile& p, const DiversityOptions& options,
                                    int count) {
  std::vector<std::int64_t> sizes = CurveSizesOf(p, options);
  if (sizes.empty() || count < 1) return options;
  const LogTables tables(p.size);
  const HillCurve curve(p, tables);
  const std::int64_t last = sizes.back();
  const double low = curve.Coverage(1.0);
  const double high = curve.Coverage(static_cast<double>(last));
  for (int i = 1; i <= count; ++i) {
    // Dividing by count + 1 leaves out both ends: from 0.2 to 0.8 with count 2, the targets are
    // 0.4 and 0.6.
    const double target = low + (high - low) * i / (count + 1);
    const auto reached = SizeForCoverage(curve, target);
    if (!reached) continue;
    const auto m = static_cast<std::int64_t>(std::llround(reached->size));
    sizes.push_back(std::clamp<std::int64_t>(m, 1, last));
  }
  // The appended sizes are still unsorted and may repeat; ListedSizes puts that right when the
  // analysis reads these options.
  DiversityOptions spread = options;
  spread.sizes = std::move(sizes);
  return spread;
}

// Both lists are cut by the same sizes, so a curve point and its coverage keep the same index.
DiversityResult AtSizes(DiversityResult r, const std::vector<std::int64_t>& sizes) {
  for (OrderCurve& c : r.curves) KeepSizes(c.points, sizes);
  KeepSizes(r.coverage, sizes);
  return r;
}

}  // namespace tavo
