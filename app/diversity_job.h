#pragma once
// The window's diversity analyses ("Plot Diversity") as jobs of the runner
// (window_job.h): the pooled survey, every sample alone, or the groups of
// a metadata column (metadata_diversity.h), as the Diversity group asks.
// Each writes the tables tavo-cli diversity writes with the same settings,
// logs its summary and draws the picture asked for; a stopped analysis
// writes nothing.

#include <cstdint>
#include <optional>
#include <string>

#include "app/diversity_group.h"
#include "app/window_job.h"
#include "tavo/data_set.h"

namespace tavo {

class RandomGenerator;

// The job the page asks for, checked and with its copies of what it reads
// taken here, on the window's thread; none, with the reason in the log,
// when the data or the settings do not serve. The pooled analysis draws
// from random, reseeded with seed; out is the tables' base name.
std::optional<WindowJob> DiversityJob(const DataSet& data, const DiversityPageValues& page,
                                      std::uint32_t seed, const std::string& out,
                                      RandomGenerator& random, const JobScreen& screen);

}  // namespace tavo
