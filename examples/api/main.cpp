// Loads a survey file and prints its diversity: the observed species, the
// sample coverage and the asymptotic Hill numbers of orders 0, 1 and 2 with
// their bootstrap intervals.
//
// Usage: tavo_api_example SURVEY.prn

#include <cstdio>
#include <optional>

#include "core/input_file.h"
#include "diversity/diversity_analysis.h"
#include "tavo/version.h"

namespace {

std::optional<tavo::DataSet> Load(const char* path) {
  tavo::MessageLog log;
  std::optional<tavo::DataSet> data = tavo::LoadDataSet(path, {}, log);
  if (!data) std::fputs(log.Text().c_str(), stderr);
  return data;
}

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

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s SURVEY.prn\n", argv[0]);
    return 2;
  }
  std::printf("tavo %.*s\n", static_cast<int>(tavo::kVersion.size()), tavo::kVersion.data());
  const std::optional<tavo::DataSet> data = Load(argv[1]);
  if (!data) return 1;

  tavo::SurveyProfile profile;
  if (tavo::ProfileFromDataSet(*data, tavo::DataKind::kAbundance, profile) !=
      tavo::ProfileCheck::kOk) {
    std::fprintf(stderr, "%s: no abundance data to analyse\n", argv[1]);
    return 1;
  }
  tavo::DiversityOptions options;
  options.replicates = 100;
  tavo::RandomGenerator rng;
  rng.SeedGenerator(1);
  Print(tavo::AnalyseDiversity(profile, options, rng));
  return 0;
}
