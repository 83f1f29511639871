#pragma once
// Per-sample diversity beyond one process: a job's samples split into
// shards that run anywhere, each sample analysed exactly as the whole job
// analyses it. A shard is a diversity job (tavo/diversity.h) of every
// sample alone with a selection of samples (JobInput::samples) or the
// common coverage of the whole table given (CommonCoverageUse::kGiven,
// the level a job with kOnly reports). It writes its three tables as the
// whole job does and a manifest beside them (NAME_shard.txt) that the
// merge checks; the merge puts the shards' tables back into the whole
// job's, byte for byte.

#include <string>
#include <vector>

#include "tavo/diversity.h"

namespace tavo {

struct MergeOutcome {
  bool ok = false;
  std::vector<std::string> messages;  // why the shards do not make up one job
  JobFiles files;
  DiversityTables tables;  // the whole job's, with output.values
};

// The shards written under these base names, in any order, merged into the
// whole job's tables.
MergeOutcome MergeShardFiles(const std::vector<std::string>& names,
                             const DiversityOutput& output = ValuesOnly());

}  // namespace tavo
