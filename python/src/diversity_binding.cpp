// Diversity with bootstrap intervals, pooled or per sample, as a dict of
// tavo's CSV texts, its refusals and the summary figures. The computation
// runs without the GIL; Ctrl+C stops a pooled analysis between bootstrap
// replicates and a per-sample one between samples.

#include <pybind11/stl.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "bindings.h"
#include "interruptible.h"
#include "tavo/diversity.h"

namespace tavo::python {
namespace {

namespace py = pybind11;
using Clock = std::chrono::steady_clock;

// Carries the arguments of one call to either analysis. Only Pooled reads data, and only PerSample
// reads commonCoverage.
struct DiversityCall {
  std::string data;  // "abundance" or "incidence"
  DiversityOptions options;
  std::uint32_t seed = 0;
  bool commonCoverage = false;
};

// These strings are what Python receives as "status". The switch has no default, which lets a
// compiler warn when a new enumerator lacks a case; the final return covers a value outside the
// enumeration.
const char* StatusName(DiversityStatus status) {
  switch (status) {
    case DiversityStatus::kOk:
      return "ok";
    case DiversityStatus::kBadOptions:
      return "bad_options";
    case DiversityStatus::kNoCounts:
      return "no_counts";
    case DiversityStatus::kNoIndividuals:
      return "no_individuals";
    case DiversityStatus::kTooFewIndividuals:
      return "too_few_individuals";
    case DiversityStatus::kTooFewSamples:
      return "too_few_samples";
    case DiversityStatus::kNoUsableSample:
      return "no_usable_sample";
    case DiversityStatus::kNotEnoughMemory:
      return "not_enough_memory";
    case DiversityStatus::kUnreadableInput:
      return "unreadable_input";
  }
  return "";
}

// Apart from "ok", each string is the name of the bound argument that was refused, as listed in
// BindDiversity: kBadReplicates gives "bootstrap", not "replicates". Renaming an argument there
// means changing it here too.
const char* CheckName(OptionsCheck check) {
  switch (check) {
    case OptionsCheck::kOk:
      return "ok";
    case OptionsCheck::kBadOrder:
      return "orders";
    case OptionsCheck::kBadEndpoint:
      return "endpoint";
    case OptionsCheck::kBadKnots:
      return "knots";
    case OptionsCheck::kBadSize:
      return "sizes";
    case OptionsCheck::kBadCoverage:
      return "coverage_levels";
    case OptionsCheck::kBadReplicates:
      return "bootstrap";
    case OptionsCheck::kBadLevel:
      return "level";
  }
  return "";
}

// Works for both outcome types as long as they share these member names. It creates Python
// objects, so it must run with the GIL held, that is, after RunInterruptibly has returned.
template <class Outcome>
py::dict Common(const Outcome& outcome, double seconds) {
  py::dict d;
  d["status"] = StatusName(outcome.status);
  d["options_check"] = CheckName(outcome.optionsCheck);
  d["messages"] = outcome.messages;
  d["curves"] = outcome.tables.curves;
  d["asymptotic"] = outcome.tables.asymptotic;
  d["coverage"] = outcome.tables.coverage;
  d["summary"] = outcome.summary;
  d["compute_seconds"] = seconds;
  return d;
}

py::dict Pooled(const DataSet& data, const DiversityCall& call) {
  // Any text other than "incidence" is taken as abundance, without an error.
  const DataKind kind = call.data == "incidence" ? DataKind::kIncidence : DataKind::kAbundance;
  // The watch and the worker thread both refer to this local flag. That holds because
  // RunInterruptibly does not leave, even by an exception, before the work has ended.
  std::atomic<bool> stop{false};
  DiversityWatch watch;
  watch.stopRequested = [&stop] { return stop.load(); };
  const auto start = Clock::now();
  const DiversityOutcome outcome = RunInterruptibly(
      [&] { return PooledDiversity(data, kind, call.options, call.seed, watch); }, stop);
  // The clock is read while the arguments are evaluated, before the body of Common runs, so
  // converting the tables to Python is not counted in the seconds.
  py::dict d = Common(outcome, std::chrono::duration<double>(Clock::now() - start).count());
  const DiversityResult& r = outcome.result;
  // These figures are set whatever the status, so the caller has to look at "status" before
  // relying on them.
  d["n"] = r.profile.size;
  d["observed"] = r.profile.observed;
  d["sample_coverage"] = r.sampleCoverage;
  return d;
}

// Each sample becomes a plain tuple of label, size, observed, coverage and seed. Python can tell
// them apart only by position, so reordering them breaks its reader silently.
py::list SampleFigures(const PerSampleDiversity& r) {
  py::list figures;
  for (const SampleDiversity& s : r.samples)
    figures.append(py::make_tuple(s.label, s.result.profile.size, s.result.profile.observed,
                                  s.result.sampleCoverage, s.seed));
  return figures;
}

// Follows the same course as Pooled, but passes no data kind: call.data goes unread here.
py::dict PerSample(const DataSet& data, const DiversityCall& call) {
  std::atomic<bool> stop{false};
  PerSampleWatch watch;
  watch.stopRequested = [&stop] { return stop.load(); };
  const auto start = Clock::now();
  const PerSampleOutcome outcome = RunInterruptibly(
      [&] {
        return PerSampleDiversityOf(data, call.options, call.commonCoverage, call.seed, watch);
      },
      stop);
  py::dict d = Common(outcome, std::chrono::duration<double>(Clock::now() - start).count());
  const PerSampleDiversity& r = outcome.result;
  d["samples"] = SampleFigures(r);
  d["common_coverage"] = r.commonCoverage;
  // The sample index is followed only when a common coverage was found; otherwise Python gets None
  // and samples, which may then be empty, is not indexed.
  d["common_coverage_sample"] =
      r.commonCoverage ? py::cast(r.samples[r.commonCoverageSample].label) : py::none();
  return d;
}

// The vectors arrive by value, already converted from Python lists, so they can be moved into the
// options. An endpoint of None arrives as an empty optional.
py::dict Diversity(const DataSet& data, const std::string& kind, std::vector<int> orders, int knots,
                   std::vector<std::int64_t> sizes, std::optional<std::int64_t> endpoint,
                   std::vector<double> coverageLevels, int bootstrap, double level,
                   std::uint32_t seed, bool perSample, bool commonCoverage, unsigned threads) {
  // The initializers go by position, so they must follow the field order of DiversityCall; the
  // empty braces leave the options at their defaults until the lines below fill them.
  DiversityCall call{kind, {}, seed, commonCoverage};
  DiversityOptions& o = call.options;
  o.orders = std::move(orders);
  o.knots = knots;
  o.sizes = std::move(sizes);
  o.endpoint = endpoint;
  o.coverageTargets = std::move(coverageLevels);
  o.replicates = bootstrap;
  o.level = level;
  o.threads = threads;
  return perSample ? PerSample(data, call) : Pooled(data, call);
}

}  // namespace

// The names are matched to the parameters of Diversity by position, so both lists must keep the
// same order. None has a default, so the Python caller must supply all of them.
void BindDiversity(py::module_& m) {
  m.def("diversity", &Diversity, py::arg("data"), py::arg("kind"), py::arg("orders"),
        py::arg("knots"), py::arg("sizes"), py::arg("endpoint"), py::arg("coverage_levels"),
        py::arg("bootstrap"), py::arg("level"), py::arg("seed"), py::arg("per_sample"),
        py::arg("common_coverage"), py::arg("threads"));
}

}  // namespace tavo::python
