#include "cli/diversity_command.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <fstream>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "cli/command_state.h"
#include "cli/exit_status.h"
#include "cli/flag_text.h"
#include "cli/log_printer.h"
#include "cli/pictures.h"
#include "cli/table_commands.h"
#include "tavo/diversity.h"
#include "tavo/metadata.h"
#include "tavo/shards.h"

namespace tavo {
namespace {

const char* OptionsMessage(OptionsCheck check) {
  switch (check) {
    case OptionsCheck::kBadOrder:
      return "Error: orders must be 0, 1 or 2, separated by commas.\n";
    case OptionsCheck::kBadEndpoint:
      return "Error: the endpoint must be a whole number of at least 1.\n";
    case OptionsCheck::kBadKnots:
      return "Error: the number of knots must be a whole number of at least 1.\n";
    case OptionsCheck::kBadSize:
      return "Error: sizes must be whole numbers of at least 1, separated by commas.\n";
    case OptionsCheck::kBadCoverage:
      return "Error: coverage levels must be numbers between 0 and 1 (both excluded), "
             "separated by commas.\n";
    case OptionsCheck::kBadReplicates:
      return "Error: the number of bootstrap replicates must be a whole number of 0 or more.\n";
    case OptionsCheck::kBadLevel:
      return "Error: the confidence level must be a number between 0 and 1 (both excluded).\n";
    default:
      return "";
  }
}

// Each flag that does not parse gets the message of the check it fails.
OptionsCheck ReadOptions(const DiversityCommand& job, DiversityOptions& o) {
  const auto orders = ParseList<int>(job.orders);
  if (!orders) return OptionsCheck::kBadOrder;
  o.orders = *orders;
  if (!job.endpoint.empty()) {
    o.endpoint = ParseWhole<std::int64_t>(job.endpoint);
    if (!o.endpoint) return OptionsCheck::kBadEndpoint;
  }
  const auto knots = ParseWhole<int>(job.knots);
  if (!knots) return OptionsCheck::kBadKnots;
  o.knots = *knots;
  if (!job.sizes.empty()) {
    const auto sizes = ParseList<std::int64_t>(job.sizes);
    if (!sizes) return OptionsCheck::kBadSize;
    o.sizes = *sizes;
  }
  if (!job.coverageLevels.empty()) {
    const auto levels = ParseList<double>(job.coverageLevels);
    if (!levels) return OptionsCheck::kBadCoverage;
    o.coverageTargets = *levels;
  }
  const auto replicates = ParseWhole<int>(job.bootstrap);
  if (!replicates) return OptionsCheck::kBadReplicates;
  o.replicates = *replicates;
  const auto level = ParseWhole<double>(job.level);
  if (!level) return OptionsCheck::kBadLevel;
  o.level = *level;
  return CheckOptions(o);
}

// The outcome's lines, then its summary and tables, as the analysis
// reached them.
template <class Outcome>
bool Report(const Outcome& outcome, const std::string& name, MessageLog& log) {
  AppendLines(log, outcome.messages);
  if (outcome.status != DiversityStatus::kOk) return false;
  AppendLines(log, outcome.summary);
  return WriteDiversityTables(outcome.tables, name, log);
}

// The same for a job whose tables went to disk as it went.
bool Report(const PerSampleFilesOutcome& outcome, MessageLog& log) {
  AppendLines(log, outcome.messages);
  if (outcome.status != DiversityStatus::kOk) return false;
  AppendLines(log, outcome.summary);
  AppendLines(log, outcome.writeMessages);
  return outcome.written;
}

int NoPictures(const DiversityCommand& job, MessageLog& log) {
  LogPrintf(log, "Can't save plot to %s: this program draws no pictures.\n", job.plotFile.c_str());
  return kExitFailure;
}

// The order a per-sample plot draws: --order, which must be one of the
// orders analysed, else the first of them. None, with the reason in the
// log, when --order is not one of them.
std::optional<int> PlotOrder(const DiversityCommand& job, const DiversityOptions& options,
                             MessageLog& log) {
  if (job.plotOrder.empty()) return options.orders.front();
  const std::optional<int> order = ParseWhole<int>(job.plotOrder);
  if (order &&
      std::find(options.orders.begin(), options.orders.end(), *order) != options.orders.end())
    return order;
  LogPrintf(log, "Error: --order must be one of the orders analysed (--orders %s).\n",
            job.orders.c_str());
  return std::nullopt;
}

bool IsShard(const DiversityCommand& job) { return !job.samples.empty() || !job.sampleIds.empty(); }

// The names of a --sample-ids file, one a line; blank lines are none.
std::optional<std::vector<std::string>> ReadNames(const std::string& path, MessageLog& log) {
  std::ifstream in(path);
  if (!in) {
    LogPrintf(log, "Error opening file '%s' for reading.\n", path.c_str());
    return std::nullopt;
  }
  std::vector<std::string> names;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) names.push_back(line);
  }
  return names;
}

