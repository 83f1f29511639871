/*
 * Turns the typed flags of one comparison into CompareOptions, runs Compare on the loaded table
 * and, when asked, hands the outcome to a picture drawer. AddCompareCommand binds flags to text
 * fields; RunCompareCommand parses them later through the helpers here, which log a message and
 * return false or nothing on a bad value. Flag checks come before the load, grouping after it
 * because it needs the samples, and drawing last, once the result files are written. One
 * CommandState carries the log and the data through these steps.
 */
#include "cli/compare_command.h"

#include <CLI/CLI.hpp>
#include <optional>

#include "cli/command_state.h"
#include "cli/exit_status.h"
#include "cli/flag_text.h"
#include "cli/log_printer.h"
#include "cli/pictures.h"
#include "cli/table_commands.h"
#include "tavo/compare.h"
#include "tavo/metadata.h"

namespace tavo {
namespace {

// "all", or measure names separated by commas.
std::optional<MeasureSet> ParseMeasures(const std::string& text) {
  if (text == "all") return AllMeasures();
  MeasureSet set;
  for (const std::string& name : CommaItems(text)) {
    const std::optional<Measure> m = MeasureNamed(name);
    // One unknown name rejects the whole list, so a typing error can't silently drop a measure. A
    // name given twice just sets the same bit again.
    if (!m) return std::nullopt;
    set.set(Index(*m));
  }
  return set;
}

std::string MeasureNames() {
  std::string names;
  for (Measure m : kAllMeasures) names += (names.empty() ? "" : ", ") + std::string(MeasureName(m));
  return names;
}

// Each flag that does not parse gets a message naming it.
bool ReadOptions(const CompareCommand& job, CompareOptions& options, MessageLog& log) {
  const std::optional<MeasureSet> measures = ParseMeasures(job.measures);
  if (!measures) {
    LogPrintf(log, "Error: --measures takes \"all\" or names from: %s.\n", MeasureNames().c_str());
    return false;
  }
  options.asked = *measures;
  // An empty text leaves options.replicates as CompareOptions set it up, so the choice of a
  // default stays with Compare. A typed 0 is different: it is stored, and asks for no intervals.
  if (!job.bootstrap.empty()) {
    options.replicates = ParseWhole<int>(job.bootstrap);
    if (!options.replicates || *options.replicates < 0) {
      LogPrintf(log,
                "Error: the number of bootstrap replicates must be a whole number of 0 or "
                "more.\n");
      return false;
    }
  }
  const std::optional<double> level = ParseWhole<double>(job.level);
  // Written as a negated range so that NaN, for which both comparisons are false, is refused as
  // well. 0.95 passes; 0, 1 and 95 do not.
  if (!level || !(*level > 0.0 && *level < 1.0)) {
    LogPrintf(log,
              "Error: the confidence level must be a number between 0 and 1 (both "
              "excluded).\n");
    return false;
  }
  options.level = *level;
  const std::optional<std::int32_t> threads = ParseWhole<std::int32_t>(job.threads);
  if (!threads || *threads < 0) {
    LogPrintf(log, "Error: --threads must be a whole number of 0 (every core) or more.\n");
    return false;
  }
  options.threads = *threads;
  return true;
}

// The measure of the heat map: --measure, which must be a similarity
// among --measures, else the first similarity of --measures. None, logged,
// when there is no such measure.
std::optional<Measure> HeatMapMeasure(const CompareCommand& job, const MeasureSet& asked,
                                      MessageLog& log) {
  // Without --measure the typed list is walked first, so the user's order decides: a list whose
  // second name is its first similarity yields that second name. The walk over kAllMeasures serves
  // lists in which no typed name is itself a similarity, such as "all".
  if (job.plotMeasure.empty()) {
    // In the order typed ("all": the table's).
    for (const std::string& name : CommaItems(job.measures)) {
      const std::optional<Measure> m = MeasureNamed(name);
      if (m && IsSimilarity(*m)) return m;
    }
    for (Measure m : kAllMeasures)
      if (asked[Index(m)] && IsSimilarity(m)) return m;
    if (job.plotFile.empty()) return Measure::kMorisitaHorn;
  } else {
    const std::optional<Measure> m = MeasureNamed(job.plotMeasure);
    // Being a known similarity is not enough: the measure must also be in the asked set, which is
    // what Compare is told to work on.
    if (m && asked[Index(*m)] && IsSimilarity(*m)) return m;
  }
  LogPrintf(log, "Error: --measure must name a similarity among --measures (%s).\n",
            job.measures.c_str());
  return std::nullopt;
}

// Every sample alone (no groups), or the groups of the --assemblage-by
// column; false, with the reason in the log, when the metadata cannot
// group the samples.
bool AssemblagesAsked(const CompareCommand& job, CommandState& session,
                      std::vector<SampleGroup>& groups) {
  if (job.assemblageBy.empty()) {
    if (!job.metadata.empty()) {
      LogPrintf(session.log, "Error: --metadata needs --assemblage-by COLUMN.\n");
      return false;
    }
    return true;
  }
  SampleGrouping grouping;
  if (!GroupSamplesByMetadata(session.Data(), job.metadata, job.assemblageBy, grouping,
                              session.log))
    return false;
  groups = std::move(grouping.groups);
  return true;
}

}  // namespace

// CLI11 keeps references to the fields of job and fills them while parsing, so job must outlive
// the parse. Numbers are bound as text, which leaves their checks and messages to
// RunCompareCommand; only the fixed word choices (--data, --order) are checked by CLI11 itself.
CLI::App* AddCompareCommand(CLI::App& app, CompareCommand& job) {
  CLI::App* c = app.add_subcommand(
      "compare",
      "Shared species and similarity of the samples of INPUT (Sorensen, Jaccard, Horn, "
      "Morisita-Horn, Bray-Curtis...), allowing for unseen species, with bootstrap intervals");
  c->add_option("INPUT", job.input, "matrix (.prn) file or community table (.csv, .tsv, .txt)")
      ->required();
  c->add_option("--data", job.data,
                "abundance (every sample an assemblage) or incidence (a group's samples are its "
                "sampling units)")
      ->check(CLI::IsMember({"abundance", "incidence"}));
  c->add_option("--measures", job.measures,
                "measures whose distance matrices are written, comma-separated, or all "
                "(default morisita_horn)");
  c->add_option("--bootstrap", job.bootstrap,
                "bootstrap replicates; 0: no intervals (default 200; 0 above 100 assemblages)");
  c->add_option("--level", job.level, "confidence level (default 0.95)");
  c->add_option("--seed", job.seed, "random seed, 0 to 4294967295 (default 0)");
  c->add_option("--out", job.out, "base name of the output files (default temp)");
  AddAssemblageOptions(*c, job.metadata, job.assemblageBy);
  // The option is kept in a variable because --measure and --order name it in needs(): CLI11 then
  // rejects either of them when --plot is absent.
  auto* plot =
      c->add_option("--plot", job.plotFile, "save a heat map of one measure to FILE (.png or .pdf)")
          ->type_name("FILE");
  c->add_option("--measure", job.plotMeasure,
                "with --plot: the measure drawn (default the first of --measures)")
      ->type_name("M")
      ->needs(plot);
  c->add_option("--order", job.plotOrder,
                "with --plot: rows and columns in input order, or clustered (alike assemblages "
                "side by side; average linkage)")
      ->check(CLI::IsMember({"input", "clustered"}))
      ->needs(plot);
  c->add_flag("--observed", job.observed,
              "distance matrices of the observed values instead of the estimates");
  c->add_option("--threads", job.threads, "threads to compute with; 0: every core (default)");
  AddTableOptions(*c, job.tableOptions);
  return c;
}

int RunCompareCommand(const CompareCommand& job, std::FILE* out, Pictures* pictures) {
  CommandState session;
  // Set before the first check, so that messages about bad flags are printed too.
  session.log.SetListener([out](const std::string& appended) { PrintLogText(out, appended); });
  CompareOptions options;
  if (!ReadOptions(job, options, session.log)) return kExitFailure;
  const std::optional<std::uint32_t> seed = ReadSeedText(job.seed, session.log);
  if (!seed) return kExitFailure;
  options.seed = *seed;
  // Settled before the load, so that an unusable choice ends the command before any table is read
  // or the trace file restarted.
  const std::optional<Measure> plotMeasure = HeatMapMeasure(job, options.asked, session.log);
  if (!plotMeasure) return kExitFailure;
  if (!session.Load(job.input, {false, job.tableOptions})) return kExitFailure;
  options.data = job.data == "incidence" ? DataKind::kIncidence : DataKind::kAbundance;
  if (!AssemblagesAsked(job, session, options.groups)) return kExitFailure;
  const CompareOutcome outcome =
      Compare(options, InputOf(session.Data()), CompareFiles(job.out, job.observed));
  // Appended before the status is looked at, because on failure these lines are what tells the
  // user the reason.
  AppendLines(session.log, outcome.messages);
  // A result file that could not be written fails the command even if the computation went well,
  // and no heat map is attempted then.
  if (outcome.status != CompareStatus::kOk || !outcome.files.notWritten.empty())
    return kExitFailure;
  if (job.plotFile.empty()) return kExitSuccess;
  if (pictures == nullptr) {
    LogPrintf(session.log, "Can't save plot to %s: this program draws no pictures.\n",
              job.plotFile.c_str());
    return kExitFailure;
  }
  return pictures->DrawCompare(job, outcome, *plotMeasure, session) ? kExitSuccess : kExitFailure;
}

}  // namespace tavo
