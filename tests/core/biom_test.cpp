/*
 * Feeds BIOM tables to the loading code and checks what comes out: the survey as a whole data set,
 * or no data and one exact error line. Files go through LoadDataSet, which goes by their content;
 * JSON texts, sparse arrays and the reading of single samples are tried directly on ReadBiomJson,
 * CheckSparseStructure and BiomSampleReader. The tests share constants alone: the survey's counts
 * and ids, which the good files must hold, and the fixtures' folder. Messages are compared in
 * full, so a change of wording in the readers must be repeated in the tables here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/biom_file.h"
#include "core/biom_json.h"
#include "core/input_file.h"
#include "tests/support/temp_dir.h"

namespace tavo {
namespace {

// The survey of tests/cli/data/survey.prn, one row per sample, as every
// good fixture of tests/biom/data holds it.
const Table kSurvey = {{3, 0, 1, 0, 0, 2, 0, 0}, {0, 1, 0, 4, 0, 0, 1, 0},
                       {1, 0, 0, 0, 2, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0},
                       {2, 1, 0, 1, 0, 0, 0, 1}, {5, 0, 2, 0, 1, 0, 0, 0}};
// Position is the index the readers use: sp5 is observation 4 and plot3 is sample 2, the cell (a 2
// in kSurvey) that the messages on bad values name.
const std::vector<std::string> kSpecies = {"sp1", "sp2", "sp3", "sp4", "sp5", "sp6", "sp7", "sp8"};
const std::vector<std::string> kSamples = {"plot1", "plot2", "plot3", "plot4", "plot5", "plot6"};

// The folder comes from the build as a string. Expected messages join it to the file name with one
// "/", so it must have no slash at its end.
std::string Fixture(const std::string& name) {
  return (std::filesystem::path(TAVO_BIOM_DATA_DIR) / name).string();
}

struct GoodCase {
  const char* file;
  BiomFormat format;
};

class BiomGood : public ::testing::TestWithParam<GoodCase> {};

// The totals follow from kSurvey: the rows sum to 6 + 6 + 3 + 0 + 5 + 8 = 28, and each of the 8
// species occurs somewhere. The empty sample plot4 has to stay as a row of zeros, or later samples
// would shift against their names. The title is the bare file name.
TEST_P(BiomGood, LoadsTheSurveyWithItsIds) {
  EXPECT_EQ(DetectBiomFormat(Fixture(GetParam().file)), GetParam().format);
  MessageLog log;
  const std::optional<DataSet> data = LoadDataSet(Fixture(GetParam().file), {}, log);
  ASSERT_TRUE(data) << log.Text();
  EXPECT_EQ(data->Matrix, kSurvey);
  EXPECT_EQ(data->SpeciesNames, kSpecies);
  EXPECT_EQ(data->SampleNames, kSamples);
  EXPECT_EQ(data->TotalInds, 28);
  EXPECT_EQ(data->SobsTotal, 8);
  EXPECT_EQ(data->Title, GetParam().file);
  EXPECT_FALSE(data->IsVectorInput);
}

INSTANTIATE_TEST_SUITE_P(Formats, BiomGood,
                         ::testing::Values(GoodCase{"survey.biom", BiomFormat::kHdf5},
                                           GoodCase{"survey_sparse.json.biom", BiomFormat::kJson},
                                           GoodCase{"survey_dense.json.biom", BiomFormat::kJson},
                                           GoodCase{"survey.qza", BiomFormat::kArtifact}));

TEST(BiomDetection, GoesByContentNotByEnding) {
  TempDir dir;
  // Copies a fixture under a misleading name. copy_file throws if the target exists, so a name can
  // be used once per test.
  const auto copy = [&](const char* from, const char* to) {
    std::filesystem::copy_file(Fixture(from), dir.Path() / to);
    return (dir.Path() / to).string();
  };
  EXPECT_EQ(DetectBiomFormat(copy("survey.biom", "table.dat")), BiomFormat::kHdf5);
  EXPECT_EQ(DetectBiomFormat(copy("survey.qza", "artifact.biom")), BiomFormat::kArtifact);
  EXPECT_EQ(DetectBiomFormat(copy("survey_sparse.json.biom", "table.json")), BiomFormat::kJson);
  // A title after a brace begins like a JSON object; the opening brace alone must not make it one.
  EXPECT_EQ(DetectBiomFormat(dir.Write("t.prn", "{title\n1 1\n1\n")), BiomFormat::kNone);
  EXPECT_EQ(DetectBiomFormat(dir.Write("t.csv", "a,b\n1,2\n")), BiomFormat::kNone);
  MessageLog log;
  const std::optional<DataSet> data = LoadDataSet(copy("survey.biom", "renamed.txt"), {}, log);
  ASSERT_TRUE(data) << log.Text();
  EXPECT_EQ(data->Matrix, kSurvey);
}

struct DamagedCase {
  const char* file;
  const char* message;  // the last line of the log; {dir} is the fixtures' folder
};

class BiomDamaged : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(BiomDamaged, IsRefusedWithItsMessage) {
  MessageLog log;
  const std::optional<DataSet> data = LoadDataSet(Fixture(GetParam().file), {}, log);
  EXPECT_FALSE(data);
  std::string expected = GetParam().message;
  const std::string dir = TAVO_BIOM_DATA_DIR;
  // Fills in the folder wherever {dir} occurs; 5 is the length of that mark.
  for (std::size_t at = expected.find("{dir}"); at != std::string::npos;
       at = expected.find("{dir}"))
    expected.replace(at, 5, dir);
  // Stops here on an empty log, where back() would be undefined.
  ASSERT_FALSE(log.Lines().empty());
  EXPECT_EQ(log.Lines().back(), expected);
}

// The well-formed pointers of the survey by sample are 0, 3, 6, 8, 8, 12, 15, since its rows hold
// 3, 3, 2, 0, 4 and 3 nonzero counts; entry 6 is thus the last and may not pass 15. Messages on
// HDF5 arrays count entries from 0, those on JSON lists from 1. 2147483648 is the first value too
// large for a signed 32-bit integer.
const DamagedCase kDamaged[] = {
    {"relative.biom",
     "Error: observation 'sp5' in sample 'plot3': 0.25 is not a whole number of reads (a "
     "relative-frequency table? tavo needs counts)."},
    {"negative.biom", "Error: observation 'sp5' in sample 'plot3': -2 is negative."},
    {"nan.biom", "Error: observation 'sp5' in sample 'plot3': nan is not a number."},
    {"infinite.biom", "Error: observation 'sp5' in sample 'plot3': inf is infinite."},
    {"too_large.biom",
     "Error: observation 'sp5' in sample 'plot3': 2147483648 is more than 2147483647 reads."},
    {"truncated.biom",
     "Error: '{dir}/truncated.biom' is not a readable HDF5 file (damaged or truncated?)."},
    {"missing_dataset.biom", "Error: the BIOM file has no dataset 'sample/matrix/indices'."},
    {"indptr_decreasing.biom", "Error: sample/matrix/indptr decreases at entry 2 (2 after 3)."},
    {"indptr_past_nnz.biom", "Error: sample/matrix/indptr entry 6 (99) is past nnz (15)."},
    {"index_out_of_range.biom",
     "Error: sample/matrix/indices entry 0 (8) is out of range (0 to 7)."},
    {"shape_mismatch.biom",
     "Error: the shape says 9 observations x 6 samples, but there are 8 observation ids and 6 "
     "sample ids."},
    {"duplicate_ids.biom", "Error: the sample id 'plot2' is there twice."},
    // An extent no vector can hold (std::length_error) is refused, not an abort.
    {"huge_ids.biom", "Error: not enough memory for the ids of '{dir}/huge_ids.biom'."},
    {"truncated.json.biom", "Error: the file is not valid JSON (damaged or truncated)."},
    {"index_out_of_range.json.biom",
     "Error: \"data\" entry 1: row 8, column 0 is out of range of the shape 8 x 6."},
    {"relative_frequency.qza",
     "Error: '{dir}/relative_frequency.qza' is an artifact of type "
     "FeatureTable[RelativeFrequency]; tavo reads FeatureTable[Frequency] tables."},
    {"no_table.qza",
     "Error: the artifact '{dir}/no_table.qza' holds no "
     "6a3f1c2e-0b7d-4e59-9d1a-2c8f4b7e5a10/data/feature-table.biom."},
    {"truncated.qza",
     "Error: '{dir}/truncated.qza' is not a readable zip archive (damaged or truncated?)."},
};

INSTANTIATE_TEST_SUITE_P(Files, BiomDamaged, ::testing::ValuesIn(kDamaged));

// The JSON reader on texts too small to keep as files: each breaks one rule.
struct JsonCase {
  // Becomes part of the test's name, so it takes letters, digits and underscores alone, and no
  // name may occur twice.
  const char* name;
  const char* text;
  const char* message;
};

class BiomJsonRefusal : public ::testing::TestWithParam<JsonCase> {};

TEST_P(BiomJsonRefusal, NamesWhatIsWrong) {
  MessageLog log;
  BiomTable table;
  EXPECT_FALSE(ReadBiomJson(GetParam().text, table, log));
  // A refusal must leave no sample ids behind in the caller's table.
  EXPECT_TRUE(table.sampleIds.empty());
  ASSERT_FALSE(log.Lines().empty());
  EXPECT_EQ(log.Lines().back(), GetParam().message);
}

// Two observations by one sample, made to stand between an opening brace and the rest of the
// object; the comma at its end is needed for that.
#define IDS R"("rows": [{"id": "a"}, {"id": "b"}], "columns": [{"id": "s1"}], "shape": [2, 1], )"
// The incomplete texts also fix the order of the checks. IdNotText has no "columns", so row ids
// are checked before that is missed; IdsDisagreeWithShape has no "matrix_type" or "data", so the
// shape is compared with the ids before either is asked for.
const JsonCase kJson[] = {
    {"NotAnObject", "[1, 2]",
     "Error: the file is JSON but not a BIOM table (no top-level object)."},
    {"NoRows", R"({"columns": []})", "Error: the BIOM 1.0 table has no \"rows\" list."},
    {"IdNotText", R"({"rows": [{"id": 3}]})", "Error: entry 1 of \"rows\" has no text \"id\"."},
    {"NoShape", R"({"rows": [], "columns": []})",
     "Error: the BIOM 1.0 table has no \"shape\" of two whole numbers."},
    {"UnknownMatrixType", "{" IDS R"("matrix_type": "lil", "data": []})",
     "Error: the BIOM 1.0 \"matrix_type\" must be \"sparse\" or \"dense\"."},
    {"TripleTooShort", "{" IDS R"("matrix_type": "sparse", "data": [[0, 0]]})",
     "Error: \"data\" entry 1 is not [row, column, value]."},
    {"NegativeIndex", "{" IDS R"("matrix_type": "sparse", "data": [[0, -1, 2]]})",
     "Error: \"data\" entry 1: row 0, column -1 is out of range of the shape 2 x 1."},
    {"CellTwice", "{" IDS R"("matrix_type": "sparse", "data": [[1, 0, 2], [1, 0, 3]]})",
     "Error: observation 'b' is listed twice in sample 's1'."},
    {"DenseRowsMissing", "{" IDS R"("matrix_type": "dense", "data": [[1]]})",
     "Error: \"data\" has 1 rows where the shape asks for 2."},
    {"DenseRowShort", "{" IDS R"("matrix_type": "dense", "data": [[1], []]})",
     "Error: \"data\" row 2 does not hold 1 values."},
    {"DenseText", "{" IDS R"("matrix_type": "dense", "data": [[1], ["x"]]})",
     "Error: \"data\" row 2, column 1 is not a number."},
    {"IdsDisagreeWithShape",
     R"({"rows": [{"id": "a"}], "columns": [{"id": "s1"}], "shape": [2, 1]})",
     "Error: the shape says 2 observations x 1 samples, but there are 1 observation ids and 1 "
     "sample ids."},
    {"DuplicateSpecies",
     R"({"rows": [{"id": "a"}, {"id": "a"}], "columns": [{"id": "s1"}], "shape": [2, 1],
         "matrix_type": "sparse", "data": []})",
     "Error: the observation id 'a' is there twice."},
};
#undef IDS

INSTANTIATE_TEST_SUITE_P(Texts, BiomJsonRefusal, ::testing::ValuesIn(kJson),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BiomStructure, PointersAndIndicesAreCheckedBeforeUse) {
  struct Case {
    // The braces hold values, indices and pointers, in this order.
    SparseCounts counts;
    std::int64_t nnz;
    const char* message;
  };
  // The check is for one pointer range and indices 0 to 2. In the first case pointers 0, 2 say
  // that values 0 and 1 belong to that range. Pointers 0, 2, 1 decrease as well, but their number
  // is found wrong first.
  const Case cases[] = {
      {{{1, 1}, {0, 1}, {0, 2}}, 2, ""},
      {{{1, 1}, {0, 1}, {0, 2, 1}}, 2, "Error: m/indptr has 3 entries where the shape asks for 2."},
      {{{1, 1}, {0, 1}, {1, 2}}, 2, "Error: m/indptr starts at 1, not 0."},
      {{{1, 1}, {0, 1}, {0, 3}}, 2, "Error: m/indptr entry 1 (3) is past nnz (2)."},
      {{{1, 1}, {0, 1}, {0, 1}}, 2, "Error: m/indptr ends at 1 where nnz is 2."},
      {{{1}, {0, 1}, {0, 2}}, 2, "Error: m has 1 values and 2 indices where nnz is 2."},
      {{{1, 1}, {0, 3}, {0, 2}}, 2, "Error: m/indices entry 1 (3) is out of range (0 to 2)."},
  };
  for (const Case& c : cases) {
    MessageLog log;
    const bool ok = CheckSparseStructure(c.counts, 1, 3, c.nnz, "m", log);
    EXPECT_EQ(ok, std::string(c.message).empty()) << c.message;
    // The whole log is compared: a refusal gives one line, and well-formed arrays give none.
    EXPECT_EQ(log.Text(), ok ? "" : std::string(c.message) + "\n");
  }
}

TEST(BiomSampleReader, ReadsEachSampleAsTheWholeTableHoldsIt) {
  for (const char* file : {"survey.biom", "survey.qza"}) {
    MessageLog log;
    const auto reader = BiomSampleReader::Open(Fixture(file), DetectBiomFormat(Fixture(file)), log);
    ASSERT_TRUE(reader) << log.Text();
    EXPECT_EQ(reader->SampleIds(), kSamples);
    EXPECT_EQ(reader->ObservationIds(), kSpecies);
    EXPECT_EQ(reader->Nnz(), 15);
    for (std::size_t q = 0; q < kSurvey.size(); ++q) {
      std::vector<std::int64_t> observations;
      std::vector<std::int32_t> counts;
      ASSERT_TRUE(reader->ReadSample(q, observations, counts, log)) << log.Text();
      // Spreads the sample's sparse pairs over a row of zeros: counts[k] belongs to species
      // observations[k]. Sample 3 is empty and must still be read with success, leaving the zeros
      // as they are.
      std::vector<std::int32_t> row(kSpecies.size(), 0);
      for (std::size_t k = 0; k < counts.size(); ++k) row[observations[k]] = counts[k];
      EXPECT_EQ(row, kSurvey[q]) << file << " sample " << q;
    }
  }
}

TEST(BiomSampleReader, RefusesAValueThatIsNoCountWhenItsSampleIsRead) {
  MessageLog log;
  const auto reader = BiomSampleReader::Open(Fixture("relative.biom"), BiomFormat::kHdf5, log);
  // Opening succeeds because values are not judged until their sample is read. Plot2 can be read
  // and plot3 cannot, while LoadDataSet refuses this file as a whole.
  ASSERT_TRUE(reader);
  std::vector<std::int64_t> observations;
  std::vector<std::int32_t> counts;
  EXPECT_TRUE(reader->ReadSample(1, observations, counts, log));
  EXPECT_FALSE(reader->ReadSample(2, observations, counts, log));
  EXPECT_EQ(log.Lines().back(),
            "Error: observation 'sp5' in sample 'plot3': 0.25 is not a whole number of reads (a "
            "relative-frequency table? tavo needs counts).");
}

}  // namespace
}  // namespace tavo
