#pragma once
// Shuffling individuals: null models that deal the data set's individuals
// out to the samples again, to tell which features of an accumulation curve
// the observed arrangement of individuals explains. The models differ in
// what they keep of the data (ShuffleOption):
//
//   kRetainSampleSizes        each sample's size
//   kMakeSamplesIID           only the total, split evenly over the samples
//   kMakePatchy               the total, with individuals clumped: one joins
//                             its species' last sample with probability p
//   kMakeAggregated           the species' shares, drawn per cell from a
//                             negative binomial (clumping k)
//   kMakeSamplesExchangeable  each species' total, its individuals placed
//                             in samples at random
//
// "Incidences only" keeps every cell at 0 or 1 under the first and last.
// With replacement the pool of individuals stays whole; without it
// (NoReplace) each placed individual leaves the pool. ForceInds rescales the
// data set to that many individuals and switches the picks from counts to
// the relative abundances (weights mode). Each model draws in a fixed
// order: that order, not only the distribution, is what makes a Run repeat.

#include <cstdint>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "core/dataset.h"
#include "core/settings.h"
#include "random/random_generator.h"
#include "tavo/run_results.h"  // ShuffleReport, ShuffledTable

namespace tavo {

// Why a shuffle made nothing: its arguments do not fit the data set (the samples asked
// for have no data), or the settings name no null model.
enum class ShuffleRefusal { kNoDataForSamples, kInvalidOption };

using ShuffleOutcome = std::variant<ShuffledTable, ShuffleRefusal>;

// The storage a shuffle of individuals works in (the pool, its pickers).
// A caller that shuffles run after run keeps one, so that once it has grown
// no shuffle allocates; a call without one works in its own.
class ShuffleWorkspace {
 public:
  struct Parts;
  ShuffleWorkspace();
  ~ShuffleWorkspace();
  ShuffleWorkspace(ShuffleWorkspace&&) noexcept;
  ShuffleWorkspace& operator=(ShuffleWorkspace&&) noexcept;
  Parts& parts() { return *parts_; }

 private:
  std::unique_ptr<Parts> parts_;
};

// Shuffles rows 0 .. nq-1 with individuals of the data set under the null
// model of the settings. nq is QdMax, or the number of samples pooled
// so far with ShufOnlyPooled (the pool is then built from rows 0 .. nq-1 of
// src). src is the run's copy of the table (read only with ShufOnlyPooled;
// may be empty for vector data) and srcSizes its QdMax sample sizes. Rows
// from nq on are left at -15000 (R, I) or 0 (P, N, X). A refusal only when
// the arguments do not fit the data set.
//
// reuse lends its storage to the result (its contents are not read): a run
// loop moves its last table in and the next one out again, so that the
// table (and its report) is returned as a value and still allocates nothing
// once its rows have grown.
ShuffleOutcome ShuffleIndividuals(const DataSet& data, const RunSettings& settings,
                                  RandomGenerator& rng, const Table& src,
                                  const std::vector<std::int32_t>& srcSizes, std::int32_t nq,
                                  ShuffledTable reuse = {}, ShuffleWorkspace* workspace = nullptr);

// The draws that ShuffleIndividuals(data, settings, rng, src, srcSizes,
// QdMax) will make, when they are known before it is made: retaining sample sizes or
// making the samples IID, by counts (no ForceInds), without "incidences
// only" or "shuffle only pooled", from a pool that is not empty. Each
// individual placed is then one draw, whatever is picked. A caller can so
// hand a copy of the generator to a shuffle made on another thread and
// Skip the draws on its own; the shuffle's own count (ShuffledTable::draws)
// is what such a caller checks the two against, so that a shuffle changed
// without this count fails at once instead of drifting. Nothing in every
// other case.
std::optional<std::int64_t> DrawsOfShuffle(const DataSet& data, const RunSettings& settings,
                                           const std::vector<std::int32_t>& srcSizes);

}  // namespace tavo
