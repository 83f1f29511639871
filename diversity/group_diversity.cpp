/*
 * Pools the samples of a group into one species profile, sorts the profiles by whether they can be
 * analysed, and runs the diversity analysis over a list of such assemblages in order. A common
 * coverage, when asked for, has to be settled over the whole list before the first analysis,
 * because it joins the targets of every group.
 */
#include "diversity/group_diversity.h"

#include <algorithm>

#include "random/random_generator.h"

namespace tavo {
namespace {

SurveyProfile GroupProfile(const DataSet& data, const SampleGroup& group, DataKind kind) {
  std::vector<std::int64_t> counts(static_cast<std::size_t>(std::max(data.SpMax, 0)), 0);
  for (const std::int32_t q : group.samples) {
    const auto& row = data.Matrix[static_cast<std::size_t>(q)];
    for (std::size_t k = 0; k < counts.size() && k < row.size(); ++k) {
      // Counts of 3, 0 and 2 in three samples add up to 5 as abundance but to 2 as incidence,
      // where a sample counts once.
      if (row[k] > 0) counts[k] += kind == DataKind::kAbundance ? row[k] : 1;
    }
  }
  return MakeProfile(counts, kind, static_cast<std::int64_t>(group.samples.size()));
}

bool LargeEnough(const SurveyProfile& p) {
  // Incidence size is the number of samples, so two empty samples reach 2 with a total of 0, by
  // which the curve would divide.
  return p.kind == DataKind::kAbundance ? p.size >= 2 : p.size >= 2 && p.total > 0;
}

}  // namespace

SampleAssemblages GroupAssemblages(const DataSet& data, const SampleGrouping& grouping,
                                   DataKind kind) {
  SampleAssemblages split;
  for (std::size_t g = 0; g < grouping.groups.size(); ++g) {
    const SampleGroup& group = grouping.groups[g];
    SampleAssemblage a{static_cast<std::int32_t>(g), group.value, GroupProfile(data, group, kind)};
    (LargeEnough(a.profile) ? split.usable : split.tooSmall).push_back(std::move(a));
  }
  return split;
}

PerSampleDiversity AnalyseGroups(const std::vector<SampleAssemblage>& groups,
                                 const DiversityOptions& options, bool commonCoverage,
                                 std::uint32_t seed, const PerSampleWatch& watch) {
  PerSampleDiversity r;
  for (std::size_t i = 0; commonCoverage && i < groups.size(); ++i) {
    const double coverage = CoverageAtDoubleSize(groups[i].profile);
    if (!r.commonCoverage || coverage < *r.commonCoverage) {
      r.commonCoverage = coverage;
      // This is a position in groups, not the assemblage's own sample index; on a tie the first
      // group stays.
      r.commonCoverageSample = i;
    }
  }
  DiversityOptions each = options;
  const auto& targets = each.coverageTargets;
  if (r.commonCoverage &&
      std::find(targets.begin(), targets.end(), *r.commonCoverage) == targets.end())
    each.coverageTargets.push_back(*r.commonCoverage);
  const DiversityWatch replicates{nullptr, watch.stopRequested};
  for (const SampleAssemblage& a : groups) {
    RandomGenerator rng;
    rng.SeedGenerator(seed);
    r.samples.push_back(
        {a.sample, a.label, seed, AnalyseDiversity(a.profile, each, rng, replicates)});
    // The interrupted group stays as the last entry and is not reported as done, so samples may be
    // shorter than groups.
    if (r.samples.back().result.stopped) {
      r.stopped = true;
      break;
    }
    if (watch.sampleDone) watch.sampleDone(r.samples.size(), groups.size());
  }
  return r;
}

}  // namespace tavo
