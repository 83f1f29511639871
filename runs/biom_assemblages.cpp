/*
 * Turns a BIOM table into one abundance profile per sample; the loop holds a single sample's
 * counts beside the profiles kept so far.
 */
#include "runs/biom_assemblages.h"

#include <new>

namespace tavo {

bool ReadsSampleBySample(const std::string& path) {
  const BiomFormat format = DetectBiomFormat(path);
  return format == BiomFormat::kHdf5 || format == BiomFormat::kArtifact;
}

// Does not call ReadsSampleBySample itself: whatever format is detected goes to Open, and a null
// reader gives nullopt.
std::optional<std::vector<SampleAssemblage>> BiomAssemblagesOf(const std::string& path,
                                                               MessageLog& log) {
  LogPrintf(log, "..Reading input table one sample at a time...\n");
  try {
    const auto reader = BiomSampleReader::Open(path, DetectBiomFormat(path), log);
    if (!reader) return std::nullopt;
    const std::vector<std::string>& ids = reader->SampleIds();
    LogPrintf(log, "......%zu samples, %zu species (observations), %lld nonzero counts.\n",
              ids.size(), reader->ObservationIds().size(), static_cast<long long>(reader->Nnz()));
    std::vector<SampleAssemblage> usable;
    std::vector<std::int64_t> observations;
    std::vector<std::int32_t> counts;
    std::vector<std::int64_t> wide;
    for (std::size_t q = 0; q < ids.size(); ++q) {
      // A failed read discards the profiles already made, while a sample that is too small costs
      // only itself.
      if (!reader->ReadSample(q, observations, counts, log)) return std::nullopt;
      wide.assign(counts.begin(), counts.end());
      // The index is the position in the table, so skips leave gaps: sizes 5, 1, 9 keep indices 0
      // and 2.
      SampleAssemblage a{static_cast<std::int32_t>(q), ids[q],
                         MakeProfile(wide, DataKind::kAbundance)};
      if (a.profile.size >= 2)
        usable.push_back(std::move(a));
      else
        LogPrintf(log, "Sample %s has fewer than 2 individuals; skipped.\n", ids[q].c_str());
    }
    if (usable.empty()) {
      LogPrintf(log, "Error: no sample has 2 or more individuals.\n");
      return std::nullopt;
    }
    return usable;
  } catch (const std::bad_alloc&) {
    // Other exception types pass through to the caller.
    LogPrintf(log, "Error: not enough memory for the table.\n");
    return std::nullopt;
  }
}

}  // namespace tavo
