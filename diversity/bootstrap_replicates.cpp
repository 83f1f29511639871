#include "diversity/bootstrap_replicates.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "diversity/bootstrap_assemblage.h"
#include "threads/pipeline.h"

namespace tavo {

// The replicates as a pipeline (threads/pipeline.h): the draw of replicate b
// fills the profile of its slot on the job's thread, its walk evaluates that
// profile into rows[b] on whichever thread takes it. Whether b is kept is
// written by the draw and read after the pipeline, both on the job's thread.
std::optional<std::vector<std::vector<double>>> BootstrapRows(
    const SurveyProfile& p, const LogTables& tables, const AnalysisPlan& plan, int replicates,
    WorkerPool& pool, RandomGenerator& rng, const DiversityWatch& watch) {
  const std::vector<double> shares = BootstrapShares(p);
  const auto count = static_cast<std::size_t>(std::max(replicates, 0));
  std::vector<SurveyProfile> profiles(static_cast<std::size_t>(PipelineSlots(pool)));
  std::vector<std::vector<double>> rows(count);
  // An incidence replicate may miss every species; it says nothing.
  std::vector<char> kept(count, 0);
  RunPipelineSteps steps;
  steps.draw = [&](std::int32_t b, std::int32_t slot) {
    profiles[slot] = MakeProfile(DrawReplicate(rng, p.kind, p.size, shares), p.kind, p.size);
    kept[b] = profiles[slot].observed > 0;
  };
  steps.walk = [&](std::int32_t b, std::int32_t slot, std::int32_t) {
    if (profiles[slot].observed > 0) rows[b] = EvaluatePlan(profiles[slot], tables, plan);
  };
  const auto total = static_cast<int>(count);
  if (watch.replicatesDone)
    steps.progress = [&](std::int32_t done) { watch.replicatesDone(done, total); };
  if (watch.stopRequested) steps.stop = [&](std::int32_t) { return watch.stopRequested(); };
  if (!RunPipeline(pool, static_cast<std::int32_t>(count), steps)) return std::nullopt;
  std::vector<std::vector<double>> keptRows;
  for (std::size_t b = 0; b < count; ++b)
    if (kept[b]) keptRows.push_back(std::move(rows[b]));
  return keptRows;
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
