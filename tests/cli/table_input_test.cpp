// Community and microbiome tables through tavo-cli: the same survey saved by
// R, by a spreadsheet, transposed, or as BIOM 2.1, BIOM 1.0 or a .qza
// artifact gives the same Run and the same diversity tables as its matrix
// file; info and convert; and the refusals of bad tables.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>

#include "tests/support/cli_run.h"
#include "tests/support/temp_dir.h"

namespace tavo {
namespace {

namespace fs = std::filesystem;

// The survey of tests/cli/data/survey.prn (8 species, 6 samples), with names.
const char* const kWriteCsv =
    "\"\",\"Carabus nemoralis\",\"Poecilus versicolor\",\"Amara aenea\",\"Nebria brevicollis\","
    "\"Pterostichus niger\",\"Harpalus affinis\",\"Bembidion lampros\",\"Agonum muelleri\"\n"
    "\"plot1\",3,0,1,0,0,2,0,0\n"
    "\"plot2\",0,1,0,4,0,0,1,0\n"
    "\"plot3\",1,0,0,0,2,0,0,0\n"
    "\"plot4\",0,0,0,0,0,0,0,0\n"
    "\"plot5\",2,1,0,1,0,0,0,1\n"
    "\"plot6\",5,0,2,0,1,0,0,0\n";

// The header has 8 cells and the rows have 9, as R's write.table leaves out the name of the
// row-name column. The first species therefore belongs to the second cell of a row, and a reader
// that pairs cells by position would shift each count by one species.
const char* const kWriteTableTabs =
    "Carabus nemoralis\tPoecilus versicolor\tAmara aenea\tNebria brevicollis\t"
    "Pterostichus niger\tHarpalus affinis\tBembidion lampros\tAgonum muelleri\n"
    "plot1\t3\t0\t1\t0\t0\t2\t0\t0\n"
    "plot2\t0\t1\t0\t4\t0\t0\t1\t0\n"
    "plot3\t1\t0\t0\t0\t2\t0\t0\t0\n"
    "plot4\t0\t0\t0\t0\t0\t0\t0\t0\n"
    "plot5\t2\t1\t0\t1\t0\t0\t0\t1\n"
    "plot6\t5\t0\t2\t0\t1\t0\t0\t0\n";

// Samples are in columns here, so the file needs --species-in-rows. Its lines end in CRLF, and the
// carriage return must not become part of the last cell, plot6 or its counts.
const char* const kTransposed =
    ",plot1,plot2,plot3,plot4,plot5,plot6\r\n"
    "Carabus nemoralis,3,0,1,0,2,5\r\n"
    "Poecilus versicolor,0,1,0,0,1,0\r\n"
    "Amara aenea,1,0,0,0,0,2\r\n"
    "Nebria brevicollis,0,4,0,0,1,0\r\n"
    "Pterostichus niger,0,0,2,0,0,1\r\n"
    "Harpalus affinis,2,0,0,0,0,0\r\n"
    "Bembidion lampros,0,1,0,0,0,0\r\n"
    "Agonum muelleri,0,0,0,0,1,0\r\n";

// The survey again, with species sp1..sp8 and samples plot1..plot6
// (tests/biom/make_fixtures.py).
const char* const kBiomSurveys[] = {"survey.biom", "survey_sparse.json.biom",
                                    "survey_dense.json.biom", "survey.qza"};

// The text with every "plotN," at the start of a line read as "N,": the
// per-sample tables of a named survey against those of its matrix file.
std::string WithSampleNumbers(std::string text) {
  // Only lines after a newline are changed, so the first line, the header, stays as it is.
  // "\nplot5,0" becomes "\n5,0". Searching again from the same position is enough, and the loop
  // ends because each pass shortens the text.
  for (std::size_t at = text.find("\nplot"); at != std::string::npos; at = text.find("\nplot", at))
    text.erase(at + 1, 4);
  return text;
}

class TableInputTest : public ::testing::Test {
 protected:
  // Each test starts with the survey in all its forms side by side, so a test can name any of them
  // without further setup.
  void SetUp() override {
    fs::copy_file(fs::path(TAVO_TEST_DATA_DIR) / "survey.prn", dir.Path() / "survey.prn");
    dir.Write("write_csv.csv", kWriteCsv);
    dir.Write("write_table.tsv", kWriteTableTabs);
    dir.Write("transposed.csv", kTransposed);
    for (const char* name : kBiomSurveys)
      fs::copy_file(fs::path(TAVO_BIOM_DATA_DIR) / name, dir.Path() / name);
  }
  CliResult Run(const std::string& args) const { return RunCliIn(dir.Path(), args); }
  std::string File(const std::string& name) const { return ReadFile(dir.Path() / name); }

