// The randomized accumulation job: settings validated by tavo, the runs
// made without the GIL, and per output file the ".out" and ".sum" texts
// with their tables. Ctrl+C stops the job between runs.

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <atomic>
#include <string>

#include "bindings.h"
#include "interruptible.h"
#include "tavo/run.h"
#include "tavo/settings.h"

namespace tavo::python {
namespace {

namespace py = pybind11;

// These strings are what Python finds under "status", so changing one changes the interface. The
// switch has no default case; a value outside the enumeration falls through to the empty string.
const char* StatusName(AccumulationStatus status) {
  switch (status) {
    case AccumulationStatus::kOk:
      return "ok";
    case AccumulationStatus::kRefused:
      return "refused";
    case AccumulationStatus::kStopped:
      return "stopped";
    case AccumulationStatus::kNotEnoughMemory:
      return "not_enough_memory";
    case AccumulationStatus::kWriteFailed:
      return "write_failed";
  }
  return "";
}

// Copies the table into a new 2-D array, one row per table row and one column per heading. Cells
// of a row beyond the last heading are dropped.
py::array_t<double> RowsOf(const CurveTable& table) {
  const std::size_t columns = table.columns.size();
  py::array_t<double> rows({table.rows.size(), columns});
  // This accessor does no bounds checks, so the loop limits alone keep the writes inside the
  // array.
  auto cells = rows.mutable_unchecked<2>();
  for (std::size_t q = 0; q < table.rows.size(); ++q)
    for (std::size_t c = 0; c < columns && c < table.rows[q].size(); ++c)
      cells(q, c) = table.rows[q][c];
  return rows;
}

// The tuples carry no field names: their order is all that tells a caller which number is which,
// so a new field belongs at the end.
py::list SummaryOf(const std::vector<SummaryRow>& rows) {
  py::list summary;
  for (const SummaryRow& r : rows)
    summary.append(py::make_tuple(r.name, r.mean, r.variance, r.deviation, r.percentDeviation,
                                  r.percentOver, r.closeness));
  return summary;
}

// The headings and the array come from the same curve, so "columns" has as many entries as "rows"
// has columns.
py::dict ReportOf(const BatchReport& report) {
  py::dict d;
  d["file"] = report.file;
  d["out_name"] = report.outName;
  d["out_text"] = report.outText;
  d["sum_name"] = report.sumName;
  d["sum_text"] = report.sumText;
  d["columns"] = report.curve.columns;
  d["rows"] = RowsOf(report.curve);
  d["summary"] = SummaryOf(report.summary);
  return d;
}

// Creates Python objects and therefore needs the GIL. The same keys are set for every status, so a
// caller can read them after a refused or stopped job as well.
py::dict OutcomeOf(const AccumulationOutcome& outcome) {
  py::dict d;
  d["status"] = StatusName(outcome.status);
  // Passes on only the first problem; the test for empty guards front(), and no problem gives an
  // empty string.
  d["problem"] = outcome.problems.empty() ? "" : outcome.problems.front().message;
  d["messages"] = outcome.messages;
  d["unwritten_files"] = outcome.files.notWritten;
  py::list reports;
  for (const BatchReport& report : outcome.reports) reports.append(ReportOf(report));
  d["reports"] = reports;
  d["next_seed"] = outcome.nextSeed;
  return d;
}

// Runs one job from start to end: it sets up the stop flag, lets Accumulate work, and turns the
// outcome into a dict once the GIL is held again.
py::dict AccumulateData(const DataSet& data, const RunSettings& requested, std::int32_t threads,
                        bool writeFiles) {
  const AccumulationOptions options{requested, threads};
  AccumulationOutput output;
  output.writeFiles = writeFiles;
  // Atomic because it can be set while the job is reading it. It is declared before the observer
  // that refers to it and outlives the call below.
  std::atomic<bool> stop{false};
  Observer observer;
  observer.stopRequested = [&stop] { return stop.load(); };
  // The job runs without the GIL, so nothing in the lambda may touch Python objects; the
  // conversion waits until RunInterruptibly has returned.
  const AccumulationOutcome outcome =
      RunInterruptibly([&] { return Accumulate(options, InputOf(data), output, observer); }, stop);
  return OutcomeOf(outcome);
}

}  // namespace

// The types are registered before the function that uses them, so its generated signature shows
// their Python names. RunSettings() in Python calls DefaultRunSettings, so a new object starts
// with tavo's defaults rather than whatever the bare C++ constructor would leave. The attributes
// write straight to the C++ members, without any check at that point.
void BindAccumulate(py::module_& m) {
  py::enum_<ShuffleMethod>(m, "ShuffleMethod")
      .value("retain", ShuffleMethod::kRetainSampleSizes)
      .value("iid", ShuffleMethod::kMakeSamplesIID)
      .value("patchy", ShuffleMethod::kMakePatchy)
      .value("aggregated", ShuffleMethod::kMakeAggregated)
      .value("exchangeable", ShuffleMethod::kMakeSamplesExchangeable);
  // The settings under the names of tavo's own record, defaults included.
  py::class_<RunSettings>(m, "RunSettings")
      .def(py::init(&DefaultRunSettings))
      .def_readwrite("ShufInds", &RunSettings::ShufInds)
      .def_readwrite("NoReplace", &RunSettings::NoReplace)
      .def_readwrite("ShufSamples", &RunSettings::ShufSamples)
      .def_readwrite("RareInfreqCut", &RunSettings::RareInfreqCut)
      .def_readwrite("Runs", &RunSettings::Runs)
      .def_readwrite("ShuffleOption", &RunSettings::ShuffleOption)
      .def_readwrite("Patchiness", &RunSettings::Patchiness)
      .def_readwrite("AggregNB_k", &RunSettings::AggregNB_k)
      .def_readwrite("CalcF3F5F6", &RunSettings::CalcF3F5F6)
      .def_readwrite("CalcMMFitted", &RunSettings::CalcMMFitted)
      .def_readwrite("RecalcC", &RunSettings::RecalcC)
      .def_readwrite("RecalcCV", &RunSettings::RecalcCV)
      .def_readwrite("Interpolate", &RunSettings::Interpolate)
      .def_readwrite("SepOutfiles", &RunSettings::SepOutfiles)
      .def_readwrite("SummaryFile", &RunSettings::SummaryFile)
      .def_readwrite("ShufOnlyPooled", &RunSettings::ShufOnlyPooled)
      .def_readwrite("ShufIncOnly", &RunSettings::ShufIncOnly)
      .def_readwrite("ForceInds", &RunSettings::ForceInds)
      .def_readwrite("Seed", &RunSettings::Seed)
      .def_readwrite("OutputName", &RunSettings::OutputName)
      .def_readwrite("SaveOtherFiles", &RunSettings::SaveOtherFiles)
      .def_readwrite("CurveCsv", &RunSettings::CurveCsv);
  // The arguments have names but no defaults, so a caller must give all four, by position or by
  // keyword.
  m.def("accumulate", &AccumulateData, py::arg("data"), py::arg("settings"), py::arg("threads"),
        py::arg("write_files"));
}

}  // namespace tavo::python
