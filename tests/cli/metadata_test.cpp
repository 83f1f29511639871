// tavo-cli with sample metadata: assemblages by a metadata column, and the
// table of every sample.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "tests/support/cli_run.h"
#include "tests/support/temp_dir.h"

namespace tavo {
namespace {

namespace fs = std::filesystem;

// Six plots of beetles; habitats.tsv (QIIME 2's layout) puts s1 and s2 in
// forest, s3 to s5 in meadow, leaves s6 without a habitat and has a row for
// a plot the table lacks.
const char* const kHeader = ",Carabus,Poecilus,Amara,Nebria,Pterostichus,Harpalus\n";
// Each value is one sample's counts already joined by commas, six to match the six species of
// kHeader. A species added to the header needs a count added to each row as well.
const std::map<std::string, std::string> kRows = {
    {"s1", "12,5,3,1,1,0"}, {"s2", "4,4,2,2,1,0"}, {"s3", "30,1,1,1,0,2"},
    {"s4", "1,0,7,3,0,1"},  {"s5", "2,0,9,0,1,1"}, {"s6", "5,5,5,5,5,5"},
};

// gtest builds a new fixture, and with it a new TempDir, for each test, so each one starts from
// habitats.tsv and a plots.csv of all six samples.
class MetadataCliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy_file(fs::path(TAVO_TEST_DATA_DIR) / "habitats.tsv", dir.Path() / "habitats.tsv");
    WriteTable("plots.csv", {"s1", "s2", "s3", "s4", "s5", "s6"});
  }
  // Rows come out in the order of samples, which lets a test write a subset of the plots: {"s1",
  // "s2"} gives the header, "s1,12,5,3,1,1,0" and "s2,4,4,2,2,1,0". A name that kRows lacks makes
  // at() throw.
  void WriteTable(const std::string& name, const std::vector<std::string>& samples) const {
    std::string text = kHeader;
    for (const std::string& s : samples) text += s + "," + kRows.at(s) + "\n";
    dir.Write(name, text);
  }
  CliResult Run(const std::string& args) const { return RunCliIn(dir.Path(), args); }
  std::string File(const std::string& name) const { return ReadFile(dir.Path() / name); }

  TempDir dir;
};

// The rows of a table that begin with label, without it.
std::string RowsOf(const std::string& table, const std::string& label) {
  std::istringstream lines(table);
  std::string rows;
  for (std::string line; std::getline(lines, line);) {
    // rfind with position 0 tests for a prefix only. The comma is part of it so that a label can't
    // match a longer one: "s1," doesn't match a row of s10. For forest, "forest,0,2" adds "0,2".
    if (line.rfind(label + ",", 0) == 0) rows += line.substr(label.size() + 1) + "\n";
  }
  return rows;
}

// Each habitat gives exactly what a table of its plots alone gives: pooled
// counts for abundance data, the plots as sampling units for incidence data.
TEST_F(MetadataCliTest, EachHabitatEqualsItsPlotsAlone) {
  // The files are named after the habitats so that the loop below can build each file name from
  // the habitat. s6 is in neither, as it has no habitat.
  WriteTable("forest.csv", {"s1", "s2"});
  WriteTable("meadow.csv", {"s3", "s4", "s5"});
  // Both sides of the comparison share seed, bootstrap count and coverage level. Equal rows
  // therefore also show that a habitat's random draws don't depend on the other habitats analysed
  // in the same job.
  const std::string options = " --seed 9 --bootstrap 30 --coverage-levels 0.8";
  for (const std::string kind : {"abundance", "incidence"}) {
    const CliResult all =
        Run("diversity plots.csv --metadata habitats.tsv --assemblage-by "
            "habitat --out all --data " +
            kind + options);
    ASSERT_EQ(all.status, 0) << all.out;
    // The two notes are searched for as one string, so their order and adjacency are checked too.
    EXPECT_NE(all.out.find("Note: 1 metadata row for samples not in the table is ignored.\n"
                           "Note: 1 sample with no value of habitat left out: s6.\n"),
              std::string::npos)
        << all.out;
    for (const std::string habitat : {"forest", "meadow"}) {
      const CliResult alone =
          Run("diversity " + habitat + ".csv --out " + habitat + " --data " + kind + options);
      ASSERT_EQ(alone.status, 0) << alone.out;
      // Both kinds write to the same output names, so the tables have to be compared before the
      // next kind runs.
      for (const std::string table : {"_curves.csv", "_asymptotic.csv", "_coverage.csv"}) {
        const std::string own = File(habitat + table);
        // A job without --assemblage-by has no label column, so only its header is dropped here,
        // while RowsOf strips the habitat from the joint table.
        const std::string rows = own.substr(own.find('\n') + 1);
        EXPECT_EQ(RowsOf(File("all" + table), habitat), rows) << kind << " " << habitat << table;
      }
    }
  }
}

