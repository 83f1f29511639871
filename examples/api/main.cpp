// Loads a survey file and prints its diversity: the observed species, the
// sample coverage and the asymptotic Hill numbers of orders 0, 1 and 2 with
// their bootstrap intervals; then the same from a small table held in
// memory; and last a randomized accumulation job of the survey, followed
// by an observer, whose richness estimates it prints.
//
// Usage: tavo_api_example SURVEY.prn

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "tavo/data_set.h"
#include "tavo/diversity.h"
#include "tavo/load.h"
#include "tavo/run.h"
#include "tavo/settings.h"
#include "tavo/version.h"

namespace {

void Print(const tavo::DiversityResult& result) {
  std::printf("observed species: %lld of %lld individuals\n",
              static_cast<long long>(result.profile.observed),
              static_cast<long long>(result.profile.size));
  std::printf("sample coverage: %.4f\n", result.sampleCoverage);
  for (const tavo::AsymptoticRow& row : result.asymptotic)
    std::printf("order %d: observed %.2f, estimated %.2f (%.0f%% interval %.2f to %.2f)\n",
                row.order, row.observed, row.estimate.value, 100.0 * result.level,
                row.estimate.lower, row.estimate.upper);
}

// The analysis of a data set's pooled samples; false, with tavo's reason on
// standard error, when it cannot be made.
bool Analyse(const tavo::DataSet& data) {
  tavo::DiversityOptions options;
  options.replicates = 100;
  options.seed = 1;
  const tavo::DiversityOutcome outcome =
      tavo::Diversity(options, tavo::InputOf(data), tavo::ValuesOnly());
  for (const std::string& line : outcome.notes) std::fprintf(stderr, "%s\n", line.c_str());
  if (outcome.status != tavo::DiversityStatus::kOk) return false;
  Print(outcome.result);
  return true;
}

// Twenty runs over the survey, samples and individuals shuffled, with no
// file written: the estimates of the summary, all samples pooled.
bool Accumulate(const tavo::DataSet& data) {
  tavo::RunSettings settings = tavo::DefaultRunSettings();
  settings.Runs = 20;
  settings.Seed = 1;
  settings.ShufSamples = true;
  settings.ShufInds = true;
  settings.ShuffleOption = tavo::ShuffleMethod::kMakeSamplesIID;
  tavo::Observer observer;  // called on this thread
  std::int64_t runsDone = 0;
  observer.progressed = [&runsDone](const tavo::Progress& p) { runsDone = p.done; };
  const tavo::AccumulationOutcome outcome =
      tavo::Accumulate({settings, 0}, tavo::InputOf(data), {}, observer);
  for (const tavo::Problem& problem : outcome.problems)
    std::fprintf(stderr, "%s\n", problem.message.c_str());
  if (outcome.status != tavo::AccumulationStatus::kOk) return false;
  std::printf("%lld runs; next seed %u\n", static_cast<long long>(runsDone),
              static_cast<unsigned>(*outcome.nextSeed));
  for (const tavo::SummaryRow& row : outcome.reports.front().summary)
    if (row.name == "Sobs" || row.name == "Chao1" || row.name == "JK1" || row.name == "ACE")
      std::printf("%-6s %8.2f (variance over runs %.2f)\n", row.name.c_str(), row.mean,
                  row.variance);
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s SURVEY.prn\n", argv[0]);
    return 2;
  }
  std::printf("tavo %.*s\n", static_cast<int>(tavo::kVersion.size()), tavo::kVersion.data());

  tavo::MessageLog log;
  const std::optional<tavo::DataSet> data = tavo::LoadDataSet(argv[1], {}, log);
  if (!data) {
    std::fputs(log.Text().c_str(), stderr);
    return 1;
  }
  if (!Analyse(*data)) return 1;

  // Three samples of four species, as a script would hand them over.
  const std::vector<std::int64_t> cells{5, 2, 0, 1,  //
                                        3, 0, 1, 0,  //
                                        7, 1, 0, 2};
  const tavo::CountsDataSet table =
      tavo::DataSetFromCounts(cells, 3, 4, {"pond", {"a", "b", "c"}, {"Ae", "Bu", "Cy", "Da"}});
  if (table.check != tavo::CountsCheck::kOk) {
    std::fprintf(stderr, "%s\n", tavo::CountsCheckText(table.check));
    return 1;
  }
  std::printf("\nfrom memory:\n");
  if (!Analyse(table.data)) return 1;

  std::printf("\naccumulation:\n");
  return Accumulate(*data) ? 0 : 1;
}
