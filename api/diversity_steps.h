#pragma once
// The ways a diversity job runs (api/diversity.cpp chooses one): the
// samples pooled, groups, every sample alone (held, or streamed to its
// files), a shard of a per-sample job, or only the common coverage; each
// from a data set in memory or, for every sample alone, from a table file
// read one sample at a time.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "diversity/sample_assemblages.h"
#include "diversity_run.h"

namespace tavo {

// The assemblages of a job, or none with the reason in the log.
using AssemblagesRead =
    std::function<std::optional<std::vector<SampleAssemblage>>(MessageLog& log)>;

DiversityOutcome Pooled(DiversityRun& run, const DataSet& data);
DiversityOutcome Groups(DiversityRun& run, const DataSet& data);
// refused: the status when read reads none.
DiversityOutcome EachSample(DiversityRun& run, const AssemblagesRead& read,
                            DiversityStatus refused);
DiversityOutcome StreamEachSample(DiversityRun& run, const AssemblagesRead& read,
                                  DiversityStatus refused);
DiversityOutcome ShardOfData(DiversityRun& run, const DataSet& data,
                             const SampleSelection& selection);
DiversityOutcome ShardOfFile(DiversityRun& run, const std::string& path,
                             const SampleSelection& selection);
DiversityOutcome CommonCoverageOfData(DiversityRun& run, const DataSet& data);
DiversityOutcome CommonCoverageOfFile(DiversityRun& run, const std::string& path);

}  // namespace tavo
