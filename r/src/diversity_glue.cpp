// tavo::diversity(): the R arguments as DiversityOptions, the data sets as
// the analysis takes them (pooled, every sample on its own, or several
// assemblages each pooled), and the outcome as data frames built from the
// very CSV texts tavo-cli writes.

#include <Rcpp.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "csv_frame.h"
#include "data_sets.h"
#include "interrupts.h"
#include "tavo/diversity.h"

namespace tavo_r {
namespace {

using tavo::DiversityOptions;
using tavo::OptionsCheck;

bool IsWhole(double value) { return std::isfinite(value) && value == std::floor(value); }

// The numbers of an R argument as whole numbers of T; none when one is not
// (or does not fit in T).
template <class T>
std::optional<std::vector<T>> WholeNumbers(SEXP values) {
  std::vector<T> whole;
  for (const double value : Rcpp::as<std::vector<double>>(values)) {
    if (!IsWhole(value) || value < static_cast<double>(std::numeric_limits<T>::min()) ||
        value >= static_cast<double>(std::numeric_limits<T>::max()))
      return std::nullopt;
    whole.push_back(static_cast<T>(value));
  }
  return whole;
}

// A whole number, or a value the check refuses in its stead.
template <class T>
T WholeOr(SEXP value, T refused) {
  const auto whole = WholeNumbers<T>(value);
  return whole && whole->size() == 1 ? whole->front() : refused;
}

OptionsCheck ReadOptions(const Rcpp::List& r, DiversityOptions& o) {
  const auto orders = WholeNumbers<int>(r["q"]);
  if (!orders || orders->empty()) return OptionsCheck::kBadOrder;
  o.orders = *orders;
  if (!Rf_isNull(r["endpoint"])) o.endpoint = WholeOr<std::int64_t>(r["endpoint"], 0);
  o.knots = WholeOr<int>(r["knots"], 0);
  if (!Rf_isNull(r["size"])) {
    const auto sizes = WholeNumbers<std::int64_t>(r["size"]);
    if (!sizes) return OptionsCheck::kBadSize;
    o.sizes = *sizes;
  }
  if (!Rf_isNull(r["coverage"])) o.coverageTargets = Rcpp::as<std::vector<double>>(r["coverage"]);
  o.replicates = WholeOr<int>(r["nboot"], -1);
  o.level = Rcpp::as<double>(r["conf"]);
  if (!Rf_isNull(r["threads"])) o.threads = Rcpp::as<std::int32_t>(r["threads"]);
  return tavo::CheckOptions(o);
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  return text;
}

// A refused outcome as an R error with tavo's words.
void StopIfRefused(const tavo::DiversityOutcome& outcome) {
  if (outcome.status == tavo::DiversityStatus::kOk) return;
  if (!outcome.problems.empty()) StopWith(outcome.problems.front().message);
  StopWith(Joined(outcome.messages));
}

// The job, stopped between replicates or samples by Ctrl+C.
tavo::DiversityOutcome Analysed(const tavo::DataSet& data, const DiversityOptions& options,
                                const std::atomic<bool>& stop) {
  tavo::Observer observer;
  observer.stopRequested = [&stop] { return stop.load(); };
  return tavo::Diversity(options, tavo::InputOf(data), tavo::ValuesOnly(), observer);
}

// The warnings of a summary text: its lines that open with "Warning: ".
void AddSummaryWarnings(const std::string& summary, std::vector<std::string>& warnings) {
  std::size_t start = 0;
  while (start < summary.size()) {
    const std::size_t end = std::min(summary.find('\n', start), summary.size());
    if (summary.compare(start, 9, "Warning: ") == 0)
      warnings.push_back(summary.substr(start + 9, end - start - 9));
    start = end + 1;
  }
}

struct SummaryRow {
  std::string label;
  std::uint32_t seed;
  const tavo::DiversityResult* result;
};

// n (individuals, or sampling units), observed species and sample coverage
// of every assemblage; when there are several, first the column
// "assemblage" and last the seed of each one's replicates, with which it
// gives the same numbers analysed alone.
Rcpp::DataFrame SummaryFrame(const std::vector<SummaryRow>& rows, bool labelled) {
  Rcpp::CharacterVector labels;
  Rcpp::NumericVector n, observed, coverage, seeds;
  for (const SummaryRow& row : rows) {
    labels.push_back(row.label);
    seeds.push_back(row.seed);
    n.push_back(static_cast<double>(row.result->profile.size));
    observed.push_back(static_cast<double>(row.result->profile.observed));
    coverage.push_back(row.result->sampleCoverage);
  }
  Rcpp::DataFrame frame = Rcpp::DataFrame::create(
      Rcpp::Named("n") = n, Rcpp::Named("observed") = observed, Rcpp::Named("coverage") = coverage);
  if (!labelled) return frame;
  return Rcpp::DataFrame::create(Rcpp::Named("assemblage") = labels, Rcpp::Named("n") = n,
                                 Rcpp::Named("observed") = observed,
                                 Rcpp::Named("coverage") = coverage, Rcpp::Named("seed") = seeds,
                                 Rcpp::Named("stringsAsFactors") = false);
}

Rcpp::List ResultList(const tavo::DiversityTables& tables, Rcpp::DataFrame summary,
                      const std::string& report, const std::vector<std::string>& warnings) {
  return Rcpp::List::create(
      Rcpp::Named("curves") = CsvFrame(tables.curves),
      Rcpp::Named("asymptotic") = CsvFrame(tables.asymptotic),
      Rcpp::Named("coverage") =
          tables.coverage.empty() ? R_NilValue : static_cast<SEXP>(CsvFrame(tables.coverage)),
      Rcpp::Named("summary") = summary, Rcpp::Named("report") = report,
      Rcpp::Named("warnings") = warnings);
}

Rcpp::List Pooled(const tavo::DataSet& data, const DiversityOptions& options,
                  std::vector<std::string>& warnings) {
  const tavo::DiversityOutcome outcome = RunInterruptibly(
      [&](const std::atomic<bool>& stop) { return Analysed(data, options, stop); });
  StopIfRefused(outcome);
  AddSummaryWarnings(outcome.summary, warnings);
  return ResultList(outcome.tables, SummaryFrame({{"", options.seed, &outcome.result}}, false),
                    outcome.summary, warnings);
}

Rcpp::List PerSample(const tavo::DataSet& data, DiversityOptions options,
                     std::vector<std::string>& warnings) {
  options.mode = tavo::DiversityMode::kEverySample;
  const tavo::DiversityOutcome outcome = RunInterruptibly(
      [&](const std::atomic<bool>& stop) { return Analysed(data, options, stop); });
  StopIfRefused(outcome);
  warnings.insert(warnings.end(), outcome.notes.begin(), outcome.notes.end());
  AddSummaryWarnings(outcome.summary, warnings);
  std::vector<SummaryRow> rows;
  for (const tavo::SampleDiversity& s : outcome.assemblages.samples)
    rows.push_back({s.label, s.seed, &s.result});
  return ResultList(outcome.tables, SummaryFrame(rows, true), outcome.summary, warnings);
}

// Several assemblages, each pooled as kind; the i-th draws its replicates
// from the seed the i-th sample of a per-sample analysis would, so the
// same assemblage in the same place gives the same numbers either way.
Rcpp::List Several(const std::vector<tavo::DataSet>& data, const std::vector<std::string>& labels,
                   const DiversityOptions& options, std::vector<std::string>& warnings) {
  const std::uint32_t seed = options.seed;
  const std::vector<tavo::DiversityOutcome> outcomes =
      RunInterruptibly([&](const std::atomic<bool>& stop) {
        std::vector<tavo::DiversityOutcome> done;
        DiversityOptions each = options;
        for (std::size_t i = 0; i < data.size() && !stop; ++i) {
          each.seed = tavo::SampleSeed(seed, static_cast<std::int32_t>(i));
          done.push_back(Analysed(data[i], each, stop));
          if (done.back().status != tavo::DiversityStatus::kOk) break;
        }
        return done;
      });
  tavo::PerSampleDiversity joined;
  std::vector<SummaryRow> rows;
  for (std::size_t i = 0; i < outcomes.size(); ++i) {
    StopIfRefused(outcomes[i]);
    const auto sample = static_cast<std::int32_t>(i);
    joined.samples.push_back(
        {sample, labels[i], tavo::SampleSeed(seed, sample), outcomes[i].result});
    AddSummaryWarnings(outcomes[i].summary, warnings);
  }
  for (const tavo::SampleDiversity& s : joined.samples)
    rows.push_back({s.label, s.seed, &s.result});
  std::string report;
  for (std::size_t i = 0; i < outcomes.size(); ++i)
    report += labels[i] + ":\n" + outcomes[i].summary;
  return ResultList(tavo::TablesOfAssemblages(joined), SummaryFrame(rows, true), report, warnings);
}

}  // namespace
}  // namespace tavo_r

