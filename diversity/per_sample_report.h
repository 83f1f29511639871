#pragma once
// The texts of a per-sample diversity analysis: the three CSV tables of the
// single analysis with a first column "assemblage" (the sample's label) and
// every sample's rows, and a summary of one line per sample.
//
// Both are made a sample at a time (PerSampleRowsOf, PerSampleSummaryText),
// so that a job of many samples can write each one's rows as it finishes
// instead of holding every result; the whole-result functions are the same
// steps over every sample.

#include <optional>
#include <string>

#include "diversity/per_sample_analysis.h"

namespace tavo {

std::string PerSampleCurvesCsv(const PerSampleDiversity& r);
std::string PerSampleAsymptoticCsv(const PerSampleDiversity& r);
std::string PerSampleCoverageCsv(const PerSampleDiversity& r);

// The lines of the three tables that one sample gives, or (for the header
// line) none does.
struct PerSampleRows {
  std::string curves;
  std::string asymptotic;
  std::string coverage;
};

PerSampleRows PerSampleHeaderRows();
PerSampleRows PerSampleRowsOf(const SampleDiversity& s);

// Per sample: n, observed species, sample coverage, the asymptotic estimate
// of each order and the seed of its replicates; then the common coverage,
// when asked for, and the warnings.
std::string PerSampleSummary(const PerSampleDiversity& r);

// The same for groups of samples, each value of column one assemblage of
// kind.
std::string GroupSummary(const PerSampleDiversity& r, DataKind kind, const std::string& column);

// The summary of PerSampleSummary grown a sample at a time, in table order:
// a line each, and the labels its warnings will name.
class PerSampleSummaryText {
 public:
  // unit: what one assemblage is called ("sample").
  PerSampleSummaryText(std::string title, std::string unit);
  void Add(const SampleDiversity& s);
  // commonLabel names the assemblage that sets the common coverage, when
  // there is one.
  std::string Text(const std::optional<double>& commonCoverage,
                   const std::string& commonLabel) const;

 private:
  std::string title_;
  std::string unit_;
  std::size_t samples_ = 0;
  int replicatesUsed_ = 0;  // of the first sample
  std::string head_;        // the column heads, from the first sample
  std::string lines_;
  std::string farLabels_;                  // richness extrapolated too far
  std::vector<double> targets_;            // the coverage levels, once each
  std::vector<std::string> missedLabels_;  // a level not reachable, by level
};

// An empty PerSampleSummaryText of the samples of a table, as
// PerSampleSummary words it.
PerSampleSummaryText SampleSummaryText();

}  // namespace tavo
