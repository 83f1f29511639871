// tavo-cli end to end: the program is run in a directory of its own and the
// files it leaves there are read back.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "diversity/per_sample_analysis.h"
#include "tests/support/cli_run.h"
#include "tests/support/full_disk.h"
#include "tests/support/temp_dir.h"

namespace tavo {
namespace {

namespace fs = std::filesystem;

// Every test gets a fixture of its own and so a fresh directory, but the commands within one test
// share it: a later Run finds, and may overwrite, what an earlier one left. Tests that loop over
// cases depend on this and have to allow for leftover files.
class TavoCliTest : public ::testing::Test {
 protected:
  // The inputs are copied in rather than named by full path, because the commands name them
  // relative to dir and the expected messages and .out headers repeat that short name.
  void SetUp() override {
    for (const char* name : {"survey.prn", "incidences.prn"})
      fs::copy_file(fs::path(TAVO_TEST_DATA_DIR) / name, dir.Path() / name);
  }
  // args is the whole command line after the program name, with options parted by spaces. File
  // names in it are relative to dir, where File() then looks for the results.
  CliResult Run(const std::string& args) const { return RunCliIn(dir.Path(), args); }
  std::string File(const char* name) const { return ReadFile(dir.Path() / name); }

  TempDir dir;
};

// The header keys of the .out file, in order.
const char* const kHeaderKeys[] = {
    "(SpMax=",          ",Sobs=",          ",QdMax=",
    ")(ShufInds=",      ";shuffleoption=", ";patchiness=",
    ";aggregNB_k=",     ";replace=",       ";shuf samples=",
    ")(Runs=",          ",seed=",          ")(shuf only pooled=",
    ",shuf inc only=",  ";force inds=",    ";sep outfiles=",
    ")(CalcTEst=",      ",CalcTEst2=",     ",CalcTM1m=",
    ",TM1mStep=",       ",CalcF3,F5,F6=",  ")(B&O: interpolate=",
    ")(xCE: recalc C=", ",recalc CV=",     ",rareinfreqcut=",
    ")(Version=3.2)",
};

// The rows of the .sum file in their order. Sobs has to stay first: ExpectSummaryStructure expects
// the short row at index 0 and the long one at the other places.
const char* const kSummaryLabels[] = {"Sobs", "Boot", "BO",  "Chao1", "Chao2", "ACE",
                                      "ICE",  "JK1",  "JK2", "JK3",   "JK4",   "JK5",
                                      "LN",   "F3m",  "F5m", "F6m",   "MMm",   "MMFm"};

// A .out file is a settings line, a line of column names and one line for each sample, so the 6
// samples of survey.prn make 8 lines. The ASSERTs end just this helper, not the calling test, and
// they stand before the code that indexes the lines.
void ExpectOutFileStructure(const std::string& text, const std::string& input, int rows) {
  const auto lines = Lines(text);
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(rows) + 2);
  // rfind with position 0 can match at the start alone, which makes it a "starts with" test.
  EXPECT_EQ(lines[0].rfind(input + "(SpMax=", 0), 0u);
  std::size_t at = 0;
  for (const char* key : kHeaderKeys) {
    // The search resumes where the last key was found, so keys that are present but out of order
    // fail too. Once a key is missing, at stays npos and all later keys fail with it; the first
    // key reported is the one to look at.
    at = lines[0].find(key, at);
    EXPECT_NE(at, std::string::npos) << key;
  }
  const std::string& names = lines[1];
  // Columns are 10 characters wide and right-aligned, so the first 30 characters hold exactly
  // three names and the last 10 the final one.
  ASSERT_EQ(names.size() % 10, 0u);
  EXPECT_EQ(names.substr(0, 30), "        Qd      Sobs   Sobs_BV");
  EXPECT_EQ(names.substr(names.size() - 10), "  MMFm_QPC");
  // Equal length keeps the numbers under their names; a value that outgrew its 10 characters would
  // make its row longer and show up here.
  for (int r = 0; r < rows; ++r) EXPECT_EQ(lines[2 + r].size(), names.size()) << r;
}

// A .sum file has 8 lines ahead of the estimator rows, two of them checked here, and then one row
// per label: 8 + 18 = 26 lines.
void ExpectSummaryStructure(const std::string& text, int runs) {
  const auto lines = Lines(text);
  ASSERT_EQ(lines.size(), 8u + std::size(kSummaryLabels));
  // The run count is right-aligned in 7 places: 3 becomes six spaces and "3". runs may have at
  // most 7 digits, as the subtraction is unsigned and would wrap beyond that.
  EXPECT_EQ(lines[5], "  Method  _____________Stats calculated over " +
                          std::string(7 - std::to_string(runs).size(), ' ') + std::to_string(runs) +
                          " runs_____________");
  EXPECT_EQ(lines[6], "               RMean      RVar      RDev     RPDev    RPOver   QPClose");
  for (std::size_t i = 0; i < std::size(kSummaryLabels); ++i) {
    const std::string& row = lines[8 + i];
    // Ten spaces are added and the result cut back to 10, which pads any label up to that width:
    // "BO" gets eight spaces.
    EXPECT_EQ(row.substr(0, 10), (std::string(kSummaryLabels[i]) + "          ").substr(0, 10));
    // A row is a 10-character label and 10 for each figure. Sobs fills two columns, 10 + 2 * 10 =
    // 30; the others fill all six, 10 + 6 * 10 = 70.
    EXPECT_EQ(row.size(), i == 0 ? 30u : 70u) << kSummaryLabels[i];
  }
}

// One command to try: name shows up in the failure trace, and options is appended after "--runs
// 3", so it may be empty.
struct ShuffleCase {
  const char* name;
  const char* input;
  const char* options;
};

// All cases write temp0.out and temp0.sum into the same directory. The exit status is asserted
// before the files are read, so a failed case ends the test instead of being judged by the files
// of the one before.
TEST_F(TavoCliTest, EveryShuffleOptionWritesWellFormedFiles) {
  const ShuffleCase cases[] = {
      {"no shuffle", "survey.prn", ""},
      {"sample order", "survey.prn", "--shuffle-samples"},
      {"retain", "survey.prn", "--shuffle-individuals retain --without-replacement"},
      {"iid", "survey.prn", "--shuffle-individuals iid"},
      {"patchy", "survey.prn", "--shuffle-individuals patchy --patchiness 0.5"},
      {"aggregated", "survey.prn", "--shuffle-individuals aggregated --nb-k 2"},
      {"exchangeable", "survey.prn", "--shuffle-individuals exchangeable --shuffle-samples"},
      {"only pooled", "survey.prn",
       "--shuffle-samples --shuffle-individuals retain --shuffle-only-pooled"},
      {"force inds", "survey.prn", "--shuffle-individuals iid --force-inds 50"},
      {"incidences retain", "incidences.prn", "--shuffle-individuals retain --incidences-only"},
      {"incidences exchangeable", "incidences.prn",
       "--shuffle-individuals exchangeable --without-replacement --incidences-only"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CliResult r = Run(std::string("run ") + c.input + " --runs 3 " + c.options);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    // The number of samples in each input, which is also the number of data rows in its .out file.
    const int samples = std::string(c.input) == "survey.prn" ? 6 : 5;
    ExpectOutFileStructure(File("temp0.out"), c.input, samples);
    ExpectSummaryStructure(File("temp0.sum"), 3);
    EXPECT_EQ(r.out.find('\r'), std::string::npos);
    // Runs are counted from 0, so "Run == 2." belongs to the last of the three.
    EXPECT_NE(r.out.find("Run == 2.\n"), std::string::npos);
    const auto lines = Lines(r.out);
    // The log of a good run closes with two fixed lines: the completion message, then the seed.
    // FailuresExitWithOneAndSayWhy relies on the seed line being absent after a failure.
    EXPECT_EQ(lines.back().rfind("seed: ", 0), 0u);
    EXPECT_EQ(lines[lines.size() - 2], "Run using infile " + std::string(c.input) + " complete.");
  }
}

// Both rounds run in the same directory, so this also shows that the second run replaces the
// files: one that was appended to would be longer the second time.
TEST_F(TavoCliTest, SameSeedSettingsAndDataGiveTheSameFiles) {
  const char* run =
      "run survey.prn --runs 4 --seed 31 --shuffle-samples "
      "--shuffle-individuals patchy --patchiness 0.3 --save-other-files";
  std::string first;
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(Run(run).status, 0);
    // Joining the four files lets one comparison cover them all, the debug trace and the shuffled
    // table included.
    const std::string files =
        File("temp0.out") + File("temp0.sum") + File("tavo.dbg") + File("shuf.prn");
    if (i == 0)
      first = files;
    else
      EXPECT_EQ(files, first);
  }
  EXPECT_TRUE(fs::exists(dir.Path() / "survey.vec"));  // the quadrat file, written at load
  EXPECT_NE(File("tavo.dbg").find("MM:Run -1, 2 QUADS:"), std::string::npos);
}

// The draws stay on the Run's thread in their order, so the number of
// threads that walk the curves and fit them changes no byte of any file.
TEST_F(TavoCliTest, OneThreadAndSeveralGiveTheSameFiles) {
  // The jobs vary what is drawn (samples, individuals, both or nothing) and how many runs there
  // are to share out: 9 or 12 runs do not divide evenly among 5 threads, 30 do.
  const char* jobs[] = {
      "--runs 30 --seed 5 --shuffle-samples",
      "--runs 12 --seed 8 --shuffle-individuals retain --without-replacement --save-other-files",
      "--runs 9 --seed 2 --shuffle-samples --shuffle-individuals patchy --patchiness 0.4",
      "--runs 5 --seed 3 --separate-files",
      "--runs 4 --seed 4 --shuffle-samples --shuffle-individuals iid --shuffle-only-pooled",
  };
  for (const char* job : jobs) {
    SCOPED_TRACE(job);
    std::string first;
    // One thread comes first and gives the reference that the other counts are compared with.
    for (const char* threads : {"1", "2", "3", "5"}) {
      const CliResult r = Run(std::string("run survey.prn ") + job + " --threads " + threads);
      ASSERT_EQ(r.status, 0) << r.out << r.err;
      // The log is part of the comparison, so its lines must not change order with the threads
      // either. shuf.prn is there once a job with --save-other-files has run; it then stays in the
      // directory and is read, unchanged, for the later jobs too.
      const std::string files = r.out + File("temp0.out") + File("temp0.sum") + File("tavo.dbg") +
                                (fs::exists(dir.Path() / "shuf.prn") ? File("shuf.prn") : "");
      if (first.empty())
        first = files;
      else
        EXPECT_EQ(files, first) << "--threads " << threads;
    }
  }
}

// The run number is put after the --out prefix, so "part" with 3 runs gives part0 to part2, each
// with a summary of its own.
TEST_F(TavoCliTest, SeparateFilesOnePerRun) {
  const CliResult r = Run("run survey.prn --runs 3 --separate-files --out part --no-mm-fitted");
  ASSERT_EQ(r.status, 0) << r.out;
  for (const char* name : {"part0.out", "part1.out", "part2.out", "part0.sum", "part2.sum"})
    EXPECT_TRUE(fs::exists(dir.Path() / name)) << name;
  EXPECT_EQ(File("part1.out").find("MMFm"), std::string::npos);
  // Each summary covers a single run although three were made. The wide gap is the 7-place count
  // field described at ExpectSummaryStructure.
  EXPECT_NE(File("part1.sum").find("calculated over       1 runs"), std::string::npos);
}

// The .out file is checked as well, since a run that wrote nothing at all would also leave no
// summary.
TEST_F(TavoCliTest, NoSummaryFile) {
  ASSERT_EQ(Run("run survey.prn --no-summary").status, 0);
  EXPECT_TRUE(fs::exists(dir.Path() / "temp0.out"));
  EXPECT_FALSE(fs::exists(dir.Path() / "temp0.sum"));
}

TEST_F(TavoCliTest, CsvWritesTheTidyCurveBesideTheOutFile) {
  ASSERT_EQ(Run("run survey.prn --runs 5 --csv").status, 0);
  const std::string csv = File("temp0_curve.csv");
  EXPECT_EQ(0u, csv.find("samples,estimator,mean,variance,sd,q025,q975\n1,Sobs,"));
  // The leading newline ties the match to the start of a line; without it, a row for 11 samples
  // would match as well.
  EXPECT_NE(std::string::npos, csv.find("\n1,Chao1,"));
  EXPECT_TRUE(fs::exists(dir.Path() / "temp0.out"));
}

// message may be just the beginning of a line. Where it ends in a newline, the end of the line is
// fixed too.
struct FailureCase {
  const char* args;
  int status;
  const char* message;  // expected on standard output (the log)
};

// The second command repeats the first with another --out prefix; equal curve files show that the
// bootstrap limits follow from the seed and not from the file name.
TEST_F(TavoCliTest, DiversityPrintsTheSummaryAndWritesTheTables) {
  const CliResult r = Run("diversity survey.prn --seed 3 --out d --coverage-levels 0.5,0.9");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("Abundance data\n  Individuals (n): 28\n  Observed species: 8\n"),
            std::string::npos)
      << r.out;
  // The k-th figure is the number of species with k individuals. These make 7 species and 2*1 +
  // 2*2 + 2*3 + 1*5 = 17 individuals; the eighth species has the other 28 - 17 = 11 and so lies
  // past f10.
  EXPECT_NE(r.out.find("  f1..f10: 2 2 2 0 1 0 0 0 0 0\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Chao1 (analytic)"), std::string::npos);
  const std::string curves = File("d_curves.csv");
  // A single individual is one species, so the first rarefaction row of order 0 has to give
  // exactly 1.
  EXPECT_EQ(0u, curves.find("order,m,method,estimate,lower,upper,coverage,coverage_lower,"
                            "coverage_upper\n0,1,rarefaction,1,"));
  EXPECT_NE(curves.find("\n0,28,observed,8,"), std::string::npos);
  // No endpoint is given, and the curve still reaches 56, twice the 28 individuals observed.
  EXPECT_NE(curves.find("\n2,56,extrapolation,"), std::string::npos);
  EXPECT_EQ(0u, File("d_asymptotic.csv").find("order,observed,estimate,se,lower,upper\n0,8,"));
  EXPECT_EQ(0u, File("d_coverage.csv")
                    .find("order,target,m,method,estimate,lower,upper,coverage\n"
                          "0,0.5,"));
  ASSERT_EQ(Run("diversity survey.prn --seed 3 --out e --coverage-levels 0.5,0.9").status, 0);
  EXPECT_EQ(curves, File("e_curves.csv"));
}

