#pragma once
// The samples of a BIOM 2.1 file or .qza artifact as assemblages, read one
// sample at a time: each sample's slice of sample/matrix is read, checked
// and reduced to its abundance profile before the next is read, so the
// memory of a per-sample job grows with the largest sample's nonzero
// features, not with samples x features. The dense table is never built.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/biom_file.h"
#include "core/message_log.h"
#include "diversity/sample_assemblages.h"
#include "jobio/diversity_shard.h"

namespace tavo {

// Whether the file at path is read one sample at a time by a per-sample
// analysis (a BIOM 2.1 file or an artifact; other tables load whole).
bool ReadsSampleBySample(const std::string& path);

// The samples with 2 or more individuals, in file order; each smaller
// sample is named in the log and left out, as SampleAssemblagesOf does.
// None, with the reason in the log, when the file cannot be read, a value
// is no count, or no sample is left.
std::optional<std::vector<SampleAssemblage>> BiomAssemblagesOf(const std::string& path,
                                                               MessageLog& log);

// The rows (from 0, in table order) a shard takes of a table whose sample
// ids are given; none, with the reason in the log, when the selection is
// refused.
using RowSelection = std::function<std::optional<std::vector<std::int32_t>>(
    const std::vector<std::string>& sampleIds, MessageLog& log)>;

// The samples a shard selects, and only those, read one at a time; those
// with fewer than 2 individuals are in split.tooSmall (the shard names
// them). None, with the reason in the log, when the file cannot be read,
// the selection is refused or a value is no count.
std::optional<ShardSamples> BiomShardSamplesOf(const std::string& path, const RowSelection& select,
                                               MessageLog& log);

}  // namespace tavo