using namespace tavo_r;

// inputs: a list of paths or samples x species matrices, named by
// assemblage. One input is analysed pooled, or each of its samples on its
// own with perSample; several are each pooled.
// [[Rcpp::export]]
Rcpp::List tavo_diversity_cpp(Rcpp::List inputs, std::string datatype, bool perSample,
                              bool commonCoverage, Rcpp::List options, double seed) {
  DiversityOptions o;
  o.names = tavo::SettingNames::kR;
  if (const OptionsCheck check = ReadOptions(options, o); check != OptionsCheck::kOk)
    StopWith(tavo::OptionsRefusal(check, o.names));
  if (!IsWhole(seed) || seed < 0 || seed > 4294967295.0)
    StopWith("the seed must be a whole number from 0 to 4294967295.");
  o.seed = static_cast<std::uint32_t>(seed);
  o.data = datatype == "abundance" ? tavo::DataKind::kAbundance : tavo::DataKind::kIncidence;
  if (commonCoverage) o.commonCoverage = tavo::CommonCoverageUse::kComputed;
  const std::vector<std::string> labels = Rcpp::as<std::vector<std::string>>(inputs.names());
  std::vector<std::string> warnings;
  std::vector<tavo::DataSet> data;
  for (R_xlen_t i = 0; i < inputs.size(); ++i)
    data.push_back(DataSetOf(inputs[i], labels[i], warnings));
  if (perSample) return PerSample(data.front(), o, warnings);
  if (data.size() == 1) return Pooled(data.front(), o, warnings);
  return Several(data, labels, o, warnings);
}
