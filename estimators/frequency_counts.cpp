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

namespace {

// Class counts up to this many classes are kept in integer arrays on the
// stack while the species are walked (the usual cutoff of 10 gives 11).
constexpr std::size_t kSmallClasses = 64;

// One pass over the species: each species' class depends only on its own
// pooled values, so adding the sample and counting can share the loop. The
// sums and class counts are integers, exact as the doubles of the record
// would be, until they are stored; so are the class counts of the fast path
// below, which only avoids adding 1.0 into the same few doubles of the
// record again and again.
template <class ClassCount>
void CountInto(std::span<const std::int32_t> sample, std::span<std::int32_t> pooled,
               std::span<std::int32_t> incidence, ClassCount* ubiq, std::size_t ubiqClasses,
               ClassCount* freq, std::size_t freqClasses, CountRecord& record) {
  std::int64_t Sobs = 0, Sqd = 0, Inds = 0;
  for (std::size_t k = 0; k < sample.size(); ++k) {
    const std::int32_t count = sample[k];
    const std::int32_t present = count > 0 ? 1 : 0;
    const std::int32_t y = incidence[k] += present;
    const std::int32_t n = pooled[k] += count;
    Sqd += present;
    Sobs += n > 0 ? 1 : 0;
    Inds += n;
    if (y >= 0 && static_cast<std::size_t>(y) < ubiqClasses) ubiq[y] += 1;
    if (n >= 0 && static_cast<std::size_t>(n) < freqClasses) freq[n] += 1;
  }
  record.Sobs = static_cast<double>(Sobs);
  record.Sqd = static_cast<double>(Sqd);
  record.Inds = static_cast<double>(Inds);
}

}  // namespace

void CountSampleIntoPool(std::span<const std::int32_t> sample, std::span<std::int32_t> pooled,
                         std::span<std::int32_t> incidence, CountRecord& record) {
  const std::size_t ubiqClasses = record.Ubiq.size();
  const std::size_t freqClasses = record.Freq.size();
  if (ubiqClasses > kSmallClasses || freqClasses > kSmallClasses) {
    std::fill(record.Ubiq.begin(), record.Ubiq.end(), 0.0);
    std::fill(record.Freq.begin(), record.Freq.end(), 0.0);
    CountInto(sample, pooled, incidence, record.Ubiq.data(), ubiqClasses, record.Freq.data(),
              freqClasses, record);
    return;
  }
  std::array<std::int32_t, kSmallClasses> ubiq{}, freq{};
  CountInto(sample, pooled, incidence, ubiq.data(), ubiqClasses, freq.data(), freqClasses, record);
  std::copy_n(ubiq.begin(), ubiqClasses, record.Ubiq.begin());
  std::copy_n(freq.begin(), freqClasses, record.Freq.begin());
}

}  // namespace tavo
