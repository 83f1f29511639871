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

// Each flag that does not parse gets the message of the check it fails.
OptionsCheck ReadOptions(const DiversityCommand& job, DiversityOptions& o) {
  // Only the form of the text is tested flag by flag; the finished options go to CheckOptions at
  // the end. Both report through the same enum, so a flag that is not a number and one that is out
  // of range get the same message. On failure the options are partly filled and must not be used.
  const auto orders = ParseList<int>(job.orders);
  if (!orders) return OptionsCheck::kBadOrder;
  o.orders = *orders;
  // An empty text means the flag was not given. It is skipped rather than parsed, so the option
  // keeps its default; the same holds for the sizes and the coverage levels below.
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

// The outcome's lines as the analysis reached them; false when it was
// refused or a table could not be written.
bool Report(const DiversityOutcome& outcome, MessageLog& log) {
  AppendLines(log, outcome.messages);
  return outcome.status == DiversityStatus::kOk && outcome.files.notWritten.empty();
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
  // front() needs at least one order in the options. With --orders 0,2 and no --order the plot
  // draws order 0.
  if (job.plotOrder.empty()) return options.orders.front();
  const std::optional<int> order = ParseWhole<int>(job.plotOrder);
  // Being a valid order is not enough, since curves exist only for the orders analysed: with
  // --orders 0,2 an --order of 1 is refused.
  if (order &&
      std::find(options.orders.begin(), options.orders.end(), *order) != options.orders.end())
    return order;
  LogPrintf(log, "Error: --order must be one of the orders analysed (--orders %s).\n",
            job.orders.c_str());
  return std::nullopt;
}

bool IsShard(const DiversityCommand& job) {
  return !job.samples.empty() || !job.sampleIds.empty() || !job.commonCoverageLevel.empty();
}

// The names of a --sample-ids file, one a line; blank lines are none.
std::optional<std::vector<std::string>> ReadNames(const std::string& path, MessageLog& log) {
  std::ifstream in(path);
  if (!in) {
    LogPrintf(log, "Error opening file '%s' for reading.\n", path.c_str());
    return std::nullopt;
  }
  std::vector<std::string> names;
  for (std::string line; std::getline(in, line);) {
    // A file with CRLF line ends leaves a carriage return on each line, which would keep the name
    // from matching. It is removed before the test for blank lines, so an empty CRLF line is
    // dropped too. Spaces are not trimmed, and the names keep the file's order and any repeats.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) names.push_back(line);
  }
  return names;
}

// FIRST:LAST of --samples; none, with the reason in the log.
std::optional<std::pair<std::int64_t, std::int64_t>> SampleRange(const std::string& text,
                                                                 MessageLog& log) {
  // For 3:10 the colon is at 1, so first is read from "3" and last from "10". Without a colon the
  // first part is the whole text and last is set to none by hand, so the message follows. Only the
  // form is checked here, not whether the rows exist.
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
  // The parser lets only one of the two flags through, so the order of these tests decides
  // nothing. With neither, the selection keeps its initial kind.
  if (!job.sampleIds.empty()) {
    auto names = ReadNames(job.sampleIds, log);
    if (!names) return std::nullopt;
    // The kind is set even when the file held no names, so an empty file does not turn into a job
    // on every sample.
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

// The level given by --common-coverage-level, into options; false, with
// the reason in the log, when it is not a coverage.
bool CommonLevel(const DiversityCommand& job, DiversityOptions& options, MessageLog& log) {
  if (job.commonCoverageLevel.empty()) return true;
  const auto level = ParseWhole<double>(job.commonCoverageLevel);
  if (level && *level > 0.0 && *level < 1.0) {
    options.commonCoverage = CommonCoverageUse::kGiven;
    options.commonLevel = *level;
    return true;
  }
  LogPrintf(log,
            "Error: --common-coverage-level must be a number between 0 and 1 (both "
            "excluded).\n");
  return false;
}

// The input of a shard: the selection and the level it takes from the
// flags; none, with the reason in the log.
std::optional<JobInput> ShardInput(const DiversityCommand& job, JobInput input,
                                   DiversityOptions& options, MessageLog& log) {
  if (job.commonCoverage) {
    LogPrintf(log,
              "Error: --common-coverage needs every sample of the table; give a shard the "
              "level of --common-coverage-only with --common-coverage-level.\n");
    return std::nullopt;
  }
  if (!CommonLevel(job, options, log)) return std::nullopt;
  std::optional<SampleSelection> selection = Selection(job, log);
  if (!selection) return std::nullopt;
  input.samples = std::move(*selection);
  return input;
}

int PrintCommonCoverage(const DiversityOutcome& outcome, MessageLog& log, std::FILE* out) {
  AppendLines(log, outcome.messages);
  if (outcome.status != DiversityStatus::kOk) return kExitFailure;
  // To the last bit, so that a shard given this text evaluates its samples
  // at the very number the whole job would.
  std::fprintf(out, "Common coverage: %.17g\n", outcome.common.level);
  std::fprintf(out, "Set by sample: %s (row %d)\n", outcome.common.label.c_str(),
               outcome.common.sample + 1);
  std::fprintf(out, "Samples in the table: %d\n", outcome.tableSamples);
  return kExitSuccess;
}

// True means refused and logged. Both per-sample routes call it, the one that reads the file
// sample by sample and the one on the loaded table.
bool RefuseIncidence(const DiversityCommand& job, MessageLog& log) {
  if (job.data != "incidence") return false;
  LogPrintf(log,
            "Error: --per-sample takes every sample as abundance data; it cannot be combined "
            "with --data incidence.\n");
  return true;
}

// What the job writes: its tables under --out, and the values only for a
// picture of them.
DiversityOutput OutputOf(const DiversityCommand& job) {
  return FilesUnder(job.out, !job.plotFile.empty());
}

// Every sample of the input, or a shard of them, or the common coverage
// only, the way the job has its input: a file read one sample at a time,
// or the loaded table.
int AnalyseSamplesOf(const DiversityCommand& job, DiversityOptions options, const JobInput& input,
                     MessageLog& log, std::FILE* out) {
  if (job.commonCoverageOnly) {
    options.commonCoverage = CommonCoverageUse::kOnly;
    return PrintCommonCoverage(Diversity(options, input, OutputOf(job)), log, out);
  }
  if (!IsShard(job))
    return Report(Diversity(options, input, OutputOf(job)), log) ? kExitSuccess : kExitFailure;
  const std::optional<JobInput> shard = ShardInput(job, input, options, log);
  if (!shard) return kExitFailure;
  return Report(Diversity(options, *shard, OutputOf(job)), log) ? kExitSuccess : kExitFailure;
}

// The plot order, when a picture of every assemblage is asked for; none
// when none is, or (logged) when --order is not one of those analysed.
bool PictureOrder(const DiversityCommand& job, const DiversityOptions& options,
                  std::optional<int>& order, MessageLog& log) {
  // True with no order means that no picture is wanted, which DrawAssemblages takes as its sign to
  // draw nothing. False means a bad --order. It is called before the analysis so that the mistake
  // does not cost the whole computation.
  if (job.plotFile.empty()) return true;
  order = PlotOrder(job, options, log);
  return order.has_value();
}

// The kinds of picture that draw one estimate per sample rather than curves.
bool DrawsEstimates(const DiversityCommand& job) {
  return job.plotKind == "samples" || job.plotKind == "groups";
}

DiversityPicture PictureOf(const DiversityCommand& job) {
  if (job.plotFile.empty()) return DiversityPicture::kNone;
  if (DrawsEstimates(job)) return DiversityPicture::kEstimates;
  if (job.plotKind == "coverage") return DiversityPicture::kByCoverage;
  if (job.plotKind == "completeness") return DiversityPicture::kCompleteness;
  return DiversityPicture::kBySize;
}

// The curves of every assemblage, or with --plot-kind samples|groups every
// sample's estimate by its value of the grouping (empty: one group).
int DrawAssemblages(const DiversityCommand& job, const DiversityOutcome& outcome,
                    std::optional<int> order, CommandState& session, Pictures* pictures,
                    const std::vector<std::string>& groupOf = {}) {
  if (!order) return kExitSuccess;
  if (pictures == nullptr) return NoPictures(job, session.log);
  const bool drawn =
      DrawsEstimates(job)
          ? pictures->DrawSampleEstimates(job, outcome.assemblages, groupOf, *order, session)
          : pictures->DrawSampleDiversity(job, outcome.assemblages, *order, session);
  return drawn ? kExitSuccess : kExitFailure;
}

// Every sample on its own, as abundance data; NAME_samples.csv when asked.
int AnalyseEachSample(const DiversityCommand& job, DiversityOptions options, CommandState& session,
                      Pictures* pictures, std::FILE* out) {
  if (RefuseIncidence(job, session.log)) return kExitFailure;
  if (IsShard(job) && !job.plotFile.empty()) {
    LogPrintf(session.log, "Error: a shard draws no plot; plot the merged tables.\n");
    return kExitFailure;
  }
  // Only a picture or the samples' table needs every result at once; the
  // tables alone are written as the samples finish.
  if (IsShard(job) || (job.plotFile.empty() && !options.samplesTable))
    return AnalyseSamplesOf(job, options, InputOf(session.Data()), session.log, out);
  std::optional<int> order;  // of the picture, when one is asked for
  if (!PictureOrder(job, options, order, session.log)) return kExitFailure;
  if (!job.groupBy.empty() && !GroupSamplesByMetadata(session.Data(), job.metadata, job.groupBy,
                                                      options.grouping, session.log))
    return kExitFailure;
  const DiversityOutcome outcome = Diversity(options, InputOf(session.Data()), OutputOf(job));
  if (!Report(outcome, session.log)) return kExitFailure;
  return DrawAssemblages(job, outcome, order, session, pictures, options.grouping.valueOf);
}

// Each value of the --assemblage-by column one assemblage.
int AnalyseEachGroup(const DiversityCommand& job, DiversityOptions options, CommandState& session,
                     Pictures* pictures) {
  std::optional<int> order;
  if (!PictureOrder(job, options, order, session.log)) return kExitFailure;
  if (!GroupSamplesByMetadata(session.Data(), job.metadata, job.assemblageBy, options.grouping,
                              session.log))
    return kExitFailure;
  const DiversityOutcome outcome = Diversity(options, InputOf(session.Data()), OutputOf(job));
  if (!Report(outcome, session.log)) return kExitFailure;
  return DrawAssemblages(job, outcome, order, session, pictures);
}

// The samples pooled; the picture against coverage is drawn from the same
// analysis as the tables.
int AnalysePooled(const DiversityCommand& job, const DiversityOptions& options, CommandState& session,
                  Pictures* pictures) {
  const DiversityOutcome outcome = Diversity(options, InputOf(session.Data()), OutputOf(job));
  if (!Report(outcome, session.log)) return kExitFailure;
  if (job.plotFile.empty()) return kExitSuccess;
  if (pictures == nullptr) return NoPictures(job, session.log);
  return pictures->DrawDiversity(job, outcome.picture, session) ? kExitSuccess : kExitFailure;
}

// The options of the job as the flags give them, its common coverage and
// selection aside (a shard's).
DiversityOptions JobOptions(const DiversityCommand& job, DiversityOptions options,
                            std::uint32_t seed) {
  options.mode = job.perSample               ? DiversityMode::kEverySample
                 : !job.assemblageBy.empty() ? DiversityMode::kGroups
                                             : DiversityMode::kPooled;
  options.data = job.data == "incidence" ? DataKind::kIncidence : DataKind::kAbundance;
  if (job.commonCoverage) options.commonCoverage = CommonCoverageUse::kComputed;
  options.samplesTable = job.perSample && (job.samplesTable || !job.groupBy.empty());
  options.picture = PictureOf(job);
  options.seed = seed;
  options.threads = job.threads;
  return options;
}

// Flags that only some ways of analysing take; CLI11 cannot say "needs one of".
bool FlagsFit(const DiversityCommand& job, MessageLog& log) {
  // Several means more than one assemblage can come out of the job, which is what a common
  // coverage and a choice of order for the picture are about. A plain pooled job with --order 1 is
  // refused here even though --plot was given.
  const bool several = job.perSample || !job.assemblageBy.empty();
  if (job.commonCoverage && !several) {
    LogPrintf(log, "Error: --common-coverage needs --per-sample or --assemblage-by.\n");
    return false;
  }
  if (!job.plotOrder.empty() && !several) {
    LogPrintf(log, "Error: --order needs --per-sample or --assemblage-by.\n");
    return false;
  }
  // --assemblage-by is not enough for these pictures: they show single samples, and a group's
  // result no longer holds its samples apart.
  if (DrawsEstimates(job) && !job.perSample) {
    LogPrintf(log, "Error: --plot-kind %s needs --per-sample: it draws one estimate per sample.\n",
              job.plotKind.c_str());
    return false;
  }
  // Each flag sets what an assemblage is, a sample or a group, so a job can follow only one of
  // them.
  if (job.perSample && !job.assemblageBy.empty()) {
    LogPrintf(log, "Error: --per-sample and --assemblage-by cannot be combined.\n");
    return false;
  }
  return true;
}

}  // namespace

// Registers the flags and binds them to job, which must outlive the parse. Most numbers are kept
// as text, so that ReadOptions can word the errors. Rules of the form "needs this flag" or "not
// with that flag" are given to CLI11 here; those with a choice of flags are left to FlagsFit.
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
  // The option is kept because --sizes excludes it. The exclusion acts only when --knots is typed,
  // so its default of 40 does not get in the way.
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
  // samples and groups are accepted here without --per-sample; FlagsFit refuses that combination
  // later, with a message that gives the reason.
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
  // Kept for --group-by, which cannot look up its column without a metadata file.
  CLI::Option* metadata = AddAssemblageOptions(*c, job.metadata, job.assemblageBy);
  c->add_flag("--samples-table", job.samplesTable,
              "with --per-sample: also write NAME_samples.csv, a row per sample")
      ->needs(perSample);
  // The two needs add up: both --per-sample and --metadata must be given, or the parse fails.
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
  // Kept so that --sample-ids can exclude it; a shard is chosen by rows or by names, not by both.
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
  DiversityOptions parsed;
  const OptionsCheck check = ReadOptions(job, parsed);
  if (check != OptionsCheck::kOk) {
    LogPrintf(session.log, "Error: %s\n",
              OptionsRefusal(check, SettingNames::kCommandLine).c_str());
    return kExitFailure;
  }
  const std::optional<std::uint32_t> seed = ReadSeedText(job.seed, session.log);
  if (!seed) return kExitFailure;
  if (!FlagsFit(job, session.log)) return kExitFailure;
  const DiversityOptions options = JobOptions(job, parsed, *seed);
  if (ReadsSampleBySample(options, job.input)) {
    if (RefuseIncidence(job, session.log)) return kExitFailure;
    return AnalyseSamplesOf(job, options, InputFromFile(job.input), session.log, out);
  }
  if (!session.Load(job.input, {false, job.tableOptions})) return kExitFailure;
  if (job.commonCoverageOnly)
    return AnalyseSamplesOf(job, options, InputOf(session.Data()), session.log, out);
  if (job.perSample) return AnalyseEachSample(job, options, session, pictures, out);
  if (!job.assemblageBy.empty()) return AnalyseEachGroup(job, options, session, pictures);
  return AnalysePooled(job, options, session, pictures);
}

}  // namespace tavo
