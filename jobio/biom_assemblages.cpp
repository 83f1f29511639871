/*
 * Turns the samples of a BIOM 2.1 table into abundance profiles, holding one sample's counts at a
 * time. BiomShardSamplesOf does the reading: it opens the file, lets the caller's selection pick
 * rows from the sample ids, fingerprints the table and reads the picked rows. BiomAssemblagesOf
 * takes the same path with every row picked, then logs and drops the samples under 2 individuals.
 * A failure at any step ends in an empty optional.
 */
#include "jobio/biom_assemblages.h"

#include <new>

#include "core/read_guard.h"

namespace tavo {
namespace {

std::unique_ptr<BiomSampleReader> OpenSampleBySample(const std::string& path, MessageLog& log) {
  LogPrintf(log, "..Reading input table one sample at a time...\n");
  auto reader = BiomSampleReader::Open(path, DetectBiomFormat(path), log);
  if (!reader) return nullptr;
  LogPrintf(log, "......%zu samples, %zu species (observations), %lld nonzero counts.\n",
            reader->SampleIds().size(), reader->ObservationIds().size(),
            static_cast<long long>(reader->Nnz()));
  return reader;
}

// The samples in rows, each into usable or tooSmall; false (logged) when
// one cannot be read.
bool ReadAssemblages(BiomSampleReader& reader, const std::vector<std::int32_t>& rows,
                     SampleAssemblages& split, MessageLog& log) {
  // Declared outside the loop so that the buffers' storage can serve one sample after another.
  std::vector<std::int64_t> observations;
  std::vector<std::int32_t> counts;
  std::vector<std::int64_t> wide;
  for (const std::int32_t q : rows) {
    if (!reader.ReadSample(static_cast<std::size_t>(q), observations, counts, log)) return false;
    wide.assign(counts.begin(), counts.end());
    // q is the row in the whole table, not the place in rows: with rows 4 and 7 the assemblages
    // carry 4 and 7, which lets a shard's samples be put back in table order.
    SampleAssemblage a{q, reader.SampleIds()[static_cast<std::size_t>(q)],
                       MakeProfile(wide, DataKind::kAbundance)};
    (a.profile.size >= 2 ? split.usable : split.tooSmall).push_back(std::move(a));
  }
  return true;
}

}  // namespace

bool ReadsSampleBySample(const std::string& path) {
  const BiomFormat format = DetectBiomFormat(path);
  return format == BiomFormat::kHdf5 || format == BiomFormat::kArtifact;
}

std::optional<std::vector<SampleAssemblage>> BiomAssemblagesOf(const std::string& path,
                                                               MessageLog& log) {
  const RowSelection all = [](const std::vector<std::string>& ids, MessageLog&) {
    std::vector<std::int32_t> rows(ids.size());
    for (std::size_t q = 0; q < ids.size(); ++q) rows[q] = static_cast<std::int32_t>(q);
    return std::optional(rows);
  };
  std::optional<ShardSamples> read = BiomShardSamplesOf(path, all, log);
  if (!read) return std::nullopt;
  // Named in table order, as SampleAssemblagesOf names them.
  for (const SampleAssemblage& a : read->split.tooSmall)
    LogPrintf(log, "Sample %s has fewer than 2 individuals; skipped.\n", a.label.c_str());
  if (read->split.usable.empty()) {
    LogPrintf(log, "Error: no sample has 2 or more individuals.\n");
    return std::nullopt;
  }
  return std::move(read->split.usable);
}

std::optional<ShardSamples> BiomShardSamplesOf(const std::string& path, const RowSelection& select,
                                               MessageLog& log) {
  // Set from inside read, which itself answers only true or false. When a sample fails halfway
  // this already holds the ones before it, so it may be returned only after read has succeeded.
  std::optional<ShardSamples> samples;
  const auto read = [&] {
    const auto reader = OpenSampleBySample(path, log);
    if (!reader) return false;
    const std::vector<std::string>& ids = reader->SampleIds();
    // The selection sees the ids before any sample is read, so a refused one costs no reading of
    // counts.
    const auto rows = select(ids, log);
    if (!rows) return false;
    samples = ShardSamples{OutlineFingerprint(reader->ObservationIds(), ids, reader->Nnz()),
                           static_cast<std::int32_t>(ids.size()),
                           {}};
    return ReadAssemblages(*reader, *rows, samples->split, log);
  };
  const auto noMemory = [&] { LogPrintf(log, "Error: not enough memory for the table.\n"); };
  if (!ReadWithinEdge(read, noMemory, log)) return std::nullopt;
  return samples;
}

}  // namespace tavo
