#include "core/validation.h"

#include <algorithm>

#include "core/dataset_ops.h"

namespace tavo {
namespace {

double Number(bool flag) { return flag ? 1.0 : 0.0; }
double Number(ShuffleMethod m) { return static_cast<double>(static_cast<std::int32_t>(m)); }

// Collects the problems in check order.
class Checks {
 public:
  explicit Checks(std::vector<SettingProblem>& problems) : problems_(problems) {}
  void Fail(bool failed, Setting setting, SettingRule rule, double value) {
    if (failed) problems_.push_back({setting, rule, value});
  }

 private:
  std::vector<SettingProblem>& problems_;
};

// Ranges a number must keep, whatever else is set.
void CheckRanges(const RunSettings& r, Checks& c) {
  c.Fail(r.RareInfreqCut < kMinRareInfreqCut, Setting::kRareInfreqCut,
         SettingRule::kCutoffOutOfRange, r.RareInfreqCut);
  c.Fail(!(r.Patchiness >= kMinPatchiness && r.Patchiness <= kMaxPatchiness), Setting::kPatchiness,
         SettingRule::kPatchinessOutOfRange, r.Patchiness);
  c.Fail(!(r.AggregNB_k >= kMinAggregNB_k && r.AggregNB_k <= kMaxAggregNB_k), Setting::kAggregNB_k,
         SettingRule::kAggregationOutOfRange, r.AggregNB_k);
}

void CheckShuffles(const DataSet& data, const RunSettings& r, Checks& c) {
  const bool vector = data.IsVectorInput;
  c.Fail(vector && !r.ShufInds, Setting::kShufInds, SettingRule::kVectorNeedsShuffledIndividuals,
         Number(r.ShufInds));
  c.Fail(vector && r.ShufOnlyPooled, Setting::kShufOnlyPooled, SettingRule::kVectorWithOnlyPooled,
         Number(r.ShufOnlyPooled));
  c.Fail(r.ShufInds && !IsShuffleMethod(r.ShuffleOption), Setting::kShuffleOption,
         SettingRule::kShuffleMethodMissing, Number(r.ShuffleOption));
}

void CheckIncidencesOnly(const DataSet& data, const RunSettings& r, Checks& c) {
  if (!r.ShufIncOnly) return;
  // Vector data have no table of incidences to keep, and the re-picks of
  // the incidences shuffle could never end on them.
  c.Fail(data.IsVectorInput, Setting::kShufIncOnly, SettingRule::kIncidencesOfVector, 1.0);
  c.Fail(HasAbundanceInfo(data), Setting::kShufIncOnly, SettingRule::kIncidencesOfAbundances, 1.0);
  const bool retainWithReplacement =
      !r.NoReplace && r.ShuffleOption == ShuffleMethod::kRetainSampleSizes;
  const bool exchangeableWithout =
      r.NoReplace && r.ShuffleOption == ShuffleMethod::kMakeSamplesExchangeable;
  c.Fail(!retainWithReplacement && !exchangeableWithout, Setting::kShuffleOption,
         SettingRule::kIncidencesMethod, Number(r.ShuffleOption));
  c.Fail(r.ForceInds > data.TotalInds, Setting::kForceInds, SettingRule::kIncidencesForceAboveTotal,
         r.ForceInds);
}

// A forced number of individuals rescales the pool of a shuffle that draws
// with replacement from whole samples; every other shuffle keeps its own.
void CheckForceInds(const RunSettings& r, Checks& c) {
  c.Fail(r.ForceInds < 0, Setting::kForceInds, SettingRule::kForceNegative, r.ForceInds);
  if (r.ForceInds <= 0) return;
  const double force = r.ForceInds;
  c.Fail(r.ShufIncOnly, Setting::kForceInds, SettingRule::kForceWithIncidencesOnly, force);
  c.Fail(r.ShufOnlyPooled, Setting::kForceInds, SettingRule::kForceWithOnlyPooled, force);
  c.Fail(!r.ShufInds, Setting::kForceInds, SettingRule::kForceWithoutShuffledIndividuals, force);
  c.Fail(r.NoReplace, Setting::kForceInds, SettingRule::kForceWithoutReplacement, force);
  c.Fail(r.ShuffleOption == ShuffleMethod::kMakeSamplesExchangeable, Setting::kForceInds,
         SettingRule::kForceWithExchangeable, force);
}

}  // namespace

RunSettings NormalizedSettings(const DataSet& data, const RunSettings& requested) {
  RunSettings s = requested;
  s.Runs = std::max(requested.Runs, 1);
  // Abundance classes run 0..cutoff whatever the data; incidence classes
  // cannot exceed the number of samples. 64-bit: the cutoff may be INT32_MAX.
  s.FreqClasses = static_cast<std::int64_t>(requested.RareInfreqCut) + 1;
  s.RareInfreqCut = std::min(requested.RareInfreqCut, data.QdMax);
  s.UbiqClasses = static_cast<std::int64_t>(s.RareInfreqCut) + 1;
  return s;
}

SettingsCheck ValidateSettings(const DataSet& data, const RunSettings& requested) {
  SettingsCheck check;
  check.settings = NormalizedSettings(data, requested);
  Checks c(check.problems);
  CheckRanges(requested, c);
  CheckShuffles(data, requested, c);
  CheckIncidencesOnly(data, requested, c);
  check.askShuffleOnlyPooled =
      requested.ShufOnlyPooled && requested.ShufInds && requested.ShufSamples;
  c.Fail(requested.OutputName.empty(), Setting::kOutputName, SettingRule::kOutputNameEmpty, 0.0);
  CheckForceInds(requested, c);
  return check;
}

}  // namespace tavo
