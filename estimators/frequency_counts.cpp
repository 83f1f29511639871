#include "estimators/frequency_counts.h"

#include <algorithm>

namespace tavo {

void AddSampleToPool(std::span<const std::int32_t> sample, std::span<std::int32_t> pooled,
                     std::span<std::int32_t> incidence) {
  for (std::size_t k = 0; k < sample.size(); ++k) {
    pooled[k] += sample[k];
    if (sample[k] > 0) ++incidence[k];
  }
}

// One pass over the species: each species' class depends only on its own
// pooled values, so adding the sample and counting can share the loop. The
// sums are integers (exact, as the doubles of the record would be) until
// they are stored.
void CountSampleIntoPool(std::span<const std::int32_t> sample, std::span<std::int32_t> pooled,
                         std::span<std::int32_t> incidence, CountRecord& record) {
  std::fill(record.Ubiq.begin(), record.Ubiq.end(), 0.0);
  std::fill(record.Freq.begin(), record.Freq.end(), 0.0);
  const std::size_t ubiq_classes = record.Ubiq.size();
  const std::size_t freq_classes = record.Freq.size();
  std::int64_t Sobs = 0, Sqd = 0, Inds = 0;
  for (std::size_t k = 0; k < sample.size(); ++k) {
    const std::int32_t count = sample[k];
    const std::int32_t present = count > 0 ? 1 : 0;
    const std::int32_t y = incidence[k] += present;
    const std::int32_t n = pooled[k] += count;
    Sqd += present;
    Sobs += n > 0 ? 1 : 0;
    Inds += n;
    if (y >= 0 && static_cast<std::size_t>(y) < ubiq_classes)
      record.Ubiq[static_cast<std::size_t>(y)] += 1.0;
    if (n >= 0 && static_cast<std::size_t>(n) < freq_classes)
      record.Freq[static_cast<std::size_t>(n)] += 1.0;
  }
  record.Sobs = static_cast<double>(Sobs);
  record.Sqd = static_cast<double>(Sqd);
  record.Inds = static_cast<double>(Inds);
}

}  // namespace tavo