TEST_F(MetadataCliTest, RefusalsNameWhatIsMissing) {
  // Only s1 and s2 get a row. The line starting with "# " must be skipped as a comment although
  // the header starts with # as well. Samples without a row are refused, unlike s6 in
  // habitats.tsv, which only lacks a value and is left out with a note.
  dir.Write("few.csv", "#SampleID,habitat\n# s3 is missing\ns1,forest\ns2,forest\n");
  const std::pair<std::string, std::string> cases[] = {
      {"--metadata habitats.tsv --assemblage-by soil",
       "Error: the metadata file has no column soil (its columns: habitat, pH).\n"},
      {"--metadata few.csv --assemblage-by habitat",
       "Error: the metadata file has no row for samples s3, s4, s5, s6 of the table.\n"},
      {"--metadata nowhere.tsv --assemblage-by habitat",
       "Error opening metadata file 'nowhere.tsv' for reading.\n"},
      {"--per-sample --metadata habitats.tsv --group-by soil",
       "Error: the metadata file has no column soil (its columns: habitat, pH).\n"},
      {"--common-coverage", "Error: --common-coverage needs --per-sample or --assemblage-by.\n"},
  };
  for (const auto& [args, message] : cases) {
    const CliResult r = Run("diversity plots.csv " + args);
    EXPECT_EQ(r.status, 1) << args;
    EXPECT_NE(r.out.find(message), std::string::npos) << args << "\n" << r.out;
  }
}

// Splits at plain commas and knows no quoting. getline yields no cell after a final comma, so that
// one is added by hand: "a,b," gives a, b and an empty cell. An empty line gives no cells.
std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  std::istringstream in(line);
  for (std::string cell; std::getline(in, cell, ',');) cells.push_back(cell);
  if (!line.empty() && line.back() == ',') cells.push_back("");
  return cells;
}

// NAME_samples.csv holds, per sample, the numbers of the long tables:
// n and observed species of its summary, the asymptotic estimates and
// those at the common coverage.
TEST_F(MetadataCliTest, SamplesTableAgreesWithTheLongTablesRowForRow) {
  const CliResult r =
      Run("diversity plots.csv --per-sample --common-coverage --metadata habitats.tsv --group-by "
          "habitat --seed 4 --bootstrap 25 --orders 0,2 --out ps");
  ASSERT_EQ(r.status, 0) << r.out;
  std::istringstream samples(File("ps_samples.csv"));
  std::string line;
  std::getline(samples, line);
  EXPECT_EQ(line,
            "assemblage,habitat,n,observed,coverage,q0_estimate,q0_lower,q0_upper,q0_common,"
            "q0_common_lower,q0_common_upper,q2_estimate,q2_lower,q2_upper,q2_common,"
            "q2_common_lower,q2_common_upper");
  std::vector<std::string> labels;
  const std::string asymptotic = File("ps_asymptotic.csv"), coverage = File("ps_coverage.csv");
  while (std::getline(samples, line)) {
    const std::vector<std::string> c = Cells(line);
    // Five leading columns and six for each of the two orders make 17. The test stops on another
    // width because the code below indexes up to c[16].
    ASSERT_EQ(c.size(), 17u) << line;
    labels.push_back(c[0]);
    // s6 has to be tested first, since it would otherwise compare greater than "s2" and count as
    // meadow. With --group-by it stays in the table with an empty habitat.
    EXPECT_EQ(c[1], c[0] == "s6" ? "" : c[0] <= "s2" ? "forest" : "meadow") << line;
    // Both streams are opened once per sample and advance by one row per order, so their rows must
    // come in the order 0, 2, with a single coverage target for each order.
    std::istringstream own(RowsOf(asymptotic, c[0]));
    std::istringstream common(RowsOf(coverage, c[0]));
    // The q0 block starts at column 5 and the q2 block six columns later, at 11.
    for (std::size_t at : {5u, 11u}) {
      std::string row;
      std::getline(own, row);  // order,observed,estimate,se,lower,upper
      const std::vector<std::string> a = Cells(row);
      EXPECT_EQ(a[0], at == 5 ? "0" : "2");
      // a[3], the standard error, has no column in the samples table and is passed over. Cells are
      // compared as text, so the number format must agree too.
      EXPECT_EQ((std::vector<std::string>{c[at], c[at + 1], c[at + 2]}),
                (std::vector<std::string>{a[2], a[4], a[5]}))
          << line;
      std::getline(common, row);  // order,target,m,method,estimate,lower,upper,coverage
      const std::vector<std::string> v = Cells(row);
      EXPECT_EQ((std::vector<std::string>{c[at + 3], c[at + 4], c[at + 5]}),
                (std::vector<std::string>{v[4], v[5], v[6]}))
          << line;
    }
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"s1", "s2", "s3", "s4", "s5", "s6"}));
}

