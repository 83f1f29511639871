#include "app/diversity_job.h"

#include <utility>
#include <vector>

#include "app/graphing_commands.h"
#include "app/metadata_diversity.h"
#include "plot/diversity_display.h"
#include "plot/estimates_display.h"
#include "tavo/diversity.h"

namespace tavo {
namespace {

// The analyses' own progress hooks told as the one observer.
DiversityWatch ReplicatesWatch(const Observer& observer, int replicates) {
  DiversityWatch watch;
  watch.replicatesDone = [&observer, replicates](int done, int) {
    observer.Progressed(WorkUnit::kReplicate, done, replicates);
  };
  watch.stopRequested = [&observer] { return observer.StopRequested(); };
  return watch;
}

PerSampleWatch SamplesWatch(const Observer& observer, const Progress& counted) {
  PerSampleWatch watch;
  watch.sampleDone = [&observer, counted](std::size_t done, std::size_t) {
    observer.Progressed(counted.unit, static_cast<std::int64_t>(done), counted.total);
  };
  watch.stopRequested = [&observer] { return observer.StopRequested(); };
  return watch;
}

// The pooled survey. A picture against coverage evaluates more sizes; the
// tables are that analysis cut back to the sizes asked for
// (coverage_spread.h).
std::optional<WindowJob> PooledJob(const DataSet& data, const DiversityPageValues& page,
                                   std::uint32_t seed, const std::string& out,
                                   RandomGenerator& random, const JobScreen& screen) {
  const std::optional<SurveyProfile> profile = DiversityProfileOf(data, page.data, screen.log);
  if (!profile || !DiversityFitsInMemory(*profile, page.options, screen.log)) return std::nullopt;
  LogPrintf(screen.log, "Computing diversity of %s...\n", data.InputPath.c_str());
  WindowJob job{
      JobKind::kDiversity, Progress{WorkUnit::kReplicate, 0, page.options.replicates}, {}};
  job.work = [page, profile = *profile, seed, out, &random, screen,
              input = data.InputPath](const Observer& observer) -> WindowJob::Report {
    random.SeedGenerator(seed);
    const bool spread = page.curve == DiversityCurveKind::kCoverage;
    const DiversityResult picture = AnalyseDiversity(
        profile,
        spread ? WithCoverageSpread(profile, page.options, kCoverageSpreadSizes) : page.options,
        random, ReplicatesWatch(observer, page.options.replicates));
    const DiversityResult tables =
        spread ? AtSizes(picture, CurveSizesOf(profile, page.options)) : picture;
    return [tables, picture, curve = page.curve, out, screen, input] {
      if (tables.stopped) {
        LogPrintf(screen.log, "Stopped the diversity analysis; no tables written.\n");
        return;
      }
      // A table that cannot be written is named in the log; the picture
      // still shows what was computed.
      if (ReportDiversity(tables, out, screen.log))
        LogTablesWritten(TablesOf(tables), out, screen.log);
      ShowDiversity(screen.plot, screen.kind, screen.options, picture, curve, input);
      LogPrintf(screen.log, "Done plotting diversity of %s\n", input.c_str());
    };
  };
  return job;
}

// Every sample its own assemblage; each sample seeds a generator of its own.
std::optional<WindowJob> SamplesJob(const DataSet& data, const DiversityPageValues& page,
                                    std::uint32_t seed, const std::string& out,
                                    const JobScreen& screen) {
  std::optional<std::vector<SampleAssemblage>> assemblages = SampleAssemblagesOf(data, screen.log);
  if (!assemblages ||
      !PerSampleDiversityFitsInMemory(*assemblages, page.options, page.commonCoverage, screen.log))
    return std::nullopt;
  LogPrintf(screen.log, "Computing the diversity of every sample of %s...\n",
            data.InputPath.c_str());
  const Progress counted{WorkUnit::kSample, 0, static_cast<std::int64_t>(assemblages->size())};
  WindowJob job{JobKind::kDiversity, counted, {}};
  job.work = [page, assemblages = std::move(*assemblages), seed, out, screen, counted,
              input = data.InputPath](const Observer& observer) -> WindowJob::Report {
    PerSampleDiversity r = AnalysePerSample(assemblages, page.options, page.commonCoverage, seed,
                                            SamplesWatch(observer, counted));
    return [r = std::move(r), page, out, screen, input] {
      if (r.stopped) {
        LogPrintf(screen.log, "Stopped the diversity of every sample; no tables written.\n");
        return;
      }
      if (ReportPerSampleDiversity(r, out, screen.log))
        LogTablesWritten(TablesOf(r), out, screen.log);
      if (page.estimates)
        ShowSampleEstimates(screen.plot, screen.kind, screen.options, r, {}, {}, *page.estimates,
                            page.shownOrder, input);
      else
        ShowSampleDiversity(screen.plot, screen.kind, screen.options, r, page.curve,
                            page.shownOrder, input);
      LogPrintf(screen.log, "Done plotting the diversity of every sample of %s\n", input.c_str());
    };
  };
  return job;
}

// The groups of a metadata column: the groups are few and analysed as one
// call, so Stop ends only the analysis of every sample.
std::optional<WindowJob> MetadataJobOf(const DataSet& data, const DiversityPageValues& page,
                                       std::uint32_t seed, const std::string& out,
                                       const JobScreen& screen) {
  std::optional<MetadataJob> taken = TakeMetadataJob(data, page, seed, screen.log);
  if (!taken) return std::nullopt;
  LogPrintf(screen.log, "Computing the diversity of %s by %s...\n", data.InputPath.c_str(),
            page.groupColumn.c_str());
  const Progress counted =
      page.everySample
          ? Progress{WorkUnit::kSample, 0, data.QdMax}
          : Progress{WorkUnit::kGroup, 0, static_cast<std::int64_t>(taken->grouping.groups.size())};
  WindowJob job{JobKind::kDiversity, counted, {}};
  // The work is done once: the report takes the job's copy of the data
  // set over instead of copying it.
  job.work = [taken = std::move(*taken), out, screen,
              counted](const Observer& observer) mutable -> WindowJob::Report {
    PerSampleOutcome outcome = AnalyseByMetadata(taken, SamplesWatch(observer, counted));
    return [outcome = std::move(outcome), taken = std::move(taken), out, screen] {
      if (outcome.result.stopped) {
        LogPrintf(screen.log, "Stopped the diversity of every sample; no tables written.\n");
        return;
      }
      if (!ReportByMetadata(outcome, out, screen.log)) return;
      ShowByMetadata(screen.plot, screen.kind, screen.options, outcome, taken);
      LogPrintf(screen.log, "Done plotting the diversity of %s by %s\n",
                taken.data.InputPath.c_str(), taken.page.groupColumn.c_str());
    };
  };
  return job;
}

}  // namespace

std::optional<WindowJob> DiversityJob(const DataSet& data, const DiversityPageValues& page,
                                      std::uint32_t seed, const std::string& out,
                                      RandomGenerator& random, const JobScreen& screen) {
  if (!page.metadataPath.empty()) return MetadataJobOf(data, page, seed, out, screen);
  if (page.everySample) return SamplesJob(data, page, seed, out, screen);
  return PooledJob(data, page, seed, out, random, screen);
}

}  // namespace tavo
