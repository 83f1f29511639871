#pragma once
// Sample-order shuffling: the samples of a run are pooled in a random order,
// so that every run walks a different accumulation curve.

#include <cstdint>
#include <vector>

#include "core/dataset.h"
#include "random/random_generator.h"

namespace tavo {

// The working arrays of the sample-order shuffles. A run loop keeps one, so
// that once they have grown to the number of samples a shuffle allocates
// nothing.
struct SampleOrderScratch {
  std::vector<std::int32_t> rankKeys;  // RandomPermutation's integer keys
  std::vector<double> uniformKeys;     // ShuffleSampleSizes' keys
  std::vector<std::int32_t> order;     // the permutation
  std::vector<std::int32_t> merged;    // the sort's second buffer
  std::vector<std::int32_t> sizes;     // sizes before the permutation
  Table rows;                          // rows set aside while a table is permuted in place
};

// A random permutation of 0 .. n-1: n keys UniformIndex(100 n), drawn in
// order, then the indices sorted stably by key (equal keys keep their order).
std::vector<std::int32_t> RandomPermutation(RandomGenerator& rng, std::int32_t n);
// The same into scratch.order.
void RandomPermutation(RandomGenerator& rng, std::int32_t n, SampleOrderScratch& scratch);

// The first n rows of src in the order RandomPermutation gives: row q is
// src[idx[q]].
Table ShuffledSampleOrder(RandomGenerator& rng, const Table& src, std::int32_t n);
// The same in the storage of reuse, with the run loop's scratch: a loop that
// moves its last table in and the result out again allocates nothing once
// the rows have grown. Rows from n on are left as reuse had them.
Table ShuffledSampleOrder(RandomGenerator& rng, const Table& src, std::int32_t n,
                          SampleOrderScratch& scratch, Table reuse);
// Rows 0 .. n-1 of table, moved in, permuted in place and handed back: the
// rows trade their storage instead of being copied; rows from n on stay.
Table ShuffledSampleOrder(RandomGenerator& rng, Table&& table, std::int32_t n,
                          SampleOrderScratch& scratch);

// Permutes the first n sample sizes in place: n uniform keys drawn in order,
// the sizes then sorted stably by key.
void ShuffleSampleSizes(RandomGenerator& rng, std::vector<std::int32_t>& sizes, std::int32_t n);
void ShuffleSampleSizes(RandomGenerator& rng, std::vector<std::int32_t>& sizes, std::int32_t n,
                        SampleOrderScratch& scratch);

}  // namespace tavo
