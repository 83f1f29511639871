/*
 * Builds the CLI11 parser of the program and turns a command line into one filled-in Command. Each
 * command has an Add function that makes a subcommand and binds its options by reference to the
 * fields of a draft, so parsing writes straight into the draft. A callback then moves the draft of
 * the command given into the caller's Command. ParseCommandLine ties these steps together and
 * returns an exit status only when the program should end there, as after --help or a usage error.
 * WantsPicture reads a parsed command and tells whether it asks for a plot.
 */
#include <CLI/CLI.hpp>
#include <map>
#include <ostream>
#include <type_traits>
#include <utility>
#include <variant>

#include "cli/batch_job.h"
#include "cli/exit_status.h"

namespace tavo {
namespace {

// CheckedTransformer swaps the word typed for the number of its enumerator and refuses a word it
// does not know. A new method needs an entry here and its name in the help of
// --shuffle-individuals, which is written out by hand.
const std::map<std::string, ShuffleMethod> kShuffleMethods{
    {"retain", ShuffleMethod::kRetainSampleSizes},
    {"iid", ShuffleMethod::kMakeSamplesIID},
    {"patchy", ShuffleMethod::kMakePatchy},
    {"aggregated", ShuffleMethod::kMakeAggregated},
    {"exchangeable", ShuffleMethod::kMakeSamplesExchangeable},
};

// The ACE/ICE methods: which of coverage and CV each recalculates.
struct AceIceRecalc {
  bool coverage;
  bool cv;
};
// Each value is the row of kAceIceRecalcs to use, so the two tables must keep the same order. For
// example recalc-cv gives 2, and row 2 is {false, true}: coverage is left alone and CV is
// recalculated.
const std::map<std::string, int> kAceIceMethods{
    {"simple", 0},
    {"recalc-c", 1},
    {"recalc-cv", 2},
    {"recalc-both", 3},
};
constexpr AceIceRecalc kAceIceRecalcs[] = {
    {false, false}, {true, false}, {false, true}, {true, true}};

// Flags that switch a setting to the value opposite its default.
void AddSwitch(CLI::App& run, const std::string& name, bool& field, bool value,
               const std::string& help) {
  // The callback runs only when the flag is given, so without it the field keeps the value it
  // started with. The lambda holds a reference to the field, not a copy, so the field must still
  // exist when the command line is parsed.
  run.add_flag_callback(
      name, [&field, value] { field = value; }, help);
}

// The seed goes into a string of its own rather than into the settings, so the parse accepts any
// text for it and does not check its range.
void AddShuffleOptions(CLI::App& run, RunSettings& a, std::string& seedText) {
  run.add_option("--runs", a.Runs, "number of runs; below 1 makes one run (default 1)");
  run.add_option("--seed", seedText, "random seed, 0 to 4294967295 (default 0)");
  run.add_option("--out", a.OutputName, "base name of the output files (default temp)");
  AddSwitch(run, "--shuffle-samples", a.ShufSamples, true, "shuffle sample order");
  // One option sets two fields: naming a method also turns the shuffling on. The transformer has
  // already replaced the word by its enumerator's number, which is why the function takes an
  // integer and casts it back.
  run.add_option_function<std::int32_t>(
         "--shuffle-individuals",
         [&a](std::int32_t method) {
           a.ShufInds = true;
           a.ShuffleOption = static_cast<ShuffleMethod>(method);
         },
         "shuffle individuals by METHOD: retain, iid, patchy, aggregated or exchangeable")
      ->type_name("METHOD")
      ->transform(CLI::CheckedTransformer(kShuffleMethods).description(""));
  run.add_option("--patchiness", a.Patchiness, "patchiness p of the patchy method (default 0)");
  run.add_option("--nb-k", a.AggregNB_k,
                 "negative binomial k of the aggregated method (default 1)");
  AddSwitch(run, "--without-replacement", a.NoReplace, true,
            "resample individuals without replacement");
}

void AddEstimatorOptions(CLI::App& run, RunSettings& o) {
  run.add_option("--cutoff", o.RareInfreqCut, "rare/infrequent cutoff, at least 5 (default 10)");
  AddSwitch(run, "--no-f3f5f6", o.CalcF3F5F6, false, "skip the F3, F5 and F6 estimators");
  AddSwitch(run, "--no-mm-fitted", o.CalcMMFitted, false, "leave out the fitted MM estimator");
  // method indexes the table without a check of its own; the transformer lets only 0 to 3 through.
  // recalc-c arrives as 1, which sets RecalcC to true and RecalcCV to false. Without the option
  // neither field is touched.
  run.add_option_function<int>(
         "--ace-method",
         [&o](int method) {
           o.RecalcC = kAceIceRecalcs[method].coverage;
           o.RecalcCV = kAceIceRecalcs[method].cv;
         },
         "ACE/ICE method: simple, recalc-c, recalc-cv or recalc-both (default)")
      ->type_name("METHOD")
      ->transform(CLI::CheckedTransformer(kAceIceMethods).description(""));
  AddSwitch(run, "--no-interpolate", o.Interpolate, false,
            "no interpolation between jackknife orders");
  AddSwitch(run, "--separate-files", o.SepOutfiles, true, "a separate output file for each run");
  AddSwitch(run, "--no-summary", o.SummaryFile, false, "no summary (.sum) file");
  AddSwitch(run, "--csv", o.CurveCsv, true,
            "also write the tidy curve table OUT<f>_curve.csv (mean, variance, sd, quantiles)");
  AddSwitch(run, "--shuffle-only-pooled", o.ShufOnlyPooled, true, "shuffle only pooled");
  AddSwitch(run, "--incidences-only", o.ShufIncOnly, true, "shuffle incidences only");
  run.add_option("--force-inds", o.ForceInds, "force the number of individuals (default 0: off)");
  AddSwitch(run, "--save-other-files", o.SaveOtherFiles, true,
            "also write the quadrat file at load and shuf.prn after the runs");
}

void AddRunPlotOptions(CLI::App& run, RunPlotRequests& r) {
  run.add_option("--plot", r.plotFile,
                 "after the Run, save the results plot to FILE (.png or .pdf)")
      ->type_name("FILE");
  run.add_flag("--shuffled-sad", r.shuffledSad,
               "after the Run, show the species-abundance distribution of the last shuffle "
               "and write tavo_SAD.txt");
  run.add_option("--base", r.base, "log base of the species-abundance classes (default 2)")
      ->type_name("B");
  // The file name alone asks for nothing: WantsPicture counts it only together with
  // --shuffled-sad.
  run.add_option("--sad-plot", r.sadPlotFile, "save the shuffled SAD plot to FILE (.png or .pdf)")
      ->type_name("FILE");
  AddLookOptions(run, r.look);
}

// Returns the subcommand so that ParseCommandLine can attach the callback that takes the draft
// over. The options write into the fields of c, so c must outlive the parse.
CLI::App* AddRunCommand(CLI::App& app, RunCommand& c) {
  CLI::App* run = app.add_subcommand(
      "run", "Load INPUT, run it and write the output files into the working directory");
  run->add_option("INPUT", c.input,
                  "matrix (.prn), vector (.vec), community table (.csv, .tsv, .txt) or microbiome "
                  "table (.biom, .qza) file")
      ->required();
  AddTableOptions(*run, c.tableOptions);
  AddShuffleOptions(*run, c.settings, c.seedText);
  AddEstimatorOptions(*run, c.settings);
  // Zero and negative numbers end as usage errors in the parse, before anything is loaded.
  run->add_option("--threads", c.threads,
                  "threads of the Run, 1 or more; any number gives the same files "
                  "(default: the cores available)")
      ->check(CLI::PositiveNumber);
  AddRunPlotOptions(*run, c.plots);
  return run;
}

CLI::App* AddSadCommand(CLI::App& app, SadCommand& c) {
  CLI::App* sad = app.add_subcommand(
      "sad", "Load INPUT, show its species-abundance distribution and write tavo_SAD.txt");
  sad->add_option("INPUT", c.input,
                  "matrix (.prn), vector (.vec), community table (.csv, .tsv, .txt) or microbiome "
                  "table (.biom, .qza) file")
      ->required();
  AddTableOptions(*sad, c.tableOptions);
  sad->add_option("--base", c.base, "log base of the abundance classes (default 2)")
      ->type_name("B");
  sad->add_option("--plot", c.plotFile, "save the plot to FILE (.png or .pdf)")->type_name("FILE");
  AddLookOptions(*sad, c.look);
  return sad;
}

CLI::App* AddJaccardCommand(CLI::App& app, JaccardCommand& c) {
  CLI::App* jaccard = app.add_subcommand(
      "jaccard", "Load INPUT and print the 30 class counts of its pairwise Jaccard indices");
  jaccard
      ->add_option("INPUT", c.input,
                   "matrix (.prn), community table or microbiome table (.biom, .qza) file")
      ->required();
  AddTableOptions(*jaccard, c.tableOptions);
  // The check leaves two words, so whatever is not incidence here is abundance. The option is
  // required, so the field's initial value never decides the kind.
  jaccard
      ->add_option_function<std::string>(
          "--kind", [&c](const std::string& kind) { c.incidence = kind == "incidence"; },
          "incidence or abundance")
      ->required()
      ->check(CLI::IsMember({"incidence", "abundance"}));
  jaccard->add_option("--plot", c.plotFile, "save the histogram to FILE (.png or .pdf)")
      ->type_name("FILE");
  AddLookOptions(*jaccard, c.look);
  return jaccard;
}

// Every command's options are parsed into a draft of their own; the one
// command given becomes the parsed command when its parse completes.
struct Drafts {
  RunCommand run;
  SadCommand sad;
  JaccardCommand jaccard;
  InfoCommand info;
  ConvertCommand convert;
  DiversityCommand diversity;
  CompareCommand compare;
  MergeCommand merge;
};

// CLI11 calls back once the subcommand's options are stored, so the draft is complete when it is
// moved. The assignment also fixes which type the Command variant holds, and that type is what
// WantsPicture goes by. The draft is left moved-from and is not to be read again.
template <class Draft>
void ChooseWhenParsed(CLI::App* subcommand, Draft& draft, Command& command) {
  subcommand->callback([&draft, &command] { command = std::move(draft); });
}

}  // namespace

// --legend and --theme, for every command that saves a picture.
void AddLookOptions(CLI::App& command, PictureLook& look) {
  // The two words allowed become one bool: outside sets it, inside clears it. Without the option
  // the look keeps its own default. --theme below works the same way.
  command
      .add_option_function<std::string>(
          "--legend",
          [&look](const std::string& place) { look.legendOutside = place == "outside"; },
          "legend inside the plot frame (default) or outside it, on its right")
      ->type_name("inside|outside")
      ->check(CLI::IsMember({"inside", "outside"}));
  command
      .add_option_function<std::string>(
          "--theme", [&look](const std::string& theme) { look.light = theme == "light"; },
          "classic (dark blue, default) or light (white, colour-blind-safe colours)")
      ->type_name("classic|light")
      ->check(CLI::IsMember({"classic", "light"}));
}

std::optional<int> ParseCommandLine(int argc, const char* const argv[], Command& command,
                                    std::ostream& out, std::ostream& err) {
  CLI::App app{"tavo-cli: species-richness estimation from survey data, in batch", "tavo-cli"};
  // A command line with no command is a parse error, and so is one with two. After a parse that
  // succeeds, one of the callbacks below has therefore run and command is set.
  app.require_subcommand(1);
  // A usage error prints the full help along with its reason.
  app.failure_message(CLI::FailureMessage::help);
  // The options and callbacks keep references into drafts, so it has to live until app.parse
  // returns. The caller's command takes the contents by move and does not depend on it afterwards.
  Drafts drafts;
  ChooseWhenParsed(AddRunCommand(app, drafts.run), drafts.run, command);
  // The commands added from here on take the footer too; run's own help
  // needs none.
  app.footer("See \"tavo-cli run --help\" for the options of a Run.");
  ChooseWhenParsed(AddSadCommand(app, drafts.sad), drafts.sad, command);
  ChooseWhenParsed(AddJaccardCommand(app, drafts.jaccard), drafts.jaccard, command);
  ChooseWhenParsed(AddInfoCommand(app, drafts.info), drafts.info, command);
  ChooseWhenParsed(AddConvertCommand(app, drafts.convert), drafts.convert, command);
  ChooseWhenParsed(AddDiversityCommand(app, drafts.diversity), drafts.diversity, command);
  ChooseWhenParsed(AddCompareCommand(app, drafts.compare), drafts.compare, command);
  ChooseWhenParsed(AddMergeCommand(app, drafts.merge), drafts.merge, command);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // A request for help arrives as an exception too. exit prints the help to out and returns 0,
    // or prints the error to err and returns a code of CLI11's own; every such code becomes
    // kExitUsage.
    return app.exit(e, out, err) == 0 ? kExitSuccess : kExitUsage;
  }
  // No status means the program goes on with the command parsed.
  return std::nullopt;
}

bool WantsPicture(const RunPlotRequests& plots) {
  return !plots.plotFile.empty() || (plots.shuffledSad && !plots.sadPlotFile.empty());
}

bool WantsPicture(const Command& command) {
  return std::visit(
      [](const auto& c) {
        using C = std::decay_t<decltype(c)>;
        // The branches are chosen at compile time, so the commands listed as false need no
        // plotFile member. A new command type without one must join that list, or the last branch
        // will not compile.
        if constexpr (std::is_same_v<C, RunCommand>) {
          return WantsPicture(c.plots);
        } else if constexpr (std::is_same_v<C, InfoCommand> || std::is_same_v<C, ConvertCommand> ||
                             std::is_same_v<C, MergeCommand>) {
          return false;
        } else {
          return !c.plotFile.empty();
        }
      },
      command);
}

}  // namespace tavo
