// A whole Run on a tiny survey: at most 20 species in 20 samples, at most
// two runs, with the shuffle options and settings drawn from the fuzzed
// bytes and passed through validation as the pages would hand them over.
// Every file goes to the fuzz target's own folder. A Run that reports
// success must have written its reports, and they must hold no "nan" or
// "inf": values that cannot be computed print as -1 or NA. The Run has one,
// two or three threads, and now and then runs again with another number,
// which must give the same reports.

#include <fuzzer/FuzzedDataProvider.h>

#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <string>

#include "core/input_file.h"
#include "fuzz/fuzzed_survey.h"
#include "fuzz/work_dir.h"
#include "tavo/run.h"
#include "tavo/settings.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

void Check(bool condition, const std::string& what) {
  if (condition) return;
  std::fprintf(stderr, "tavo tiny job fuzzer: %s\n", what.c_str());
  std::abort();
}

std::string VectorFile(FuzzedDataProvider& in, std::int32_t S, std::int32_t Q) {
  std::string text = "fuzzed vector\n" + std::to_string(S) + " " + std::to_string(Q) + "\n";
  for (std::int32_t i = 0; i < std::max(S, Q); ++i) {
    text += i < Q ? std::to_string(in.ConsumeIntegralInRange(0, 300)) : std::string(10, ' ');
    if (i < S) text += " " + std::to_string(in.ConsumeIntegralInRange(0, 1000) / 1000.0);
    text += "\n";
  }
  return text;
}

double FuzzedPatchiness(FuzzedDataProvider& in) {
  return in.PickValueInArray({0.0, 1.0, in.ConsumeProbability<double>(), -0.25, 1.5, kNaN});
}

double FuzzedNbK(FuzzedDataProvider& in) {
  return in.PickValueInArray(
      {1.0, 1e-7, 0.05, 1e308, 0.0, -1.0, kNaN, kInf, in.ConsumeFloatingPointInRange(1e-7, 50.0)});
}

void FuzzShuffles(FuzzedDataProvider& in, tavo::RunSettings& a) {
  a.ShufSamples = in.ConsumeBool();
  a.ShufInds = in.ConsumeBool();
  a.ShuffleOption = static_cast<tavo::ShuffleMethod>(in.ConsumeIntegralInRange(-1, 5));
  a.Patchiness = FuzzedPatchiness(in);
  a.AggregNB_k = FuzzedNbK(in);
  a.NoReplace = in.ConsumeBool();
  a.Runs = in.ConsumeIntegralInRange(-1, 2);
  // Names stay inside the work folder; "missing/temp" names a folder that
  // is not there, so the reports cannot be written.
  a.OutputName = in.PickValueInArray<std::string>({"temp", "", "missing/temp"});
}

std::string FuzzedSeedText(FuzzedDataProvider& in) {
  return in.PickValueInArray<std::string>(
      {"0", "7", "4294967295", "4294967296", "-1", "", in.ConsumeRandomLengthString(12)});
}

// Cutoffs past a few hundred pass the memory check yet need more than the
// fuzzer's 2 GB, except the extremes, which validation or the memory check
// refuses.
void FuzzEstimators(FuzzedDataProvider& in, tavo::RunSettings& o) {
  o.ShufOnlyPooled = in.ConsumeBool();
  o.ForceInds = in.PickValueInArray({0, 0, -1, 1, in.ConsumeIntegralInRange(0, 2000)});
  o.ShufIncOnly = in.ConsumeBool();
  o.Interpolate = in.ConsumeBool();
  o.CalcF3F5F6 = in.ConsumeBool();
  o.CalcMMFitted = in.ConsumeBool();
  o.RareInfreqCut = in.PickValueInArray(
      {10, 5, 4, std::numeric_limits<std::int32_t>::max(), in.ConsumeIntegralInRange(-1, 300)});
  o.RecalcC = in.ConsumeBool();
  o.RecalcCV = in.ConsumeBool();
  o.SepOutfiles = in.ConsumeBool();
  o.SummaryFile = in.ConsumeBool();
  o.SaveOtherFiles = in.ConsumeBool();
}

