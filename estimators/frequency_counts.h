#pragma once
// The data-side counts of the pool along the accumulation curve: observed
// species, individuals, the species added by the newest sample, and the
// abundance and incidence classes up to the rare/infrequent cutoff.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "estimators/sample_count_records.h"

namespace tavo {

// The counts of a pool as integers while its species are walked, exact as
// the doubles of the record would be, until Store. The class counts go to
// arrays with one spare slot for the species in no class, so counting a
// species takes no branch. Kept for class arrays of up to kSmallClasses
// entries (the usual cutoff of 10 gives 11); classes past those are in no
// slot here.
class PoolTally {
 public:
  static constexpr std::size_t kSmallClasses = 64;

  // Only the slots in use are cleared: a pool of few species is counted at
  // every point, and the arrays are mostly unused.
  explicit PoolTally(const CountRecord& record)
      : ubiqClasses_(std::min(record.Ubiq.size(), kSmallClasses)),
        freqClasses_(std::min(record.Freq.size(), kSmallClasses)) {
    std::fill_n(ubiq_.begin(), ubiqClasses_ + 1, 0);
    std::fill_n(freq_.begin(), freqClasses_ + 1, 0);
  }

  // A species with incidence y and n individuals in the pool once the
  // sample is added. The caller sums Sobs, Sqd and Inds (in registers of
  // its loop).
  void Count(std::int32_t y, std::int32_t n) {
    ++ubiq_[Slot(y, ubiqClasses_)];
    ++freq_[Slot(n, freqClasses_)];
  }
  // The pool's counts into record: Sobs species with individuals, Sqd in
  // the sample, Inds individuals, and the class arrays (classes past
  // kSmallClasses get 0).
  void Store(CountRecord& record, std::int64_t Sobs, std::int64_t Sqd, std::int64_t Inds) const;

 private:
  // A class index, or the spare slot past the last class for values outside
  // them (negative ones included, which turn huge when unsigned).
  static std::size_t Slot(std::int32_t value, std::size_t classes) {
    return std::min(static_cast<std::size_t>(static_cast<std::uint32_t>(value)), classes);
  }

  std::size_t ubiqClasses_;
  std::size_t freqClasses_;
  std::array<std::int32_t, kSmallClasses + 1> ubiq_, freq_;
};

// Adds a sample to the pool without counting.
void AddSampleToPool(std::span<const std::int32_t> sample, std::span<std::int32_t> pooled,
                     std::span<std::int32_t> incidence);

// Adds the sample to the pool and writes the counts of the resulting pool
// into record, whose Ubiq and Freq arrays already have their class lengths.
// Species at or beyond a class array's length are in no class of it.
void CountSampleIntoPool(std::span<const std::int32_t> sample, std::span<std::int32_t> pooled,
                         std::span<std::int32_t> incidence, CountRecord& record);

}  // namespace tavo
