#include "diversity/analysis_footprint.h"

#include <algorithm>
#include <cmath>

#include "core/physical_memory.h"
#include "diversity/undetected_species.h"

namespace tavo {
namespace {

constexpr double kAllocationOverhead = 32.0;
// A row of the CSV tables or of the summary, as text, generously.
constexpr double kTextRowBytes = 256.0;

// At most one size per knot and none past the endpoint; listed sizes gain
// at most the three around the reference size.
double PlannedSizes(const SurveyProfile& p, const DiversityOptions& o) {
  if (!o.sizes.empty()) return static_cast<double>(o.sizes.size()) + 3.0;
  const auto endpoint = static_cast<double>(o.endpoint.value_or(2 * p.size));
  return std::min(static_cast<double>(o.knots), std::max(endpoint, static_cast<double>(p.size))) +
         1.0;
}

}  // namespace

double AnalysisBytes(const SurveyProfile& p, const DiversityOptions& o) {
  const double sizes = PlannedSizes(p, o);
  const auto orders = static_cast<double>(o.orders.size());
  const auto targets = static_cast<double>(o.coverageTargets.size());
  const double columns = sizes * (orders + 1.0) + orders * (1.0 + targets);
  const auto size = static_cast<double>(p.size);
  const double tables = (size + 1.0) * (2.0 * sizeof(long double) + sizeof(double));
  // The shares of the bootstrap assemblage, and per draw its counts and
  // the running sums of the shares.
  const double species = static_cast<double>(p.observed) + std::ceil(EstimateUndetected(p).f0);
  const double drawing = species * (2.0 * sizeof(double) + sizeof(std::int64_t));
  const double replicate = sizeof(SurveyProfile) +
                           std::min(species, size) * sizeof(AbundanceClass) +
                           columns * sizeof(double) + 3.0 * kAllocationOverhead;
  const double result =
      sizes * (orders + 1.0) * (sizeof(CurvePoint) + kTextRowBytes + sizeof(double)) +
      orders * targets * (sizeof(CoverageBasedRow) + kTextRowBytes) + columns * sizeof(double);
  return tables + drawing + std::max(o.replicates, 0) * replicate + result;
}

bool AnalysisFitsInMemory(const SurveyProfile& p, const DiversityOptions& options) {
  return AnalysisBytes(p, options) < PhysicalMemoryBytes();
}

}  // namespace tavo