// FIRST:LAST of --samples; none, with the reason in the log.
std::optional<std::pair<std::int64_t, std::int64_t>> SampleRange(const std::string& text,
                                                                 MessageLog& log) {
  const std::size_t colon = text.find(':');
  const auto first = ParseWhole<std::int64_t>(text.substr(0, colon));
  const auto last =
      colon == std::string::npos ? std::nullopt : ParseWhole<std::int64_t>(text.substr(colon + 1));
  if (first && last) return std::pair(*first, *last);
  LogPrintf(log, "Error: --samples takes FIRST:LAST, two whole numbers from 1.\n");
  return std::nullopt;
}

// The samples --samples or --sample-ids select, before the table is read;
// none, with the reason in the log.
std::optional<SampleSelection> Selection(const DiversityCommand& job, MessageLog& log) {
  SampleSelection selection;
  if (!job.sampleIds.empty()) {
    auto names = ReadNames(job.sampleIds, log);
    if (!names) return std::nullopt;
    selection.kind = SampleSelection::Kind::kNames;
    selection.names = std::move(*names);
  } else if (!job.samples.empty()) {
    const auto range = SampleRange(job.samples, log);
    if (!range) return std::nullopt;
    selection.kind = SampleSelection::Kind::kRange;
    std::tie(selection.first, selection.last) = *range;
  }
  return selection;
}

// The rows a selection takes of the loaded table; none, with the reason in
// the log.
std::optional<std::vector<std::int32_t>> SelectedRows(const SampleSelection& selection,
                                                      CommandState& session) {
  SampleRows selected;
  if (selection.kind == SampleSelection::Kind::kNames)
    selected = SamplesNamed(session.Data(), selection.names);
  else
    selected = SamplesInRange(session.Data(), selection.first, selection.last);
  AppendLines(session.log, selected.messages);
  if (!selected.ok) return std::nullopt;
  return selected.rows;
}

// The level given by --common-coverage-level; none, with the reason in the
// log, when it is not a coverage.
std::optional<std::optional<double>> CommonLevel(const DiversityCommand& job, MessageLog& log) {
  if (job.commonCoverageLevel.empty()) return std::optional<double>();
  const auto level = ParseWhole<double>(job.commonCoverageLevel);
  if (level && *level > 0.0 && *level < 1.0) return std::optional<double>(*level);
  LogPrintf(log,
            "Error: --common-coverage-level must be a number between 0 and 1 (both "
            "excluded).\n");
  return std::nullopt;
}

bool RefuseCommonCoverageInShard(const DiversityCommand& job, MessageLog& log) {
  if (!job.commonCoverage) return false;
  LogPrintf(log,
            "Error: --common-coverage needs every sample of the table; give a shard the "
            "level of --common-coverage-only with --common-coverage-level.\n");
  return true;
}

int ReportShard(const ShardOutcome& shard, const std::string& name, MessageLog& log) {
  AppendLines(log, shard.messages);
  if (shard.status != DiversityStatus::kOk) return kExitFailure;
  AppendLines(log, shard.summary);
  return WriteShard(shard, name, log) ? kExitSuccess : kExitFailure;
}