// Both pictures of every sample by habitat: PNGs of the same bytes for the
// same job, and the tables of the job without a picture.
TEST_F(MetadataCliTest, PicturesOfEverySampleByHabitatAreDeterministic) {
  const std::string job =
      "diversity plots.csv --per-sample --metadata habitats.tsv --group-by habitat --seed 4 "
      "--bootstrap 20 --orders 0,1 ";
  ASSERT_EQ(Run(job + "--out plain").status, 0);
  for (const std::string kind : {"samples", "groups"}) {
    // The second copy repeats the job under another picture name, which gives two files to compare
    // byte for byte.
    for (const std::string copy : {"", "2"}) {
      const CliResult r = Run(job + "--order 1 --plot-kind " + kind + " --plot " + kind + copy +
                              ".png --out " + kind);
      ASSERT_EQ(r.status, 0) << kind << "\n" << r.out << r.err;
    }
    const std::string png = File(kind + ".png");
    // The hex escape ends before P, which is no hex digit, so the literal is the byte 0x89
    // followed by PNG.
    EXPECT_EQ(png.rfind("\x89PNG", 0), 0u) << kind;
    EXPECT_EQ(png, File(kind + "2.png")) << kind;
    EXPECT_EQ(File(kind + "_samples.csv"), File("plain_samples.csv")) << kind;
  }
  EXPECT_NE(File("samples.png"), File("groups.png"));
}

TEST_F(MetadataCliTest, PicturesOfEverySampleNeedEverySample) {
  const struct {
    const char* args;
    int status;
    const char* message;
  } cases[] = {
      {"--plot p.png --plot-kind samples", 1,
       "Error: --plot-kind samples needs --per-sample: it draws one estimate per sample.\n"},
      {"--metadata habitats.tsv --assemblage-by habitat --plot p.png --plot-kind groups", 1,
       "Error: --plot-kind groups needs --per-sample: it draws one estimate per sample.\n"},
      {"--per-sample --orders 1 --plot p.png --plot-kind groups --order 0", 1,
       "Error: --order must be one of the orders analysed (--orders 1).\n"},
      {"--per-sample --plot-kind samples", 2, "--plot-kind requires --plot"},
  };
  for (const auto& c : cases) {
    const CliResult r = Run(std::string("diversity plots.csv ") + c.args);
    EXPECT_EQ(r.status, c.status) << c.args;
    // Refusals with status 1 and those with status 2 need not use the same stream, so both are
    // searched.
    EXPECT_NE((r.out + r.err).find(c.message), std::string::npos) << c.args << "\n"
                                                                  << r.out << r.err;
  }
  // Three of the cases name p.png, and a refused job must not leave a picture behind.
  EXPECT_FALSE(fs::exists(dir.Path() / "p.png"));
}

}  // namespace
}  // namespace tavo
