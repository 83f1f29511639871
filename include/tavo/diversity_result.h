#pragma once
// The values a diversity job (tavo/diversity.h) hands back. One
// assemblage's analysis (DiversityResult) holds the reference sample
// reduced to its frequency counts (SurveyProfile), the size-based curves of
// the chosen orders with the sample coverage, the asymptotic estimates, the
// analytic Chao1 (Chao2) row and the coverage-based values, each with a
// bootstrap standard error and a normal interval (estimate +- z SE, cut
// where the quantity cannot go). An analysis of every sample alone, or of
// groups, holds one such result per assemblage (PerSampleDiversity); the
// tables are the CSV texts tavo-cli writes of them (DiversityTables).
//
// The result is laid out for its readers: one curve per order (sizes,
// methods, estimates, bounds) for a plot, the coverage per size for a
// completeness plot, and the tables the reports print.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "tavo/diversity_options.h"  // DataKind

namespace tavo {

// One class per distinct abundance value, so that the work per sample
// size grows with the number of distinct values, not with the individuals.
struct AbundanceClass {
  std::int64_t value = 0;    // k: individuals (or units) per species
  std::int64_t species = 0;  // f_k (or Q_k)
};

// The reference sample of an analysis, reduced to what every formula
// reads: the frequency counts f_k (how many species have abundance k).
// Abundance and incidence data share one shape: for abundance data the size
// N is the number of individuals n and the total U is n as well; for
// incidence data N is the number of sampling units T and U the number of
// incidences.
struct SurveyProfile {
  DataKind kind = DataKind::kAbundance;
  std::int64_t size = 0;                // N: n individuals, or T units
  std::int64_t total = 0;               // U: n, or the incidences
  std::int64_t observed = 0;            // S_obs
  std::vector<AbundanceClass> classes;  // ascending values, species > 0
  // Sum of X(X - 1) over species; 64-bit because pooled counts grow large.
  std::int64_t pairSum = 0;

  // f_k (Q_k); 0 for a value no species has.
  std::int64_t Frequency(std::int64_t k) const;
};

// Chao1 (abundance) or Chao2 (incidence) richness with its analytic
// variance and log-normal confidence interval (Chao 1987, with the (N-1)/N
// factor). The interval is asymmetric and never falls below the observed
// richness; SE and interval are NaN where the variance formula falls below
// zero.
struct ChaoRichness {
  double estimate = 0.0;
  double se = 0.0;
  double lower = 0.0;
  double upper = 0.0;
};

enum class SizeMethod { kRarefaction, kObserved, kExtrapolation };

// A value with its bootstrap spread; se, lower and upper are NaN without
// bootstrap replicates.
struct Estimate {
  double value = 0.0;
  double se = std::numeric_limits<double>::quiet_NaN();
  double lower = std::numeric_limits<double>::quiet_NaN();
  double upper = std::numeric_limits<double>::quiet_NaN();
};

struct CurvePoint {
  std::int64_t size = 0;
  SizeMethod method = SizeMethod::kObserved;
  Estimate estimate;
};

struct OrderCurve {
  int order = 0;
  std::vector<CurvePoint> points;
};

struct AsymptoticRow {
  int order = 0;
  double observed = 0.0;
  Estimate estimate;
};

// The diversity of one order at one target coverage.
struct CoverageBasedRow {
  int order = 0;
  double target = 0.0;
  bool reachable = false;  // false: no size reaches the target, nothing else is set
  double size = 0.0;       // m, not rounded
  SizeMethod method = SizeMethod::kObserved;
  Estimate estimate;
  double coverage = 0.0;  // reached at m
};

struct DiversityResult {
  SurveyProfile profile;
  double sampleCoverage = 0.0;  // C at the reference size
  std::vector<OrderCurve> curves;
  std::vector<CurvePoint> coverage;  // C(m) at the sizes of the curves
  std::vector<AsymptoticRow> asymptotic;
  ChaoRichness chao;
  std::vector<CoverageBasedRow> coverageBased;
  int replicatesUsed = 0;  // incidence replicates without any species are dropped
  double level = 0.95;
  // Richness extrapolated beyond twice the reference size is unreliable
  // (Chao et al. 2014); orders 1 and 2 level off and tolerate it.
  bool richnessBeyondDoubleSize = false;
  bool fewIncidences = false;  // incidence data with U < T
  // Ended by a stop request during the bootstrap: nothing else is set.
  bool stopped = false;
};

// One assemblage of an analysis of several: a sample of the table, or a
// group of samples.
struct SampleDiversity {
  std::int32_t sample = 0;  // row of the table, from 0
  std::string label;
  std::uint32_t seed = 0;  // of its replicates
  DiversityResult result;
};

struct PerSampleDiversity {
  std::vector<SampleDiversity> samples;  // in table order
  // The common coverage, when asked for, and the sample that sets it.
  std::optional<double> commonCoverage;
  std::size_t commonCoverageSample = 0;  // index into samples
  // Ended by a stop request before every sample was analysed: the samples
  // not reached, or left halfway, hold empty results.
  bool stopped = false;
};

// The common coverage of the samples of a table and the one that sets it
// (the first of the least), read one sample at a time.
struct CommonCoverage {
  double level = 0.0;
  std::int32_t sample = 0;  // its row, from 0
  std::string label;
};

// The three tables as written to NAME_curves.csv, NAME_asymptotic.csv and
// NAME_coverage.csv; coverage is empty when no coverage level was asked for
// (and then no file is written).
struct DiversityTables {
  std::string curves;
  std::string asymptotic;
  std::string coverage;
  std::string samples;  // NAME_samples.csv, a row per sample; empty: no file
};

}  // namespace tavo