// The samples of a selection, or every sample at a level given, written
// with the manifest a merge reads.
int AnalyseShard(const DiversityCommand& job, const DiversityOptions& options, std::uint32_t seed,
                 CommandState& session) {
  if (RefuseCommonCoverageInShard(job, session.log)) return kExitFailure;
  const auto level = CommonLevel(job, session.log);
  if (!level) return kExitFailure;
  const auto selection = Selection(job, session.log);
  if (!selection) return kExitFailure;
  std::vector<std::int32_t> rows;
  if (selection->kind != SampleSelection::Kind::kAll) {
    const auto selected = SelectedRows(*selection, session);
    if (!selected) return kExitFailure;
    rows = *selected;
  } else {
    for (std::int32_t q = 0; q < session.Data().QdMax; ++q) rows.push_back(q);
  }
  return ReportShard(PerSampleShardOf(session.Data(), rows, options, *level, seed), job.out,
                     session.log);
}

int PrintCommonCoverage(const CommonCoverageOutcome& outcome, std::int32_t samples, MessageLog& log,
                        std::FILE* out) {
  AppendLines(log, outcome.messages);
  if (outcome.status != DiversityStatus::kOk) return kExitFailure;
  // To the last bit, so that a shard given this text evaluates its samples
  // at the very number the whole job would.
  std::fprintf(out, "Common coverage: %.17g\n", outcome.common.level);
  std::fprintf(out, "Set by sample: %s (row %d)\n", outcome.common.label.c_str(),
               outcome.common.sample + 1);
  std::fprintf(out, "Samples in the table: %d\n", samples);
  return kExitSuccess;
}

int PrintCommonCoverage(CommandState& session, std::FILE* out) {
  return PrintCommonCoverage(CommonCoverageOfTable(session.Data()), session.Data().QdMax,
                             session.log, out);
}

// A shard of a BIOM 2.1 file or artifact, or its common coverage: only the
// samples it takes are read, one at a time.
int AnalyseShardOfFile(const DiversityCommand& job, const DiversityOptions& options,
                       std::uint32_t seed, MessageLog& log, std::FILE* out) {
  if (job.commonCoverageOnly) {
    std::int32_t samples = 0;
    const CommonCoverageOutcome common = CommonCoverageOfBiom(job.input, samples);
    return PrintCommonCoverage(common, samples, log, out);
  }
  if (RefuseCommonCoverageInShard(job, log)) return kExitFailure;
  const auto level = CommonLevel(job, log);
  if (!level) return kExitFailure;
  const auto selection = Selection(job, log);
  if (!selection) return kExitFailure;
  return ReportShard(PerSampleShardOfBiom(job.input, *selection, options, *level, seed), job.out,
                     log);
}

bool RefuseIncidence(const DiversityCommand& job, MessageLog& log) {
  if (job.data != "incidence") return false;
  LogPrintf(log,
            "Error: --per-sample takes every sample as abundance data; it cannot be combined "
            "with --data incidence.\n");
  return true;
}

// Every sample of a BIOM 2.1 file or artifact, read one at a time; the
// dense table is never built.
int AnalyseEachSampleOfFile(const DiversityCommand& job, const DiversityOptions& options,
                            std::uint32_t seed, MessageLog& log) {
  const PerSampleFilesOutcome outcome =
      WritePerSampleDiversityOfBiom(job.input, options, job.commonCoverage, seed, job.out);
  return Report(outcome, log) ? kExitSuccess : kExitFailure;
}

// The plot order, when a picture of every assemblage is asked for; none
// when none is, or (logged) when --order is not one of those analysed.
bool PictureOrder(const DiversityCommand& job, const DiversityOptions& options,
                  std::optional<int>& order, MessageLog& log) {
  if (job.plotFile.empty()) return true;
  order = PlotOrder(job, options, log);
  return order.has_value();
}

// The kinds of picture that draw one estimate per sample rather than curves.
bool DrawsEstimates(const DiversityCommand& job) {
  return job.plotKind == "samples" || job.plotKind == "groups";
}

