/*
 * Loads whole files through LoadDataSet the way a front end does and compares the data set, the
 * session state and the exact log. Session plays the front end: it drops the old data set, loads
 * the new one, then opens the debug file and logs the final line. Matrix files and vector files
 * run through case tables, while community tables and the written vector file have tests of their
 * own. Expected logs hold {path} where the temporary path belongs, and it is filled in before the
 * comparison.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/dataset_ops.h"
#include "core/debug_file.h"
#include "core/input_file.h"
#include "tests/support/temp_dir.h"

namespace tavo {
namespace {

using namespace std::string_literals;

// What a front end keeps while a data set is loaded, and how it loads one:
// the old data set goes first, also when the new one then fails.
struct Session {
  // This names the debug file without opening it; Load does that after a success, so a session
  // whose first load fails has no debug file open.
  explicit Session(const TempDir& dir) : debug((dir.Path() / "tavo.dbg").string()) {}
  DataSet G;
  LoadState state = LoadState::kNotLoaded;
  bool saveOtherFiles = false;  // as the last validation left it
  MessageLog log;
  DebugFile debug;
  // Counts how often Load threw a data set away: 0 after the first load, and one more for a later
  // load even when that one fails.
  int tablesEmptied = 0;

  // Returns false with the session empty when the file cannot be loaded. The log is not cleared
  // between loads, so it holds the lines of all loads of the session.
  bool Load(const std::string& path, const TableOptions& options = {}) {
    // Tests for anything but kNotLoaded, so a data set that has already been run is dropped as
    // well.
    if (state != LoadState::kNotLoaded) {
      debug.Close();
      G = {};
      ++tablesEmptied;
      state = LoadState::kNotLoaded;
    }
    // The new data set is built apart from G and handed over whole, so nothing of a half-read file
    // gets into the session.
    std::optional<DataSet> loaded = LoadDataSet(path, {saveOtherFiles, options}, log);
    if (!loaded) return false;
    G = std::move(*loaded);
    debug.Open();
    state = LoadState::kLoaded;
    // Printed from G.InputPath, so it has to follow the move into G.
    LogPrintf(log, "Loaded input file %s.\n", G.InputPath.c_str());
    return true;
  }
};

// The search goes on behind the inserted text, so a replacement that contains the searched text
// does not loop for ever. The searched text must not be empty, since an empty string is found at
// every position.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// The state to expect after any failed load, whether or not a data set was there before.
void ExpectNoDataSet(const Session& s) {
  EXPECT_EQ(s.state, LoadState::kNotLoaded);
  EXPECT_FALSE(s.debug.IsOpen());
  EXPECT_TRUE(s.G.Matrix.empty());
  EXPECT_TRUE(s.G.SampleSizes.empty());
  EXPECT_TRUE(s.G.RelAbund.empty());
  EXPECT_EQ(s.G.QdMax, 0);
  EXPECT_EQ(s.G.SpMax, 0);
  EXPECT_EQ(s.G.TotalInds, 0);
}

const std::string kHeader = "..Reading input file header...\n";
// The temporary path is not known when the case tables are built, so the tests replace {path} when
// they run.
const std::string kLoadedLine = "Loaded input file {path}.\n";
// The complete log of a matrix file that loads. It is called while kLoadCases is being
// initialised, so the two strings it joins must be defined above that table.
std::string MatrixLog(int inds) {
  return kHeader + "......this input file has " + std::to_string(inds) +
         " individuals.\n....calculating relative abundances.\n" + kLoadedLine;
}
const std::string kLine2Error =
    kHeader +
    "Error: line 2 must hold two positive integers: the number of species, then the number of "
    "samples.\n";

struct LoadCase {
  const char* name;
  const char* file;
  std::string content;
  std::string log;    // {path} stands for the file's full path
  Table matrix = {};  // expected table of a loaded matrix file; empty: the load fails
  std::int32_t totalInds = 0;
};

class LoadFixture : public ::testing::TestWithParam<LoadCase> {};

// Whether a load should succeed is not stored separately: an empty expected matrix means failure.
// The log is compared in both cases, the figures after a success only.
TEST_P(LoadFixture, LoadsOrFailsWithItsLogLines) {
  const LoadCase& c = GetParam();
  TempDir dir;
  Session s(dir);
  const std::string path =
      c.content == "<none>" ? (dir.Path() / c.file).string() : dir.Write(c.file, c.content);
  const bool loaded = s.Load(path);

  std::string expectedLog = c.log;
  ReplaceAll(expectedLog, "{path}", path);
  EXPECT_EQ(s.log.Text(), expectedLog);
  EXPECT_EQ(loaded, !c.matrix.empty());
  if (!loaded) {
    ExpectNoDataSet(s);
    return;
  }
  EXPECT_EQ(s.state, LoadState::kLoaded);
  EXPECT_EQ(s.G.Matrix, c.matrix);
  EXPECT_EQ(s.G.TotalInds, c.totalInds);
  EXPECT_EQ(s.G.QdMax, static_cast<std::int32_t>(c.matrix.size()));
  EXPECT_EQ(s.G.SpMax, static_cast<std::int32_t>(c.matrix[0].size()));
  EXPECT_TRUE(s.debug.IsOpen());
  EXPECT_TRUE(std::filesystem::exists(s.debug.Path()));
}

const LoadCase kLoadCases[] = {
    {"ThreeSpecies",
     "three.prn",
     "Three species\n3 2\n1 0 2\n0 0 5\n",
     MatrixLog(8),
     {{1, 0, 2}, {0, 0, 5}},
     8},
    {"UpperCaseExtension",
     "THREE.PRN",
     "T\n3 2\n1 0 2\n0 0 5\n",
     MatrixLog(8),
     {{1, 0, 2}, {0, 0, 5}},
     8},
    {"CrLfLineEnds",
     "crlf.prn",
     "T\r\n3 2\r\n1 0 2\r\n0 0 5\r\n",
     MatrixLog(8),
     {{1, 0, 2}, {0, 0, 5}},
     8},
    {"NoFinalLineFeed",
     "last.prn",
     "T\n3 2\n1 0 2\n0 0 5",
     MatrixLog(8),
     {{1, 0, 2}, {0, 0, 5}},
     8},
    {"CommaSeparatedAndLabelled",
     "labels.prn",
     "T\n3 3\n1,0,2\nsite:\t0\t0\t5\nA1 3 4\n",
     MatrixLog(16),
     {{1, 0, 2}, {0, 0, 5}, {1, 3, 4}},
     16},
    {"MinusSignsAreSeparators",
     "minus.prn",
     "T\n3 2\n5 - 3\n-7\n",
     MatrixLog(15),
     {{5, 3, 0}, {7, 0, 0}},
     15},
    {"DecimalPointSplitsACell", "decimal.prn", "T\n3 1\n2.5 1\n", MatrixLog(8), {{2, 5, 1}}, 8},
    {"ExtraCellsAndLinesIgnored", "extra.prn", "T\n2 1\n1 2 3 4\n9 9\n", MatrixLog(3), {{1, 2}}, 3},
    {"LargestCell",
     "max.prn",
     "T\n2 1\n2147483647 0\n",
     MatrixLog(2147483647),
     {{2147483647, 0}},
     2147483647},

    {"WrongExtension", "three.dat", "T\n3 2\n1 0 2\n0 0 5\n",
     "Error. Must have valid input file name. Aborting.\n"},
    {"MissingFile", "absent.prn", "<none>", kHeader + "Error opening file '{path}' for reading.\n"},
    {"EmptyFile", "empty.prn", "", kLine2Error},
    {"TitleOnly", "title.prn", "T\n", kLine2Error},
    {"Line2NotNumbers", "words.prn", "T\nthree two\n1 0 2\n", kLine2Error},
    {"Line2OneNumber", "one.prn", "T\n3\n1 0 2\n", kLine2Error},
    {"Line2Zero", "zero.prn", "T\n3 0\n", kLine2Error},
    {"Line2Negative", "neg.prn", "T\n-3 2\n1 0 2\n0 0 5\n", kLine2Error},
    {"Line2Overflow", "big2.prn", "T\n3 2147483648\n", kLine2Error},
    {"BinaryJunk", "junk.prn",
     "\x7f"
     "ELF\0\x01\x02\n\0\0\xff\xfe\x03\n\x80\x81"s,
     kLine2Error},
    {"SizesBeyondMemory", "huge.prn", "T\n2147483647 2147483647\n1\n",
     kHeader + "Error: line 2 asks for 2147483647 species x 2147483647 samples, more than memory "
               "can hold.\n"},
    {"HeaderOnly", "header.prn", "T\n3 2\n",
     kHeader + "Error: the input file ends before line 3 (sample 1 of 2).\n"},
    {"ShortBody", "short.prn", "T\n3 3\n1 0 2\n0 0 5\n",
     kHeader + "Error: the input file ends before line 5 (sample 3 of 3).\n"},
    {"OverflowingCell", "cell.prn", "T\n3 2\n1 0 2\n0 2147483648 5\n",
     kHeader + "Error: line 4: the count 2147483648 does not fit in a 32-bit integer.\n"},
    {"OverflowingTotal", "total.prn", "T\n2 2\n2147483647 0\n0 1\n",
     kHeader + "Error: line 4: the number of individuals exceeds 2147483647.\n"},
    {"AllZero", "zeros.prn", "T\n3 2\n0 0 0\n0 0 0\n",
     kHeader + "......this input file has 0 individuals.\n"
               "Error: the input file holds no individuals (every count is 0).\n"},
};

INSTANTIATE_TEST_SUITE_P(Files, LoadFixture, ::testing::ValuesIn(kLoadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The species sums are 1, 0 and 7 out of 8, hence 0.125, 0 and 0.875 with two species observed.
// FiguresOf gives the file name without its folder.
TEST(LoadFromPath, ThreeSpeciesFileGivesTotalsAndFigures) {
  TempDir dir;
  Session s(dir);
  ASSERT_TRUE(s.Load(dir.Write("three.prn", "Three species\n3 2\n1 0 2\n0 0 5\n")));
  EXPECT_EQ(s.G.Title, "Three species");
  EXPECT_EQ(s.G.IsVectorInput, 0);
  EXPECT_EQ(s.G.SampleSizes, (std::vector<std::int32_t>{3, 5}));
  EXPECT_EQ(s.G.RelAbund, (std::vector<double>{0.125, 0.0, 0.875}));
  EXPECT_EQ(s.G.SobsTotal, 2);
  const DataSetFigures f = FiguresOf(s.G);
  EXPECT_EQ(f.fileName, "three.prn");
  EXPECT_EQ(f.samples, 2);
  EXPECT_EQ(f.species, 3);
  EXPECT_EQ(f.individuals, 8);
}

// ".vec" is an extension with nothing before it. No header message appears in the log, so these
// paths are refused before reading begins.
TEST(LoadFromPath, PathsOfFourCharactersOrFewerAreRefused) {
  for (const char* path : {"xprn", ".vec", "prn", ""}) {
    TempDir dir;
    Session s(dir);
    EXPECT_FALSE(s.Load(path)) << path;
    EXPECT_EQ(s.log.Text(), "Error. Must have valid input file name. Aborting.\n") << path;
  }
}

TEST(LoadFromPath, LinesAndPathsOfAnyLength) {
  TempDir dir;
  std::filesystem::path deep = dir.Path();
  // Four folder names of 80 characters take the path past the 300 characters asserted below.
  for (int i = 0; i < 4; ++i) deep /= std::string(80, 'd');
  std::filesystem::create_directories(deep);
  const std::string name = (deep / "wide.prn").string();
  ASSERT_GT(name.size(), 300u);

  const int species = 20000;  // a sample line of 40000 characters
  std::string row;
  for (int k = 0; k < species; ++k) row += "1 ";
  const std::string title(400, 't');
  // Write takes a name relative to the temporary folder, so the full path is turned back into a
  // relative one. The second row gets a 7 behind its 20000 ones.
  dir.Write(std::filesystem::relative(name, dir.Path()).string(),
            title + "\n" + std::to_string(species) + " 2\n" + row + "\n" + row + "7\n");
  Session s(dir);
  ASSERT_TRUE(s.Load(name)) << s.log.Text();
  EXPECT_EQ(s.G.InputPath, name);
  EXPECT_EQ(s.G.TotalInds, 2 * species);
  EXPECT_EQ(s.G.Matrix[1][species - 1], 1);  // the 20001st run, 7, is ignored
  // The title is cut to 259 of its 400 characters, while the path and the sample lines are kept
  // whole.
  EXPECT_EQ(s.G.Title, std::string(259, 't'));
  std::string expectedLog = MatrixLog(2 * species);
  ReplaceAll(expectedLog, "{path}", name);
  EXPECT_EQ(s.log.Text(), expectedLog);
}

// Three loads in one session: a matrix file, a vector file and a file that fails. The second shows
// that nothing of the first remains, the third that a failure empties the session too.
TEST(LoadFromPath, SecondLoadClearsTheFirstAlsoWhenItFails) {
  TempDir dir;
  Session s(dir);
  ASSERT_TRUE(s.Load(dir.Write("one.prn", "T\n3 2\n1 0 2\n0 0 5\n")));
  EXPECT_EQ(s.tablesEmptied, 0);  // nothing was loaded before

  // A vector file holds no table of counts, so any matrix found after this load would be left over
  // from the first file.
  ASSERT_TRUE(s.Load(dir.Write("two.vec", "T\n2 1\n4 0.5\n  0.5\n")));
  EXPECT_EQ(s.tablesEmptied, 1);
  EXPECT_TRUE(s.G.Matrix.empty());  // the first file's table is gone
  EXPECT_EQ(s.G.IsVectorInput, 1);
  EXPECT_EQ(FiguresOf(s.G).fileName, "two.vec");
  EXPECT_EQ(FiguresOf(s.G).individuals, 4);

  // Set by hand, as Session runs nothing itself; the next load must drop a data set in this state
  // as well.
  s.state = LoadState::kRun;  // a Run completed on it
  EXPECT_FALSE(s.Load(dir.Write("bad.prn", "T\n3 x\n")));
  EXPECT_EQ(s.tablesEmptied, 2);
  ExpectNoDataSet(s);
}

// Opening the debug file again must discard its old content, so only the line written after the
// second load may remain.
TEST(LoadFromPath, DebugFileIsRecreatedAtEveryLoad) {
  TempDir dir;
  Session s(dir);
  const std::string path = dir.Write("one.prn", "T\n1 1\n3\n");
  ASSERT_TRUE(s.Load(path));
  DebugPrintf(s.debug, "first load\n");
  ASSERT_TRUE(s.Load(path));
  DebugPrintf(s.debug, "second load\n");
  // The text may still be in the file's buffer, so it is flushed before the file is read back by
  // its path.
  s.debug.Flush();
  EXPECT_EQ(ReadFile(s.debug.Path()), "second load\n");
}

// --- community tables ---

const std::string kTableHeader = "..Reading input table...\n";

// The name ends in capitals, so the choice of reader must not depend on case. The log gives the
// orientation that was used before the totals.
TEST(LoadFromPath, CommunityTableKeepsItsNamesAndTakesItsFileNameAsTitle) {
  TempDir dir;
  Session s(dir);
  const std::string path = dir.Write(
      "Beetles.CSV", "\"\",\"Carabus\",\"Amara\",\"Nebria\"\n\"s1\",1,0,2\n\"s2\",0,0,5\n");
  ASSERT_TRUE(s.Load(path)) << s.log.Text();
  EXPECT_EQ(s.log.Text(), kTableHeader +
                              "......2 samples in rows, 3 species in columns.\n"
                              "......this input file has 8 individuals.\n"
                              "....calculating relative abundances.\n"
                              "Loaded input file " +
                              path + ".\n");
  // A community table has no title line, so the file name stands in for it, without the folder.
  EXPECT_EQ(s.G.Title, "Beetles.CSV");
  EXPECT_EQ(s.G.Matrix, (Table{{1, 0, 2}, {0, 0, 5}}));
  EXPECT_EQ(s.G.RelAbund, (std::vector<double>{0.125, 0.0, 0.875}));
  EXPECT_EQ(s.G.SobsTotal, 2);
  EXPECT_EQ(s.G.SampleNames, (std::vector<std::string>{"s1", "s2"}));
  EXPECT_EQ(s.G.SpeciesNames, (std::vector<std::string>{"Carabus", "Amara", "Nebria"}));
  const DataSetFigures figures = FiguresOf(s.G);
  EXPECT_EQ(figures.fileName, "Beetles.CSV");
  EXPECT_EQ(figures.samples, 2);
  EXPECT_EQ(figures.species, 3);
  EXPECT_EQ(figures.individuals, 8);

  // A matrix file loaded next names nothing.
  ASSERT_TRUE(s.Load(dir.Write("three.prn", "T\n3 2\n1 0 2\n0 0 5\n")));
  EXPECT_TRUE(s.G.SampleNames.empty());
  EXPECT_TRUE(s.G.SpeciesNames.empty());
}

// With species in rows, the file column s1 becomes the first sample, 1, 0, 2, and s2 becomes 0, 5,
// 0. The NA and the empty last cell are the 2 missing counts of the warning.
TEST(LoadFromPath, TableOptionsTurnAndFillTheTable) {
  TempDir dir;
  Session s(dir);
  const std::string path = dir.Write("long.tsv", "\ts1\ts2\nsp1\t1\tNA\nsp2\t0\t5\nsp3\t2\t\n");
  TableOptions options;
  options.speciesInRows = true;
  options.naAsZero = true;
  ASSERT_TRUE(s.Load(path, options)) << s.log.Text();
  EXPECT_EQ(s.log.Text(), kTableHeader +
                              "......3 species in rows, 2 samples in columns.\n"
                              "Warning: 2 missing counts (empty or NA cells) were read as 0.\n"
                              "......this input file has 8 individuals.\n"
                              "....calculating relative abundances.\n"
                              "Loaded input file " +
                              path + ".\n");
  EXPECT_EQ(s.G.Matrix, (Table{{1, 0, 2}, {0, 5, 0}}));
  EXPECT_EQ(s.G.SpeciesNames, (std::vector<std::string>{"sp1", "sp2", "sp3"}));
}

// The three cases fail at different stages: the first after its total is known, the second while
// its cells are read, and the third while the total is summed, after the orientation has been
// logged.
TEST(LoadFromPath, AFailedTableLeavesNoDataSet) {
  const std::pair<const char*, std::string> cases[] = {
      {"site,a,b\ns1,0,0\ns2,0,0\n",
       "......2 samples in rows, 2 species in columns.\n"
       "......this input file has 0 individuals.\n"
       "Error: the input file holds no individuals (every count is 0).\n"},
      {"site,a,b\ns1,1,2.5\n", "Error: line 2, column 3: the count '2.5' is not a whole number.\n"},
      {"site,a,b\ns1,2147483647,0\ns2,1,0\n",
       "......2 samples in rows, 2 species in columns.\n"
       "Error: the input file has more than 2147483647 individuals.\n"},
  };
  for (const auto& [content, error] : cases) {
    TempDir dir;
    Session s(dir);
    // A good file goes first, so the checks below show that the failed load removed its data and
    // did not just leave an empty session empty.
    ASSERT_TRUE(s.Load(dir.Write("good.prn", "T\n1 1\n3\n")));
    EXPECT_FALSE(s.Load(dir.Write("bad.csv", content)));
    // The log also holds the lines of the good file. The table header occurs in the second load
    // alone, so the text from there on belongs to the bad file.
    EXPECT_EQ(s.log.Text().substr(s.log.Text().find(kTableHeader)), kTableHeader + error);
    ExpectNoDataSet(s);
    EXPECT_TRUE(s.G.SpeciesNames.empty());
    EXPECT_TRUE(s.G.Title.empty());
  }
}

// --- vector files ---

struct VectorCase {
  const char* name;
  std::string content;
  std::string log;
  std::vector<std::int32_t> sizes = {};  // empty: the load fails
  std::vector<double> relAbund = {};
};

class VectorFixture : public ::testing::TestWithParam<VectorCase> {};

// An empty list of expected sizes means that the load must fail. The log lines are compared in
// either case, and a loaded vector file must leave the matrix empty.
TEST_P(VectorFixture, LoadsOrFailsWithItsLogLines) {
  const VectorCase& c = GetParam();
  TempDir dir;
  Session s(dir);
  const std::string path = dir.Write("data.vec", c.content);
  const bool loaded = s.Load(path);
  std::string expectedLog = c.log;
  ReplaceAll(expectedLog, "{path}", path);
  EXPECT_EQ(s.log.Text(), expectedLog);
  EXPECT_EQ(loaded, !c.sizes.empty());
  if (!loaded) {
    ExpectNoDataSet(s);
    return;
  }
  EXPECT_EQ(s.G.IsVectorInput, 1);
  EXPECT_TRUE(s.G.Matrix.empty());
  EXPECT_EQ(s.G.SampleSizes, c.sizes);
  EXPECT_EQ(s.G.RelAbund, c.relAbund);
}

// Unlike the log of a matrix file this has no line about calculating abundances, because a vector
// file brings its own.
std::string VectorLog(int inds) {
  return kHeader + "......this input file has " + std::to_string(inds) + " individuals.\n" +
         kLoadedLine;
}
const std::string kEndOfFile =
    "ERROR: Unexpected end of file while reading abundance vector file.\n";

// The file has as many rows as the larger of its two sizes. With 3 species and 2 samples, rows 1
// and 2 hold a size and an abundance, and row 3 an abundance alone. A failed load still logs the
// individuals counted so far: with "3 nan" the size 3 is added before the abundance is refused. A
// sum that would overflow is not stored, so the log shows 2147483647. Abundances are taken as
// written and need not add up to 1.
const VectorCase kVectorCases[] = {
    {"MoreSpeciesThanSamples",
     "T\n3 2\n3 0.125\n5 0\n 0.875\n",
     VectorLog(8),
     {3, 5},
     {0.125, 0, 0.875}},
    {"MoreSamplesThanSpecies", "T\n1 3\n1 1.0\n2\n3\n", VectorLog(6), {1, 2, 3}, {1.0}},
    {"LeadingNumberRule", "T\n2 2\n12abc 0.5xyz\n+3 5e-1\n", VectorLog(15), {12, 3}, {0.5, 0.5}},
    {"CrLfLineEnds", "T\r\n2 1\r\n4 0.5\r\n 0.5\r\n", VectorLog(4), {4}, {0.5, 0.5}},
    {"AbundancesNotNormalised", "T\n2 1\n4 2\n3\n", VectorLog(4), {4}, {2.0, 3.0}},

    {"HeaderOnly", "T\n3 2\n", kHeader + kEndOfFile + "......this input file has 0 individuals.\n"},
    {"ShortByTheLastRow", "T\n3 2\n3 0.125\n5 0\n",
     kHeader + kEndOfFile + "......this input file has 8 individuals.\n"},
    {"NegativeSampleSize", "T\n1 2\n-3 1\n4\n",
     kHeader + "Error: line 3: the sample size '-3' is not a whole number from 0 to 2147483647.\n"
               "......this input file has 0 individuals.\n"},
    {"MissingAbundance", "T\n2 2\n3 0.5\n4\n",
     kHeader + "Error: line 4: expected a sample size and a relative abundance.\n"
               "......this input file has 3 individuals.\n"},
    {"AbundanceNotANumber", "T\n1 1\n3 nan\n",
     kHeader + "Error: line 3: the relative abundance 'nan' is not a number of at least 0.\n"
               "......this input file has 3 individuals.\n"},
    {"TotalOverflows", "T\n1 2\n2147483647 1\n1\n",
     kHeader + "Error: line 4: the number of individuals exceeds 2147483647.\n"
               "......this input file has 2147483647 individuals.\n"},
    {"NoIndividuals", "T\n1 2\n0 1\n0\n",
     kHeader + "......this input file has 0 individuals.\n"
               "Error: the input file holds no individuals (every sample size is 0).\n"},
};

INSTANTIATE_TEST_SUITE_P(Files, VectorFixture, ::testing::ValuesIn(kVectorCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the quadrat size/abundance file ---

TEST(WriteQAFile, WritesTheVectorFormAndItLoadsBackTheSame) {
  TempDir dir;
  Session s(dir);
  // Makes LoadDataSet write the vector file as a side product of the load.
  s.saveOtherFiles = true;
  const std::string prn = dir.Write("three.prn", "Three species\r\n3 2\n1 0 2\n0 0 5\n");
  ASSERT_TRUE(s.Load(prn));
  std::string expectedLog = kHeader +
                            "......this input file has 8 individuals.\n"
                            "....calculating relative abundances.\n"
                            "....writing quadrat size/abundance distribution file.\n" +
                            kLoadedLine;
  ReplaceAll(expectedLog, "{path}", prn);
  EXPECT_EQ(s.log.Text(), expectedLog);

  // The written file stands beside the input under the same name, with the extension replaced.
  const std::string vec = (dir.Path() / "three.vec").string();
  // Size and abundance each fill 10 characters. The third species has no sample beside it, so its
  // size column is blank. The carriage return of the input's first line is not copied.
  EXPECT_EQ(ReadFile(vec),
            "Three species\n3 2\n"
            "         3  0.125000\n"
            "         5  0.000000\n"
            "            0.875000\n");

  // Loading the vector file clears G, so the values to compare with have to be copied out first.
  const DataSet fromMatrix = [&] {
    DataSet copy;
    copy.SampleSizes = s.G.SampleSizes;
    copy.RelAbund = s.G.RelAbund;
    copy.TotalInds = s.G.TotalInds;
    copy.SobsTotal = s.G.SobsTotal;
    return copy;
  }();
  ASSERT_TRUE(s.Load(vec));
  EXPECT_EQ(s.G.SampleSizes, fromMatrix.SampleSizes);
  // Equality holds because 0.125 and 0.875 survive being written with six decimals; a value such
  // as 1/3 would come back rounded.
  EXPECT_EQ(s.G.RelAbund, fromMatrix.RelAbund);
  EXPECT_EQ(s.G.TotalInds, fromMatrix.TotalInds);
  EXPECT_EQ(s.G.SobsTotal, fromMatrix.SobsTotal);
}

// The input has neither a title nor a line of sizes, so the two header lines come from the data
// set: the file name, then 3 species and 2 samples.
TEST(WriteQAFile, ACommunityTableGetsItsTitleAndSizesAsTheFirstLines) {
  TempDir dir;
  Session s(dir);
  s.saveOtherFiles = true;
  ASSERT_TRUE(s.Load(dir.Write("three.txt", "a\tb\tc\n1\t0\t2\n0\t0\t5\n")));
  EXPECT_EQ(ReadFile((dir.Path() / "three.vec").string()),
            "three.txt\n3 2\n"
            "         3  0.125000\n"
            "         5  0.000000\n"
            "            0.875000\n");
}

// The header lines are copied so that the vector file reads back the same
// title, also one that ends in carriage returns of its own.
TEST(WriteQAFile, TheTitleReadsBackAsItWasRead) {
  const struct {
    std::string line1;
    std::string title;
  } cases[] = {
      {"Three species\n", "Three species"},
      {"Three species\r\n", "Three species"},
      {"CR at the end\r\r\n", "CR at the end\r"},
      {"\r\r\r\n", "\r\r"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    Session s(dir);
    s.saveOtherFiles = true;
    ASSERT_TRUE(s.Load(dir.Write("three.prn", c.line1 + "3 2\n1 0 2\n0 0 5\n")));
    EXPECT_EQ(s.G.Title, c.title);
    // One carriage return before the line feed counts as part of the line end. A title that itself
    // ends in one would therefore lose it on this second read if a bare line feed were written
    // after it.
    ASSERT_TRUE(s.Load((dir.Path() / "three.vec").string()));
    EXPECT_EQ(s.G.Title, c.title);
  }
}

// The vector file is an extra, so failing to create it costs a log line and not the data set.
TEST(WriteQAFile, AFileThatCannotBeCreatedIsLoggedAndTheLoadGoesOn) {
  TempDir dir;
  Session s(dir);
  s.saveOtherFiles = true;
  std::filesystem::create_directory(dir.Path() / "three.vec");  // blocks the name
  const std::string prn = dir.Write("three.prn", "T\n3 2\n1 0 2\n0 0 5\n");
  ASSERT_TRUE(s.Load(prn));
  EXPECT_EQ(s.state, LoadState::kLoaded);
  const std::string expected = "Unable to open G.QAFile '" + (dir.Path() / "three.vec").string() +
                               "' for read/write. Continuing without it.\n";
  // Searched for within the log, since the usual lines of the load stand around it.
  EXPECT_NE(s.log.Text().find(expected), std::string::npos) << s.log.Text();
}

// The null pointer stands for an input file that is not open. The function must return false
// without a log line, although the data set names a path.
TEST(WriteQAFile, DoesNothingWithoutAnOpenInputFile) {
  DataSet G;
  MessageLog log;
  G.InputPath = "/nonexistent/x.prn";
  EXPECT_FALSE(WriteQAFile(G, nullptr, log));
  EXPECT_EQ(log.Text(), "");
}

}  // namespace
}  // namespace tavo
