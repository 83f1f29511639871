#pragma once
// Individual shuffling: the individuals of the data set are redistributed
// over the samples under one of five null models (ShuffleOption):
//
//   0  retain sample sizes       (procedure R; R' with ShufIncOnly)
//   1  samples IID               (procedure I: every sample gets the same m)
//   2  patchy with p             (procedure P: an individual joins its
//                                 species' last sample with probability p)
//   3  negative binomial k       (procedure N: aggregated counts per cell)
//   4  samples exchangeable      (procedure X; X' with ShufIncOnly)
//
// With replacement the pool of individuals stays whole; without it
// (NoReplace) each placed individual leaves the pool. ForceInds rescales the
// data set to that many individuals and switches the picks from counts to
// the relative abundances (weights mode). The order of draws is part of each
// procedure: runs are reproducible only so.

#include <cstdint>
#include <vector>

#include "core/dataset.h"
#include "core/message_log.h"
#include "random/random_generator.h"

namespace tavo {

// Fills rows 0 .. nq-1 of G.ShufMatrix with shuffled individuals and
// recomputes G.ShufSizes, G.ShufRelAbund and G.ShufTotalInds from them.
// nq is QdMax, or the number of samples pooled so far with ShufOnlyPooled
// (the pool is then built from rows 0 .. nq-1 of src). src is the run's copy
// of the table (read only with ShufOnlyPooled; may be empty for vector data)
// and srcSizes its QdMax sample sizes. Rows from nq on are left at -15000
// (options 0, 1) or 0 (options 2-4). Returns false, having logged why, only
// when the arguments do not fit G.
bool ShuffleIndividuals(GlobalRecord& G, RandomGenerator& rng, MessageLog& log, const Table& src,
                        const std::vector<std::int32_t>& srcSizes, std::int32_t nq);

}  // namespace tavo