// The curves of every assemblage, or with --plot-kind samples|groups every
// sample's estimate by its value of the grouping (empty: one group).
int DrawAssemblages(const DiversityCommand& job, const PerSampleOutcome& outcome,
                    std::optional<int> order, CommandState& session, Pictures* pictures,
                    const std::vector<std::string>& groupOf = {}) {
  if (!order) return kExitSuccess;
  if (pictures == nullptr) return NoPictures(job, session.log);
  const bool drawn =
      DrawsEstimates(job)
          ? pictures->DrawSampleEstimates(job, outcome.result, groupOf, *order, session)
          : pictures->DrawSampleDiversity(job, outcome.result, *order, session);
  return drawn ? kExitSuccess : kExitFailure;
}

// The samples' values of the --group-by column, when there is one.
bool GroupOfEachSample(const DiversityCommand& job, CommandState& session,
                       SampleGrouping& grouping) {
  return job.groupBy.empty() ||
         GroupSamplesByMetadata(session.Data(), job.metadata, job.groupBy, grouping, session.log);
}

// Every sample on its own, as abundance data; NAME_samples.csv when asked.
int AnalyseEachSample(const DiversityCommand& job, const DiversityOptions& options,
                      std::uint32_t seed, CommandState& session, Pictures* pictures) {
  if (RefuseIncidence(job, session.log)) return kExitFailure;
  const bool shard = IsShard(job) || !job.commonCoverageLevel.empty();
  if (shard && !job.plotFile.empty()) {
    LogPrintf(session.log, "Error: a shard draws no plot; plot the merged tables.\n");
    return kExitFailure;
  }
  if (shard) return AnalyseShard(job, options, seed, session);
  // Only a picture or the samples' table needs every result at once; the
  // tables alone are written as the samples finish.
  if (job.plotFile.empty() && !job.samplesTable && job.groupBy.empty()) {
    const PerSampleFilesOutcome outcome =
        WritePerSampleDiversity(session.Data(), options, job.commonCoverage, seed, job.out);
    return Report(outcome, session.log) ? kExitSuccess : kExitFailure;
  }
  std::optional<int> order;  // of the picture, when one is asked for
  if (!PictureOrder(job, options, order, session.log)) return kExitFailure;
  SampleGrouping grouping;
  if (!GroupOfEachSample(job, session, grouping)) return kExitFailure;
  PerSampleOutcome outcome =
      PerSampleDiversityOf(session.Data(), options, job.commonCoverage, seed);
  if (outcome.status == DiversityStatus::kOk && (job.samplesTable || !job.groupBy.empty()))
    outcome.tables.samples = SamplesCsv(outcome.result, job.groupBy, grouping.valueOf);
  if (!Report(outcome, job.out, session.log)) return kExitFailure;
  return DrawAssemblages(job, outcome, order, session, pictures, grouping.valueOf);
}

// Each value of the --assemblage-by column one assemblage.
int AnalyseEachGroup(const DiversityCommand& job, const DiversityOptions& options,
                     std::uint32_t seed, CommandState& session, Pictures* pictures) {
  std::optional<int> order;
  if (!PictureOrder(job, options, order, session.log)) return kExitFailure;
  SampleGrouping grouping;
  if (!GroupSamplesByMetadata(session.Data(), job.metadata, job.assemblageBy, grouping,
                              session.log))
    return kExitFailure;
  const DataKind kind = job.data == "incidence" ? DataKind::kIncidence : DataKind::kAbundance;
  const PerSampleOutcome outcome =
      GroupDiversityOf(session.Data(), grouping, kind, options, job.commonCoverage, seed);
  if (!Report(outcome, job.out, session.log)) return kExitFailure;
  return DrawAssemblages(job, outcome, order, session, pictures);
}

