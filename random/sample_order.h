#pragma once
// Sample-order shuffling: the samples of a run are pooled in a random order,
// so that every run walks a different accumulation curve.

#include <cstdint>
#include <vector>

#include "core/dataset.h"
#include "random/random_generator.h"

namespace tavo {

// A random permutation of 0 .. n-1: n keys UniformIndex(100 n), drawn in
// order, then the indices sorted stably by key (equal keys keep their order).
std::vector<std::int32_t> RandomPermutation(RandomGenerator& rng, std::int32_t n);

// The first n rows of src in the order RandomPermutation gives: row q is
// src[idx[q]].
Table ShuffledSampleOrder(RandomGenerator& rng, const Table& src, std::int32_t n);

// Permutes the first n sample sizes in place: n uniform keys drawn in order,
// the sizes then sorted stably by key.
void ShuffleSampleSizes(RandomGenerator& rng, std::vector<std::int32_t>& sizes, std::int32_t n);

}  // namespace tavo