TEST_F(TavoCliTest, DiversityOfIncidencesWithoutBootstrap) {
  const CliResult r = Run("diversity survey.prn --data incidence --bootstrap 0 --sizes 2,4");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("Incidence data\n  Sampling units (T): 6\n  Incidences (U): 15\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("Asymptotic estimates (no bootstrap):\n"), std::string::npos);
  const std::vector<std::string> lines = Lines(File("temp_curves.csv"));
  // The header and 3 orders times 5 sizes, 16 lines. Just 2 and 4 were asked for; 5, 6 and 7 are
  // the 6 sampling units and their neighbours on both sides.
  ASSERT_EQ(1u + 3u * 5u, lines.size());  // sizes 2, 4, 5, 6, 7
  EXPECT_EQ(0u, lines[1].find("0,2,rarefaction,"));
  // Without a bootstrap there are no limits. The last two fields, coverage_lower and
  // coverage_upper, stay empty but keep their commas, so the columns do not shift.
  EXPECT_EQ(",,", lines[1].substr(lines[1].size() - 2));
  // No --coverage-levels were given, so there is no coverage table to write.
  EXPECT_FALSE(fs::exists(dir.Path() / "temp_coverage.csv"));
}

TEST_F(TavoCliTest, DiversityRefusesDataItCannotUse) {
  // These files hold a title, the numbers of species and of samples, then one row per sample. "3
  // 2" in tiny.prn is thus 3 species in 2 samples, each with a single individual.
  dir.Write("weights.vec", "Weights\n2 2\n3 0.5\n4 0.5\n");
  dir.Write("empty.prn", "Empty\n2 2\n0 0\n0 0\n");
  dir.Write("single.prn", "Single\n2 2\n0 1\n0 0\n");
  // Its 4 individuals would do as abundance data; it is refused because incidence data count
  // samples, and it has one.
  dir.Write("one_sample.prn", "One sample\n2 1\n3 1\n");
  dir.Write("tiny.prn", "Tiny\n3 2\n0 1 0\n0 0 1\n");
  const FailureCase cases[] = {
      {"diversity weights.vec", 1, "Error: diversity needs counts; a vector file (.vec) holds"},
      {"diversity single.prn", 1, "Error: abundance data need at least 2 individuals."},
      {"diversity one_sample.prn --data incidence", 1,
       "Error: incidence data need at least 2 samples."},
      {"diversity tiny.prn --per-sample", 1,
       "Sample 1 has fewer than 2 individuals; skipped.\nSample 2 has fewer than 2 individuals; "
       "skipped.\nError: no sample has 2 or more individuals.\n"},
      {"diversity weights.vec --per-sample", 1, "Error: diversity needs counts; a vector file"},
      {"diversity survey.prn --per-sample --data incidence", 1,
       "Error: --per-sample takes every sample as abundance data; it cannot be combined with "
       "--data incidence.\n"},
  };
  for (const auto& c : cases) {
    const CliResult r = Run(c.args);
    EXPECT_EQ(r.status, c.status) << c.args;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << "\n" << r.out;
  }
  // A survey without individuals is refused at load already.
  EXPECT_EQ(1, Run("diversity empty.prn").status);
  // --common-coverage needs --per-sample, and the message has to name the option that is absent.
  const CliResult common = Run("diversity survey.prn --common-coverage");
  EXPECT_NE(common.status, 0);
  EXPECT_NE(common.out.find("--per-sample"), std::string::npos) << common.out;
}

// The rows of a per-sample table that belong to one assemblage, with the
// assemblage column dropped.
std::string RowsOf(const std::string& table, const std::string& label) {
  // Table lines have lost their newline in Lines(), so it is put back to allow a byte comparison
  // with a whole file. A label that does not occur gives an empty string.
  std::string rows;
  for (const std::string& line : Lines(table)) {
    // The comma belongs to the match: without it label "1" would also take the rows of assemblage
    // 12. "1,0,5,..." becomes "0,5,...".
    if (line.rfind(label + ",", 0) == 0) rows += line.substr(label.size() + 1) + "\n";
  }
  return rows;
}

// Every sample of a table analysed on its own gives, byte for byte, what the
// sample gives alone in a file of its own with the seed the summary shows.
TEST_F(TavoCliTest, PerSampleRowsEqualEachSampleAlone) {
  // The second sample has one individual and is there to be skipped; the samples after it must
  // still get their own number and seed.
  const std::vector<std::string> rows = {"12 5 3 1 1 1 0 2", "0 1 0 0 0 0 0 0", "4 4 2 2 1 0 0 0",
                                         "30 1 1 1 1 2 3 0"};
  std::string table = "Four samples\n8 4\n";
  for (const std::string& row : rows) table += row + "\n";
  dir.Write("four.prn", table);
  const std::string options = " --coverage-levels 0.6,0.95 --bootstrap 40";
  const CliResult all = Run("diversity four.prn --per-sample --seed 5 --out all" + options);
  ASSERT_EQ(all.status, 0) << all.out;
  EXPECT_NE(all.out.find("Sample 2 has fewer than 2 individuals; skipped.\n"), std::string::npos)
      << all.out;
  const std::string suffixes[] = {"_curves.csv", "_asymptotic.csv", "_coverage.csv"};
  // Indexes into rows, counted from 0, while the table's labels count from 1. Index 1 is left out
  // because that sample has no rows to compare.
  for (int q : {0, 2, 3}) {
    const std::string label = std::to_string(q + 1);
    dir.Write("one" + label + ".prn", "Sample\n8 1\n" + rows[q] + "\n");
    // SampleSeed takes the index in the full table, so the skipped sample does not move the seeds:
    // the fourth sample uses index 3, not 2.
    const CliResult one = Run("diversity one" + label + ".prn --out one" + label + " --seed " +
                              std::to_string(SampleSeed(5, q)) + options);
    ASSERT_EQ(one.status, 0) << one.out;
    for (const std::string& suffix : suffixes) {
      const std::string alone = File(("one" + label + suffix).c_str());
      const std::string each = File(("all" + suffix).c_str());
      // Length of the header line with its newline; what follows is data.
      const std::size_t header = alone.find('\n') + 1;
      // The per-sample header is the ordinary one with "assemblage," in front, which is 11
      // characters, hence header + 11.
      EXPECT_EQ("assemblage," + alone.substr(0, header), each.substr(0, header + 11)) << suffix;
      EXPECT_EQ(alone.substr(header), RowsOf(each, label)) << label << suffix;
    }
  }
}

TEST_F(TavoCliTest, FailuresExitWithOneAndSayWhy) {
  // Some values fail at parsing, others later. --cutoff 3 is out of range, whereas 2147483647, the
  // largest 32-bit signed integer, passes that check and is stopped when the result tables need
  // their memory.
  const FailureCase cases[] = {
      {"run missing.prn", 1, "Error opening file 'missing.prn' for reading."},
      {"run survey.dat", 1, "Error. Must have valid input file name. Aborting."},
      {"run survey.prn --cutoff 3", 1, "Error: Rare/Infrequent Cutoff must be between"},
      {"run survey.prn --patchiness 1.5", 1, "Error: patchiness p must be between 0 and 1."},
      {"run survey.prn --seed twelve", 1, "Error: Random Seed must be a whole number"},
      {"run survey.prn --force-inds -1", 1, "Error: Force Inds must be >= 0."},
      {"run survey.prn --cutoff 2147483647", 1, "Error: Not enough memory for the result tables."},
      {"run survey.prn --out no_dir/x", 1, "Error opening file 'no_dir/x0.out' for writing."},
      {"diversity survey.prn --orders 0,3", 1, "Error: orders must be 0, 1 or 2"},
      {"diversity survey.prn --orders 0,,1", 1, "Error: orders must be 0, 1 or 2"},
      {"diversity survey.prn --endpoint 0", 1, "Error: the endpoint must be a whole number"},
      {"diversity survey.prn --sizes 5,x", 1, "Error: sizes must be whole numbers of at least 1"},
      {"diversity survey.prn --sizes 0,5", 1, "Error: sizes must be whole numbers of at least 1"},
      {"diversity survey.prn --sizes 2.5", 1, "Error: sizes must be whole numbers of at least 1"},
      {"diversity survey.prn --coverage-levels 0.5,1", 1, "Error: coverage levels must be"},
      {"diversity survey.prn --bootstrap=-1", 1, "Error: the number of bootstrap replicates"},
      {"diversity survey.prn --level 95", 1, "Error: the confidence level must be"},
      {"diversity survey.prn --seed -3", 1, "Error: Random Seed must be a whole number"},
      {"diversity missing.prn", 1, "Error opening file 'missing.prn' for reading."},
      {"diversity survey.prn --out no_dir/x", 1, "Error opening file 'no_dir/x_curves.csv'"},
      // Found by fuzzing: these ended in a failed allocation (abort, status 134).
      {"diversity survey.prn --bootstrap 2000000000", 1,
       "Error: Not enough memory for the diversity analysis."},
      {"diversity survey.prn --knots 2000000000 --endpoint 9000000000000000000", 1,
       "Error: Not enough memory for the diversity analysis."},
      {"diversity survey.prn --per-sample --bootstrap 2000000000", 1,
       "Error: Not enough memory for the diversity analysis."},
  };
  for (const auto& c : cases) {
    const CliResult r = Run(c.args);
    EXPECT_EQ(r.status, c.status) << c.args;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << "\n" << r.out;
    // The seed line closes a run that completed, so a failed command must not print it.
    EXPECT_EQ(r.out.find("seed: "), std::string::npos) << c.args;
  }
}

// A file that cannot be written is named in the log; one that was asked
// for fails the job, the debug trace only warns. The names lead to
// /dev/full, or (for the files put in place by a rename) are taken by a
// folder.
TEST_F(TavoCliTest, FilesThatCannotBeWrittenAreNamedAndFailTheJobWhenAskedFor) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "/dev/full is not there";
  // One output name made unwritable, the command that wants to write it, and the exact log line
  // expected.
  const struct {
    const char* name;
    bool folder;  // else a link to /dev/full
    const char* args;
    int status;
    const char* message;
  } cases[] = {
      {"tavo.dbg", false, "run survey.prn", 0,
       "Warning: could not write tavo.dbg; the debug trace is incomplete."},
      {"survey.vec", false, "run survey.prn --save-other-files", 1,
       "Error writing file 'survey.vec'."},
      {"shuf.prn", false, "run survey.prn --save-other-files", 1,
       "Warning: could not write shuf.prn; the shuffled table is not saved."},
      {"tavo_SAD.txt", true, "run survey.prn --shuffled-sad", 1,
       "Error writing file 'tavo_SAD.txt'."},
      {"tavo_SAD.txt", true, "sad survey.prn", 1, "Error writing file 'tavo_SAD.txt'."},
      {"temp0_curve.csv", true, "run survey.prn --csv", 1, "Error writing file 'temp0_curve.csv'."},
      {"temp_asymptotic.csv", true, "diversity survey.prn", 1,
       "Error writing file 'temp_asymptotic.csv'."},
      {"table.csv", true, "convert survey.prn table.csv", 1, "Error writing file 'table.csv'."},
  };
  for (const auto& c : cases) {
    const fs::path taken = dir.Path() / c.name;
    // Needed because a link cannot be created over an existing name, and tavo_SAD.txt is blocked
    // twice. remove_all deletes a link itself and does not follow it to /dev/full.
    fs::remove_all(taken);  // what an earlier case wrote there
    // A rename cannot put a file over a folder, and the folder inside keeps this one from being
    // removed as empty.
    if (c.folder)
      fs::create_directories(taken / "inside");
    else
      fs::create_symlink("/dev/full", taken);
    const CliResult r = Run(c.args);
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.out;
    const std::vector<std::string> lines = Lines(r.out);
    // Whole lines are compared and counted, so a message given twice fails. Names blocked by
    // earlier cases, tavo.dbg for one, stay blocked and may add other lines to the log; those are
    // not counted here.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), c.message), 1) << c.args << "\n" << r.out;
  }
}

