#include "estimators/frequency_counts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace tavo {
namespace {

// The counts of a pool straight from their definition, one species at a
// time into the record's doubles.
CountRecord Plain(const std::vector<std::int32_t>& sample, const std::vector<std::int32_t>& pooled,
                  const std::vector<std::int32_t>& incidence, std::size_t ubiq, std::size_t freq) {
  CountRecord r;
  r.Ubiq.assign(ubiq, 0.0);
  r.Freq.assign(freq, 0.0);
  for (std::size_t k = 0; k < sample.size(); ++k) {
    if (pooled[k] > 0) r.Sobs += 1.0;
    if (sample[k] > 0) r.Sqd += 1.0;
    r.Inds += pooled[k];
    if (static_cast<std::size_t>(incidence[k]) < ubiq) r.Ubiq[incidence[k]] += 1.0;
    if (static_cast<std::size_t>(pooled[k]) < freq) r.Freq[pooled[k]] += 1.0;
  }
  return r;
}

// Both ways of counting (integer class counts on the stack for the usual
// few classes, the record's own doubles for many) give the plain counts,
// point by point along random curves.
TEST(CountSampleIntoPool, GivesThePlainCountsForFewAndManyClasses) {
  std::mt19937 rng(13);
  const std::pair<std::size_t, std::size_t> classes[] = {{11, 11}, {6, 40}, {65, 11}, {90, 300}};
  for (const auto& [ubiq, freq] : classes) {
    for (int trial = 0; trial < 20; ++trial) {
      const std::size_t species = 1 + rng() % 400;
      std::vector<std::int32_t> pooled(species), incidence(species), plainPooled(species),
          plainIncidence(species);
      for (int q = 0; q < 60; ++q) {
        std::vector<std::int32_t> sample(species);
        for (std::int32_t& c : sample)
          c = rng() % 4 == 0 ? static_cast<std::int32_t>(rng() % 9) : 0;
        for (std::size_t k = 0; k < species; ++k) {
          plainPooled[k] += sample[k];
          plainIncidence[k] += sample[k] > 0;
        }
        CountRecord record;
        record.Ubiq.assign(ubiq, 7.0);  // stale values from an earlier use
        record.Freq.assign(freq, 7.0);
        CountSampleIntoPool(sample, pooled, incidence, record);
        const CountRecord plain = Plain(sample, plainPooled, plainIncidence, ubiq, freq);
        ASSERT_EQ(record.Sobs, plain.Sobs);
        ASSERT_EQ(record.Sqd, plain.Sqd);
        ASSERT_EQ(record.Inds, plain.Inds);
        ASSERT_EQ(record.Ubiq, plain.Ubiq) << ubiq << " classes, point " << q;
        ASSERT_EQ(record.Freq, plain.Freq) << freq << " classes, point " << q;
      }
    }
  }
}

}  // namespace
}  // namespace tavo
