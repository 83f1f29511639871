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

// The words Python finds under "status"; changing one changes what callers compare against. The
// switch has no default, so a compiler can warn when an enumerator lacks a case.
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
    case DiversityStatus::kStopped:
      return "stopped";
  }
  // Reached only by a value outside the cases above.
  return "";
}

py::list ProblemMessages(const std::vector<Problem>& problems) {
  py::list messages;
  for (const Problem& problem : problems) messages.append(problem.message);
  return messages;
}

// Builds the entries both modes share, whatever the status: a refusal is not raised here but
// returned as "status" and "problems". It creates Python objects, so the GIL must be held.
py::dict Common(const DiversityOutcome& outcome, double seconds) {
  py::dict d;
  d["status"] = StatusName(outcome.status);
  d["problems"] = ProblemMessages(outcome.problems);
  d["messages"] = outcome.notes;
  d["curves"] = outcome.tables.curves;
  d["asymptotic"] = outcome.tables.asymptotic;
  d["coverage"] = outcome.tables.coverage;
  d["summary"] = outcome.summary;
  d["compute_seconds"] = seconds;
  return d;
}

void AddPooledFigures(const DiversityResult& r, py::dict& d) {
  d["n"] = r.profile.size;
  d["observed"] = r.profile.observed;
  d["sample_coverage"] = r.sampleCoverage;
}

// Each sample becomes a plain tuple, read by position: label, size, observed, coverage, seed. A
// new figure placed in the middle would shift the later ones for the reader.
void AddSampleFigures(const PerSampleDiversity& r, py::dict& d) {
  py::list figures;
  for (const SampleDiversity& s : r.samples)
    figures.append(py::make_tuple(s.label, s.result.profile.size, s.result.profile.observed,
                                  s.result.sampleCoverage, s.seed));
  d["samples"] = figures;
  d["common_coverage"] = r.commonCoverage;
  // The index is used only when a common coverage is set; otherwise the entry is None. With
  // samples A, B, C and index 1, the entry is "B".
  d["common_coverage_sample"] =
      r.commonCoverage ? py::cast(r.samples[r.commonCoverageSample].label) : py::none();
}

// Vectors come by value, already converted from Python, so they can be moved into the options and
// read without the GIL. An endpoint of None arrives as an empty optional.
py::dict Diversity(const DataSet& data, const std::string& kind, std::vector<int> orders, int knots,
                   std::vector<std::int64_t> sizes, std::optional<std::int64_t> endpoint,
                   std::vector<double> coverageLevels, int bootstrap, double level,
                   std::uint32_t seed, bool perSample, bool commonCoverage, std::int32_t threads) {
  DiversityOptions o;
  o.orders = std::move(orders);
  o.knots = knots;
  o.sizes = std::move(sizes);
  o.endpoint = endpoint;
  o.coverageTargets = std::move(coverageLevels);
  o.replicates = bootstrap;
  o.level = level;
  o.mode = perSample ? DiversityMode::kEverySample : DiversityMode::kPooled;
  // Any kind other than "incidence" counts as abundance.
  o.data = kind == "incidence" ? DataKind::kIncidence : DataKind::kAbundance;
  // When not asked for, the field keeps the default of DiversityOptions.
  if (commonCoverage) o.commonCoverage = CommonCoverageUse::kComputed;
  o.names = SettingNames::kPython;
  o.seed = seed;
  o.threads = threads;
  // Atomic because the calling thread sets it on a signal while the computation reads it through
  // the observer.
  std::atomic<bool> stop{false};
  Observer observer;
  observer.stopRequested = [&stop] { return stop.load(); };
  const auto start = Clock::now();
  // The lambda runs on another thread and borrows o, data, observer and stop by reference. That
  // holds because RunInterruptibly joins the thread before it returns or throws. The tavo:: prefix
  // is needed: a plain Diversity would name this function.
  const DiversityOutcome outcome = RunInterruptibly(
      [&] { return tavo::Diversity(o, InputOf(data), ValuesOnly(), observer); }, stop);
  // The time is taken before Common runs, so building the dict is not counted.
  py::dict d = Common(outcome, std::chrono::duration<double>(Clock::now() - start).count());
  if (perSample)
    AddSampleFigures(outcome.assemblages, d);
  else
    AddPooledFigures(outcome.result, d);
  return d;
}

}  // namespace

void BindDiversity(py::module_& m) {
  // No argument has a default, so the caller must pass all of them.
  m.def("diversity", &Diversity, py::arg("data"), py::arg("kind"), py::arg("orders"),
        py::arg("knots"), py::arg("sizes"), py::arg("endpoint"), py::arg("coverage_levels"),
        py::arg("bootstrap"), py::arg("level"), py::arg("seed"), py::arg("per_sample"),
        py::arg("common_coverage"), py::arg("threads"));
}

}  // namespace tavo::python