// A BIOM file that cannot be written whole (here: no file may grow past
// 2 KB, as on a nearly full disk) leaves the earlier one, no temporary file,
// and fails the command without claiming the file.
TEST_F(TavoCliTest, ConvertToBiomWithoutRoomKeepsTheEarlierFile) {
  ASSERT_EQ(Run("convert survey.prn c.biom").status, 0);
  const std::string before = ReadFile((dir.Path() / "c.biom").string());
  const auto entries = [&] { return std::distance(fs::directory_iterator(dir.Path()), {}); };
  // Counted after the first convert, so c.biom is included; a temporary file left behind by the
  // failed one would raise the number.
  const auto entriesBefore = entries();
  // The shell ignores the signal of a write past the limit, and so then does
  // the program it starts: the write fails instead.
  const CliResult r =
      RunCliIn(dir.Path(), "convert survey.prn c.biom", false, "trap '' XFSZ; ulimit -f 4; ");
  EXPECT_EQ(r.status, 1) << r.out << r.err;
  const std::vector<std::string> lines = Lines(r.out);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Error writing file 'c.biom'."), 1) << r.out;
  EXPECT_EQ(r.out.find("Wrote"), std::string::npos) << r.out;
  EXPECT_EQ(ReadFile((dir.Path() / "c.biom").string()), before);
  EXPECT_EQ(entries(), entriesBefore);
}

