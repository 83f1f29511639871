#pragma once
// The window's comparison ("Compare") as a job of the runner
// (window_job.h): how alike the samples, or the groups of a metadata
// column, are (compare_entry.h), its files as tavo-cli compare writes them,
// its summary in the log and its heat map. A stopped comparison writes
// nothing.

#include <cstdint>
#include <optional>
#include <string>

#include "app/compare_entry.h"
#include "app/window_job.h"

namespace tavo {

// The comparison the page asks for, its groups read and the data set
// copied here, on the window's thread; none, with the reason in the log,
// when the metadata does not serve. out is the files' base name.
std::optional<WindowJob> ComparisonJob(const DataSet& data, const ComparePageValues& page,
                                       std::uint32_t seed, const std::string& out,
                                       const JobScreen& screen);

}  // namespace tavo
