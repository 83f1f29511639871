#include "estimators/curve_walk.h"

#include <cassert>
#include <cstdint>

#include "estimators/estimate_at_sample_count.h"
#include "estimators/frequency_counts.h"
#include "estimators/lognormal.h"

namespace tavo {

namespace {

// The sums that finish a point, over the pool as that point left it: the
// bootstrap's, and the lognormal's squares around the point's mean.
class Closing {
 public:
  Closing(const BootstrapTerms& terms, std::int32_t m, double Sobs, double logged, double sum)
      : terms_(terms), row_(terms.RowFromZero(m)), m_(m), mean_(sum / logged), boot_(Sobs) {}

  // A species with incidence y and n individuals at the point. Incidence 0
  // takes the row's +0.0. The deviation of a species without individuals is
  // made +0.0 (its square adds +0.0) before it is squared, so that the
  // square is formed as the plain driver forms it.
  void Add(std::int32_t y, std::int32_t n, const Log10OfCount& log10Of) {
    const auto i = static_cast<std::uint32_t>(y);  // y < 0 wraps past the row
    boot_ += i < row_.size() ? row_[i] : y == 0 ? 0.0 : terms_.Term(y, m_);
    const double deviation = n != 0 ? log10Of(n) - mean_ : 0.0;
    squares_ += deviation * deviation;
  }
  double Boot() const { return boot_; }
  double Squares() const { return squares_; }

 private:
  const BootstrapTerms& terms_;
  std::span<const double> row_;
  std::int32_t m_;
  double mean_;
  double boot_;
  double squares_ = 0.0;
};

}  // namespace

CurveWalk::CurveWalk(std::span<std::int32_t> pooled, std::span<std::int32_t> incidence,
                     const RunSettings& settings, const BootstrapTerms& terms)
    : pooled_(pooled.first(std::min(pooled.size(), incidence.size()))),
      incidence_(incidence.first(pooled_.size())),
      settings_(settings),
      terms_(terms) {}

bool CurveWalk::Handles(const RunSettings& settings) {
  const auto small = static_cast<std::int64_t>(PoolTally::kSmallClasses);
  return !settings.ShufOnlyPooled && settings.UbiqClasses <= small && settings.FreqClasses <= small;
}

template <bool kFinish>
void CurveWalk::Pass(std::span<const std::int32_t> sample, std::int32_t q, CountRecord& counts,
                     EstimateRecord& estimate) {
  const Log10OfCount log10Of;
  Closing closing(terms_, open_.m, open_.Sobs, open_.logged, open_.sum);
  PrepareClasses(counts, settings_);
  PoolTally tally(counts);
  std::int64_t Sobs = 0, Sqd = 0, Inds = 0, logged = 0;
  double sum = 0.0;
  std::int32_t* const pooled = pooled_.data();
  std::int32_t* const incidence = incidence_.data();
  const std::size_t species = pooled_.size();
  for (std::size_t k = 0; k < species; ++k) {
    const std::int32_t y0 = incidence[k], n0 = pooled[k];
    if constexpr (kFinish) closing.Add(y0, n0, log10Of);
    const std::int32_t count = sample[k];
    const std::int32_t present = count > 0 ? 1 : 0;
    const std::int32_t y = incidence[k] = y0 + present;
    const std::int32_t n = pooled[k] = n0 + count;
    Sqd += present;
    Sobs += n > 0 ? 1 : 0;
    Inds += n;
    tally.Count(y, n);
    logged += n != 0 ? 1 : 0;
    sum += log10Of(n);  // +0.0 for no individuals
  }
  if constexpr (kFinish) Close(closing.Boot(), closing.Squares());
  tally.Store(counts, Sobs, Sqd, Inds);
  EstimateFromCounts(counts, estimate, q, settings_);
  open_ = {&estimate, counts.Sobs, static_cast<double>(logged), sum, q + 1};
}

void CurveWalk::Add(std::span<const std::int32_t> sample, std::int32_t q, CountRecord& counts,
                    EstimateRecord& estimate) {
  assert(sample.size() >= pooled_.size());  // a shorter row is a caller's bug
  if (open_.estimate)
    Pass<true>(sample, q, counts, estimate);
  else
    Pass<false>(sample, q, counts, estimate);
}

void CurveWalk::Finish() {
  if (!open_.estimate) return;
  const Log10OfCount log10Of;
  Closing closing(terms_, open_.m, open_.Sobs, open_.logged, open_.sum);
  for (std::size_t k = 0; k < pooled_.size(); ++k) closing.Add(incidence_[k], pooled_[k], log10Of);
  Close(closing.Boot(), closing.Squares());
  open_ = {};
}

void CurveWalk::Close(double boot, double squares) {
  open_.estimate->Boot = boot;
  StoreLognormal(LognormalFromSums(open_.logged, open_.sum, squares), *open_.estimate);
}

}  // namespace tavo