// On a full disk every file asked for is named once, each of the
// diversity tables too, and the job fails. FULL stands for a filled tmpfs;
// the input file of the quadrat-file case is put there before it fills.
TEST_F(TavoCliTest, FilesOnAFullDiskAreNamedOnceAndFailTheJob) {
  FullFolder full(FullKind::kTmpfs);
  TAVO_SKIP_WITHOUT(full);
  fs::copy_file(dir.Path() / "survey.prn", full.Path() / "survey.prn");
  full.Fill();
  // args and unwritten use the FULL placeholder. Output without it, such as the default tables
  // beside a plot, goes to the test's own directory and succeeds, so unwritten lists all the
  // errors a case may log.
  const struct {
    std::string args;
    std::vector<std::string> unwritten;
  } cases[] = {
      {"diversity survey.prn --coverage-levels 0.9 --out FULL/d",
       {"FULL/d_curves.csv", "FULL/d_asymptotic.csv", "FULL/d_coverage.csv"}},
      {"diversity survey.prn --per-sample --common-coverage --out FULL/p",
       {"FULL/p_curves.csv", "FULL/p_asymptotic.csv", "FULL/p_coverage.csv"}},
      {"diversity survey.prn --plot FULL/d.png", {"FULL/d.png"}},
      {"convert survey.prn FULL/t.csv", {"FULL/t.csv"}},
      {"convert survey.prn FULL/t.prn", {"FULL/t.prn"}},
      {"convert survey.prn FULL/t.vec", {"FULL/t.vec"}},
      {"convert survey.prn FULL/t.biom", {"FULL/t.biom"}},
      {"run survey.prn --csv --out FULL/r", {"FULL/r0.out"}},
      {"run FULL/survey.prn --save-other-files", {"FULL/survey.vec"}},
      {"run survey.prn --plot FULL/r.png", {"FULL/r.png"}},
      {"sad survey.prn --plot FULL/s.pdf", {"FULL/s.pdf"}},
      {"jaccard survey.prn --kind incidence --plot FULL/j.png", {"FULL/j.png"}},
  };
  const auto onFullDisk = [&full](std::string text) {
    // Each round searches from the start again, which ends only as long as the real path does not
    // itself contain "FULL".
    for (std::size_t at = text.find("FULL"); at != std::string::npos; at = text.find("FULL"))
      text.replace(at, 4, full.Path().string());
    return text;
  };
  for (const auto& c : cases) {
    const CliResult r = Run(onFullDisk(c.args));
    EXPECT_EQ(r.status, 1) << c.args << "\n" << r.out;
    const std::vector<std::string> lines = Lines(r.out);
    // The number of error lines must equal the length of the list, and the loop below finds each
    // listed message once; together they rule out any further error. The run with --csv, for one,
    // names r0.out alone.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.rfind("Error", 0) == 0; }),
              static_cast<std::ptrdiff_t>(c.unwritten.size()))
        << c.args << "\n"
        << r.out;
    for (const std::string& name : c.unwritten) {
      const std::string message = "Error writing file '" + onFullDisk(name) + "'.";
      EXPECT_EQ(std::count(lines.begin(), lines.end(), message), 1) << c.args << "\n" << r.out;
    }
  }
}