std::string Contents(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  Check(file.good(), "a Run reported success without writing " + path);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// printf's words for values that are not finite, standing as a word of
// their own ("rareinfreqcut" in a header line is no such value).
bool HasWord(const std::string& text, const std::string& word) {
  const auto isLetter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    const std::size_t end = at + word.size();
    if ((at == 0 || !isLetter(text[at - 1])) && (end == text.size() || !isLetter(text[end])))
      return true;
  }
  return false;
}

std::string FiniteNumbers(const std::string& path) {
  std::string text = Contents(path);
  Check(!HasWord(text, "nan") && !HasWord(text, "inf"),
        path + " holds a value that is not a finite number");
  return text;
}

// The reports of a Run that reported success, one after the other.
std::string Reports(const tavo::RunSettings& G) {
  std::string reports;
  const std::int32_t files = G.SepOutfiles ? G.Runs : 1;
  for (std::int32_t f = 0; f < files; ++f) {
    reports += FiniteNumbers(tavo::ReportFileName(G.OutputName, f, ".out"));
    if (G.SummaryFile) reports += FiniteNumbers(tavo::ReportFileName(G.OutputName, f, ".sum"));
  }
  return reports;
}

void RemoveReports() {
  for (const char* name : {"temp0.out", "temp0.sum", "temp1.out", "temp1.sum", "shuf.prn"})
    std::remove(name);
}

struct Job {
  std::string path;
  tavo::RunSettings settings;
  std::string seedText;
  bool confirmed = false;
};

// The job as tavo-cli starts one, with threads workers: the reports when the
// Run succeeded, none when the load or the Run failed.
std::optional<std::string> RunJob(const Job& job, std::int32_t threads) {
  RemoveReports();
  tavo::MessageLog log;
  const std::optional<tavo::DataSet> data =
      tavo::LoadDataSet(job.path, {job.settings.SaveOtherFiles, {}}, log);
  if (!data) return std::nullopt;
  const bool confirmed = job.confirmed;
  const std::optional<std::uint32_t> seed = tavo::SeedToStart(
      tavo::ValidateSettings(*data, job.settings), job.seedText, [confirmed] { return confirmed; },
      log);
  if (!seed) return std::nullopt;
  tavo::AccumulationOptions options{job.settings, threads};
  options.settings.Seed = *seed;
  tavo::AccumulationOutput output;
  output.writeFiles = true;
  output.traceFile = tavo::kTraceFileName;
  const tavo::AccumulationOutcome outcome = tavo::Accumulate(options, tavo::InputOf(*data), output);
  if (outcome.status != tavo::AccumulationStatus::kOk) return std::nullopt;
  return Reports(outcome.settings);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tavo::fuzz::EnterWorkDir();
  FuzzedDataProvider in(data, size);
  const bool vector = in.ConsumeBool();
  const std::int32_t S = in.ConsumeIntegralInRange(1, tavo::fuzz::kMaxSurveySize);
  const std::int32_t Q = in.ConsumeIntegralInRange(1, tavo::fuzz::kMaxSurveySize);
  Job job;
  job.path = vector ? "fuzzed.vec" : "fuzzed.prn";
  tavo::fuzz::WriteBytes(job.path,
                         vector ? VectorFile(in, S, Q) : tavo::fuzz::MatrixFile(in, S, Q));
  FuzzShuffles(in, job.settings);
  job.seedText = FuzzedSeedText(in);
  FuzzEstimators(in, job.settings);
  job.confirmed = in.ConsumeBool();
  const std::int32_t threads = in.PickValueInArray({1, 2, 3});
  const bool otherThreads = in.ConsumeBool();

  const std::optional<std::string> reports = RunJob(job, threads);
  // Only the draws fix the results, and they stay on the Run's thread.
  if (reports && otherThreads)
    Check(RunJob(job, threads == 1 ? 2 : 1) == reports, "other threads give other reports");
  return 0;
}
