#include "estimators/frequency_counts.h"

#include <algorithm>
#include <array>

namespace tavo {

void AddSampleToPool(std::span<const std::int32_t> sample, std::span<std::int32_t> pooled,
                     std::span<std::int32_t> incidence) {
  for (std::size_t k = 0; k < sample.size(); ++k) {
    pooled[k] += sample[k];
    if (sample[k] > 0) ++incidence[k];
  }
}

void PoolTally::Store(CountRecord& record, std::int64_t Sobs, std::int64_t Sqd,
                      std::int64_t Inds) const {
  record.Sobs = static_cast<double>(Sobs);
  record.Sqd = static_cast<double>(Sqd);
  record.Inds = static_cast<double>(Inds);
  std::fill(record.Ubiq.begin(), record.Ubiq.end(), 0.0);
  std::fill(record.Freq.begin(), record.Freq.end(), 0.0);
  std::copy_n(ubiq_.begin(), ubiqClasses_, record.Ubiq.begin());
  std::copy_n(freq_.begin(), freqClasses_, record.Freq.begin());
}

// One pass over the species: each species' class depends only on its own
// pooled values, so adding the sample and counting can share the loop.
void CountSampleIntoPool(std::span<const std::int32_t> sample, std::span<std::int32_t> pooled,
                         std::span<std::int32_t> incidence, CountRecord& record) {
  PoolTally tally(record);
  std::int64_t Sobs = 0, Sqd = 0, Inds = 0;
  for (std::size_t k = 0; k < sample.size(); ++k) {
    const std::int32_t count = sample[k];
    const std::int32_t present = count > 0 ? 1 : 0;
    const std::int32_t y = incidence[k] += present;
    const std::int32_t n = pooled[k] += count;
    Sqd += present;
    Sobs += n > 0 ? 1 : 0;
    Inds += n;
    tally.Count(y, n);
  }
  tally.Store(record, Sobs, Sqd, Inds);
  // Classes beyond the tally's (a cutoff past 63) are few species each;
  // they are counted in a second pass.
  constexpr std::size_t kSmall = PoolTally::kSmallClasses;
  if (record.Ubiq.size() > kSmall || record.Freq.size() > kSmall) {
    for (std::size_t k = 0; k < sample.size(); ++k) {
      const auto u = static_cast<std::size_t>(static_cast<std::uint32_t>(incidence[k]));
      const auto f = static_cast<std::size_t>(static_cast<std::uint32_t>(pooled[k]));
      if (u >= kSmall && u < record.Ubiq.size()) record.Ubiq[u] += 1.0;
      if (f >= kSmall && f < record.Freq.size()) record.Freq[f] += 1.0;
    }
  }
}

}  // namespace tavo
