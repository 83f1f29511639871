#include "diversity/bootstrap_replicates.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <thread>

#include "diversity/bootstrap_assemblage.h"

namespace tavo {
namespace {

std::vector<SurveyProfile> DrawProfiles(const SurveyProfile& p, int replicates,
                                        RandomGenerator& rng) {
  const std::vector<double> shares = BootstrapShares(p);
  std::vector<SurveyProfile> profiles;
  profiles.reserve(static_cast<std::size_t>(replicates));
  for (int b = 0; b < replicates; ++b) {
    const std::vector<std::int64_t> counts = DrawReplicate(rng, p.kind, p.size, shares);
    SurveyProfile replicate = MakeProfile(counts, p.kind, p.size);
    // An incidence replicate may miss every species; it says nothing.
    if (replicate.observed > 0) profiles.push_back(std::move(replicate));
  }
  return profiles;
}

}  // namespace

std::vector<std::vector<double>> BootstrapRows(const SurveyProfile& p, const LogTables& tables,
                                               const AnalysisPlan& plan, int replicates,
                                               unsigned threads, RandomGenerator& rng) {
  const std::vector<SurveyProfile> profiles = DrawProfiles(p, replicates, rng);
  std::vector<std::vector<double>> rows(profiles.size());
  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
  // Worker w owns rows w, w + W, w + 2W, ...; profiles, tables and plan are
  // only read. Nothing else crosses between the threads.
  auto work = [&](unsigned w) {
    for (std::size_t b = w; b < profiles.size(); b += threads)
      rows[b] = EvaluatePlan(profiles[b], tables, plan);
  };
  {
    std::vector<std::jthread> workers;
    for (unsigned w = 1; w < threads; ++w) workers.emplace_back(work, w);
    work(0);
  }  // joined here, before rows leaves
  return rows;
}

double ColumnSpread(const std::vector<std::vector<double>>& rows, std::size_t column) {
  constexpr double kUndefined = std::numeric_limits<double>::quiet_NaN();
  double sum = 0.0;
  std::size_t count = 0;
  for (const auto& row : rows) {
    const double x = row[column];
    if (std::isnan(x)) continue;
    if (std::isinf(x)) return kUndefined;
    sum += x;
    ++count;
  }
  if (count < 2) return kUndefined;
  const double mean = sum / static_cast<double>(count);
  double squares = 0.0;
  for (const auto& row : rows) {
    const double x = row[column];
    if (!std::isnan(x)) squares += (x - mean) * (x - mean);
  }
  return std::sqrt(squares / static_cast<double>(count - 1));
}

}  // namespace tavo
