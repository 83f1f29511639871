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

namespace {

void AddToClass(std::vector<double>& classes, std::int32_t index) {
  if (index >= 0 && static_cast<std::size_t>(index) < classes.size())
    classes[static_cast<std::size_t>(index)] += 1.0;
}

}  // namespace

// One pass over the species: each species' class depends only on its own
// pooled values, so adding the sample and counting can share the loop.
void CountSampleIntoPool(std::span<const std::int32_t> sample, std::span<std::int32_t> pooled,
                         std::span<std::int32_t> incidence, CountRecord& record) {
  std::fill(record.Ubiq.begin(), record.Ubiq.end(), 0.0);
  std::fill(record.Freq.begin(), record.Freq.end(), 0.0);
  double Sobs = 0.0, Sqd = 0.0, Inds = 0.0;
  for (std::size_t k = 0; k < sample.size(); ++k) {
    const std::int32_t count = sample[k];
    pooled[k] += count;
    if (count > 0) {
      ++incidence[k];
      Sqd += 1.0;
    }
    AddToClass(record.Ubiq, incidence[k]);
    if (pooled[k] > 0) Sobs += 1.0;
    Inds += pooled[k];
    AddToClass(record.Freq, pooled[k]);
  }
  record.Sobs = Sobs;
  record.Sqd = Sqd;
  record.Inds = Inds;
}

}  // namespace tavo
