// Writes a simulated survey for the job timings (bench/job_timings.sh).
//
// Usage: make_survey FILE large
//        make_survey FILE SAMPLES SPECIES LOG_MEAN LOG_SD SEED

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/simulated_survey.h"

int main(int argc, char* argv[]) {
  using tavo::bench::SurveyShape;
  if (argc == 3 && std::string(argv[2]) == "large") {
    tavo::bench::WriteSurvey(argv[1], tavo::bench::kLargeSurvey);
    return 0;
  }
  if (argc != 7) {
    std::fputs("usage: make_survey FILE large | FILE SAMPLES SPECIES LOG_MEAN LOG_SD SEED\n",
               stderr);
    return 2;
  }
  const SurveyShape shape{std::atoi(argv[2]), std::atoi(argv[3]), std::atof(argv[4]),
                          std::atof(argv[5]),
                          static_cast<std::uint32_t>(std::strtoul(argv[6], nullptr, 10))};
  tavo::bench::WriteSurvey(argv[1], shape);
  return 0;
}
