#pragma once
// Simulated surveys for the benchmarks: lognormal species densities and
// Poisson counts per cell, so that most species are rare and sparse and a
// few abundant. A fixed seed gives the same file on every machine that has
// the same standard library.

#include <cmath>
#include <cstdint>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace tavo::bench {

struct SurveyShape {
  int samples;
  int species;
  double logMean;  // of a species' individuals per sample (natural log)
  double logSd;
  std::uint32_t seed;
};

// The large survey: 500 samples x 5,000 species, 516,414 individuals.
inline constexpr SurveyShape kLargeSurvey{500, 5000, -2.7, 1.5, 20261215};

inline void WriteSurvey(const std::string& path, const SurveyShape& shape) {
  std::mt19937 rng(shape.seed);
  std::normal_distribution<double> logDensity(shape.logMean, shape.logSd);
  std::vector<double> density(static_cast<std::size_t>(shape.species));
  for (double& d : density) d = std::exp(logDensity(rng));
  std::ofstream out(path);
  out << "Simulated survey\n" << shape.species << ' ' << shape.samples << '\n';
  for (int q = 0; q < shape.samples; ++q) {
    for (int k = 0; k < shape.species; ++k)
      out << std::poisson_distribution<int>(density[k])(rng)
          << (k + 1 < shape.species ? ' ' : '\n');
  }
}

}  // namespace tavo::bench
