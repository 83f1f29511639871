// The public API as a caller sees it: outcomes as values, and the texts
// tavo-cli writes, byte for byte the golden files of the same jobs.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "golden_job_test.h"
#include "tavo/abundance_distribution.h"
#include "tavo/data_set.h"
#include "tavo/diversity.h"
#include "tavo/jaccard.h"
#include "tavo/load.h"

namespace tavo {
namespace {

// Runs the public calls on small surveys and compares the returned values with golden files, with
// a second run of the same job, or with figures written out here. Most tests take a DataSet from
// Load or ManySamples, set DiversityOptions through PooledOptions or EverySampleOptions, and pass
// both to Diversity with ValuesOnly or FilesUnder. The outcome's status is usually asserted before
// its tables are compared, so a refused job fails on its status and not on empty texts. Seeds and
// option values are part of the expected bytes: changing one means the golden file no longer
// matches. Observer tests share local variables with their callbacks by reference, so those locals
// must outlive the Diversity call.
class ApiTest : public GoldenJobTest {
 protected:
  // A failed load is recorded with the log's text and an empty DataSet is returned. EXPECT is used
  // because googletest's ASSERT macros return without a value and so do not compile in a function
  // that returns one.
  DataSet Load(const std::string& input) {
    MessageLog log;
    std::optional<DataSet> data = LoadDataSet((kGolden / "inputs" / input).string(), {}, log);
    EXPECT_TRUE(data.has_value()) << log.Text();
    return data ? std::move(*data) : DataSet{};
  }