// Flags that only some ways of analysing take; CLI11 cannot say "needs one of".
bool FlagsFit(const DiversityCommand& job, MessageLog& log) {
  const bool several = job.perSample || !job.assemblageBy.empty();
  if (job.commonCoverage && !several) {
    LogPrintf(log, "Error: --common-coverage needs --per-sample or --assemblage-by.\n");
    return false;
  }
  if (!job.plotOrder.empty() && !several) {
    LogPrintf(log, "Error: --order needs --per-sample or --assemblage-by.\n");
    return false;
  }
  if (DrawsEstimates(job) && !job.perSample) {
    LogPrintf(log, "Error: --plot-kind %s needs --per-sample: it draws one estimate per sample.\n",
              job.plotKind.c_str());
    return false;
  }
  if (job.perSample && !job.assemblageBy.empty()) {
    LogPrintf(log, "Error: --per-sample and --assemblage-by cannot be combined.\n");
    return false;
  }
  return true;
}

}  // namespace

CLI::App* AddDiversityCommand(CLI::App& app, DiversityCommand& job) {
  CLI::App* c = app.add_subcommand(
      "diversity",
      "Hill numbers of INPUT by rarefaction and extrapolation, with sample coverage, "
      "asymptotic estimates and bootstrap intervals");
  c->add_option(
       "INPUT", job.input,
       "matrix (.prn) file, community table (.csv, .tsv, .txt) or microbiome table (.biom, .qza)")
      ->required();
  c->add_option("--data", job.data, "abundance (counts pooled over samples) or incidence")
      ->check(CLI::IsMember({"abundance", "incidence"}));
  c->add_option("--orders", job.orders, "orders q, from 0, 1 and 2 (default 0,1,2)");
  c->add_option("--endpoint", job.endpoint, "largest size (default twice the sample)");
  auto* knots = c->add_option("--knots", job.knots, "number of sizes (default 40)");
  c->add_option("--sizes", job.sizes, "sizes as a comma-separated list, instead of knots")
      ->excludes(knots);
  c->add_option("--coverage-levels", job.coverageLevels,
                "coverages for the coverage-based table, comma-separated, each in (0, 1)");
  c->add_option("--bootstrap", job.bootstrap,
                "bootstrap replicates; 0: no intervals (default 200)");
  c->add_option("--level", job.level, "confidence level (default 0.95)");
  c->add_option("--seed", job.seed, "random seed, 0 to 4294967295 (default 0)");
  c->add_option("--out", job.out, "base name of the CSV files (default temp)");
  auto* plot =
      c->add_option("--plot", job.plotFile, "save a plot of the curves to FILE (.png or .pdf)")
          ->type_name("FILE");
  c->add_option("--plot-kind", job.plotKind,
                "size (diversity by sample size, the default), coverage (diversity by sample "
                "coverage) or completeness (coverage by sample size); with --per-sample also "
                "samples (each sample's estimate of --order with its interval, by --group-by) "
                "or groups (their distribution per group: box and points)")
      ->type_name("KIND")
      ->check(CLI::IsMember({"size", "coverage", "completeness", "samples", "groups"}))
      ->needs(plot);
  AddLookOptions(*c, job.look);
  auto* perSample = c->add_flag(
      "--per-sample", job.perSample,
      "every sample (row) its own assemblage of abundance data; the tables gain a first "
      "column, assemblage");
  c->add_option("--order", job.plotOrder,
                "with --per-sample or --assemblage-by, and --plot: the order q whose curves (or "
                "estimates, with --plot-kind samples or groups) are drawn, one of --orders "
                "(default the first of them)")
      ->type_name("Q")
      ->needs(plot);
  c->add_flag("--common-coverage", job.commonCoverage,
              "with --per-sample or --assemblage-by: evaluate every assemblage at the least of "
              "their coverages at twice their size");
  CLI::Option* metadata = AddAssemblageOptions(*c, job.metadata, job.assemblageBy);
  c->add_flag("--samples-table", job.samplesTable,
              "with --per-sample: also write NAME_samples.csv, a row per sample")
      ->needs(perSample);
  c->add_option("--group-by", job.groupBy,
                "with --per-sample: the metadata column NAME_samples.csv gives each sample "
                "(implies --samples-table), and the groups of --plot-kind samples or groups")
      ->type_name("COLUMN")
      ->needs(perSample)
      ->needs(metadata);
  c->add_flag("--common-coverage-only", job.commonCoverageOnly,
              "with --per-sample: print the common coverage of the table, the sample that sets "
              "it and the number of samples, and write no table")
      ->needs(perSample);
  c->add_option("--common-coverage-level", job.commonCoverageLevel,
                "with --per-sample: the common coverage of the whole table, as "
                "--common-coverage-only prints it, for a shard; writes NAME_shard.txt too")
      ->type_name("C")
      ->needs(perSample);
  auto* samples = c->add_option("--samples", job.samples,
                                "with --per-sample: only the samples FIRST to LAST (rows from 1, "
                                "both included), a shard; writes NAME_shard.txt too")
                      ->type_name("FIRST:LAST")
                      ->needs(perSample);
  c->add_option("--sample-ids", job.sampleIds,
                "with --per-sample: only the samples named in FILE, one a line, a shard; writes "
                "NAME_shard.txt too")
      ->type_name("FILE")
      ->needs(perSample)
      ->excludes(samples);
  c->add_option("--threads", job.threads,
                "threads, 1 or more; any number gives the same files (default: the cores "
                "available)")
      ->check(CLI::PositiveNumber);
  AddTableOptions(*c, job.tableOptions);
  return c;
}

