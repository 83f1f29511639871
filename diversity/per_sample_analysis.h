#pragma once
// The diversity analysis of every sample of a survey as its own assemblage,
// all with the same options, and their comparison at a common coverage
// (Chao et al. 2014): the least of the samples' coverages at twice their
// size, a level every sample reaches without being extrapolated further.
//
// Each sample draws its bootstrap replicates from a generator of its own,
// seeded from the job's seed and the sample's row, so its numbers do not
// depend on the other samples, on the order the threads take the samples in,
// or on how many threads there are: analysed alone with its seed, a sample
// gives the same bytes.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "diversity/diversity_analysis.h"
#include "diversity/sample_assemblages.h"
#include "tavo/diversity_result.h"  // PerSampleDiversity, CommonCoverage

namespace tavo {

// How a caller on another thread follows the work and ends it early. Both
// are called from the analysing threads, possibly at once; a stop is seen
// between samples and between the replicates of a sample.
struct PerSampleWatch {
  std::function<void(std::size_t done, std::size_t total)> sampleDone;
  std::function<bool()> stopRequested;
};

// C(2n): the estimated coverage of a sample twice the size of p.
double CoverageAtDoubleSize(const SurveyProfile& p);

// Each assemblage (at least 2 individuals) analysed with options; with
// commonCoverage the common level joins every sample's coverage targets.
// options.threads are shared out over the samples.
PerSampleDiversity AnalysePerSample(const std::vector<SampleAssemblage>& assemblages,
                                    const DiversityOptions& options, bool commonCoverage,
                                    std::uint32_t seed, const PerSampleWatch& watch = {});

// As AnalysePerSample for a part of a job's samples: the common level, when
// there is one, was set by all of them and joins every sample's coverage
// targets as the whole job adds it. The result names no common coverage
// (its sample may be elsewhere).
PerSampleDiversity AnalysePerSampleAt(const std::vector<SampleAssemblage>& assemblages,
                                      const DiversityOptions& options,
                                      const std::optional<double>& commonLevel, std::uint32_t seed,
                                      const PerSampleWatch& watch = {});

// Called on the job's thread with each sample's analysis, in table order.
using SampleSink = std::function<void(SampleDiversity&& s)>;

// As AnalysePerSampleAt, handing each sample's analysis to sink in table
// order instead of holding them all: the threads take the samples a window
// at a time (a few samples per thread), and the window's analyses go to
// sink once all of them are done, so that memory holds the window, not the
// job. False when stopped: the sample left halfway, and the rest of its
// window, reach sink with empty results; no later sample does.
bool AnalyseEachSampleInTurn(const std::vector<SampleAssemblage>& assemblages,
                             const DiversityOptions& options,
                             const std::optional<double>& commonLevel, std::uint32_t seed,
                             const SampleSink& sink, const PerSampleWatch& watch = {});

// The options every sample is analysed with: commonLevel, when there is
// one, joins the coverage targets unless it is one already.
DiversityOptions PerSampleOptions(DiversityOptions options,
                                  const std::optional<double>& commonLevel);

// None when no sample has 2 or more individuals.
std::optional<CommonCoverage> CommonCoverageOf(const DataSet& data);
// The same for assemblages already read (sample: the assemblage's row);
// none when there are none.
std::optional<CommonCoverage> CommonCoverageOf(const std::vector<SampleAssemblage>& assemblages);

}  // namespace tavo
