#pragma once
// How tavo words what a comparison of assemblages refuses and notes: one
// line each, as the log, tavo-cli and the bindings show them.

#include <cstddef>
#include <string>

#include "compare/comparison.h"  // CompareCheck

namespace tavo {

// The refusal of a check that failed; assemblage names the one at fault.
std::string CompareCheckLine(CompareCheck check, const std::string& assemblage);

// A vector file holds no counts to compare.
std::string CompareNoCountsLine();

// A selection of samples asked with groups of samples.
std::string CompareSelectionLine();

// A negative number of threads.
std::string CompareThreadsLine();

// Above `many` assemblages, when no bootstrap was asked for.
std::string ManyAssemblagesLine(std::size_t many);

// After the summary: how many estimates are undefined.
std::string UndefinedEstimatesLine(std::int64_t count);

// A distance file holding undefined distances.
std::string UndefinedDistancesLine(const std::string& path);

}  // namespace tavo
