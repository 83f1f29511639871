#include "random/null_models.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "core/rounding.h"
#include "random/deviates.h"
#include "random/individual_picker.h"

namespace tavo {
namespace {

constexpr std::int32_t kUnfilled = -15000;  // marks rows a shuffle did not fill

std::int32_t Saturate(std::int64_t x) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      x, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// The working record of a shuffle of individuals, kept from call to call in
// a ShuffleWorkspace (every call fills it afresh).
struct IndividualPool {
  std::vector<std::int32_t> pool;   // individuals of each species still available
  std::vector<std::int32_t> sizes;  // target size of each sample (option 0)
  std::int32_t total = 0;           // N, individuals in the pool at the start
  std::int32_t remaining = 0;
  std::vector<std::int64_t> drawn;  // individuals of each species placed
  std::vector<std::int32_t> buffer;
  std::vector<double> weights;  // species proportions, weights mode only
  bool weightsMode = false;
};

}  // namespace

struct ShuffleWorkspace::Parts {
  IndividualPool pool;
  CountsPicker counts;
  WeightsPicker weights;
};

ShuffleWorkspace::ShuffleWorkspace() : parts_(std::make_unique<Parts>()) {}
ShuffleWorkspace::~ShuffleWorkspace() = default;
ShuffleWorkspace::ShuffleWorkspace(ShuffleWorkspace&&) noexcept = default;
ShuffleWorkspace& ShuffleWorkspace::operator=(ShuffleWorkspace&&) noexcept = default;

namespace {

// A species cannot hold a negative number of individuals; a negative
// relative abundance (possible only in a malformed vector file) counts as 0.
double ShareOf(const DataSet& data, std::int32_t k) { return std::max(0.0, data.RelAbund[k]); }

std::int32_t PoolCount(const DataSet& data, std::int32_t total, std::int32_t k) {
  return RoundHalfUp(total * ShareOf(data, k));
}

void PoolFromAbundances(const DataSet& data, IndividualPool& p) {
  for (std::int32_t k = 0; k < data.SpMax; ++k) {
    p.pool[k] = PoolCount(data, p.total, k);
    if (p.weightsMode) p.weights[k] = ShareOf(data, k);
  }
}

// Fills p afresh; its vectors keep their storage from the last shuffle.
void BuildPool(const DataSet& data, const RunSettings& settings, const Table& src,
               const std::vector<std::int32_t>& srcSizes, std::int32_t nq, IndividualPool& p) {
  p.remaining = 0;
  p.weightsMode = false;
  p.pool.assign(data.SpMax, 0);
  p.drawn.assign(data.SpMax, 0);
  p.buffer.assign(data.SpMax, 0);
  p.weights.assign(data.SpMax, 0.0);
  if (settings.ShufOnlyPooled) {
    p.sizes.assign(nq, 0);
    std::int64_t total = 0;
    for (std::int32_t q = 0; q < nq; ++q) {
      for (std::int32_t k = 0; k < data.SpMax; ++k) {
        p.sizes[q] += src[q][k];
        p.pool[k] += src[q][k];
      }
      total += p.sizes[q];
    }
    p.total = Saturate(total);
    return;
  }
  p.sizes.assign(srcSizes.begin(), srcSizes.begin() + data.QdMax);
  p.total = data.TotalInds;
  if (settings.ForceInds > 0) {
    p.total = settings.ForceInds;
    for (std::int32_t& size : p.sizes)
      size = RoundHalfUp(static_cast<double>(size) * settings.ForceInds / data.TotalInds);
    p.weightsMode = true;
  }
  PoolFromAbundances(data, p);
}

// Draws individuals from the pool: by counts, removing them on request, or
// in weights mode by proportions (never removing).
//
// Counts mode starts `remaining` at the smaller of N and the pool's sum, so a
// pick always lands on a species still in the pool: for a vector data set the
// rounded pool need not add up to N. In weights mode the target is drawn on
// the weights' own sum when they fall short of the uniform's cap, for the
// same reason.
class IndividualSource {
 public:
  IndividualSource(IndividualPool& p, CountsPicker& counts, WeightsPicker& weights,
                   RandomGenerator& rng, ShuffleReport& report)
      : p_(p), rng_(rng), report_(report), counts_(counts), weights_(weights) {
    counts_.Reset(p.pool);
    weights_.Reset(p.weights);
    p_.remaining = Saturate(std::min<std::int64_t>(p_.total, counts_.Sum()));
    weights_total_ = weights_.Sum() + 1e-10 < RandomGenerator::kMaxUniform ? weights_.Sum() : 1.0;
  }