  // The data set's counts handed over as a script would: row by row, with
  // the names, and no file.
  static DataSet FromMemory(const DataSet& loaded) {
    // DataSetFromCounts takes one flat list in which a sample's species lie next to each other, so
    // the rows are appended whole and in sample order. Appending by species would keep the cell
    // count right and still give another survey.
    std::vector<std::int64_t> cells;
    for (const auto& row : loaded.Matrix) cells.insert(cells.end(), row.begin(), row.end());
    // The species count is read from the first row, so the loaded set must have at least one
    // sample. A vector file, which has no sample-by-species table, cannot be passed through here.
    const CountsDataSet made =
        DataSetFromCounts(cells, loaded.Matrix.size(), loaded.Matrix.front().size(),
                          {loaded.Title, loaded.SampleNames, loaded.SpeciesNames});
    EXPECT_EQ(made.check, CountsCheck::kOk);
    return made.data;
  }
};

TEST(DataSetFromCounts, RefusesCountsThatMakeNoSurvey) {
  // The cases that test names reuse these valid 2 x 3 counts, so that the names are the one thing
  // left to refuse.
  const std::vector<std::int64_t> six{1, 0, 2, 0, 3, 1};
  // Cells, samples and species are given separately so that they can disagree: 5 or 7 cells
  // against 2 x 3 = 6. The two size limits are also told apart: 2147483648 is one above the int32
  // maximum in a single cell, while 2147483647 + 1 passes cell by cell and exceeds it only as a
  // sum.
  struct Case {
    const char* name;
    std::vector<std::int64_t> cells;
    std::size_t samples, species;
    CountsNames names;
    CountsCheck check;
  } const cases[] = {
      {"no sample", {}, 0, 3, {}, CountsCheck::kEmpty},
      {"no species", {}, 2, 0, {}, CountsCheck::kEmpty},
      {"a cell short", {1, 2, 3, 4, 5}, 2, 3, {}, CountsCheck::kWrongCellCount},
      {"a cell over", {1, 2, 3, 4, 5, 6, 7}, 2, 3, {}, CountsCheck::kWrongCellCount},
      {"negative", {1, 0, 2, 0, -3, 1}, 2, 3, {}, CountsCheck::kNegativeCount},
      {"cell above int32", {0, 0, 2147483648LL, 0, 0, 0}, 2, 3, {}, CountsCheck::kCountTooLarge},
      {"total above int32", {2147483647LL, 0, 1, 0, 0, 0}, 2, 3, {}, CountsCheck::kCountTooLarge},
      {"all zero", std::vector<std::int64_t>(6, 0), 2, 3, {}, CountsCheck::kNoIndividuals},
      {"sample names", six, 2, 3, {"", {"a"}, {}}, CountsCheck::kWrongSampleNames},
      {"species names", six, 2, 3, {"", {}, {"x", "y"}}, CountsCheck::kWrongSpeciesNames},
  };
  for (const Case& c : cases) {
    const CountsDataSet made = DataSetFromCounts(c.cells, c.samples, c.species, c.names);
    EXPECT_EQ(made.check, c.check) << c.name;
    // A refusal must also leave the data set without samples, so that a caller who overlooks check
    // does not go on with half-filled data.
    EXPECT_EQ(made.data.QdMax, 0) << c.name;
    EXPECT_STRNE(CountsCheckText(made.check), "") << c.name;
  }
}

TEST(DataSetFromCounts, DerivesTotalsAndNames) {
  // The rows are {1, 0, 2, 0} and {0, 3, 0, 0}. Each sums to 3, giving 6 individuals, and the
  // species totals are 1, 3, 2 and 0, which divided by 6 are the relative abundances expected
  // below. The species never seen keeps its place with abundance 0, but is not counted in
  // SobsTotal.
  const std::vector<std::int64_t> cells{1, 0, 2, 0, 0, 3, 0, 0};  // 2 samples x 4 species
  const CountsDataSet made = DataSetFromCounts(cells, 2, 4, {"pond", {"north", "south"}, {}});
  ASSERT_EQ(made.check, CountsCheck::kOk);
  const DataSet& d = made.data;
  EXPECT_EQ(d.Title, "pond");
  EXPECT_FALSE(d.IsVectorInput);
  EXPECT_EQ(d.SampleSizes, (std::vector<std::int32_t>{3, 3}));
  EXPECT_EQ(d.TotalInds, 6);
  EXPECT_EQ(d.SobsTotal, 3);  // the fourth species is never seen
  EXPECT_EQ(d.RelAbund, (std::vector<double>{1 / 6.0, 3 / 6.0, 2 / 6.0, 0.0}));
  EXPECT_EQ(SampleName(d, 1), "south");
  // No species names were given, so a name is made from the position: index 3 counts from 0 and
  // the name from 1, hence sp4. The sample names given are used as they are.
  EXPECT_EQ(SpeciesName(d, 3), "sp4");
}

// The mode is left at its default, which the pooled tests rely on. A test for another mode sets it
// afterwards, as the group test does.
DiversityOptions PooledOptions(std::uint32_t seed, DataKind kind = DataKind::kAbundance) {
  DiversityOptions options;
  options.data = kind;
  options.seed = seed;
  return options;
}

// With commonCoverage false the option keeps its default. The third choice, kOnly, is set by the
// test that needs it.
DiversityOptions EverySampleOptions(std::uint32_t seed, bool commonCoverage) {
  DiversityOptions options;
  options.mode = DiversityMode::kEverySample;
  if (commonCoverage) options.commonCoverage = CommonCoverageUse::kComputed;
  options.seed = seed;
  return options;
}

// diversity meadow.prn --seed 31 --coverage-levels 0.5,0.9,0.99
TEST_F(ApiTest, PooledDiversityFromMemoryWritesTheGoldenTables) {
  // The seed and the coverage levels must equal those of the command line above, because the
  // golden tables hold figures that depend on both.
  DiversityOptions options = PooledOptions(31);
  options.coverageTargets = {0.5, 0.9, 0.99};
  const DiversityOutcome outcome =
      Diversity(options, InputOf(FromMemory(Load("meadow.prn"))), ValuesOnly());
  ASSERT_EQ(outcome.status, DiversityStatus::kOk);
  EXPECT_TRUE(outcome.notes.empty());
  EXPECT_EQ(outcome.tables.curves, Expected("diversity_abundance", "div_curves.csv"));
  EXPECT_EQ(outcome.tables.asymptotic, Expected("diversity_abundance", "div_asymptotic.csv"));
  EXPECT_EQ(outcome.tables.coverage, Expected("diversity_abundance", "div_coverage.csv"));
  // The summary is searched for inside the golden standard output and not compared with the whole
  // of it, so the program may print other lines around it.
  EXPECT_NE(Expected("diversity_abundance", "stdout.txt").find(outcome.summary), std::string::npos);
  EXPECT_EQ(outcome.result.asymptotic.size(), 3u);
  EXPECT_TRUE(outcome.files.written.empty());
}

// The picture against coverage adds sizes to the one analysis; the tables
// and the summary stay those of the analysis without them.
TEST_F(ApiTest, PooledPictureAgainstCoverageLeavesTheTablesAsTheyAre) {
  const DataSet data = Load("meadow.prn");
  DiversityOptions options = PooledOptions(31);
  options.replicates = 30;
  // This run must come before the picture is set, since both runs use the same options object.
  // Seed and replicates stay equal, which leaves the picture as the one difference between them.
  const DiversityOutcome plain = Diversity(options, InputOf(data), ValuesOnly());
  options.picture = DiversityPicture::kByCoverage;
  const DiversityOutcome pictured = Diversity(options, InputOf(data), ValuesOnly());
  ASSERT_EQ(pictured.status, DiversityStatus::kOk);
  EXPECT_EQ(pictured.tables.curves, plain.tables.curves);
  EXPECT_EQ(pictured.tables.asymptotic, plain.tables.asymptotic);
  EXPECT_EQ(pictured.summary, plain.summary);
  // Shows that the extra sizes were really computed. Without this check the equalities above would
  // also hold if the picture setting had no effect.
  EXPECT_GT(pictured.picture.curves.front().points.size(),
            pictured.result.curves.front().points.size());
  EXPECT_TRUE(plain.picture.curves.empty());  // no picture asked for
}

// An observer that asks to stop once a few replicates are done ends the
// bootstrap there: the outcome says so and carries no tables. It first
// hears that none is done, with how many there will be.
TEST_F(ApiTest, PooledDiversityStopsBetweenReplicatesWhenItsObserverAsks) {
  std::vector<Progress> heard;
  Observer observer;
  observer.progressed = [&](const Progress& p) { heard.push_back(p); };
  // The empty check comes first because back() on an empty vector is undefined, and the question
  // may be put before any progress was heard.
  observer.stopRequested = [&] { return !heard.empty() && heard.back().done >= 3; };
  const DiversityOutcome outcome =
      Diversity(PooledOptions(31), InputOf(Load("meadow.prn")), ValuesOnly(), observer);
  EXPECT_EQ(outcome.status, DiversityStatus::kStopped);
  ASSERT_GE(heard.size(), 2u);
  EXPECT_EQ(heard.front().unit, WorkUnit::kReplicate);
  EXPECT_EQ(heard.front().done, 0);
  // The options leave replicates unset, so 200 is the default, and changing that default changes
  // this test.
  EXPECT_EQ(heard.front().total, 200);
  // The exact replicate at which the job ends is left open; what matters is that it ends short of
  // the full 200.
  EXPECT_LT(heard.back().done, 200);
  EXPECT_TRUE(outcome.tables.curves.empty());
  EXPECT_TRUE(outcome.summary.empty());
}

// Groups too: a stop asked for during the second group ends the job there,
// after the first group was heard done; no tables.
TEST_F(ApiTest, GroupDiversityStopsWhenItsObserverAsks) {
  DiversityOptions options = PooledOptions(31);
  options.mode = DiversityMode::kGroups;
  options.grouping.column = "half";
  options.grouping.groups = {{"first", {}}, {"second", {}}};
  // Samples 0 to 19 go to the first group and 20 to 39 to the second, so neither group is empty
  // and no sample is in both.
  for (std::int32_t q = 0; q < 40; ++q)
    options.grouping.groups[q < 20 ? 0 : 1].samples.push_back(q);
  std::int64_t groupsDone = 0;
  Observer observer;
  observer.progressed = [&](const Progress& p) {
    EXPECT_EQ(p.unit, WorkUnit::kGroup);
    // The latest figure is kept as it comes, so the final check for 1 also shows that the second
    // group was never reported done.
    groupsDone = p.done;
  };
  observer.stopRequested = [&] { return groupsDone >= 1; };
  const DiversityOutcome outcome =
      Diversity(options, InputOf(Load("meadow.prn")), ValuesOnly(), observer);
  EXPECT_EQ(outcome.status, DiversityStatus::kStopped);
  EXPECT_EQ(groupsDone, 1);
  EXPECT_TRUE(outcome.tables.curves.empty());
  EXPECT_TRUE(outcome.summary.empty());
}

// diversity beetles.csv --per-sample --seed 33 --common-coverage --coverage-levels 0.5
TEST_F(ApiTest, PerSampleDiversityNamesTheSkippedSampleAndWritesTheGoldenTables) {
  DiversityOptions options = EverySampleOptions(33, true);
  options.coverageTargets = {0.5};
  std::int64_t lastDone = 0;
  Observer observer;
  // The maximum is kept, so the result does not depend on the order in which the samples report.
  observer.progressed = [&](const Progress& p) { lastDone = std::max(lastDone, p.done); };
  const DiversityOutcome outcome =
      Diversity(options, InputOf(FromMemory(Load("beetles.csv"))), ValuesOnly(), observer);
  ASSERT_EQ(outcome.status, DiversityStatus::kOk);
  EXPECT_EQ(outcome.notes,
            std::vector<std::string>{"Sample plot4 has fewer than 2 individuals; skipped."});
  // The note about the skipped sample is also the first of the messages, ahead of the summary's
  // lines.
  EXPECT_EQ(outcome.messages.front(), outcome.notes.front());
  EXPECT_EQ(lastDone, 5);
  EXPECT_EQ(outcome.tables.curves, Expected("diversity_per_sample", "ps_curves.csv"));
  EXPECT_EQ(outcome.tables.asymptotic, Expected("diversity_per_sample", "ps_asymptotic.csv"));
  EXPECT_EQ(outcome.tables.coverage, Expected("diversity_per_sample", "ps_coverage.csv"));
  EXPECT_TRUE(outcome.assemblages.commonCoverage.has_value());
}

// A survey of many samples, more than the threads take at once, with a
// few samples too small to analyse among them.
DataSet ManySamples(std::int32_t samples) {
  std::vector<std::int64_t> cells;
  // A fixed start value makes the survey the same on every platform: unsigned arithmetic wraps at
  // 2^32 by the language's rules, and no library generator is involved.
  std::uint32_t state = 2024;
  for (std::int32_t q = 0; q < samples; ++q) {
    for (int s = 0; s < 12; ++s) {
      // The state also advances for the samples made too small, so their cells use up draws like
      // the others and do not shift the counts of later samples.
      state = state * 1664525u + 1013904223u;
      // Samples 5, 22, 39 and so on get one individual, below the 2 an analysis needs. In the
      // others the top byte is used, since the low bits of such a generator repeat after short
      // periods. It is taken modulo 9 and then divided by 1, 2 or 3 according to the species: a
      // byte of 200 gives 2, and so counts of 2, 1 or 0. Species thus differ in abundance and some
      // cells are zero.
      cells.push_back(q % 17 == 5 ? (s == 0) : (state >> 24) % 9 / (s % 3 + 1));
    }
  }
  return DataSetFromCounts(cells, static_cast<std::size_t>(samples), 12).data;
}

// The tables written as the samples finish are the bytes of the held
// result, whatever the threads (1; 2 and 3 take the samples a window at a
// time, here several windows and a part of one).
TEST_F(ApiTest, PerSampleTablesWrittenAsTheSamplesFinishAreTheHeldTables) {
  const DataSet data = ManySamples(75);
  DiversityOptions options = EverySampleOptions(5, true);
  options.coverageTargets = {0.9};
  options.replicates = 10;
  options.knots = 8;
  // The held tables are made on one thread and serve as the reference for each thread count below.
  options.threads = 1;
  const DiversityOutcome held = Diversity(options, InputOf(data), ValuesOnly());
  ASSERT_EQ(held.status, DiversityStatus::kOk);
  // Of samples 0 to 74, the small ones are 5, 22, 39, 56 and 73, so five skip notes are expected.
  // Changing the 75 here or the 17 in ManySamples changes this number.
  ASSERT_EQ(held.notes.size(), 5u);
  for (const std::int32_t threads : {1, 2, 3}) {
    options.threads = threads;
    const DiversityOutcome written = Diversity(options, InputOf(data), FilesUnder("ps"));
    ASSERT_EQ(written.status, DiversityStatus::kOk);
    EXPECT_EQ(written.files.written,
              (std::vector<std::string>{"ps_curves.csv", "ps_asymptotic.csv", "ps_coverage.csv"}));
    EXPECT_TRUE(written.files.notWritten.empty());
    EXPECT_EQ(written.notes, held.notes);
    EXPECT_EQ(written.summary, held.summary) << threads << " threads";
    EXPECT_EQ(written.messages, held.messages) << threads << " threads";
    // Tables that go to files are not also kept as text in the outcome, so the comparison has to
    // read the files back.
    EXPECT_TRUE(written.tables.curves.empty());
    EXPECT_EQ(ReadFile("ps_curves.csv"), held.tables.curves) << threads << " threads";
    EXPECT_EQ(ReadFile("ps_asymptotic.csv"), held.tables.asymptotic) << threads << " threads";
    EXPECT_EQ(ReadFile("ps_coverage.csv"), held.tables.coverage) << threads << " threads";
  }
}

TEST_F(ApiTest, PerSampleTablesThatCannotBeWrittenAreNamedAfterTheSummary) {
  // The folder gone does not exist, so opening either file fails. Neither common coverage nor
  // coverage levels are asked for, so there is no coverage table and two names are expected
  // instead of three.
  const DiversityOutcome outcome =
      Diversity(EverySampleOptions(5, false), InputOf(ManySamples(20)), FilesUnder("gone/ps"));
  // Files that cannot be written do not change the status: the analysis itself succeeded, and a
  // caller has to look at notWritten to learn of them.
  ASSERT_EQ(outcome.status, DiversityStatus::kOk);
  EXPECT_FALSE(outcome.summary.empty());
  const std::vector<std::string> unwritten{"gone/ps_curves.csv", "gone/ps_asymptotic.csv"};
  EXPECT_EQ(outcome.files.notWritten, unwritten);
  EXPECT_TRUE(outcome.files.written.empty());
  // The last two messages are compared, which fixes their order and their place after the summary.
  const std::vector<std::string> last(outcome.messages.end() - 2, outcome.messages.end());
  EXPECT_EQ(last, (std::vector<std::string>{"Error opening file 'gone/ps_curves.csv' for writing.",
                                            "Error opening file 'gone/ps_asymptotic.csv' for "
                                            "writing."}));
  // A missing folder is reported and not created.
  EXPECT_FALSE(std::filesystem::exists("gone"));
}

// The pool's threads report samples done at once; the observer hears them
// one call at a time.
TEST_F(ApiTest, ObserverCallsComeOneAtATimeFromThePool) {
  DiversityOptions options = EverySampleOptions(5, false);
  options.replicates = 20;
  options.threads = 4;
  std::atomic<int> inside{0};
  std::atomic<bool> overlapped{false};
  std::int64_t calls = 0;
  Observer observer;
  observer.progressed = [&](const Progress&) {
    // fetch_add returns the value before the addition: 0 for a call that is alone, 1 for a second
    // call that enters while the first is still inside. The matching fetch_sub must stay the last
    // step, or a later overlap would go unseen.
    if (inside.fetch_add(1) != 0) overlapped = true;
    // Holding the call open for a while makes it likely that another thread would enter it if
    // nothing kept the calls apart.
    std::this_thread::sleep_for(std::chrono::microseconds(200));
    // A plain integer is enough here because the calls come one at a time, which is the very
    // property under test.
    ++calls;
    inside.fetch_sub(1);
  };
  observer.stopRequested = [&] {
    // The stop question must not be asked while a progress report is being heard either, so an
    // observer needs no lock between its two callbacks.
    if (inside.load() != 0) overlapped = true;
    return false;
  };
  const DiversityOutcome outcome =
      Diversity(options, InputOf(ManySamples(60)), ValuesOnly(), observer);
  ASSERT_EQ(outcome.status, DiversityStatus::kOk);
  EXPECT_FALSE(overlapped);
  EXPECT_EQ(calls, 1 + static_cast<std::int64_t>(outcome.assemblages.samples.size()));
}

TEST_F(ApiTest, DiversityRefusalsAreStatusesWithTheLoggedReason) {
  const DataSet vector = Load("meadow.vec");
  // One sample with one individual falls short for either kind of data: abundance needs 2
  // individuals and incidence needs 2 samples.
  const CountsDataSet single = DataSetFromCounts(std::vector<std::int64_t>{1, 0}, 1, 2);
  DiversityOptions badLevel = PooledOptions(1);
  // 1.0 is the excluded upper bound of the confidence level, so this also checks that the bound
  // itself is refused.
  badLevel.level = 1.0;
  // The outcomes are computed while the array is being filled, so every Diversity call has already
  // run when the loop starts. The level case uses the data that is too small as well, yet expects
  // kBadOptions: the options are checked before the data.
  struct Case {
    const char* name;
    DiversityOutcome outcome;
    DiversityStatus status;
    std::vector<std::string> messages;
  } const cases[] = {
      {"vector file",
       Diversity(PooledOptions(1), InputOf(vector), ValuesOnly()),
       DiversityStatus::kNoCounts,
       {"Error: diversity needs counts; a vector file (.vec) holds relative abundances."}},
      {"one individual",
       Diversity(PooledOptions(1), InputOf(single.data), ValuesOnly()),
       DiversityStatus::kTooFewIndividuals,
       {"Error: abundance data need at least 2 individuals."}},
      {"one sample",
       Diversity(PooledOptions(1, DataKind::kIncidence), InputOf(single.data), ValuesOnly()),
       DiversityStatus::kTooFewSamples,
       {"Error: incidence data need at least 2 samples."}},
      {"level",
       Diversity(badLevel, InputOf(single.data), ValuesOnly()),
       DiversityStatus::kBadOptions,
       {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.outcome.status, c.status) << c.name;
    EXPECT_EQ(c.outcome.messages, c.messages) << c.name;
    EXPECT_EQ(c.outcome.notes, c.messages) << c.name;
    EXPECT_EQ(c.outcome.tables.curves, "") << c.name;
  }
  // Index 3 is the level case, so a case inserted before it moves this index. A refused option
  // appears in problems and leaves messages empty, unlike the refusals caused by the data.
  ASSERT_EQ(cases[3].outcome.problems.size(), 1u);
  const Problem& level = cases[3].outcome.problems.front();
  EXPECT_EQ(level.setting, "--level");
  EXPECT_EQ(level.value, "1");
  EXPECT_EQ(level.message,
            "the confidence level must be a number between 0 and 1 (both excluded).");

  const DiversityOutcome none =
      Diversity(EverySampleOptions(1, false), InputOf(single.data), ValuesOnly());
  EXPECT_EQ(none.status, DiversityStatus::kNoUsableSample);
  // The last message is read because a note on the skipped sample may come before it.
  EXPECT_EQ(none.messages.back(), "Error: no sample has 2 or more individuals.");
  EXPECT_EQ(Diversity(EverySampleOptions(1, false), InputOf(vector), ValuesOnly()).status,
            DiversityStatus::kNoCounts);
}

// A BIOM table analysed sample by sample, one sample in memory at a time,
// gives what the table loaded whole gives.
TEST_F(ApiTest, BiomReadSampleBySampleGivesTheLoadedTablesResults) {
  const std::string path = std::string(TAVO_BIOM_DIR) + "/survey.biom";
  MessageLog log;
  const std::optional<DataSet> loaded = LoadDataSet(path, {}, log);
  ASSERT_TRUE(loaded.has_value()) << log.Text();
  DiversityOptions options = EverySampleOptions(9, true);
  options.replicates = 20;
  // Makes sure that the first run below really takes the sample-by-sample path. If it loaded the
  // table, the comparison would set one path against itself.
  ASSERT_TRUE(ReadsSampleBySample(options, path));
  const DiversityOutcome read = Diversity(options, InputFromFile(path), ValuesOnly());
  const DiversityOutcome whole = Diversity(options, InputOf(*loaded), ValuesOnly());
  ASSERT_EQ(read.status, DiversityStatus::kOk);
  EXPECT_EQ(read.tables.curves, whole.tables.curves);
  EXPECT_EQ(read.tables.asymptotic, whole.tables.asymptotic);
  EXPECT_EQ(read.tables.coverage, whole.tables.coverage);
  EXPECT_EQ(read.summary, whole.summary);

  options.commonCoverage = CommonCoverageUse::kOnly;
  const DiversityOutcome common = Diversity(options, InputFromFile(path), ValuesOnly());
  ASSERT_EQ(common.status, DiversityStatus::kOk);
  // Compared exactly and not within a tolerance: both ways of reading must reach the same double.
  EXPECT_EQ(common.common.level, *whole.assemblages.commonCoverage);
  // The number of samples in the table is reported even though this job gives no curves.
  EXPECT_EQ(common.tableSamples, loaded->QdMax);
  EXPECT_TRUE(common.tables.curves.empty());
}

// Only every sample alone, with nothing that needs the whole table, is read
// sample by sample; the rest loads the table.
TEST(DiversityInput, ReadsSampleBySampleOnlyWhatNeedsNoWholeTable) {
  // The cases refused differ from the first one in a single field, so a failure points to the
  // condition that was lost. The paths are just names, and the test makes no files under them.
  struct Case {
    const char* name;
    DiversityMode mode;
    bool samplesTable;
    DiversityPicture picture;
    const char* path;
    bool bySample;
  } const cases[] = {
      {"every sample", DiversityMode::kEverySample, false, DiversityPicture::kNone, "t.biom", true},
      {"artifact", DiversityMode::kEverySample, false, DiversityPicture::kNone, "t.qza", true},
      {"pooled", DiversityMode::kPooled, false, DiversityPicture::kNone, "t.biom", false},
      {"groups", DiversityMode::kGroups, false, DiversityPicture::kNone, "t.biom", false},
      {"samples table", DiversityMode::kEverySample, true, DiversityPicture::kNone, "t.biom",
       false},
      {"picture", DiversityMode::kEverySample, false, DiversityPicture::kBySize, "t.biom", false},
      {"community table", DiversityMode::kEverySample, false, DiversityPicture::kNone, "t.csv",
       false},
  };
  for (const Case& c : cases) {
    DiversityOptions options;
    options.mode = c.mode;
    options.samplesTable = c.samplesTable;
    options.picture = c.picture;
    EXPECT_EQ(ReadsSampleBySample(options, c.path), c.bySample) << c.name;
  }
}

// Each front end reads a refused setting in its own names.
TEST(DiversityOptionsWords, NameTheSettingAsEachFrontEndDoes) {
  struct Case {
    SettingNames names;
    const char* setting;
    const char* message;
  } const cases[] = {
      {SettingNames::kCommandLine, "--bootstrap",
       "the number of bootstrap replicates must be a whole number of 0 or more."},
      {SettingNames::kPython, "bootstrap",
       "the number of bootstrap replicates must be a whole number of 0 or more."},
      {SettingNames::kR, "nboot",
       "the number of bootstrap replicates (nboot) must be a whole number of 0 or more."},
  };
  for (const Case& c : cases) {
    DiversityOptions options;
    // A negative count is refused, while 0 is allowed, as the messages above say.
    options.replicates = -1;
    options.names = c.names;
    // The data set is empty, and still the one problem reported is the option, because options are
    // checked first. That lets the test do without a survey.
    const DiversityOutcome outcome = Diversity(options, InputOf(DataSet{}), ValuesOnly());
    ASSERT_EQ(outcome.problems.size(), 1u) << c.setting;
    EXPECT_EQ(outcome.problems.front().setting, c.setting);
    EXPECT_EQ(outcome.problems.front().value, "-1");
    EXPECT_EQ(outcome.problems.front().message, c.message);
    // Asking for the refusal text directly must give the same words as the outcome, so the two
    // cannot drift apart.
    EXPECT_EQ(OptionsRefusal(OptionsCheck::kBadReplicates, c.names), c.message);
  }
}

// sad meadow.prn --base 2
TEST_F(ApiTest, SpeciesAbundanceDistributionIsTheGoldenFile) {
  const SadOutcome sad = SpeciesAbundanceDistribution(Load("meadow.prn"), 2.0);
  ASSERT_TRUE(sad.ok);
  EXPECT_EQ(sad.text, Expected("raw_sad", "tavo_SAD.txt"));
  EXPECT_EQ(sad.tables.base, 2.0);

  // A base of 1 is the limit that is just refused: its logarithm is 0, so no logarithmic scale can
  // be built on it.
  const SadOutcome refused = SpeciesAbundanceDistribution(Load("meadow.prn"), 1.0);
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.problem, SadCheck::kBaseNotAboveOne);
  EXPECT_EQ(refused.messages,
            (std::vector<std::string>{"Can't plot Raw Species Abundance Distribution.",
                                      "Log base must be a number greater than 1."}));
  EXPECT_EQ(refused.text, "");
}

// jaccard survey.prn --kind abundance: the class counts tavo-cli prints.
TEST_F(ApiTest, JaccardClassCountsAreThoseTavoCliPrints) {
  const JaccardOutcome j = JaccardSummary(Load("survey.prn"), JaccardBasis::kAbundance);
  ASSERT_TRUE(j.ok);
  std::string printed;
  // The counts are held as doubles. They are rounded to whole numbers and put one on a line, to
  // match the printed form.
  for (double count : j.classCounts) printed += std::to_string(std::lround(count)) + "\n";
  const std::string stdout_ = Expected("jaccard_abundance", "stdout.txt");
  // The class counts are the last lines of the golden output, so its tail of equal length is
  // compared. If printed were the longer, the unsigned subtraction would wrap and substr would
  // throw std::out_of_range, failing the test.
  EXPECT_EQ(stdout_.substr(stdout_.size() - printed.size()), printed);
  double pairs = 0;
  for (double count : j.classCounts) pairs += count;
  // The classes may hold fewer pairs than there are indices, but not more, so no pair is counted
  // twice.
  EXPECT_LE(pairs, static_cast<double>(j.pairIndices.size()));

  const JaccardOutcome refused = JaccardSummary(Load("meadow.vec"), JaccardBasis::kIncidence);
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.problem, JaccardCheck::kNoTable);
  EXPECT_EQ(refused.messages,
            (std::vector<std::string>{"Can't plot Incidence-based Jaccard Distribution.",
                                      "A vector input file has no sample-by-species table."}));
}

}  // namespace
}  // namespace tavo