// A command line that cannot be understood gives 2 and writes to standard error, unlike a job that
// fails, which gives 1 and explains itself in the log. Help that was asked for is a success on
// standard output.
TEST_F(TavoCliTest, UsageErrorExitsWithTwo) {
  const CliResult r = Run("run");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("Usage"), std::string::npos);
  const CliResult help = Run("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Usage"), std::string::npos);
}

// The worked pair of two abundance samples: its tidy table starts with the
// shared-species row (analytic, no draws), the matrices asked for are
// written and hold 1 - the estimate, and the bytes do not depend on the
// threads.
TEST_F(TavoCliTest, CompareWritesTableAndMatrices) {
  // A row per sample, with names that become the labels of the table and matrices. The samples
  // share s1 to s7 and s12, which is the 8 in the observed column below.
  dir.Write("pair.csv",
            "sample,s1,s2,s3,s4,s5,s6,s7,s8,s9,s10,s11,s12,s13,s14,s15,s16,s17\n"
            "A1,1,2,1,2,5,8,1,3,1,0,0,4,2,1,0,0,6\n"
            "A2,1,2,2,1,3,3,4,0,0,2,1,6,0,0,3,1,0\n");
  const CliResult r = Run(
      "compare pair.csv --measures horn,bray_curtis --bootstrap 50 --seed 4 --threads 1 --out one");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("Compared 2 assemblages (abundance data), 1 pair; 50 bootstrap"),
            std::string::npos);
  const std::string table = File("one_beta.csv");
  // The inner find gives the end of the header, the outer one the end of the first row; the cut
  // keeps both lines with their newlines.
  EXPECT_EQ(table.substr(0, table.find('\n', table.find('\n') + 1) + 1),
            "assemblage_1,assemblage_2,measure,order,observed,estimate,se,lower,upper\n"
            "A1,A2,shared_species,0,8,11.3895619757689,4.2606932982168,8.50286421178594,"
            "30.8473812975756\n");
  EXPECT_EQ(File("one_bray_curtis.dist.tsv"),
            "\tA1\tA2\nA1\t0\t0.464015151515151\nA2\t0.464015151515151\t0\n");
  // A matrix is written for a measure that was named and not for one that was left out.
  EXPECT_TRUE(fs::exists(dir.Path() / "one_horn.dist.tsv"));
  EXPECT_FALSE(fs::exists(dir.Path() / "one_morisita_horn.dist.tsv"));
  ASSERT_EQ(Run("compare pair.csv --measures horn,bray_curtis --bootstrap 50 --seed 4 --threads 3 "
                "--out three")
                .status,
            0);
  EXPECT_EQ(File("three_beta.csv"), table);
  ASSERT_EQ(Run("compare pair.csv --bootstrap 0 --observed --out seen").status, 0);
  // The observed Morisita-Horn value can be worked by hand. With totals 37 and 29, the similarity
  // is 2 * 76/1073 divided by (167/1369 + 95/841), about 0.60294, and the matrix holds 1 minus
  // that, 0.39706.
  EXPECT_EQ(File("seen_morisita_horn.dist.tsv"),
            "\tA1\tA2\nA1\t0\t0.397061759247621\nA2\t0.397061759247621\t0\n");
}

