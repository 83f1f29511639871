#pragma once
// What a diversity job (tavo/diversity.h) is asked to do, as one value: the
// analysis of each assemblage (orders, sizes, coverages, bootstrap), which
// assemblages (the samples pooled, every sample alone, or groups of
// samples), their comparison at a common coverage, the picture the caller
// will draw, the seed and the threads. A DiversityOptions made with {}
// holds tavo-cli's defaults: the samples pooled as abundance data, orders
// 0, 1 and 2 at 40 knots, 200 bootstrap replicates, a 95% level, seed 0,
// every core.

#include <cstdint>
#include <optional>
#include <vector>

#include "tavo/sample_grouping.h"

namespace tavo {

enum class DataKind { kAbundance, kIncidence };

// Which assemblages the job analyses.
enum class DiversityMode {
  kPooled,       // the samples pooled as one assemblage of options.data
  kEverySample,  // every sample its own assemblage of abundance data
  kGroups,       // each group of options.grouping one assemblage of options.data
};

// Every assemblage also at one coverage, the least of their coverages at
// twice their size (Chao et al. 2014): computed from the assemblages, given
// (the whole table's level, for a shard of a per-sample job), or only
// computed and reported, with no analysis.
enum class CommonCoverageUse { kNone, kComputed, kGiven, kOnly };

// The picture the caller draws of the outcome. Against coverage, the
// pooled analysis evaluates more sizes than the tables hold (the outcome's
// picture), at no cost to the tables' bytes.
enum class DiversityPicture { kNone, kBySize, kByCoverage, kCompleteness, kEstimates };

// Which names the problems of an outcome give the settings: tavo-cli's
// flags (lists typed as text), or the arguments of the Python or R package.
enum class SettingNames { kCommandLine, kPython, kR };

// Why options cannot be analysed, the first rule broken.
enum class OptionsCheck {
  kOk,
  kBadOrder,       // not 0, 1 or 2
  kBadEndpoint,    // below 1
  kBadKnots,       // below 1
  kBadSize,        // not a positive integer
  kBadCoverage,    // outside (0, 1)
  kBadReplicates,  // below 0
  kBadLevel,       // outside (0, 1)
};

struct DiversityOptions {
  // The analysis of each assemblage.
  std::vector<int> orders{0, 1, 2};
  std::optional<std::int64_t> endpoint;  // none: twice the reference size
  int knots = 40;
  std::vector<std::int64_t> sizes;  // when given, these sizes instead of the knots
  std::vector<double> coverageTargets;
  int replicates = 200;  // 0: no intervals
  double level = 0.95;

  // The assemblages.
  DiversityMode mode = DiversityMode::kPooled;
  DataKind data = DataKind::kAbundance;  // pooled and groups; every sample is abundance data
  // kGroups: the groups. kEverySample with samplesTable: the column that
  // names each sample's group in the table of samples (none: no column).
  SampleGrouping grouping;
  CommonCoverageUse commonCoverage = CommonCoverageUse::kNone;
  double commonLevel = 0.0;   // with kGiven
  bool samplesTable = false;  // kEverySample: also the table of samples, a row each

  DiversityPicture picture = DiversityPicture::kNone;
  SettingNames names = SettingNames::kCommandLine;
  std::uint32_t seed = 0;    // of the bootstrap replicates
  std::int32_t threads = 0;  // 0: one per core; the bytes do not depend on it
};

// The first rule of the analysis settings that options break (the job's
// settings are not read); a front end checks before it reads its table.
OptionsCheck CheckOptions(const DiversityOptions& options);

// The seed of the replicates of the sample in row `sample` (from 0) of a
// job of every sample alone: the job's seed and the row mixed, so that
// neighbouring rows get unrelated streams of the generator. An assemblage
// analysed alone with it gives that sample's numbers.
std::uint32_t SampleSeed(std::uint32_t seed, std::int32_t sample);

}  // namespace tavo
