#pragma once
// The bootstrap of a diversity analysis: B replicates drawn from the
// bootstrap assemblage, each evaluated like the reference sample.

#include <optional>
#include <vector>

#include "diversity/analysis_plan.h"
#include "diversity/diversity_analysis.h"
#include "random/random_generator.h"
#include "threads/worker_pool.h"

namespace tavo {

// One row of EvaluatePlan per kept replicate, in the order of the draws.
// Every replicate's data are drawn from rng on the calling thread (the
// pool's job's thread), one after the other; the evaluations run on the
// pool's threads as soon as each replicate is drawn. So the rows, and
// everything computed from them, depend on the seed only. None when the
// watch asked to stop.
std::optional<std::vector<std::vector<double>>> BootstrapRows(
    const SurveyProfile& p, const LogTables& tables, const AnalysisPlan& plan, int replicates,
    WorkerPool& pool, RandomGenerator& rng, const DiversityWatch& watch = {});

// The sample standard deviation of one column over the rows: NaN values are
// skipped, an infinite one (or fewer than two values) makes it NaN.
double ColumnSpread(const std::vector<std::vector<double>>& rows, std::size_t column);

}  // namespace tavo
