// Loads a survey file and prints its diversity: the observed species, the
// sample coverage and the asymptotic Hill numbers of orders 0, 1 and 2 with
// their bootstrap intervals; then the same from a small table held in
// memory.
//
// Usage: tavo_api_example SURVEY.prn

#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

#include "tavo/data_set.h"
#include "tavo/diversity.h"
#include "tavo/load.h"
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
  const tavo::DiversityOutcome outcome =
      tavo::PooledDiversity(data, tavo::DataKind::kAbundance, options, /*seed=*/1);
  for (const std::string& line : outcome.messages) std::fprintf(stderr, "%s\n", line.c_str());
  if (outcome.status != tavo::DiversityStatus::kOk) return false;
  Print(outcome.result);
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
  return Analyse(table.data) ? 0 : 1;
}
