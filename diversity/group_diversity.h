#pragma once
// Groups of samples (the habitats or treatments of a survey) as
// assemblages: abundance data pools the counts of a group's samples,
// incidence data takes its samples as the sampling units. Each group is
// analysed exactly as a table of its samples alone would be, with the job's
// seed, so that a group's numbers do not depend on the other groups; the
// groups can then be compared at a common coverage, the least of their
// coverages at twice their size.

#include <cstdint>

#include "core/dataset.h"
#include "core/sample_groups.h"
#include "diversity/per_sample_analysis.h"
#include "diversity/sample_assemblages.h"
#include "diversity/survey_profile.h"

namespace tavo {

// The groups of data, each as kind; "sample" of an assemblage is the
// group's index and its label the group's value. Too small: fewer than 2
// individuals (abundance) or fewer than 2 samples (incidence).
SampleAssemblages GroupAssemblages(const DataSet& data, const SampleGrouping& grouping,
                                   DataKind kind);

// Every group analysed with options, one after the other on options.threads.
// watch hears each group done; a stop it asks for is seen between the
// replicates of a group, and leaves the result stopped.
PerSampleDiversity AnalyseGroups(const std::vector<SampleAssemblage>& groups,
                                 const DiversityOptions& options, bool commonCoverage,
                                 std::uint32_t seed, const PerSampleWatch& watch = {});

}  // namespace tavo
