// The comparison of assemblages as a dict: tavo's tidy table (the text of
// NAME_beta.csv), its refusals and summary, and one distance matrix (1 -
// the similarity) per asked measure as a numpy array, the numbers of
// NAME_MEASURE.dist.tsv. The assemblages are the samples, or the groups of
// a metadata column given as a file or as the text of one. The computation
// runs without the GIL, and Ctrl+C stops it at its next block of pairs.

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "bindings.h"
#include "interruptible.h"
#include "tavo/compare.h"
#include "tavo/metadata.h"

namespace tavo::python {
namespace {

namespace py = pybind11;

// Where the groups come from: a metadata file, or its text, and a column.
struct Grouping {
  std::optional<std::string> path;
  std::optional<std::string> text;
  std::optional<std::string> column;
};

const char* StatusName(CompareStatus status) {
  switch (status) {
    case CompareStatus::kOk:
      return "ok";
    case CompareStatus::kBadOptions:
      return "bad_options";
    case CompareStatus::kNoCounts:
      return "no_counts";
    case CompareStatus::kOneAssemblage:
      return "one_assemblage";
    case CompareStatus::kEmptyAssemblage:
      return "empty_assemblage";
    case CompareStatus::kTooFewIndividuals:
      return "too_few_individuals";
    case CompareStatus::kTooFewUnits:
      return "too_few_units";
    case CompareStatus::kUnreadableInput:
      return "unreadable_input";
    case CompareStatus::kStopped:
      return "stopped";
  }
  return "";
}

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// The groups of the metadata column (none: every sample alone), with the
// notes tavo logs on the way; nothing, with the reason among the notes,
// when the column does not group the samples.
std::optional<std::vector<SampleGroup>> GroupsOf(const DataSet& data, const Grouping& g,
                                                 std::vector<std::string>& notes) {
  if (!g.column) return std::vector<SampleGroup>{};
  MessageLog log;
  SampleGrouping grouping;
  bool ok = false;
  if (g.path) {
    ok = GroupSamplesByMetadata(data, *g.path, *g.column, grouping, log);
  } else {
    ok = GroupSamplesByMetadataText(data, *g.text, *g.column, grouping, log);
  }
  notes = LinesOf(log.Text());
  if (!ok) return std::nullopt;
  return grouping.groups;
}

// 1 - the similarity of every pair, as tavo-cli writes it; zeros on the
// diagonal.
py::array_t<double> DistanceMatrix(const CompareResult& r, std::size_t m, bool observed) {
  const std::size_t n = r.names.size();
  py::array_t<double> matrix({n, n});
  auto d = matrix.mutable_unchecked<2>();
  for (std::size_t k = 0; k < n; ++k) {
    d(k, k) = 0.0;
    for (std::size_t l = k + 1; l < n; ++l) {
      const MeasureRow& row = r.PairRow(PairIndex(k, l, n), m);
      d(k, l) = d(l, k) = 1.0 - (observed ? row.observed : row.estimate);
    }
  }
  return matrix;
}

py::dict Matrices(const CompareOutcome& outcome, bool observed) {
  py::dict matrices;
  const CompareResult& r = outcome.result;
  for (std::size_t m = 0; m < r.measures.size(); ++m) {
    const Measure measure = r.measures[m];
    if (outcome.asked[Index(measure)] && IsSimilarity(measure))
      matrices[py::str(std::string(MeasureName(measure)))] = DistanceMatrix(r, m, observed);
  }
  return matrices;
}

py::dict Compare(const DataSet& data, const std::string& kind,
                 const std::vector<std::string>& measures, std::optional<int> bootstrap,
                 double level, std::uint32_t seed, bool observed, unsigned threads,
                 std::optional<std::string> metadataPath, std::optional<std::string> metadataText,
                 std::optional<std::string> assemblageBy) {
  CompareOptions options;
  options.asked.reset();
  for (const std::string& name : measures)
    if (const std::optional<Measure> m = MeasureNamed(name)) options.asked.set(Index(*m));
  options.replicates = bootstrap;
  options.level = level;
  options.seed = seed;
  options.threads = static_cast<std::int32_t>(threads);
  options.data = kind == "incidence" ? DataKind::kIncidence : DataKind::kAbundance;
  py::dict d;
  std::vector<std::string> notes;
  auto groups = GroupsOf(
      data, {std::move(metadataPath), std::move(metadataText), std::move(assemblageBy)}, notes);
  if (!groups) {
    d["status"] = "bad_metadata";
    d["messages"] = notes;
    return d;
  }
  options.groups = std::move(*groups);
  std::atomic<bool> stop{false};
  Observer observer;
  observer.stopRequested = [&stop] { return stop.load(); };
  const CompareOutcome outcome =
      RunInterruptibly([&] { return tavo::Compare(options, InputOf(data), {}, observer); }, stop);
  // What the log says besides the summary, which the result holds apart.
  const std::size_t summaryLines = LinesOf(outcome.summary).size();
  notes.insert(notes.end(), outcome.messages.begin(),
               outcome.messages.end() - static_cast<std::ptrdiff_t>(summaryLines));
  d["status"] = StatusName(outcome.status);
  d["messages"] = notes;
  if (outcome.status != CompareStatus::kOk) return d;
  d["table"] = outcome.table;
  d["summary"] = outcome.summary;
  d["names"] = outcome.result.names;
  d["replicates"] = outcome.result.replicates;
  d["matrices"] = Matrices(outcome, observed);
  return d;
}

std::vector<std::string> MeasureNames() {
  std::vector<std::string> names;
  for (Measure m : kAllMeasures) names.emplace_back(MeasureName(m));
  return names;
}

}  // namespace

void BindCompare(py::module_& m) {
  m.def("compare", &Compare, py::arg("data"), py::arg("kind"), py::arg("measures"),
        py::arg("bootstrap"), py::arg("level"), py::arg("seed"), py::arg("observed"),
        py::arg("threads"), py::arg("metadata_path"), py::arg("metadata_text"),
        py::arg("assemblage_by"));
  m.def("measure_names", &MeasureNames);
}

}  // namespace tavo::python
