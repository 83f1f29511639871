// Per-sample diversity in shards: selected samples, the common coverage
// handed over, and the merge back into the whole job's tables, through
// tavo-cli as a workflow calls it.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "tests/support/cli_run.h"
#include "tests/support/temp_dir.h"

namespace tavo {
namespace {

// Nine samples: one too small to analyse, names a CSV must quote.
constexpr const char* kTable =
    "sample,a,b,c,d,e,f\n"
    "\"north, upper\",12,5,3,1,1,0\n"
    "south,0,1,0,0,0,0\n"
    "\"the \"\"old\"\" pond\",4,4,2,2,1,0\n"
    "east,30,1,1,1,1,2\n"
    "west,2,2,2,2,2,2\n"
    "ridge,9,0,0,1,0,1\n"
    "marsh,5,3,0,0,2,8\n"
    "copse,1,1,1,1,1,9\n"
    "field,7,7,1,0,0,1\n";

// Shared by the whole jobs and their shards, because tables can match, and shards can merge, only
// when seed and options agree. The leading space lets the text be appended directly to a file name
// or to another option.
constexpr const char* kOptions = " --per-sample --seed 9 --bootstrap 30 --coverage-levels 0.6";
// Endings that the program adds to the --out name, so --out whole gives whole_curves.csv and its
// two companions.
const char* const kTables[] = {"_curves.csv", "_asymptotic.csv", "_coverage.csv"};

// GoogleTest builds a new fixture for each test, so each one starts with its own directory member
// and a fresh plots.csv, and may reuse output names such as a or merged.
class DiversityShardsTest : public ::testing::Test {
 protected:
  void SetUp() override { dir.Write("plots.csv", kTable); }
  CliResult Run(const std::string& args) const { return RunCliIn(dir.Path(), args, true); }
  std::string File(const std::string& name) const { return ReadFile(dir.Path() / name); }
  // The level --common-coverage-only prints, as printed.
  std::string CommonLevel() const {
    // Runs the program again at each call and cuts out the text between the heading and the end of
    // its line. The level stays text throughout, so it reaches the shards with all its printed
    // digits and is never rounded on the way.
    const CliResult r = Run("diversity plots.csv --per-sample --common-coverage-only");
    const std::string head = "Common coverage: ";
    const std::size_t at = r.out.find(head) + head.size();
    return r.out.substr(at, r.out.find('\n', at) - at);
  }
  // Makes one shard of plots.csv with the shared options and the level of the full table. A shard
  // cannot work that level out from its own rows, so it is handed over. A failed ASSERT_EQ leaves
  // only this helper; the calling test goes on.
  void Shard(const std::string& name, const std::string& selection) const {
    const CliResult r =
        Run("diversity plots.csv" + std::string(kOptions) + " --common-coverage-level " +
            CommonLevel() + " --out " + name + " " + selection);
    ASSERT_EQ(r.status, 0) << r.out;
  }
  // Compares the complete text of each table, so a difference in a single digit or in row order
  // fails. The message names the second job and the table.
  void ExpectSameTables(const std::string& a, const std::string& b) const {
    for (const char* table : kTables) EXPECT_EQ(File(a + table), File(b + table)) << b << table;
  }

