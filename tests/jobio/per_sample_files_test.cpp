/*
 * Runs one small three-sample analysis and hands its samples to PerSampleTableFiles one at a time.
 * The first test commits and compares the three CSV files with the tables TablesOf builds from the
 * whole result. The second drops the writer before Commit and looks at what is on disk.
 */
#include "jobio/per_sample_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diversity/per_sample_analysis.h"
#include "jobio/diversity_job.h"
#include "tests/support/temp_dir.h"

namespace tavo {
namespace {

PerSampleDiversity ThreeSamples() {
  const std::vector<std::vector<std::int64_t>> counts{{5, 3, 1, 1}, {8, 2, 2}, {4, 4, 1, 0, 1}};
  const char* const labels[] = {"s1", "s2", "s3"};
  std::vector<SampleAssemblage> assemblages;
  // Labels pair with counts by position, so a row added to counts needs a label too.
  for (std::size_t q = 0; q < counts.size(); ++q)
    assemblages.push_back(
        {static_cast<std::int32_t>(q), labels[q], MakeProfile(counts[q], DataKind::kAbundance)});
  DiversityOptions options;
  options.replicates = 5;
  options.knots = 6;
  options.coverageTargets = {0.8};
  options.threads = 1;
  return AnalysePerSample(assemblages, options, false, 7);
}

// Streamed sample by sample, the files are the bytes of the held tables.
TEST(PerSampleTableFiles, CommittedFilesAreTheHeldTables) {
  const TempDir dir;
  const PerSampleDiversity r = ThreeSamples();
  const std::string name = (dir.Path() / "each").string();
  PerSampleTableFiles files(name);
  for (const SampleDiversity& s : r.samples) files.Add(s);
  MessageLog log;
  // An assertion, since the comparisons below mean nothing if the commit failed; the log text then
  // gives the reason.
  ASSERT_TRUE(files.Commit(log)) << log.Text();
  const DiversityTables held = TablesOf(r);
  EXPECT_EQ(ReadFile(name + "_curves.csv"), held.curves);
  EXPECT_EQ(ReadFile(name + "_asymptotic.csv"), held.asymptotic);
  EXPECT_EQ(ReadFile(name + "_coverage.csv"), held.coverage);
}

// A job stopped before its commit leaves the files of the job before.
TEST(PerSampleTableFiles, WithoutACommitEarlierFilesStay) {
  const TempDir dir;
  const std::string curves = dir.Write("each_curves.csv", "earlier\n");
  const PerSampleDiversity r = ThreeSamples();
  {
    // The inner scope destroys the writer before the checks, so they also cover what its
    // destructor leaves behind.
    PerSampleTableFiles files((dir.Path() / "each").string());
    files.Add(r.samples.front());
  }
  EXPECT_EQ(ReadFile(curves), "earlier\n");
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "each_asymptotic.csv"));
}

}  // namespace
}  // namespace tavo