  // Individuals to place but none to draw them from: counts mode with an
  // empty pool. No individual at all (only empty samples pooled so far) is
  // not this case: the procedures then make no draw.
  bool Empty() const { return !p_.weightsMode && p_.remaining <= 0 && p_.total > 0; }

  std::int32_t Pick() {
    if (p_.weightsMode) return weights_.Pick(rng_, weights_total_);
    if (p_.remaining <= 0) return counts_.size();
    return counts_.Pick(rng_, p_.remaining);
  }

  // Takes one individual of species k out of the pool.
  void Remove(std::int32_t k) {
    if (p_.weightsMode) return;
    counts_.Remove(k);
    LeavePool(k);
  }

  // Pick, then Remove when remove is set: the same draw, the same species
  // and the same pool afterwards. In counts mode, where a pick always lands
  // on a species with individuals, the two are one descent of the picker.
  std::int32_t Take(bool remove) {
    if (!remove || p_.weightsMode || p_.remaining <= 0) {
      const std::int32_t k = Pick();
      if (remove && k < counts_.size()) Remove(k);
      return k;
    }
    const std::int32_t k = counts_.PickAndRemove(rng_, p_.remaining);
    LeavePool(k);
    return k;
  }

  // Whether a pick can return species k.
  bool Reachable(std::int32_t k) const {
    return p_.weightsMode ? weights_.Reachable(k, weights_total_)
                          : counts_.Reachable(k, p_.remaining);
  }

 private:
  void LeavePool(std::int32_t k) {
    --p_.pool[k];
    if (--p_.remaining % ShuffleReport::kCountdownStep == 0)
      report_.countdown.push_back(p_.remaining);
  }

  IndividualPool& p_;
  RandomGenerator& rng_;
  ShuffleReport& report_;
  CountsPicker& counts_;
  WeightsPicker& weights_;
  double weights_total_ = 1.0;
};

// A sample is built in the pool's buffer, cleared first; the row of the
// table lends the buffer its storage meanwhile (the two are swapped, both
// SpMax long), so the sample lands in the row without being copied.
class RowAsBuffer {
 public:
  RowAsBuffer(IndividualPool& p, std::vector<std::int32_t>& row) : p_(p), row_(row) {
    std::swap(p_.buffer, row_);
    std::fill(p_.buffer.begin(), p_.buffer.end(), 0);
  }
  ~RowAsBuffer() { std::swap(p_.buffer, row_); }
  RowAsBuffer(const RowAsBuffer&) = delete;
  RowAsBuffer& operator=(const RowAsBuffer&) = delete;

 private:
  IndividualPool& p_;
  std::vector<std::int32_t>& row_;
};

// The five procedures over one pool.
class Shuffler {
 public:
  Shuffler(const DataSet& data, const RunSettings& settings, RandomGenerator& rng,
           ShuffleWorkspace::Parts& work, ShuffledTable& out, std::int32_t nq)
      : settings_(settings),
        rng_(rng),
        p_(work.pool),
        out_(out),
        source_(work.pool, work.counts, work.weights, rng, out.report),
        nq_(nq),
        S_(data.SpMax) {}

  void RetainSampleSizes(bool incidencesOnly);
  void MakeIid();
  void MakePatchy();
  void MakeAggregated();
  void MakeExchangeable(bool incidencesOnly);
  bool PoolIsEmpty() const { return source_.Empty(); }

 private:
  void ClearAllRows();
  void FillSample(std::int32_t size);
  bool FillOnePerSpecies(std::int32_t size);
  std::int32_t FreshSpecies() const;
  // Places the picked individual into the sample being built.
  void Place(std::int32_t k) {
    ++p_.buffer[k];
    ++p_.drawn[k];
  }

  // A pick that found no species places nothing.
  void PickedNothing() { out_.report.countdown.push_back(ShuffleReport::kPickedNothing); }

