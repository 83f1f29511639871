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

// A class index, or the spare slot past the last class for values outside
// them (negative ones included, which turn huge when unsigned).
std::size_t ClassSlot(std::int32_t value, std::size_t classes) {
  return std::min(static_cast<std::size_t>(static_cast<std::uint32_t>(value)), classes);
}

}  // namespace

// One pass over the species: each species' class depends only on its own
// pooled values, so adding the sample and counting can share the loop. The
// sums and class counts are integers, exact as the doubles of the record
// would be, until they are stored. The class counts go to integer arrays
// with one spare slot for the species in no class, so the loop has no
// branch; the record's doubles receive them at the end.
void CountSampleIntoPool(std::span<const std::int32_t> sample, std::span<std::int32_t> pooled,
                         std::span<std::int32_t> incidence, CountRecord& record) {
  const std::size_t ubiqClasses = std::min(record.Ubiq.size(), kSmallClasses);
  const std::size_t freqClasses = std::min(record.Freq.size(), kSmallClasses);
  std::array<std::int32_t, kSmallClasses + 1> ubiq{}, freq{};
  std::int64_t Sobs = 0, Sqd = 0, Inds = 0;
  for (std::size_t k = 0; k < sample.size(); ++k) {
    const std::int32_t count = sample[k];
    const std::int32_t present = count > 0 ? 1 : 0;
    const std::int32_t y = incidence[k] += present;
    const std::int32_t n = pooled[k] += count;
    Sqd += present;
    Sobs += n > 0 ? 1 : 0;
    Inds += n;
    ++ubiq[ClassSlot(y, ubiqClasses)];
    ++freq[ClassSlot(n, freqClasses)];
  }
  record.Sobs = static_cast<double>(Sobs);
  record.Sqd = static_cast<double>(Sqd);
  record.Inds = static_cast<double>(Inds);
  std::fill(record.Ubiq.begin(), record.Ubiq.end(), 0.0);
  std::fill(record.Freq.begin(), record.Freq.end(), 0.0);
  std::copy_n(ubiq.begin(), ubiqClasses, record.Ubiq.begin());
  std::copy_n(freq.begin(), freqClasses, record.Freq.begin());
  // Classes beyond the arrays above (a cutoff past 63) are few species
  // each; they are counted in a second pass.
  if (record.Ubiq.size() > kSmallClasses || record.Freq.size() > kSmallClasses) {
    for (std::size_t k = 0; k < sample.size(); ++k) {
      const std::size_t u = ClassSlot(incidence[k], record.Ubiq.size());
      const std::size_t f = ClassSlot(pooled[k], record.Freq.size());
      if (u >= kSmallClasses && u < record.Ubiq.size()) record.Ubiq[u] += 1.0;
      if (f >= kSmallClasses && f < record.Freq.size()) record.Freq[f] += 1.0;
    }
  }
}

}  // namespace tavo