  // The .out file without its first line (which names the input) and the
  // .sum file of a shuffled Run of input.
  std::string RunOutputs(const std::string& input) const {
    // The seed is fixed because the job shuffles samples and individuals. Equal outputs then mean
    // that the counts were read in the same order too, not just with the same totals.
    const CliResult r =
        Run("run " + input + " --runs 4 --seed 9 --shuffle-samples --shuffle-individuals retain");
    // The ASSERT macros need a function returning void, so a failed status is only recorded here
    // and the outputs are still read.
    EXPECT_EQ(r.status, 0) << r.out;
    const std::string out = File("temp0.out");
    // input may carry flags, and the .out file names the file alone: "transposed.csv
    // --species-in-rows" is cut to "transposed.csv". Without a space, find gives npos and the
    // whole text is kept.
    const std::string file = input.substr(0, input.find(' '));
    // 8 species and 6 samples must be found in each layout. A table read the wrong way round would
    // swap the two.
    EXPECT_EQ(out.rfind(file + "(SpMax=8,Sobs=8,QdMax=6)", 0), 0u) << out.substr(0, 80);
    // Each call writes the same temp0 files, so their text is returned as a string that outlives
    // the next call.
    return out.substr(out.find('\n') + 1) + File("temp0.sum");
  }

  // The three tables of a diversity job on input with the given flags.
  std::string DiversityTables(const std::string& input, const std::string& flags) const {
    const CliResult r = Run("diversity " + input + " --bootstrap 20 --knots 6 --seed 3 " + flags);
    EXPECT_EQ(r.status, 0) << input << "\n" << r.out;
    // Joined into one string, so that a single comparison covers both the curves and the
    // asymptotic estimates.
    return File("temp_curves.csv") + File("temp_asymptotic.csv");
  }