int RunDiversityCommand(const DiversityCommand& job, std::FILE* out, Pictures* pictures) {
  CommandState session;
  session.log.SetListener([out](const std::string& appended) { PrintLogText(out, appended); });
  DiversityOptions options;
  const OptionsCheck check = ReadOptions(job, options);
  if (check != OptionsCheck::kOk) {
    LogPrintf(session.log, "%s", OptionsMessage(check));
    return kExitFailure;
  }
  const std::optional<std::uint32_t> seed = ReadSeedText(job.seed, session.log);
  if (!seed) return kExitFailure;
  if (!FlagsFit(job, session.log)) return kExitFailure;
  options.threads = static_cast<unsigned>(job.threads);
  // A picture of the samples, and the table of them, are drawn from the
  // loaded data set.
  const bool shard = IsShard(job) || !job.commonCoverageLevel.empty() || job.commonCoverageOnly;
  if (job.perSample && job.plotFile.empty() && !job.samplesTable && job.groupBy.empty() &&
      ReadsSampleBySample(job.input)) {
    if (RefuseIncidence(job, session.log)) return kExitFailure;
    return shard ? AnalyseShardOfFile(job, options, *seed, session.log, out)
                 : AnalyseEachSampleOfFile(job, options, *seed, session.log);
  }
  if (!session.Load(job.input, {false, job.tableOptions})) return kExitFailure;
  if (job.commonCoverageOnly) return PrintCommonCoverage(session, out);
  if (job.perSample) return AnalyseEachSample(job, options, *seed, session, pictures);
  if (!job.assemblageBy.empty()) return AnalyseEachGroup(job, options, *seed, session, pictures);
  const DataKind kind = job.data == "incidence" ? DataKind::kIncidence : DataKind::kAbundance;
  const DiversityOutcome outcome = PooledDiversity(session.Data(), kind, options, *seed);
  if (!Report(outcome, job.out, session.log)) return kExitFailure;
  if (job.plotFile.empty()) return kExitSuccess;
  if (pictures == nullptr) return NoPictures(job, session.log);
  if (job.plotKind != "coverage")
    return pictures->DrawDiversity(job, outcome.result, session) ? kExitSuccess : kExitFailure;
  // The picture against coverage evaluates more sizes than the tables hold
  // (diversity/coverage_spread.h); the same seed draws the same replicates.
  const DiversityOutcome spread = PooledDiversity(
      session.Data(), kind,
      WithCoverageSpread(outcome.result.profile, options, kCoverageSpreadSizes), *seed);
  return pictures->DrawDiversity(job, spread.result, session) ? kExitSuccess : kExitFailure;
}

}  // namespace tavo
