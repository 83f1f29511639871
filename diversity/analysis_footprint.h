#pragma once
// What a diversity analysis will hold in memory, known before it starts:
// the log tables grow with the reference size, the bootstrap with the
// replicates times the sizes, orders and coverage targets, and the drawing
// of a replicate with the undetected species. A million replicates, or
// knots in the billions up to a far endpoint, would otherwise end the
// program in a failed allocation instead of a message.

#include <vector>

#include "diversity/diversity_analysis.h"
#include "diversity/sample_assemblages.h"

namespace tavo {

// An upper bound, in bytes, of what AnalyseDiversity(p, options) and the
// texts of its tables take at once.
double AnalysisBytes(const SurveyProfile& p, const DiversityOptions& options);

// The same for AnalysePerSample: one copy of the log tables for the largest
// sample, the working memory of as many samples as run at once, and the
// results and texts of all of them.
double PerSampleAnalysisBytes(const std::vector<SampleAssemblage>& assemblages,
                              const DiversityOptions& options, bool commonCoverage);

// Whether those bounds stay below the machine's physical memory.
bool AnalysisFitsInMemory(const SurveyProfile& p, const DiversityOptions& options);
bool PerSampleAnalysisFitsInMemory(const std::vector<SampleAssemblage>& assemblages,
                                   const DiversityOptions& options, bool commonCoverage);

}  // namespace tavo