  TempDir dir;
};

TEST_F(TableInputTest, EveryLayoutOfTheSurveyGivesTheSameRun) {
  const std::string expected = RunOutputs("survey.prn");
  const char* const inputs[] = {"write_csv.csv", "write_table.tsv",
                                "transposed.csv --species-in-rows"};
  for (const char* input : inputs) EXPECT_EQ(RunOutputs(input), expected) << input;

  // And so does every file converted from them.
  const char* const conversions[] = {"write_csv.csv conv1.prn", "write_table.tsv conv2.csv",
                                     "transposed.csv conv3.csv --species-in-rows",
                                     "survey.prn conv4.csv"};
  // Converted files have samples in rows whatever the layout of their source, so conv3.csv is read
  // back below without --species-in-rows.
  for (const char* args : conversions) {
    const CliResult r = Run(std::string("convert ") + args);
    ASSERT_EQ(r.status, 0) << args << "\n" << r.out;
  }
  for (const char* converted : {"conv1.prn", "conv2.csv", "conv3.csv", "conv4.csv"})
    EXPECT_EQ(RunOutputs(converted), expected) << converted;
}

TEST_F(TableInputTest, EveryMicrobiomeFormatGivesTheRunAndTablesOfTheMatrixFile) {
  const std::string run = RunOutputs("survey.prn");
  const std::string pooled = DiversityTables("survey.prn", "");
  const std::string perSample = DiversityTables("survey.prn", "--per-sample");
  for (const char* input : kBiomSurveys) {
    EXPECT_EQ(RunOutputs(input), run) << input;
    EXPECT_EQ(DiversityTables(input, ""), pooled) << input;
    const std::string named = DiversityTables(input, "--per-sample");
    // Makes sure that the sample names got through. A table that held plain numbers would pass the
    // next comparison as well, because WithSampleNumbers would find nothing to change.
    EXPECT_NE(named.find("\nplot5,"), std::string::npos) << input;
    EXPECT_EQ(WithSampleNumbers(named), perSample) << input;
  }
}

TEST_F(TableInputTest, ConvertWritesBiomThatReadsBackAsTheSameSurvey) {
  ASSERT_EQ(Run("convert write_csv.csv out.biom").status, 0);
  ASSERT_EQ(Run("convert survey.qza back.csv").status, 0);
  EXPECT_EQ(RunOutputs("out.biom"), RunOutputs("survey.prn"));
  ASSERT_EQ(Run("convert out.biom names.csv").status, 0);
  // From CSV to BIOM and back must give the same bytes. That covers names, the order of rows and
  // columns, and plot4, a sample without any individuals that a sparse format could easily drop.
  EXPECT_EQ(File("names.csv"), kWriteCsv);
  // The reference package (python3-biom-format) reads it too.
  if (std::system("/usr/bin/python3 -c 'import biom' 2>/dev/null") != 0)
    GTEST_SKIP() << "no biom-format package for /usr/bin/python3";
  // The shell's double quotes hold the Python program, whose own strings use single quotes, so
  // neither ends the other. py.txt lands in the temporary directory because of the cd.
  const std::string command = "cd '" + dir.Path().string() +
                              "' && /usr/bin/python3 -c \"import biom; t = "
                              "biom.load_table('out.biom'); print(int(t.sum()), t.shape, "
                              "list(t.ids())[4], list(t.ids('observation'))[0])\" > py.txt";
  ASSERT_EQ(std::system(command.c_str()), 0);
  // 28 individuals in 8 species by 6 samples: BIOM puts observations first, so the shape is the
  // reverse of the CSV's. plot5 is the fifth sample id and Carabus nemoralis the first observation
  // id.
  EXPECT_EQ(File("py.txt"), "28 (8, 6) plot5 Carabus nemoralis\n");
}

TEST_F(TableInputTest, DamagedMicrobiomeTablesExitWithOneAndLoadNothing) {
  for (const char* name : {"relative.biom", "truncated.biom", "missing_dataset.biom",
                           "indptr_decreasing.biom", "duplicate_ids.biom", "truncated.json.biom",
                           "relative_frequency.qza", "no_table.qza", "truncated.qza"}) {
    fs::copy_file(fs::path(TAVO_BIOM_DATA_DIR) / name, dir.Path() / name);
    for (const char* command : {"run", "info", "diversity --per-sample"}) {
      // info reads no counts, so a count that is no whole number is left
      // to the commands that read them (InfoOfABiomTableReadsItsOutline).
      if (std::string(command) == "info" && std::string(name) == "relative.biom") continue;
      // Flags in command come before the file name, as in "diversity --per-sample relative.biom".
      const CliResult r = Run(std::string(command) + " " + name);
      EXPECT_EQ(r.status, 1) << command << " " << name << "\n" << r.out;
      // The last "Error: " must open the last line. Searching back from size() - 2 steps over the
      // final newline: in "ab\nError: x\n", 12 characters long, it finds the newline at 2, so the
      // line starts at 3. With a single line rfind gives npos, and adding 1 wraps to 0, the start
      // of the text.
      EXPECT_EQ(r.out.rfind("Error: "), r.out.rfind('\n', r.out.size() - 2) + 1) << r.out;
    }
  }
}

TEST_F(TableInputTest, ConvertWritesEachFormat) {
  ASSERT_EQ(Run("convert write_table.tsv out.prn").status, 0);
  // The first line is a title taken from the source file's name. Then come the species count and
  // the sample count, in that order, and one row per sample, without any names.
  EXPECT_EQ(File("out.prn"),
            "write_table.tsv\n8 6\n"
            "3 0 1 0 0 2 0 0\n0 1 0 4 0 0 1 0\n1 0 0 0 2 0 0 0\n"
            "0 0 0 0 0 0 0 0\n2 1 0 1 0 0 0 1\n5 0 2 0 1 0 0 0\n");
  ASSERT_EQ(Run("convert transposed.csv out.csv --species-in-rows").status, 0);
  EXPECT_EQ(File("out.csv"), kWriteCsv);

  // The vector form is the quadrat file the window writes beside a .prn.
  ASSERT_EQ(Run("convert survey.prn out.vec").status, 0);
  // This run writes survey.vec beside its input, which gives the conversion a file to be compared
  // with.
  ASSERT_EQ(Run("run survey.prn --save-other-files").status, 0);
  EXPECT_EQ(File("out.vec"), File("survey.vec"));

  const CliResult r = Run("convert survey.prn out.xls");
  EXPECT_EQ(r.status, 1);
  // The whole output is compared, so a refused extension must print nothing but this line.
  EXPECT_EQ(r.out, "Error: 'out.xls' must end in .prn, .vec, .csv or .biom.\n");
  const CliResult fromVector = Run("convert out.vec back.prn");
  EXPECT_EQ(fromVector.status, 1);
  EXPECT_NE(fromVector.out.find("Error: a vector file holds no counts per sample and species; "
                                "it converts only to .vec.\n"),
            std::string::npos);
  EXPECT_FALSE(fs::exists(dir.Path() / "back.prn"));
}

TEST_F(TableInputTest, InfoListsTheTableByName) {
  const CliResult r = Run("info write_csv.csv");
  ASSERT_EQ(r.status, 0) << r.out;
  // The totals follow from the survey by hand: Bembidion and Agonum with 1 individual are the
  // singletons, Poecilus and Harpalus with 2 the doubletons, and 11 + 5 + 3 + 3 + 2 + 2 + 1 + 1 =
  // 28. Species with equal totals keep their column order, so Amara comes before Pterostichus.
  EXPECT_EQ(r.out,
            "..Reading input table...\n"
            "......6 samples in rows, 8 species in columns.\n"
            "......this input file has 28 individuals.\n"
            "....calculating relative abundances.\n"
            "Loaded input file write_csv.csv.\n"
            "Title: write_csv.csv\n"
            "Samples: 6\n"
            "Species: 8 (8 with individuals)\n"
            "Individuals: 28\n"
            "Singletons: 2\n"
            "Doubletons: 2\n"
            "Most abundant species (individuals):\n"
            "        11  Carabus nemoralis\n"
            "         5  Nebria brevicollis\n"
            "         3  Amara aenea\n"
            "         3  Pterostichus niger\n"
            "         2  Poecilus versicolor\n"
            "         2  Harpalus affinis\n"
            "         1  Bembidion lampros\n"
            "         1  Agonum muelleri\n");
}

// A BIOM 2.1 table or artifact of any size is looked at through its ids and
// shape; its counts are not read, not even to refuse them.
TEST_F(TableInputTest, InfoOfABiomTableReadsItsOutline) {
  for (const char* name : {"survey.biom", "survey.qza", "relative.biom"}) {
    // SetUp has already copied two of the three files, and copy_file fails on an existing target
    // unless told to skip it.
    fs::copy_file(fs::path(TAVO_BIOM_DATA_DIR) / name, dir.Path() / name,
                  fs::copy_options::skip_existing);
    const CliResult r = Run(std::string("info ") + name);
    ASSERT_EQ(r.status, 0) << r.out;
    // The 15 nonzero counts are 3, 3, 2, 0, 4 and 3 from plot1 to plot6. relative.biom gets the
    // same outline although its counts are not whole numbers, which shows that they are not looked
    // at.
    EXPECT_EQ(r.out, std::string("..Reading the ids and shape of input table...\n"
                                 "Title: ") +
                         name +
                         "\nSamples: 6\nSpecies: 8 (observations)\nNonzero counts: 15\n"
                         "Individuals, singletons and doubletons: not read (info reads only "
                         "the ids and shape of a BIOM 2.1 table; sad and convert read its "
                         "counts)\n");
  }
}

struct BadTableCase {
  const char* content;
  const char* message;  // the last lines of the log
};

TEST_F(TableInputTest, BadTablesExitWithOneAndTheLineAndColumn) {
  const BadTableCase cases[] = {
      {",a,b\np1,1,2.5\n", "Error: line 2, column 3: the count '2.5' is not a whole number.\n"},
      {",a,b\np1,1,-2\n", "Error: line 2, column 3: the count '-2' is negative.\n"},
      {",a,b\np1,1,many\n", "Error: line 2, column 3: 'many' is not a count.\n"},
      {",a,b\np1,1,2\np2,1\n", "Error: line 3: 2 cells in this row where the table has 3.\n"},
      {",a,b\np1,NA,2\n",
       "Error: line 2, column 2: the count is missing ('NA'); missing counts are read as 0 only "
       "when asked (--na-as-zero).\n"},
      {"", "Error: the input file holds no table.\n"},
      {",a,b\n", "Error: the input file has a header but no rows of counts.\n"},
      {",a,b\np1,0,0\n",
       "......this input file has 0 individuals.\n"
       "Error: the input file holds no individuals (every count is 0).\n"},
      {"\x7f"
       "ELF\x01\x02\n",
       "Error: line 1, column 1: the file holds binary data, not a text table.\n"},
  };
  for (const auto& c : cases) {
    dir.Write("bad.csv", c.content);
    // The three commands must refuse a table with the same words, even though they do different
    // things with a good one.
    for (const char* command : {"run", "info", "sad"}) {
      const CliResult r = Run(std::string(command) + " bad.csv");
      EXPECT_EQ(r.status, 1) << command << " " << c.content;
      const std::string message = c.message;
      // A shorter output would make the subtraction below wrap around and substr throw, so the
      // test ends here and shows what was printed.
      ASSERT_GE(r.out.size(), message.size()) << r.out;
      // Only the end is compared, because progress lines may come before the error.
      EXPECT_EQ(r.out.substr(r.out.size() - message.size()), message) << command;
    }
  }
}

TEST_F(TableInputTest, NaAsZeroReadsMissingCountsWithAWarning) {
  // Three cells are missing: the NA, the empty cell after the last comma of p1, and the empty one
  // in the middle of p2. The final comma matters, as a reader that drops it would see a short row.
  dir.Write("gaps.csv", ",a,b,c\np1,NA,2,\np2,1,,3\n");
  for (const char* command : {"info", "run", "jaccard --kind abundance"}) {
    const CliResult r = Run(std::string(command) + " gaps.csv --na-as-zero");
    EXPECT_EQ(r.status, 0) << command << "\n" << r.out;
    EXPECT_NE(r.out.find("Warning: 3 missing counts (empty or NA cells) were read as 0.\n"),
              std::string::npos)
        << command;
  }
}

}  // namespace
}  // namespace tavo
