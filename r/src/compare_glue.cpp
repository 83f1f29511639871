// tavo::compare(): the samples of one table (or the groups of a metadata
// column) compared, the outcome as the tidy data frame read from the very
// text of tavo-cli's _beta.csv and, per asked similarity, the distances of
// every pair in the order of R's dist objects (column by column of the lower
// triangle, which is tavo's pair order).

#include <Rcpp.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "csv_frame.h"
#include "data_sets.h"
#include "interrupts.h"
#include "tavo/compare.h"
#include "tavo/metadata.h"

namespace tavo_r {
namespace {

using tavo::SampleGroup;

// The groups of the metadata column (a file, or the text of one), or none
// for every sample alone; the notes tavo logs on the way join warnings.
std::vector<SampleGroup> GroupsOf(const tavo::DataSet& data, SEXP metadataPath, SEXP metadataText,
                                  SEXP column, std::vector<std::string>& warnings) {
  if (Rf_isNull(column)) return {};
  const std::string by = Rcpp::as<std::string>(column);
  tavo::MessageLog log;
  tavo::SampleGrouping grouping;
  bool ok = false;
  if (!Rf_isNull(metadataPath)) {
    ok = tavo::GroupSamplesByMetadata(data, Rcpp::as<std::string>(metadataPath), by, grouping, log);
  } else {
    ok = tavo::GroupSamplesByMetadataText(data, Rcpp::as<std::string>(metadataText), by, grouping,
                                          log);
  }
  std::string errors;
  std::size_t start = 0;
  const std::string text = log.Text();
  while (start < text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string line = text.substr(start, end - start);
    if (line.rfind("Error", 0) == 0)
      errors += (errors.empty() ? "" : "\n") + line;
    else
      warnings.push_back(line);
    start = end + 1;
  }
  if (!ok) StopWith(errors);
  return grouping.groups;
}

Rcpp::NumericVector Distances(const tavo::CompareResult& r, std::size_t m, bool observed) {
  Rcpp::NumericVector d(static_cast<R_xlen_t>(r.Pairs()));
  for (std::size_t pair = 0; pair < r.Pairs(); ++pair) {
    const tavo::MeasureRow& row = r.PairRow(pair, m);
    d[static_cast<R_xlen_t>(pair)] = 1.0 - (observed ? row.observed : row.estimate);
  }
  return d;
}

Rcpp::List DistanceLists(const tavo::CompareOutcome& outcome, bool observed) {
  Rcpp::List distances;
  const tavo::CompareResult& r = outcome.result;
  for (std::size_t m = 0; m < r.measures.size(); ++m) {
    const tavo::Measure measure = r.measures[m];
    if (outcome.asked[tavo::Index(measure)] && tavo::IsSimilarity(measure))
      distances[std::string(tavo::MeasureName(measure))] = Distances(r, m, observed);
  }
  return distances;
}

}  // namespace
}  // namespace tavo_r

using namespace tavo_r;

// input: a path or a samples x species matrix; measures: names the R code
// has checked; nboot and threads NULL for tavo's defaults.
// [[Rcpp::export]]
Rcpp::List tavo_compare_cpp(SEXP input, std::string datatype, std::vector<std::string> measures,
                            SEXP nboot, double conf, double seed, bool observed, SEXP threads,
                            SEXP metadataPath, SEXP metadataText, SEXP assemblageBy) {
  std::vector<std::string> warnings;
  const tavo::DataSet data = DataSetOf(input, "x", warnings);
  tavo::CompareOptions options;
  options.groups = GroupsOf(data, metadataPath, metadataText, assemblageBy, warnings);
  options.asked.reset();
  for (const std::string& name : measures)
    if (const auto m = tavo::MeasureNamed(name)) options.asked.set(tavo::Index(*m));
  if (!Rf_isNull(nboot)) options.replicates = Rcpp::as<int>(nboot);
  options.level = conf;
  if (!Rf_isNull(threads)) options.threads = Rcpp::as<std::int32_t>(threads);
  options.data = datatype == "incidence" ? tavo::DataKind::kIncidence : tavo::DataKind::kAbundance;
  options.seed = static_cast<std::uint32_t>(seed);
  // An interrupt stops the comparison at its next block of pairs.
  const tavo::CompareOutcome outcome = RunInterruptibly([&](const std::atomic<bool>& stop) {
    tavo::Observer observer;
    observer.stopRequested = [&stop] { return stop.load(); };
    return tavo::Compare(options, tavo::InputOf(data), {}, observer);
  });
  if (outcome.status != tavo::CompareStatus::kOk) {
    std::string message;
    for (const std::string& line : outcome.messages)
      message += (message.empty() ? "" : "\n") + line;
    StopWith(message);
  }
  // The log besides the summary, which the report holds.
  std::size_t summaryLines = 0;
  for (char c : outcome.summary) summaryLines += c == '\n';
  warnings.insert(warnings.end(), outcome.messages.begin(),
                  outcome.messages.end() - static_cast<std::ptrdiff_t>(summaryLines));
  return Rcpp::List::create(Rcpp::Named("table") = CsvFrame(outcome.table),
                            Rcpp::Named("distances") = DistanceLists(outcome, observed),
                            Rcpp::Named("names") = outcome.result.names,
                            Rcpp::Named("replicates") = outcome.result.replicates,
                            Rcpp::Named("report") = outcome.summary,
                            Rcpp::Named("warnings") = warnings);
}

// The measures' names, in the order of the table's rows.
// [[Rcpp::export]]
std::vector<std::string> tavo_measure_names_cpp() {
  std::vector<std::string> names;
  for (const tavo::Measure m : tavo::kAllMeasures) names.emplace_back(tavo::MeasureName(m));
  return names;
}