  const RunSettings& settings_;
  RandomGenerator& rng_;
  IndividualPool& p_;
  ShuffledTable& out_;
  IndividualSource source_;
  const std::int32_t nq_;
  const std::int32_t S_;
};

void Shuffler::ClearAllRows() {
  for (auto& row : out_.matrix) std::fill(row.begin(), row.end(), 0);
}

// Species a pick can still return that the sample does not hold yet.
std::int32_t Shuffler::FreshSpecies() const {
  std::int32_t n = 0;
  for (std::int32_t k = 0; k < S_; ++k) n += p_.buffer[k] == 0 && source_.Reachable(k);
  return n;
}

// R, and R' which admits each species at most once per sample. R' ends only
// if a sample's size does not exceed the species a pick can reach; a sample
// that runs out of new species keeps what it has (possible only for data the
// 0/1 rule could not be checked on). For 0/1 data with replacement the count
// of fresh species never reaches 0 early, so the draws are unchanged.
void Shuffler::RetainSampleSizes(bool incidencesOnly) {
  bool shortSample = false;
  for (std::int32_t q = 0; q < nq_; ++q) {
    RowAsBuffer row(p_, out_.matrix[q]);
    if (incidencesOnly)
      shortSample |= !FillOnePerSpecies(p_.sizes[q]);
    else
      FillSample(p_.sizes[q]);
  }
  out_.report.sampleTooLarge = shortSample;
}

// size individuals into the buffer; without replacement each leaves the
// pool, except the last one.
void Shuffler::FillSample(std::int32_t size) {
  for (std::int32_t n = 0; n < size; ++n) {
    const std::int32_t k = source_.Take(settings_.NoReplace && p_.remaining > 1);
    if (k >= S_) {
      PickedNothing();
      continue;
    }
    Place(k);
  }
}

// As FillSample, but a species already in the sample is picked again.
// False when the sample ran out of species it could still receive.
bool Shuffler::FillOnePerSpecies(std::int32_t size) {
  std::int32_t fresh = FreshSpecies();
  for (std::int32_t n = 0; n < size; ++n) {
    if (fresh == 0) return false;
    std::int32_t k = source_.Pick();
    while (k < S_ && p_.buffer[k] != 0) k = source_.Pick();
    if (k >= S_) {
      PickedNothing();
      continue;
    }
    const bool wasFresh = source_.Reachable(k);
    const bool remove = settings_.NoReplace && p_.remaining > 1;
    if (remove) source_.Remove(k);
    Place(k);
    fresh = remove ? FreshSpecies() : fresh - wasFresh;
  }
  return true;
}

// I: every sample receives m = N / nq individuals, rounded half up, so
// nq * m may differ from N.
std::int32_t IidSampleSize(std::int32_t total, std::int32_t nq) {
  return RoundHalfUp(static_cast<double>(total) / nq);
}

void Shuffler::MakeIid() {
  const std::int32_t m = IidSampleSize(p_.total, nq_);
  for (std::int32_t q = 0; q < nq_; ++q) {
    RowAsBuffer row(p_, out_.matrix[q]);
    FillSample(m);
  }
}

// P: with probability p an individual joins the sample that received its
// species last; otherwise a uniformly chosen sample. Draws per individual:
// the pick, u, and the sample index only when it is needed. Nothing is
// removed from the pool.
void Shuffler::MakePatchy() {
  ClearAllRows();
  std::vector<std::int32_t>& last = p_.buffer;
  std::fill(last.begin(), last.end(), -1);
  for (std::int32_t n = 0; n < p_.total; ++n) {
    const std::int32_t k = source_.Pick();
    const double u = rng_.UniformDeviate();
    if (k >= S_) continue;  // only from an empty pool, which is refused before
    const std::int32_t q =
        u < settings_.Patchiness && last[k] != -1 ? last[k] : rng_.UniformIndex(nq_);
    ++out_.matrix[q][k];
    ++p_.drawn[k];
    last[k] = q;
  }
}

// N: every cell of a species gets a negative binomial count with the
// species' share of N spread evenly over the samples; the number of
// individuals is random. Species without individuals draw too.
void Shuffler::MakeAggregated() {
  ClearAllRows();
  for (std::int32_t k = 0; k < S_; ++k) {
    const double t = p_.weightsMode ? p_.total * p_.weights[k] : p_.pool[k];
    const double mean = t / nq_;
    for (std::int32_t q = 0; q < nq_; ++q) {
      const std::int32_t count = NegBinomialDeviate(rng_, mean, settings_.AggregNB_k);
      out_.matrix[q][k] = count;
      p_.drawn[k] += count;
    }
  }
}

// X, and X' which puts each individual of a species into a sample the
// species does not occupy yet. X' ends only if a species has no more
// individuals than there are samples; beyond that it fills every sample once.
void Shuffler::MakeExchangeable(bool incidencesOnly) {
  ClearAllRows();
  bool crowded = false;
  for (std::int32_t k = 0; k < S_; ++k) {
    for (std::int32_t n = 0; n < p_.pool[k]; ++n) {
      if (incidencesOnly && n == nq_) {
        crowded = true;
        break;
      }
      std::int32_t q = rng_.UniformIndex(nq_);
      while (incidencesOnly && out_.matrix[q][k] != 0) q = rng_.UniformIndex(nq_);
      ++out_.matrix[q][k];
      ++p_.drawn[k];
    }
  }
  out_.report.speciesCrowded = crowded;
}

bool ArgumentsFit(const DataSet& data, const RunSettings& settings, const Table& src,
                  const std::vector<std::int32_t>& srcSizes, std::int32_t nq) {
  const auto rowsFit = [&data](const Table& t, std::int32_t rows) {
    if (t.size() < static_cast<std::size_t>(rows)) return false;
    for (std::int32_t q = 0; q < rows; ++q)
      if (t[q].size() < static_cast<std::size_t>(data.SpMax)) return false;
    return true;
  };
  return nq >= 1 && nq <= data.QdMax &&
         data.RelAbund.size() >= static_cast<std::size_t>(data.SpMax) &&
         (settings.ShufOnlyPooled ? rowsFit(src, nq)
                                  : srcSizes.size() >= static_cast<std::size_t>(data.QdMax));
}

// The table of this shuffle in the storage of reuse, so that a run loop that
// hands back its last table allocates nothing once the rows have grown. The
// rows a shuffle does not fill read kUnfilled. Rows 0 .. nq-1 are written
// whole by every option (and by the refusal of an empty pool), so they are
// only sized here: marking them first would be overwritten anyway.
ShuffledTable SizedTable(const DataSet& data, std::int32_t nq, ShuffledTable reuse) {
  ShuffledTable t = std::move(reuse);
  t.matrix.resize(data.QdMax);
  for (std::int32_t q = 0; q < data.QdMax; ++q) {
    auto& row = t.matrix[q];
    if (q >= nq)
      row.assign(data.SpMax, kUnfilled);
    else
      row.resize(data.SpMax);
  }
  t.sizes.assign(data.QdMax, 0);
  t.relAbund.assign(data.SpMax, 0.0);
  t.totalInds = 0;
  t.report.countdown.clear();
  t.report.emptyPool = t.report.sampleTooLarge = t.report.speciesCrowded = false;
  t.report.mostAbundant = 0;
  return t;
}

// Retaining sizes, IID and patchy placement draw individuals from the pool:
// an empty pool (possible only for a vector data set whose every species
// rounds to no individual) leaves the samples empty rather than draw from
// nothing.
bool RefuseEmptyPool(const DataSet& data, const RunSettings& settings, const Shuffler& shuffler,
                     ShuffledTable& out, std::int32_t nq) {
  const bool drawsFromPool = settings.ShuffleOption == ShuffleMethod::kRetainSampleSizes ||
                             settings.ShuffleOption == ShuffleMethod::kMakeSamplesIID ||
                             settings.ShuffleOption == ShuffleMethod::kMakePatchy;
  if (!drawsFromPool || !shuffler.PoolIsEmpty()) return false;
  for (std::int32_t q = 0; q < data.QdMax; ++q)
    if (q < nq || settings.ShuffleOption == ShuffleMethod::kMakePatchy)
      std::fill(out.matrix[q].begin(), out.matrix[q].end(), 0);
  out.report.emptyPool = true;
  return true;
}

void RunOption(const RunSettings& settings, Shuffler& shuffler) {
  switch (settings.ShuffleOption) {
    case ShuffleMethod::kRetainSampleSizes:
      shuffler.RetainSampleSizes(settings.ShufIncOnly);
      break;
    case ShuffleMethod::kMakeSamplesIID:
      shuffler.MakeIid();
      break;
    case ShuffleMethod::kMakePatchy:
      shuffler.MakePatchy();
      break;
    case ShuffleMethod::kMakeAggregated:
      shuffler.MakeAggregated();
      break;
    case ShuffleMethod::kMakeSamplesExchangeable:
      shuffler.MakeExchangeable(settings.ShufIncOnly);
      break;
    case ShuffleMethod::kNone:
      break;
  }
}

// Sizes, proportions and total of the filled rows. With no individual at all
// the proportions stay 0 instead of becoming 0/0. A species' individuals in
// the filled rows are those the shuffle placed (every procedure counts each
// one it puts in a cell in drawn): the same whole number the column's sum
// would give, exact in a double.
void RecomputeShuffledTotals(const DataSet& data, const IndividualPool& p, ShuffledTable& t,
                             std::int32_t nq) {
  std::int64_t total = 0;
  for (std::int32_t q = 0; q < nq; ++q) {
    std::int64_t size = 0;
    for (std::int32_t k = 0; k < data.SpMax; ++k) size += t.matrix[q][k];
    t.sizes[q] = Saturate(size);
    total += size;
  }
  for (std::int32_t k = 0; k < data.SpMax; ++k) t.relAbund[k] = static_cast<double>(p.drawn[k]);
  t.totalInds = Saturate(total);
}

}  // namespace

std::optional<std::int64_t> DrawsOfShuffle(const DataSet& data, const RunSettings& settings,
                                           const std::vector<std::int32_t>& srcSizes) {
  const bool onePickEach = settings.ShuffleOption == ShuffleMethod::kRetainSampleSizes ||
                           settings.ShuffleOption == ShuffleMethod::kMakeSamplesIID;
  if (!onePickEach || settings.ShufIncOnly || settings.ShufOnlyPooled || settings.ForceInds > 0 ||
      data.QdMax < 1 || srcSizes.size() < static_cast<std::size_t>(data.QdMax) ||
      data.RelAbund.size() < static_cast<std::size_t>(data.SpMax))
    return std::nullopt;
  // The pool the shuffle builds; from one that is empty (or from no
  // individuals at all) it draws nothing.
  std::int64_t pooled = 0;
  for (std::int32_t k = 0; k < data.SpMax; ++k) pooled += PoolCount(data, data.TotalInds, k);
  if (std::min<std::int64_t>(data.TotalInds, pooled) <= 0) return std::nullopt;
  // Otherwise every individual placed is one pick, and so one draw: the
  // individuals left never fall below one, so a pick always draws.
  if (settings.ShuffleOption == ShuffleMethod::kMakeSamplesIID)
    return static_cast<std::int64_t>(data.QdMax) * IidSampleSize(data.TotalInds, data.QdMax);
  std::int64_t draws = 0;
  for (std::int32_t q = 0; q < data.QdMax; ++q) draws += std::max(srcSizes[q], 0);
  return draws;
}

ShuffleOutcome ShuffleIndividuals(const DataSet& data, const RunSettings& settings,
                                  RandomGenerator& rng, const Table& src,
                                  const std::vector<std::int32_t>& srcSizes, std::int32_t nq,
                                  ShuffledTable reuse, ShuffleWorkspace* workspace) {
  if (!ArgumentsFit(data, settings, src, srcSizes, nq)) return ShuffleRefusal::kNoDataForSamples;
  if (!IsShuffleMethod(settings.ShuffleOption)) return ShuffleRefusal::kInvalidOption;
  const std::int64_t drawsBefore = rng.Draws();
  ShuffleWorkspace own;
  ShuffleWorkspace::Parts& work = (workspace ? *workspace : own).parts();
  IndividualPool& p = work.pool;
  BuildPool(data, settings, src, srcSizes, nq, p);
  ShuffledTable t = SizedTable(data, nq, std::move(reuse));
  Shuffler shuffler(data, settings, rng, work, t, nq);
  if (!RefuseEmptyPool(data, settings, shuffler, t, nq)) RunOption(settings, shuffler);

  for (std::int64_t d : p.drawn)
    t.report.mostAbundant = std::max(t.report.mostAbundant, Saturate(d));
  RecomputeShuffledTotals(data, p, t, nq);
  if (t.totalInds != 0)
    for (double& share : t.relAbund) share /= t.totalInds;
  t.draws = rng.Draws() - drawsBefore;
  return t;
}

}  // namespace tavo
