// tavo::accumulate(): the R arguments as the settings tavo-cli run fills
// from its flags, the job on R's main thread (so the stop callback may ask
// R for an interrupt), and the reports as data frames of their values.

#include <Rcpp.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data_sets.h"
#include "interrupts.h"
#include "tavo/run.h"
#include "tavo/settings.h"

namespace {

using tavo::RunSettings;

const std::map<std::string, tavo::ShuffleMethod> kShuffleMethods{
    {"retain", tavo::ShuffleMethod::kRetainSampleSizes},
    {"iid", tavo::ShuffleMethod::kMakeSamplesIID},
    {"patchy", tavo::ShuffleMethod::kMakePatchy},
    {"aggregated", tavo::ShuffleMethod::kMakeAggregated},
    {"exchangeable", tavo::ShuffleMethod::kMakeSamplesExchangeable},
};

// Which of coverage and CV the ACE/ICE method recalculates.
const std::map<std::string, std::pair<bool, bool>> kAceMethods{
    {"simple", {false, false}},
    {"recalc-c", {true, false}},
    {"recalc-cv", {false, true}},
    {"recalc-both", {true, true}},
};

bool Flag(const Rcpp::List& r, const char* name) { return Rcpp::as<bool>(r[name]); }

// The settings as tavo-cli's flags set them; R has checked the types and
// that the names are among the methods.
RunSettings SettingsOf(const Rcpp::List& r) {
  RunSettings s = tavo::DefaultRunSettings();
  s.Runs = Rcpp::as<std::int32_t>(r["runs"]);
  s.Seed = static_cast<std::uint32_t>(Rcpp::as<double>(r["seed"]));
  s.OutputName = Rcpp::as<std::string>(r["out"]);
  s.ShufSamples = Flag(r, "shuffle_samples");
  if (!Rf_isNull(r["shuffle_individuals"])) {
    s.ShufInds = true;
    s.ShuffleOption = kShuffleMethods.at(Rcpp::as<std::string>(r["shuffle_individuals"]));
  }
  s.Patchiness = Rcpp::as<double>(r["patchiness"]);
  s.AggregNB_k = Rcpp::as<double>(r["nb_k"]);
  s.NoReplace = !Flag(r, "with_replacement");
  s.RareInfreqCut = Rcpp::as<std::int32_t>(r["cutoff"]);
  s.CalcF3F5F6 = Flag(r, "f3f5f6");
  s.CalcMMFitted = Flag(r, "mm_fitted");
  const auto [recalcC, recalcCV] = kAceMethods.at(Rcpp::as<std::string>(r["ace_method"]));
  s.RecalcC = recalcC;
  s.RecalcCV = recalcCV;
  s.Interpolate = Flag(r, "interpolate");
  s.SepOutfiles = Flag(r, "separate_files");
  s.SummaryFile = Flag(r, "summary_file");
  s.CurveCsv = Flag(r, "curve_csv");
  s.ShufOnlyPooled = Flag(r, "shuffle_only_pooled");
  s.ShufIncOnly = Flag(r, "incidences_only");
  s.ForceInds = Rcpp::as<std::int32_t>(r["force_inds"]);
  s.SaveOtherFiles = Flag(r, "save_other_files");
  return s;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  return text;
}

// The rows of every report's .out table, the file's number first when
// there are several.
Rcpp::DataFrame OutFrame(const std::vector<tavo::BatchReport>& reports) {
  const std::vector<std::string>& names = reports.front().curve.columns;
  std::vector<std::vector<double>> columns(names.size());
  std::vector<double> files;
  for (const tavo::BatchReport& report : reports)
    for (const std::vector<double>& row : report.curve.rows) {
      files.push_back(report.file);
      for (std::size_t c = 0; c < names.size(); ++c) columns[c].push_back(row[c]);
    }
  Rcpp::List frame;
  if (reports.size() > 1) frame.push_back(files, "file");
  for (std::size_t c = 0; c < names.size(); ++c) frame.push_back(columns[c], names[c]);
  return Rcpp::DataFrame(frame);
}

// The .sum rows, under the file's own column names; NA where the file
// prints NA or nothing.
Rcpp::DataFrame SumFrame(const std::vector<tavo::BatchReport>& reports) {
  std::vector<double> files, mean, variance, deviation, percentDeviation, percentOver, closeness;
  std::vector<std::string> names;
  for (const tavo::BatchReport& report : reports)
    for (const tavo::SummaryRow& row : report.summary) {
      files.push_back(report.file);
      names.push_back(row.name);
      mean.push_back(row.mean);
      variance.push_back(row.variance);
      deviation.push_back(row.deviation);
      percentDeviation.push_back(row.percentDeviation);
      percentOver.push_back(row.percentOver);
      closeness.push_back(row.closeness);
    }
  Rcpp::List frame;
  if (reports.size() > 1) frame.push_back(files, "file");
  frame.push_back(names, "Method");
  frame.push_back(mean, "RMean");
  frame.push_back(variance, "RVar");
  frame.push_back(deviation, "RDev");
  frame.push_back(percentDeviation, "RPDev");
  frame.push_back(percentOver, "RPOver");
  frame.push_back(closeness, "QPClose");
  return Rcpp::DataFrame(frame);
}

Rcpp::CharacterVector Texts(const std::vector<tavo::BatchReport>& reports, bool sum) {
  Rcpp::CharacterVector texts;
  for (const tavo::BatchReport& report : reports) {
    if (sum && report.sumName.empty()) continue;
    texts.push_back(sum ? report.sumText : report.outText, sum ? report.sumName : report.outName);
  }
  return texts;
}

}  // namespace

// input: a path or a samples x species matrix, whose title names it in
// the reports as tavo-cli's input file does.
// [[Rcpp::export]]
Rcpp::List tavo_accumulate_cpp(SEXP input, std::string title, Rcpp::List settings, int threads,
                               bool writeFiles) {
  const RunSettings requested = SettingsOf(settings);
  std::vector<std::string> warnings;
  tavo::DataSet data;
  if (TYPEOF(input) == STRSXP) {
    // tavo-cli writes the quadrat file beside the input when loading it.
    tavo::LoadOptions load;
    load.writeQuadratFile = writeFiles && requested.SaveOtherFiles;
    data = tavo_r::DataSetOfFile(Rcpp::as<std::string>(input), load, warnings);
  } else {
    data = tavo_r::DataSetOfMatrix(Rcpp::NumericMatrix(input), title);
    data.InputPath = title;
  }
  const tavo::AccumulationOptions options{requested, threads};
  tavo::AccumulationOutput output;
  output.writeFiles = writeFiles;
  tavo::Observer observer;
  bool interrupted = false;
  observer.stopRequested = [&interrupted] { return interrupted = tavo_r::InterruptPending(); };
  const tavo::AccumulationOutcome outcome =
      tavo::Accumulate(options, tavo::InputOf(data), output, observer);
  if (!outcome.problems.empty()) tavo_r::StopWith(outcome.problems.front().message);
  if (interrupted) throw Rcpp::internal::InterruptedException();
  if (outcome.status != tavo::AccumulationStatus::kOk) tavo_r::StopWith(Joined(outcome.messages));
  return Rcpp::List::create(
      Rcpp::Named("out") = OutFrame(outcome.reports),
      Rcpp::Named("sum") = SumFrame(outcome.reports),
      Rcpp::Named("next_seed") = static_cast<double>(outcome.nextSeed.value_or(0)),
      Rcpp::Named("out_text") = Texts(outcome.reports, false),
      Rcpp::Named("sum_text") = Texts(outcome.reports, true), Rcpp::Named("warnings") = warnings);
}
