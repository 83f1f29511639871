#pragma once
// A loaded data set (DataSet, of the public tavo/data_set.h) and where a
// front end stands with it.

#include <cstdint>

#include "tavo/data_set.h"

namespace tavo {

// Where a front end stands with its data set: nothing loaded, loaded, loaded
// and run.
enum class LoadState : std::int32_t { kNotLoaded = 0, kLoaded = 1, kRun = 2 };

}  // namespace tavo