TEST_F(TavoCliTest, CompareRefusesWhatItCannotCompare) {
  dir.Write("weights.vec", "Weights\n2 2\n3 0.5\n4 0.5\n");
  dir.Write("one_sample.prn", "One sample\n2 1\n3 1\n");
  // The table has 4 individuals, but every sample is an assemblage here and the first has just
  // one.
  dir.Write("single.prn", "Single\n2 2\n0 1\n3 0\n");
  const FailureCase cases[] = {
      {"compare weights.vec", 1, "Error: a vector file holds relative abundances, not counts"},
      {"compare one_sample.prn", 1, "Error: a comparison needs at least 2 assemblages.\n"},
      {"compare single.prn", 1,
       "Error: assemblage 1 has fewer than 2 individuals; it cannot be compared.\n"},
      {"compare survey.prn --data incidence", 1,
       "Error: assemblage 1 has fewer than 2 sampling units; incidence data need at least 2.\n"},
      {"compare survey.prn --measures horn,simpson", 1, "Error: --measures takes \"all\" or names"},
      {"compare survey.prn --bootstrap -1", 1, "Error: the number of bootstrap replicates"},
      {"compare survey.prn --threads x", 1, "Error: --threads must be a whole number"},
  };
  // The messages are looked for in standard output: these commands were understood and then
  // refused, so they exit with 1 and not with the 2 of a usage error.
  for (const auto& c : cases) {
    const CliResult r = Run(c.args);
    EXPECT_EQ(r.status, c.status) << c.args;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << "\n" << r.out;
  }
}

}  // namespace
}  // namespace tavo