  TempDir dir;
};

TEST_F(DiversityShardsTest, CommonCoverageOnlyNamesTheLevelAndItsSample) {
  const CliResult r = Run("diversity plots.csv --per-sample --common-coverage-only");
  ASSERT_EQ(r.status, 0) << r.out;
  // The row counts data lines from 1 without the header, which makes copse the eighth. The total
  // of 9 includes south, although that sample is too small to analyse.
  EXPECT_NE(r.out.find("\nSet by sample: copse (row 8)\nSamples in the table: 9\n"),
            std::string::npos)
      << r.out;
  const CliResult whole = Run("diversity plots.csv --per-sample --common-coverage --out w");
  // Nineteen characters are the leading "0." and 17 digits.
  const std::string level = CommonLevel();
  // Every digit a double needs, where the summary shows six.
  EXPECT_EQ(level.size(), 19u) << level;
  // The first eight characters are "0." and six digits. They are cut off, not rounded, so a change
  // to kTable that moves the level may make this text differ from the summary in its last digit.
  EXPECT_NE(whole.out.find("Common coverage: " + level.substr(0, 8) +
                           ", that of sample copse at twice its size"),
            std::string::npos)
      << whole.out;
}

// Shards selected by range and by name, merged in any order, and the whole
// job on any number of threads: the same bytes.
TEST_F(DiversityShardsTest, MergedShardsAndAnyThreadsEqualTheWholeJob) {
  // The whole job finds the common level itself through --common-coverage, while the shards below
  // receive it as a number. Equal tables therefore also show that the printed level loses nothing.
  ASSERT_EQ(Run("diversity plots.csv --common-coverage --out whole" + std::string(kOptions)).status,
            0);
  // Names rows 6 and 5, against the table's order and with a blank line at the end. With 1:4 and
  // 7:9 the shards cover each of the nine rows once, and the merged tables must still come out in
  // the whole job's order.
  dir.Write("middle.txt", "ridge\nwest\n\n");
  Shard("a", "--samples 1:4 --threads 1");
  Shard("b", "--sample-ids middle.txt");
  Shard("c", "--samples 7:9 --threads 3");
  // South has a single individual, yet the manifest has to name it: merge refuses when a row is in
  // no shard, so a skipped sample must still be accounted for.
  EXPECT_NE(File("a_shard.txt").find(" south\n"), std::string::npos) << "the skipped sample";
  // Three rotations, so each shard comes first once. Each merge writes to the same output name and
  // is compared before the next one replaces it.
  for (const char* order : {"a b c", "c a b", "b c a"}) {
    const CliResult merged = Run("merge " + std::string(order) + " --out merged");
    ASSERT_EQ(merged.status, 0) << merged.out;
    ExpectSameTables("whole", "merged");
  }
  for (const std::string threads : {"1", "2", "5"}) {
    // For 5 threads this builds "--out t5", then the options and " --threads 5"; the comparison
    // below forms the same name t5.
    std::string command = "diversity plots.csv --common-coverage --out t";
    command.append(threads).append(kOptions).append(" --threads ").append(threads);
    ASSERT_EQ(Run(command).status, 0);
    ExpectSameTables("whole", std::string(1, 't').append(threads));
  }
}

// Shards of a BIOM 2.1 table read only their own samples, and merge into
// the whole job's bytes as the shards of the same table as CSV do.
TEST_F(DiversityShardsTest, ShardsOfABiomTableMergeIntoTheWholeJob) {
  ASSERT_EQ(Run("convert plots.csv plots.biom").status, 0);
  ASSERT_EQ(Run("diversity plots.csv --common-coverage --out whole" + std::string(kOptions)).status,
            0);
  const CliResult common = Run("diversity plots.biom --per-sample --common-coverage-only");
  ASSERT_EQ(common.status, 0) << common.out;
  // CommonLevel reads plots.csv, so this requires the BIOM table to give the same level to the
  // last printed digit, and the same sample and row numbers.
  EXPECT_NE(common.out.find("Common coverage: " + CommonLevel() +
                            "\nSet by sample: copse (row 8)\nSamples in the table: 9\n"),
            std::string::npos)
      << common.out;
  dir.Write("middle.txt", "ridge\nwest\n");
  for (const char* shard : {"--samples 1:4 --out a", "--sample-ids middle.txt --out b",
                            "--samples 7:9 --out c --threads 2"}) {
    const CliResult r = Run("diversity plots.biom" + std::string(kOptions) +
                            " --common-coverage-level " + CommonLevel() + " " + shard);
    ASSERT_EQ(r.status, 0) << r.out;
    // The message shows that the shard took the path that reads single samples; equal tables alone
    // could not tell it from loading everything.
    EXPECT_NE(r.out.find("one sample at a time"), std::string::npos) << r.out;
  }
  ASSERT_EQ(Run("merge c a b --out merged").status, 0);
  ExpectSameTables("whole", "merged");
  // A range that runs past the end is refused as a whole, not shortened to rows 8 and 9.
  const CliResult outside = Run("diversity plots.biom" + std::string(kOptions) +
                                " --common-coverage-level 0.9 --samples 8:10 --out d");
  EXPECT_EQ(outside.status, 1);
  EXPECT_NE(outside.out.find("Error: samples 8 to 10 are not all in the table, which holds 9.\n"),
            std::string::npos)
      << outside.out;
}

// What the whole job refuses, the merge of its shards refuses in the same
// words, though each shard alone succeeds.
TEST_F(DiversityShardsTest, MergeRefusesWhatTheWholeJobRefuses) {
  // The samples total 1, 0 and 1 individuals, so none reaches the 2 that the message asks for.
  dir.Write("bare.csv", "sample,a,b\none,1,0\ntwo,0,0\nthree,0,1\n");
  const std::string message = "Error: no sample has 2 or more individuals.\n";
  const CliResult whole = Run("diversity bare.csv --per-sample --out w");
  EXPECT_EQ(whole.status, 1);
  EXPECT_NE(whole.out.find(message), std::string::npos) << whole.out;
  // The two shards cover rows 1 to 3 completely, so the merge cannot stop earlier over missing
  // rows and has to reach the same refusal as the whole job.
  for (const char* shard : {"--samples 1:2 --out x", "--samples 3:3 --out y"})
    ASSERT_EQ(
        Run("diversity bare.csv --per-sample --common-coverage-level 0.5 " + std::string(shard))
            .status,
        0);
  const CliResult merged = Run("merge x y --out m");
  EXPECT_EQ(merged.status, 1);
  EXPECT_NE(merged.out.find(message), std::string::npos) << merged.out;
}

// Each bad set should break one rule only. Shards a and b split the nine rows cleanly, while ab
// repeats row 4, east, from a and row 5, west, from b.
TEST_F(DiversityShardsTest, MergeRefusesShardsThatAreNotOneJob) {
  Shard("a", "--samples 1:4");
  Shard("b", "--samples 5:9");
  Shard("ab", "--samples 4:5");
  // Written out in full because Shard always uses seed 9. Rows 5 to 9 complete shard a, and the
  // other options are the same, so only the seed is left to object to.
  ASSERT_EQ(Run("diversity plots.csv --per-sample --seed 10 --bootstrap 30 --coverage-levels 0.6 "
                "--common-coverage-level " +
                CommonLevel() + " --samples 5:9 --out seed10")
                .status,
            0);
  // The first nine rows are those of plots.csv and only a tenth is added. The shard takes rows 5
  // to 9 with the same options and level, so it differs from b only in the table it came from.
  dir.Write("other.csv", std::string(kTable) + "extra,1,1,1,1,1,1\n");
  ASSERT_EQ(Run("diversity other.csv" + std::string(kOptions) + " --common-coverage-level " +
                CommonLevel() + " --samples 5:9 --out other")
                .status,
            0);
  // The manifest exists but has the wrong content, unlike the shard gone, which has no files. The
  // two cases must give different messages.
  dir.Write("fake_shard.txt", "not a manifest\n");
  dir.Write("fake_curves.csv", "");
  dir.Write("fake_asymptotic.csv", "");
  const struct {
    const char* args;
    const char* message;
  } cases[] = {
      {"merge a seed10", "Error: shards a and seed10 were made with different options or seeds.\n"},
      {"merge a other", "Error: shards a and other come from different tables.\n"},
      {"merge a b ab",
       "Error: samples in more than one shard: east (shards a, ab), west (shards b, ab).\n"},
      {"merge b", "Error: the samples of rows 1 to 4 are in no shard.\n"},
      {"merge a fake", "Error: fake_shard.txt is not the manifest of a shard.\n"},
      {"merge a gone", "Error opening file 'gone_shard.txt' for reading.\n"},
  };
  for (const auto& c : cases) {
    const CliResult r = Run(std::string(c.args) + " --out m");
    EXPECT_EQ(r.status, 1) << c.args;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << "\n" << r.out;
  }
}

// Covers reversed and out-of-range rows, a malformed range, unknown names, an empty list and a
// missing list file. A selection with --common-coverage is refused because the level depends on
// the full table: rows 1 to 2 do not include copse, which sets it.
TEST_F(DiversityShardsTest, SelectionsAreRefusedWithTheirReason) {
  // West is in the table and lake is not, so one unknown name is enough to refuse the list, and
  // the message must name that one.
  dir.Write("ids.txt", "west\nlake\n");
  dir.Write("none.txt", "\n");
  const struct {
    const char* args;
    const char* message;
  } cases[] = {
      {"--samples 5:3", "Error: the selection 5:3 holds no sample.\n"},
      {"--samples 0:2", "Error: samples 0 to 2 are not all in the table, which holds 9.\n"},
      {"--samples 8:10", "Error: samples 8 to 10 are not all in the table, which holds 9.\n"},
      {"--samples 3", "Error: --samples takes FIRST:LAST, two whole numbers from 1.\n"},
      {"--sample-ids ids.txt", "Error: sample lake is not in the table.\n"},
      {"--sample-ids none.txt", "Error: the selection holds no sample.\n"},
      {"--sample-ids gone.txt", "Error opening file 'gone.txt' for reading.\n"},
      {"--samples 1:2 --common-coverage", "Error: --common-coverage needs every sample"},
      {"--common-coverage-level 1", "Error: --common-coverage-level must be a number between 0"},
  };
  // These refusals exit with 1 and a specific reason, unlike the status 2 and usage text that
  // ParseCommandLine gives for an unknown option. The last two messages are matched only by their
  // beginning.
  for (const auto& c : cases) {
    const CliResult r = Run("diversity plots.csv --per-sample --out x " + std::string(c.args));
    EXPECT_EQ(r.status, 1) << c.args;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << "\n" << r.out;
  }
}

}  // namespace
}  // namespace tavo
