#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "cli/batch_job.h"

namespace tavo {
namespace {

struct Parsed {
  std::optional<int> status;
  BatchJob job;
  std::string out, err;
};

Parsed Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "tavo-cli");
  Parsed p;
  std::ostringstream out, err;
  p.status = ParseCommandLine(static_cast<int>(args.size()), args.data(), p.job, out, err);
  p.out = out.str();
  p.err = err.str();
  return p;
}

TEST(ParseCommandLine, DefaultsAreThePagesDefaults) {
  const Parsed p = Parse({"run", "data/a.prn"});
  ASSERT_FALSE(p.status);
  EXPECT_EQ(p.job.input, "data/a.prn");
  const RunSettings& s = p.job.settings;
  EXPECT_EQ(s.Runs, 1);
  EXPECT_EQ(p.job.seedText, "0");
  EXPECT_EQ(s.OutputName, "temp");
  EXPECT_FALSE(s.ShufInds);
  EXPECT_FALSE(s.NoReplace);
  EXPECT_EQ(s.RareInfreqCut, 10);
  EXPECT_TRUE(s.RecalcC && s.RecalcCV);
  EXPECT_TRUE(s.SummaryFile);
  EXPECT_FALSE(s.CurveCsv);
  EXPECT_TRUE(s.CalcMMFitted);
  EXPECT_EQ(p.job.threads, 0);  // the cores available
}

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
  const RunSettings& a = p.job.settings;
  const RunSettings& o = p.job.settings;
  EXPECT_EQ(a.Runs, 7);
  EXPECT_EQ(p.job.seedText, "99");
  EXPECT_EQ(a.OutputName, "dir/name");
  EXPECT_TRUE(a.ShufSamples);
  EXPECT_TRUE(a.ShufInds);
  EXPECT_EQ(a.ShuffleOption, ShuffleMethod::kMakeAggregated);
  EXPECT_EQ(a.Patchiness, 0.25);
  EXPECT_EQ(a.AggregNB_k, 2.5);
  EXPECT_TRUE(a.NoReplace);
  EXPECT_EQ(o.RareInfreqCut, 12);
  EXPECT_FALSE(o.CalcF3F5F6);
  EXPECT_FALSE(o.CalcMMFitted);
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
  EXPECT_EQ(p.job.threads, 3);
}

TEST(ParseCommandLine, MethodWordsSelectTheirRadioButtonAndListEntry) {
  const std::pair<const char*, ShuffleMethod> shuffles[] = {
      {"retain", ShuffleMethod::kRetainSampleSizes},
      {"iid", ShuffleMethod::kMakeSamplesIID},
      {"patchy", ShuffleMethod::kMakePatchy},
      {"aggregated", ShuffleMethod::kMakeAggregated},
      {"exchangeable", ShuffleMethod::kMakeSamplesExchangeable}};
  for (const auto& [word, method] : shuffles)
    EXPECT_EQ(Parse({"run", "a.prn", "--shuffle-individuals", word}).job.settings.ShuffleOption,
              method);
  const struct {
    const char* word;
    bool coverage;
    bool cv;
  } aces[] = {{"simple", false, false},
              {"recalc-c", true, false},
              {"recalc-cv", false, true},
              {"recalc-both", true, true}};
  for (const auto& c : aces) {
    const RunSettings s = Parse({"run", "a.prn", "--ace-method", c.word}).job.settings;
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
  };
  for (auto args : commands) {
    EXPECT_FALSE(Parse(args).job.tableOptions.speciesInRows) << args[0];
    args.push_back("--species-in-rows");
    args.push_back("--na-as-zero");
    const Parsed p = Parse(args);
    ASSERT_FALSE(p.status) << args[0] << p.err;
    EXPECT_TRUE(p.job.tableOptions.speciesInRows) << args[0];
    EXPECT_TRUE(p.job.tableOptions.naAsZero) << args[0];
  }
  const Parsed convert = Parse({"convert", "in.csv", "out.prn"});
  EXPECT_EQ(convert.job.tableCommand.command, "convert");
  EXPECT_EQ(convert.job.tableCommand.input, "in.csv");
  EXPECT_EQ(convert.job.tableCommand.output, "out.prn");
  EXPECT_EQ(Parse({"info", "in.csv"}).job.tableCommand.command, "info");
}

TEST(ParseCommandLine, LegendAndThemeChooseTheLookOfEveryPicture) {
  const Parsed run =
      Parse({"run", "a.prn", "--plot", "a.png", "--legend", "outside", "--theme", "light"});
  ASSERT_FALSE(run.status) << run.err;
  EXPECT_TRUE(run.job.plots.look.legendOutside);
  EXPECT_TRUE(run.job.plots.look.light);
  const Parsed sad = Parse({"sad", "a.prn", "--theme", "light"});
  EXPECT_TRUE(sad.job.plotCommand.look.light);
  EXPECT_FALSE(sad.job.plotCommand.look.legendOutside);
  const Parsed jaccard = Parse(
      {"jaccard", "a.prn", "--kind", "incidence", "--legend", "inside", "--theme", "classic"});
  EXPECT_FALSE(jaccard.job.plotCommand.look.legendOutside);
  EXPECT_FALSE(jaccard.job.plotCommand.look.light);
  EXPECT_EQ(Parse({"run", "a.prn", "--theme", "dark"}).status, 2);
  EXPECT_EQ(Parse({"run", "a.prn", "--legend", "above"}).status, 2);
}

TEST(ParseCommandLine, HelpPrintsTheUsage) {
  const Parsed p = Parse({"--help"});
  EXPECT_EQ(p.status, 0);
  EXPECT_NE(p.out.find("run"), std::string::npos);
  const Parsed run = Parse({"run", "--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("--shuffle-individuals"), std::string::npos);
}

TEST(ParseCommandLine, UsageErrorsExitWithTwoAndTheUsageOnStandardError) {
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
    EXPECT_EQ(p.status, 2) << (args.empty() ? "(none)" : args.back());
    EXPECT_NE(p.err.find("Usage"), std::string::npos);
  }
}

}  // namespace
}  // namespace tavo
