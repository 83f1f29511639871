// The diversity analysis of a tiny survey: at most 20 species in 20 samples,
// read as abundance or incidence data, or every sample as an assemblage of
// its own (with or without the common coverage), with the orders, the sizes
// (or knots and endpoint), the coverage levels, the confidence level and at
// most 20 bootstrap replicates drawn from the fuzzed bytes, bad values among
// them. Everything passes the steps tavo-cli's diversity command takes:
// CheckOptions, the profile or the samples of the data set, the memory
// check, the analysis and the report, whose tables go to the fuzz target's
// folder; what a step refuses goes no further. An analysis must keep the
// promises of its results (see CheckCurves and CheckTables), its tables on
// disk must be its texts, it must give the same tables from the same seed on
// two threads, and a sample of a per-sample job analysed alone must give
// the bytes it has among the others.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/input_file.h"
#include "diversity/diversity_analysis.h"
#include "diversity/diversity_report.h"
#include "diversity/per_sample_analysis.h"
#include "diversity/per_sample_report.h"
#include "fuzz/fuzzed_survey.h"
#include "fuzz/work_dir.h"
#include "jobio/diversity_job.h"

namespace {

constexpr int kMaxReplicates = 20;
// Analyses past this many sizes are accepted by the memory check but would
// take the fuzzer seconds each; the check itself still sees every request.
constexpr double kMaxSizesAnalysed = 2000;
constexpr std::int64_t kHugeSize = std::numeric_limits<std::int64_t>::max();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Rounding in the sums of the curves; the promises hold up to this share.
constexpr double kTolerance = 1e-9;

void Check(bool condition, const std::string& what) {
  if (condition) return;
  std::fprintf(stderr, "tavo diversity fuzzer: %s\n", what.c_str());
  std::abort();
}

std::vector<int> FuzzedOrders(FuzzedDataProvider& in) {
  std::vector<int> orders;
  const int count = in.ConsumeIntegralInRange(0, 4);
  for (int i = 0; i < count; ++i) orders.push_back(in.PickValueInArray({0, 1, 2, 0, 1, 2, -1, 3}));
  return orders;
}

std::int64_t FuzzedSize(FuzzedDataProvider& in) {
  return in.PickValueInArray<std::int64_t>({1, 2, 0, -1, 1000000000000, kHugeSize - 1, kHugeSize,
                                            in.ConsumeIntegralInRange<std::int64_t>(1, 1000)});
}

double FuzzedCoverage(FuzzedDataProvider& in) {
  return in.PickValueInArray(
      {0.5, 0.9, 0.99, 0.0, 1.0, -0.5, 1e-300, 1.0 - 1e-16, kNaN, in.ConsumeProbability<double>()});
}

// Mostly what a user would ask, now and then what validation or the memory
// check must refuse.
tavo::DiversityOptions FuzzedOptions(FuzzedDataProvider& in) {
  tavo::DiversityOptions o;
  if (in.ConsumeBool()) o.orders = FuzzedOrders(in);
  if (in.ConsumeBool()) o.endpoint = FuzzedSize(in);
  o.knots = in.PickValueInArray(
      {40, 0, -1, 1, 2, 3, std::numeric_limits<int>::max(), in.ConsumeIntegralInRange(1, 100)});
  if (in.ConsumeBool()) {
    const int count = in.ConsumeIntegralInRange(0, 6);
    for (int i = 0; i < count; ++i) o.sizes.push_back(FuzzedSize(in));
  }
  const int targets = in.ConsumeIntegralInRange(0, 3);
  for (int i = 0; i < targets; ++i) o.coverageTargets.push_back(FuzzedCoverage(in));
  o.replicates =
      in.PickValueInArray({0, 2, -1, 1000000000, in.ConsumeIntegralInRange(0, kMaxReplicates)});
  o.level = in.PickValueInArray({0.95, 0.5, 0.0, 1.0, 1e-300, 1.0 - 1e-16, kNaN});
  o.threads = 1;
  return o;
}

// Asked sizes the fuzzer can afford (see kMaxSizesAnalysed).
bool SmallPlan(const tavo::SurveyProfile& p, const tavo::DiversityOptions& o) {
  if (!o.sizes.empty()) return true;
  const auto endpoint = static_cast<double>(o.endpoint.value_or(2 * p.size));
  return std::min(static_cast<double>(o.knots), endpoint) <= kMaxSizesAnalysed;
}

bool Near(double a, double b) {
  return std::abs(a - b) <= kTolerance * std::max({1.0, std::abs(a), std::abs(b)});
}

bool AtMost(double a, double b) { return a <= b || Near(a, b); }

// An interval, when there is one, holds its estimate; its ends respect the
// floor and the ceiling of the quantity.
void CheckEstimate(const tavo::Estimate& e, double floor, double ceiling, const std::string& what) {
  Check(!std::isnan(e.value), what + ": the estimate is NaN");
  Check(std::isnan(e.se) || e.se >= 0.0, what + ": a negative standard error");
  if (std::isnan(e.lower) || std::isnan(e.upper)) return;
  Check(AtMost(floor, e.lower) && AtMost(e.upper, ceiling), what + ": an end past its bound");
  Check(AtMost(e.lower, e.value) && AtMost(e.value, e.upper),
        what + ": the interval misses its estimate");
}

// A curve of knots starts at size 1; every curve rises through the
// reference size (where richness is the observed number of species) and is
// never negative; richness and coverage do not fall as the size grows.
void CheckCurves(const tavo::DiversityResult& r, const tavo::DiversityOptions& o) {
  const std::int64_t n = r.profile.size;
  for (const tavo::OrderCurve& curve : r.curves) {
    Check(curve.points.size() == r.coverage.size(), "curves of different lengths");
    Check(!curve.points.empty() && curve.points.front().size >= 1, "a curve starts below 1");
    Check(!o.sizes.empty() || curve.points.front().size == 1, "knots do not start at 1");
    for (std::size_t j = 0; j < curve.points.size(); ++j) {
      const tavo::CurvePoint& point = curve.points[j];
      const std::string at =
          "order " + std::to_string(curve.order) + " at " + std::to_string(point.size);
      Check(j == 0 || point.size > curve.points[j - 1].size, at + ": sizes not ascending");
      Check((point.method == tavo::SizeMethod::kObserved) == (point.size == n),
            at + ": the method does not match the size");
      CheckEstimate(point.estimate, 0.0, std::numeric_limits<double>::infinity(), at);
      if (curve.order != 0) continue;
      if (point.size == n)
        Check(point.estimate.value == static_cast<double>(r.profile.observed),
              at + ": observed richness differs from the species count");
      if (j > 0)
        Check(AtMost(curve.points[j - 1].estimate.value, point.estimate.value),
              at + ": richness falls");
    }
  }
  for (std::size_t j = 0; j < r.coverage.size(); ++j) {
    const std::string at = "coverage at " + std::to_string(r.coverage[j].size);
    CheckEstimate(r.coverage[j].estimate, 0.0, 1.0, at);
    Check(AtMost(0.0, r.coverage[j].estimate.value) && AtMost(r.coverage[j].estimate.value, 1.0),
          at + ": outside [0, 1]");
    if (j > 0)
      Check(AtMost(r.coverage[j - 1].estimate.value, r.coverage[j].estimate.value),
            at + ": coverage falls");
  }
}

// The analytic interval need not hold its estimate (without undetected
// species it is centred above it), but it stands above the observed
// richness; it is wholly undefined or wholly a number.
void CheckChao(const tavo::ChaoRichness& chao, double observed) {
  Check(AtMost(observed, chao.estimate), "Chao estimate below the observed richness");
  if (std::isnan(chao.se)) {
    Check(std::isnan(chao.lower) && std::isnan(chao.upper), "Chao interval half undefined");
    return;
  }
  Check(chao.se >= 0.0, "Chao SE negative");
  Check(AtMost(observed, chao.lower) && AtMost(chao.lower, chao.upper),
        "Chao interval upside down or below the observed richness");
}

// The asymptotic richness is at least the observed one; a size found for a
// target coverage reaches it, unless it was raised to 1.
void CheckTables(const tavo::DiversityResult& r) {
  const auto observed = static_cast<double>(r.profile.observed);
  for (const tavo::AsymptoticRow& row : r.asymptotic) {
    const std::string what = "asymptotic order " + std::to_string(row.order);
    if (row.order != 0) continue;
    Check(row.observed == observed, what + ": observed differs from the species count");
    Check(AtMost(observed, row.estimate.value), what + ": below the observed richness");
    CheckEstimate(row.estimate, observed, std::numeric_limits<double>::infinity(), what);
  }
  CheckChao(r.chao, observed);
  for (const tavo::CoverageBasedRow& row : r.coverageBased) {
    if (!row.reachable) continue;
    const std::string what = "coverage target " + std::to_string(row.target);
    Check(row.size >= 1.0, what + ": a size below 1");
    Check(row.size == 1.0 || std::abs(row.coverage - row.target) <= 1e-6,
          what + ": the size found does not reach the target");
    CheckEstimate(row.estimate, 0.0, std::numeric_limits<double>::infinity(), what);
  }
}

std::size_t LineCount(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

struct Tables {
  std::string curves, asymptotic, coverage;
  bool operator==(const Tables&) const = default;
};

// The three tables, the coverage table with its header even without rows.
Tables AllTablesOf(const tavo::DiversityResult& r) {
  return {tavo::CurvesCsv(r), tavo::AsymptoticCsv(r), tavo::CoverageCsv(r)};
}

void CheckTableShapes(const tavo::DiversityResult& r, const tavo::DiversityOptions& o,
                      const Tables& t) {
  const std::size_t orders = o.orders.size();
  Check(LineCount(t.curves) == 1 + orders * r.coverage.size(), "rows missing in the curves");
  Check(LineCount(t.asymptotic) == 2 + orders, "rows missing in the asymptotic table");
  Check(LineCount(t.coverage) == 1 + orders * o.coverageTargets.size(),
        "rows missing in the coverage table");
}

// The tables on disk are the texts, the coverage table only with rows.
void CheckWritten(const Tables& t, bool written) {
  Check(written, "a table could not be written");
  Check(tavo::fuzz::ReadBytes("fuzzed_curves.csv") == t.curves &&
            tavo::fuzz::ReadBytes("fuzzed_asymptotic.csv") == t.asymptotic,
        "the tables on disk differ from their texts");
  const bool coverage = LineCount(t.coverage) > 1;
  Check(!coverage || tavo::fuzz::ReadBytes("fuzzed_coverage.csv") == t.coverage,
        "the coverage table on disk differs from its text");
}

void RemoveTables() {
  for (const char* name : {"fuzzed_curves.csv", "fuzzed_asymptotic.csv", "fuzzed_coverage.csv"})
    std::remove(name);
}

tavo::DiversityResult Analyse(const tavo::SurveyProfile& p, const tavo::DiversityOptions& o,
                              std::uint32_t seed) {
  tavo::RandomGenerator rng;
  rng.SeedGenerator(seed);
  return tavo::AnalyseDiversity(p, o, rng);
}

struct Job {
  tavo::DiversityOptions options;
  std::uint32_t seed = 0;
  bool twoThreads = false;
};

// The survey as one assemblage, as tavo-cli diversity takes it.
void AnalyseSurvey(const tavo::DataSet& data, tavo::DataKind kind, Job job, tavo::MessageLog& log) {
  const std::optional<tavo::SurveyProfile> profile = tavo::DiversityProfileOf(data, kind, log);
  if (!profile || !tavo::DiversityFitsInMemory(*profile, job.options, log)) return;
  if (!SmallPlan(*profile, job.options)) return;
  const tavo::DiversityResult result = Analyse(*profile, job.options, job.seed);
  CheckCurves(result, job.options);
  CheckTables(result);
  const Tables tables = AllTablesOf(result);
  CheckTableShapes(result, job.options, tables);
  CheckWritten(tables, tavo::ReportDiversity(result, "fuzzed", log));
  if (job.twoThreads) {
    job.options.threads = 2;
    Check(AllTablesOf(Analyse(*profile, job.options, job.seed)) == tables,
          "two threads give other tables than one");
  }
}

Tables PerSampleTablesOf(const tavo::PerSampleDiversity& r) {
  return {tavo::PerSampleCurvesCsv(r), tavo::PerSampleAsymptoticCsv(r),
          tavo::PerSampleCoverageCsv(r)};
}

// A sample analysed alone, from its seed and with the common coverage among
// its targets, gives the bytes it has among the others.
void CheckAlone(const tavo::SampleAssemblage& a, const tavo::SampleDiversity& s,
                const tavo::PerSampleDiversity& r, const Job& job) {
  Check(s.sample == a.sample && s.seed == tavo::SampleSeed(job.seed, a.sample),
        "a sample's seed is not its own");
  tavo::DiversityOptions o = job.options;
  const auto& targets = o.coverageTargets;
  if (r.commonCoverage &&
      std::find(targets.begin(), targets.end(), *r.commonCoverage) == targets.end())
    o.coverageTargets.push_back(*r.commonCoverage);
  Check(AllTablesOf(Analyse(a.profile, o, s.seed)) == AllTablesOf(s.result),
        "a sample alone differs from itself among the others");
}

// Every sample its own assemblage, as tavo-cli diversity --per-sample.
void AnalyseEachSample(const tavo::DataSet& data, bool commonCoverage, std::size_t alone, Job job,
                       tavo::MessageLog& log) {
  const auto assemblages = tavo::SampleAssemblagesOf(data, log);
  if (!assemblages ||
      !tavo::PerSampleDiversityFitsInMemory(*assemblages, job.options, commonCoverage, log))
    return;
  for (const tavo::SampleAssemblage& a : *assemblages)
    if (!SmallPlan(a.profile, job.options)) return;
  const tavo::PerSampleDiversity r =
      tavo::AnalysePerSample(*assemblages, job.options, commonCoverage, job.seed);
  Check(r.samples.size() == assemblages->size(), "a sample is missing");
  for (const tavo::SampleDiversity& s : r.samples) {
    CheckCurves(s.result, job.options);
    CheckTables(s.result);
  }
  const Tables tables = PerSampleTablesOf(r);
  CheckWritten(tables, tavo::ReportPerSampleDiversity(r, "fuzzed", log));
  const std::size_t i = alone % r.samples.size();
  CheckAlone((*assemblages)[i], r.samples[i], r, job);
  if (job.twoThreads) {
    job.options.threads = 2;
    Check(PerSampleTablesOf(tavo::AnalysePerSample(*assemblages, job.options, commonCoverage,
                                                   job.seed)) == tables,
          "two threads give other tables than one");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tavo::fuzz::EnterWorkDir();
  RemoveTables();
  FuzzedDataProvider in(data, size);
  const bool incidence = in.ConsumeBool();
  const std::int32_t S = in.ConsumeIntegralInRange(1, tavo::fuzz::kMaxSurveySize);
  const std::int32_t Q = in.ConsumeIntegralInRange(1, tavo::fuzz::kMaxSurveySize);
  tavo::fuzz::WriteBytes("fuzzed.prn", tavo::fuzz::MatrixFile(in, S, Q));
  Job job;
  job.options = FuzzedOptions(in);
  job.seed = in.ConsumeIntegral<std::uint32_t>();
  job.twoThreads = in.ConsumeBool();
  const bool perSample = in.ConsumeBool();
  const bool commonCoverage = in.ConsumeBool();
  const auto alone = in.ConsumeIntegral<std::size_t>();

  if (tavo::CheckOptions(job.options) != tavo::OptionsCheck::kOk) return 0;
  if (job.options.replicates > kMaxReplicates) return -1;
  tavo::MessageLog log;
  const std::optional<tavo::DataSet> survey = tavo::LoadDataSet("fuzzed.prn", {}, log);
  if (!survey) return 0;
  const auto kind = incidence ? tavo::DataKind::kIncidence : tavo::DataKind::kAbundance;
  if (perSample)
    AnalyseEachSample(*survey, commonCoverage, alone, job, log);
  else
    AnalyseSurvey(*survey, kind, job, log);
  return 0;
}
