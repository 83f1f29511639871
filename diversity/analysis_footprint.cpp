#include "diversity/analysis_footprint.h"

#include <algorithm>
#include <cmath>

#include "core/physical_memory.h"
#include "diversity/undetected_species.h"
#include "threads/worker_pool.h"

namespace tavo {
namespace {

constexpr double kAllocationOverhead = 32.0;
// A row of the CSV tables or of the summary, as text, generously.
constexpr double kTextRowBytes = 256.0;

// ln k!, the harmonic numbers and ln k for k = 0..size.
double TablesBytes(std::int64_t size) {
  return (static_cast<double>(size) + 1.0) * (2.0 * sizeof(long double) + sizeof(double));
}

// At most one size per knot and none past the endpoint; listed sizes gain
// at most the three around the reference size.
double PlannedSizes(const SurveyProfile& p, const DiversityOptions& o) {
  if (!o.sizes.empty()) return static_cast<double>(o.sizes.size()) + 3.0;
  const auto endpoint = static_cast<double>(o.endpoint.value_or(2 * p.size));
  return std::min(static_cast<double>(o.knots), std::max(endpoint, static_cast<double>(p.size))) +
         1.0;
}

// The values of one sample: per size the orders and the coverage, then the
// asymptotes and the orders at every coverage target.
double Columns(const SurveyProfile& p, const DiversityOptions& o) {
  const auto orders = static_cast<double>(o.orders.size());
  const auto targets = static_cast<double>(o.coverageTargets.size());
  return PlannedSizes(p, o) * (orders + 1.0) + orders * (1.0 + targets);
}

// The bootstrap: the shares of the assemblage, a draw's counts and running
// sums, and per replicate its profile and its row of values.
double WorkingBytes(const SurveyProfile& p, const DiversityOptions& o) {
  const double species = static_cast<double>(p.observed) + std::ceil(EstimateUndetected(p).f0);
  const double drawing = species * (2.0 * sizeof(double) + sizeof(std::int64_t));
  const double replicate = sizeof(SurveyProfile) +
                           std::min(species, static_cast<double>(p.size)) * sizeof(AbundanceClass) +
                           Columns(p, o) * sizeof(double) + 3.0 * kAllocationOverhead;
  return drawing + std::max(o.replicates, 0) * replicate;
}

// The result and the rows of its tables as text.
double ResultBytes(const SurveyProfile& p, const DiversityOptions& o) {
  const auto orders = static_cast<double>(o.orders.size());
  const auto targets = static_cast<double>(o.coverageTargets.size());
  return PlannedSizes(p, o) * (orders + 1.0) * (sizeof(CurvePoint) + kTextRowBytes) +
         orders * targets * (sizeof(CoverageBasedRow) + kTextRowBytes) +
         Columns(p, o) * sizeof(double) + sizeof(DiversityResult);
}

bool FitsInMemory(double bytes) { return bytes < PhysicalMemoryBytes(); }

}  // namespace

double AnalysisBytes(const SurveyProfile& p, const DiversityOptions& options) {
  return TablesBytes(p.size) + WorkingBytes(p, options) + ResultBytes(p, options);
}

double PerSampleAnalysisBytes(const std::vector<SampleAssemblage>& assemblages,
                              const DiversityOptions& options, bool commonCoverage) {
  DiversityOptions each = options;
  if (commonCoverage) each.coverageTargets.push_back(0.5);
  std::int64_t largest = 0;
  double working = 0.0;
  double results = 0.0;
  for (const SampleAssemblage& a : assemblages) {
    largest = std::max(largest, a.profile.size);
    working = std::max(working, WorkingBytes(a.profile, each));
    results += ResultBytes(a.profile, each);
  }
  const unsigned threads = options.threads == 0 ? static_cast<unsigned>(AvailableCores())
                                                : static_cast<unsigned>(options.threads);
  // Each thread takes whole samples when there are enough of them.
  const double atOnce = assemblages.size() >= threads ? threads : 1.0;
  return TablesBytes(largest) + atOnce * working + results;
}

bool AnalysisFitsInMemory(const SurveyProfile& p, const DiversityOptions& options) {
  return FitsInMemory(AnalysisBytes(p, options));
}

bool PerSampleAnalysisFitsInMemory(const std::vector<SampleAssemblage>& assemblages,
                                   const DiversityOptions& options, bool commonCoverage) {
  return FitsInMemory(PerSampleAnalysisBytes(assemblages, options, commonCoverage));
}

}  // namespace tavo
