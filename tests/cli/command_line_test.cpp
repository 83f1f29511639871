/*
 * Checks how a list of tavo-cli arguments becomes a command, by calling ParseCommandLine directly.
 * Each test hands its words to Parse, which adds the program name, runs the parser and returns one
 * Parsed with the status, the command variant and the text of both streams. An empty status means
 * the parse succeeded and the command may be read through As or run; 0 means help was printed and
 * 2 means a usage error. The tests go from the choice of command through defaults, option values
 * and picture settings to help and refusals, and share no state of their own.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <variant>
#include <vector>

#include "cli/batch_job.h"

namespace tavo {
namespace {

// The whole result of one parse, held by value so that a test can inspect it after the streams
// that Parse used are gone.
struct Parsed {
  // Empty when the command line was accepted. A bare ASSERT_FALSE(p.status) therefore asks whether
  // a status is present, not whether it is zero: the 0 that help returns would fail it too.
  std::optional<int> status;
  Command command;
  std::string out, err;

  // The command parsed, which must be of type C.
  template <class C>
  const C& As() const {
    // Looks only at which alternative the variant holds, not at the status, so a test that cares
    // about success checks the status as well. The reference points into this Parsed: read from a
    // temporary, as in Parse(...).As<InfoCommand>().input, it lasts only to the end of that full
    // expression.
    if (const C* c = std::get_if<C>(&command)) return *c;
    // GoogleTest reports the exception as the test's failure.
    throw std::logic_error("parsed as alternative " + std::to_string(command.index()));
  }
  const RunCommand& run() const { return As<RunCommand>(); }
};

// Takes the words after the program name. The vector is taken by value because the name is
// inserted into it, which leaves the caller's list unchanged for later use in failure messages.
Parsed Parse(std::vector<const char*> args) {
  // The parser expects the program name first, as in main's argv. With no words at all the count
  // passed is still 1, which is the empty case among the usage errors.
  args.insert(args.begin(), "tavo-cli");
  Parsed p;
  std::ostringstream out, err;
  p.status = ParseCommandLine(static_cast<int>(args.size()), args.data(), p.command, out, err);
  p.out = out.str();
  p.err = err.str();
  return p;
}

// The options of each command land in its own struct, which the parse
// chooses; table options given to one command reach no other.
TEST(ParseCommandLine, EachCommandWordChoosesItsOwnCommand) {
  const Parsed run = Parse({"run", "r.prn", "--species-in-rows"});
  EXPECT_EQ(run.run().input, "r.prn");
  EXPECT_TRUE(run.run().tableOptions.speciesInRows);
  const Parsed sad = Parse({"sad", "s.prn", "--base", "10", "--plot", "s.png"});
  EXPECT_EQ(sad.As<SadCommand>().input, "s.prn");
  // The base is compared as the text "10", since the parser stores it unconverted; the diversity
  // orders "0,2" below are kept as text in the same way.
  EXPECT_EQ(sad.As<SadCommand>().base, "10");
  EXPECT_EQ(sad.As<SadCommand>().plotFile, "s.png");
  // The first element spells out std::pair so that the list's element type can be deduced; the
  // second is then converted to it. The flag is the expected value of incidence: true for the word
  // incidence, false for abundance.
  for (const auto& [kind, incidence] : {std::pair{"incidence", true}, {"abundance", false}}) {
    const Parsed jaccard = Parse({"jaccard", "j.prn", "--kind", kind});
    EXPECT_EQ(jaccard.As<JaccardCommand>().input, "j.prn");
    EXPECT_EQ(jaccard.As<JaccardCommand>().incidence, incidence) << kind;
  }
  EXPECT_EQ(Parse({"info", "i.csv"}).As<InfoCommand>().input, "i.csv");
  const Parsed convert = Parse({"convert", "in.csv", "out.prn"});
  EXPECT_EQ(convert.As<ConvertCommand>().input, "in.csv");
  EXPECT_EQ(convert.As<ConvertCommand>().output, "out.prn");
  const Parsed diversity = Parse({"diversity", "d.prn", "--orders", "0,2", "--na-as-zero"});
  EXPECT_EQ(diversity.As<DiversityCommand>().input, "d.prn");
  EXPECT_EQ(diversity.As<DiversityCommand>().orders, "0,2");
  EXPECT_TRUE(diversity.As<DiversityCommand>().tableOptions.naAsZero);
}

// Only the programs that draw take a command that saves a picture.
TEST(ParseCommandLine, WantsPictureOnlyWhenAPictureIsSaved) {
  // Each row is one command line with the answer WantsPicture must give. Commands that can draw
  // appear both with and without a picture file, while info and convert, which are given none,
  // must answer false.
  const struct {
    std::vector<const char*> args;
    bool wants;
  } cases[] = {
      {{"run", "a.prn"}, false},
      {{"run", "a.prn", "--plot", "a.png"}, true},
      {{"run", "a.prn", "--shuffled-sad"}, false},
      {{"run", "a.prn", "--sad-plot", "s.png"}, false},  // without --shuffled-sad: no SAD
      {{"run", "a.prn", "--shuffled-sad", "--sad-plot", "s.png"}, true},
      {{"sad", "a.prn"}, false},
      {{"sad", "a.prn", "--plot", "s.pdf"}, true},
      {{"jaccard", "a.prn", "--kind", "abundance"}, false},
      {{"jaccard", "a.prn", "--kind", "abundance", "--plot", "j.png"}, true},
      {{"diversity", "a.prn"}, false},
      {{"diversity", "a.prn", "--plot", "d.png"}, true},
      {{"info", "a.prn"}, false},
      {{"convert", "a.prn", "b.csv"}, false},
  };
  for (const auto& c : cases) {
    const Parsed p = Parse(c.args);
    // Stops at the first line that does not parse, since WantsPicture would otherwise judge a
    // command the parser never completed.
    ASSERT_FALSE(p.status) << p.err;
    EXPECT_EQ(WantsPicture(p.command), c.wants) << c.args[0] << " " << c.args.back();
  }
}

// Pins what a run does when only the input is named. A changed default alters the results of
// existing command lines without any error, so it has to be changed here on purpose as well.
TEST(ParseCommandLine, DefaultsAreThePagesDefaults) {
  const Parsed p = Parse({"run", "data/a.prn"});
  ASSERT_FALSE(p.status);
  EXPECT_EQ(p.run().input, "data/a.prn");
  const RunSettings& s = p.run().settings;
  EXPECT_EQ(s.Runs, 1);
  // The seed is held as text, unlike Runs, so the default is the string "0" and not a number.
  EXPECT_EQ(p.run().seedText, "0");
  EXPECT_EQ(s.OutputName, "temp");
  EXPECT_FALSE(s.ShufInds);
  EXPECT_FALSE(s.NoReplace);
  EXPECT_EQ(s.RareInfreqCut, 10);
  // Both flags on is the same state that the word recalc-both selects in the table of methods
  // further down.
  EXPECT_TRUE(s.RecalcC && s.RecalcCV);
  EXPECT_TRUE(s.SummaryFile);
  EXPECT_FALSE(s.CurveCsv);
  EXPECT_TRUE(s.CalcMMFitted);
  EXPECT_EQ(p.run().threads, 0);  // the cores available
}

// Gives many options in one line, so it also shows that they do not disturb each other. Where a
// default is pinned above, the values mostly differ from it, for instance 7 runs against 1 and a
// cutoff of 12 against 10; an option that was accepted but not stored would then be noticed.
TEST(ParseCommandLine, EveryOptionSetsItsField) {
  const Parsed p = Parse({"run",
                          "x.vec",
                          "--runs",
                          "7",
                          "--seed",
                          "99",
                          "--out",
                          "dir/name",
                          "--shuffle-samples",
                          "--shuffle-individuals",
                          "aggregated",
                          "--patchiness",
                          "0.25",
                          "--nb-k",
                          "2.5",
                          "--without-replacement",
                          "--csv",
                          "--cutoff",
                          "12",
                          "--no-f3f5f6",
                          "--no-mm-fitted",
                          "--ace-method",
                          "recalc-cv",
                          "--no-interpolate",
                          "--separate-files",
                          "--no-summary",
                          "--shuffle-only-pooled",
                          "--incidences-only",
                          "--force-inds",
                          "40",
                          "--save-other-files",
                          "--threads",
                          "3"});
  ASSERT_FALSE(p.status) << p.err;
  const RunSettings& a = p.run().settings;
  const RunSettings& o = p.run().settings;
  EXPECT_EQ(a.Runs, 7);
  EXPECT_EQ(p.run().seedText, "99");
  EXPECT_EQ(a.OutputName, "dir/name");
  EXPECT_TRUE(a.ShufSamples);
  EXPECT_TRUE(a.ShufInds);
  EXPECT_EQ(a.ShuffleOption, ShuffleMethod::kMakeAggregated);
  // Exact comparison is sound here because 0.25 and 2.5 have exact binary forms. A value such as
  // 0.1 would depend on the type and on the conversion used.
  EXPECT_EQ(a.Patchiness, 0.25);
  EXPECT_EQ(a.AggregNB_k, 2.5);
  EXPECT_TRUE(a.NoReplace);
  EXPECT_EQ(o.RareInfreqCut, 12);
  EXPECT_FALSE(o.CalcF3F5F6);
  EXPECT_FALSE(o.CalcMMFitted);
  // The word recalc-cv has to clear one flag as well as keep the other: both start out true, so
  // RecalcC must be switched off while RecalcCV stays on.
  EXPECT_FALSE(o.RecalcC);
  EXPECT_TRUE(o.RecalcCV);
  EXPECT_FALSE(o.Interpolate);
  EXPECT_TRUE(o.SepOutfiles);
  EXPECT_FALSE(o.SummaryFile);
  EXPECT_TRUE(o.ShufOnlyPooled);
  EXPECT_TRUE(o.ShufIncOnly);
  EXPECT_EQ(o.ForceInds, 40);
  EXPECT_TRUE(o.SaveOtherFiles);
  EXPECT_TRUE(o.CurveCsv);
  EXPECT_EQ(p.run().threads, 3);
}

// Each word is parsed in a command line of its own, so no choice can carry over from the word
// before it.
TEST(ParseCommandLine, MethodWordsSelectTheirRadioButtonAndListEntry) {
  const std::pair<const char*, ShuffleMethod> shuffles[] = {
      {"retain", ShuffleMethod::kRetainSampleSizes},
      {"iid", ShuffleMethod::kMakeSamplesIID},
      {"patchy", ShuffleMethod::kMakePatchy},
      {"aggregated", ShuffleMethod::kMakeAggregated},
      {"exchangeable", ShuffleMethod::kMakeSamplesExchangeable}};
  for (const auto& [word, method] : shuffles)
    EXPECT_EQ(Parse({"run", "a.prn", "--shuffle-individuals", word}).run().settings.ShuffleOption,
              method);
  // The four words cover the four combinations of two independent flags, coverage for RecalcC and
  // cv for RecalcCV.
  const struct {
    const char* word;
    bool coverage;
    bool cv;
  } aces[] = {{"simple", false, false},
              {"recalc-c", true, false},
              {"recalc-cv", false, true},
              {"recalc-both", true, true}};
  for (const auto& c : aces) {
    // The settings are copied because the Parsed they sit in is a temporary that is destroyed at
    // the end of this statement; a reference bound here would dangle.
    const RunSettings s = Parse({"run", "a.prn", "--ace-method", c.word}).run().settings;
    EXPECT_EQ(s.RecalcC, c.coverage) << c.word;
    EXPECT_EQ(s.RecalcCV, c.cv) << c.word;
  }
}

TEST(ParseCommandLine, EveryCommandThatLoadsTakesTheTableOptions) {
  const std::vector<std::vector<const char*>> commands = {
      {"run", "a.csv"},
      {"sad", "a.csv"},
      {"jaccard", "a.csv", "--kind", "incidence"},
      {"info", "a.csv"},
      {"convert", "a.csv", "b.prn"},
      {"diversity", "a.csv"},
  };
  // Reads the table options from whichever command was parsed, so that one loop can check all the
  // commands. It returns a copy, which stays valid when the argument is a temporary.
  const auto tableOptions = [](const Parsed& p) {
    return std::visit(
        [](const auto& c) {
          // std::visit needs a callable that compiles for every alternative and returns one type.
          // The constexpr branch keeps c.tableOptions from being compiled for MergeCommand and
          // gives it default options instead.
          if constexpr (std::is_same_v<std::decay_t<decltype(c)>, MergeCommand>) {
            return TableOptions{};  // merge loads no table
          } else {
            return c.tableOptions;
          }
        },
        p.command);
  };
  // Each list is copied, not referenced, because the two options are appended to it after the
  // plain form has been checked. Appending puts them after the file names and after options such
  // as --kind.
  for (auto args : commands) {
    EXPECT_FALSE(tableOptions(Parse(args)).speciesInRows) << args[0];
    args.push_back("--species-in-rows");
    args.push_back("--na-as-zero");
    const Parsed p = Parse(args);
    ASSERT_FALSE(p.status) << args[0] << p.err;
    EXPECT_TRUE(tableOptions(p).speciesInRows) << args[0];
    EXPECT_TRUE(tableOptions(p).naAsZero) << args[0];
  }
}

TEST(ParseCommandLine, LegendAndThemeChooseTheLookOfEveryPicture) {
  const Parsed run =
      Parse({"run", "a.prn", "--plot", "a.png", "--legend", "outside", "--theme", "light"});
  ASSERT_FALSE(run.status) << run.err;
  EXPECT_TRUE(run.run().plots.look.legendOutside);
  EXPECT_TRUE(run.run().plots.look.light);
  const Parsed sad = Parse({"sad", "a.prn", "--theme", "light"});
  EXPECT_TRUE(sad.As<SadCommand>().look.light);
  // Only the theme was given, so this also shows that the legend keeps its default place, not
  // outside.
  EXPECT_FALSE(sad.As<SadCommand>().look.legendOutside);
  const Parsed jaccard = Parse(
      {"jaccard", "a.prn", "--kind", "incidence", "--legend", "inside", "--theme", "classic"});
  EXPECT_FALSE(jaccard.As<JaccardCommand>().look.legendOutside);
  EXPECT_FALSE(jaccard.As<JaccardCommand>().look.light);
  // Comparing the optional with 2 fails when it is empty, so a word that was wrongly accepted is
  // reported here without a separate check.
  EXPECT_EQ(Parse({"run", "a.prn", "--theme", "dark"}).status, 2);
  EXPECT_EQ(Parse({"run", "a.prn", "--legend", "above"}).status, 2);
}

// Help is a finished outcome with status 0, not an empty status, and its text goes to the output
// stream, where usage errors write to the error stream. The form after a command word must list
// that command's own options.
TEST(ParseCommandLine, HelpPrintsTheUsage) {
  const Parsed p = Parse({"--help"});
  EXPECT_EQ(p.status, 0);
  EXPECT_NE(p.out.find("run"), std::string::npos);
  const Parsed run = Parse({"run", "--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("--shuffle-individuals"), std::string::npos);
}

TEST(ParseCommandLine, UsageErrorsExitWithTwoAndTheUsageOnStandardError) {
  // The cases cover a missing command, an unknown one, missing file names, an unknown option, and
  // bad words or numbers. Zero threads is refused when typed, although 0 is the stored default
  // that stands for the available cores.
  const std::vector<std::vector<const char*>> cases = {
      {},
      {"run"},
      {"walk", "a.prn"},
      {"run", "a.prn", "--no-such-option"},
      {"run", "a.prn", "--shuffle-individuals", "sideways"},
      {"run", "a.prn", "--ace-method", "complex"},
      {"run", "a.prn", "--runs", "many"},
      {"run", "a.prn", "--threads", "0"},
      {"info"},
      {"convert", "a.csv"},
  };
  for (const auto& args : cases) {
    const Parsed p = Parse(args);
    // With no arguments there is no last word, and back() on an empty vector is undefined, hence
    // the test before it.
    EXPECT_EQ(p.status, 2) << (args.empty() ? "(none)" : args.back());
    EXPECT_NE(p.err.find("Usage"), std::string::npos);
  }
}

}  // namespace
}  // namespace tavo
