#pragma once
// The Diversity group's sample metadata: the columns of a metadata file,
// read when the file is named, to group the samples by (the job itself is
// app/diversity_job.h).

#include <optional>
#include <string>
#include <vector>

#include "tavo/metadata.h"

namespace tavo {

// The columns of the metadata file at path, to choose from; none, with the
// reason in the log, when it cannot be read.
std::optional<std::vector<std::string>> MetadataColumnsOf(const std::string& path, MessageLog& log);

// Whether the metadata file at path has a row for every sample of data, as
// grouping data by it needs; when not, the log says the file is detached
// from data and why.
bool MetadataFits(const DataSet& data, const std::string& path, MessageLog& log);

}  // namespace tavo
