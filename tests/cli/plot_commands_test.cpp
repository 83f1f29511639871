// The plotting parts of tavo-cli, end to end: the pictures and
// "tavo_SAD.txt" it leaves in its working directory.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <sstream>

#include "tests/support/temp_dir.h"

namespace tavo {
namespace {

namespace fs = std::filesystem;

// Width and height from a PNG's header chunk, or 0 x 0 when it is none.
std::pair<std::uint32_t, std::uint32_t> PngSize(const std::string& bytes) {
  // A PNG has 8 signature bytes, then the length and type of the header chunk at 4 bytes each, so
  // width starts at byte 16 and height at 20. Anything under 24 bytes can't hold both.
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
  const auto be32 = [&bytes](std::size_t at) {
    std::uint32_t v = 0;
    // Big-endian: the bytes 00 00 01 D6 give 1, then 1 * 256 + 214 = 470. Without the cast, a
    // platform with signed char would extend the sign of D6 and set all the higher bits.
    for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
    return v;
  };
  return {be32(16), be32(20)};
}

// out holds standard output only. Standard error stays in stderr.txt in the test's directory,
// where a test can read it with File.
struct CliResult {
  int status;
  std::string out;
};

class PlotCommandsTest : public ::testing::Test {
 protected:
  // The inputs are copied so that commands can use bare file names and whatever they write lands
  // in the temporary directory.
  void SetUp() override {
    fs::copy_file(fs::path(TAVO_TEST_DATA_DIR) / "survey.prn", dir.Path() / "survey.prn");
    fs::copy_file(fs::path(TAVO_TEST_DATA_DIR) / "three.vec", dir.Path() / "three.vec");
  }
  CliResult Run(const std::string& args) const {
    // TAVO_CLI_PATH must be a string literal, as it is joined to its neighbours at compile time.
    // The quotes keep paths with spaces whole, while args is left unquoted for the shell to split.
    // Each call overwrites stdout.txt and stderr.txt, so they belong to the latest Run.
    const std::string command = "cd '" + dir.Path().string() + "' && '" TAVO_CLI_PATH "' " + args +
                                " > stdout.txt 2> stderr.txt";
    const int raw = std::system(command.c_str());
    // WEXITSTATUS has a meaning only after a normal exit. Otherwise the status is -1, which no
    // test expects.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, File("stdout.txt")};
  }
  std::string File(const char* name) const { return ReadFile(dir.Path() / name); }
  bool Exists(const char* name) const { return fs::exists(dir.Path() / name); }

  TempDir dir;
};

// The width and height in pixels of a PNG for which no size is asked.
const std::pair<std::uint32_t, std::uint32_t> kDefaultSize{470, 535};

TEST_F(PlotCommandsTest, RunSavesTheResultsAndTheShuffledSad) {
  const CliResult r =
      Run("run survey.prn --runs 5 --shuffle-samples --plot results.png --shuffled-sad --base 10 "
          "--sad-plot sad.pdf");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("Done plotting/printing results of run on survey.prn\n"), std::string::npos);
  EXPECT_EQ(PngSize(File("results.png")), kDefaultSize);
  const std::string pdf = File("sad.pdf");
  EXPECT_EQ(pdf.rfind("%PDF", 0), 0u);
  // Only the width is pinned, as the text searched for ends before the page height.
  EXPECT_NE(pdf.find("/MediaBox [0 0 470"), std::string::npos);
  EXPECT_EQ(Lines(File("tavo_SAD.txt")).at(0), "log base:    10.000000");
  // No --seed is given, so the report has to end with the seed that was used. Its value is not
  // checked.
  EXPECT_EQ(Lines(r.out).back().rfind("seed: ", 0), 0u);
}

TEST_F(PlotCommandsTest, ThemeAndLegendChangeThePictureNotTheReports) {
  // Both jobs share the seed, so their reports can differ only through the drawing options or the
  // --out name.
  ASSERT_EQ(Run("run survey.prn --runs 3 --seed 4 --plot classic.png --out classic").status, 0);
  ASSERT_EQ(Run("run survey.prn --runs 3 --seed 4 --plot light.png --out light --theme light "
                "--legend outside")
                .status,
            0);
  EXPECT_EQ(PngSize(File("light.png")), kDefaultSize);
  EXPECT_NE(File("light.png"), File("classic.png"));
  // Only the first line, which names the .out file, differs.
  std::vector<std::string> light = Lines(File("light0.sum")), classic = Lines(File("classic0.sum"));
  // Erasing the first element of an empty vector is undefined, so an empty report has to end the
  // test here.
  ASSERT_FALSE(light.empty());
  light.erase(light.begin());
  classic.erase(classic.begin());
  EXPECT_EQ(light, classic);
}

TEST_F(PlotCommandsTest, SadWritesItsTablesAndPlot) {
  const CliResult r = Run("sad survey.prn --plot sad.png");
  ASSERT_EQ(r.status, 0) << r.out;
  const std::vector<std::string> lines = Lines(File("tavo_SAD.txt"));
  // The column names are in the fourth line, so more than four lines means that at least one row
  // follows them.
  ASSERT_GT(lines.size(), 4u);
  EXPECT_EQ(lines[3], "abund\tc_obs\tc_expLN\tc_expLS\trbins\tf_obs\tf_expLN\tf_expLS");
  EXPECT_EQ(PngSize(File("sad.png")), kDefaultSize);
}

TEST_F(PlotCommandsTest, JaccardPrintsThirtyClassCounts) {
  const CliResult r = Run("jaccard survey.prn --kind incidence --plot jaccard.png");
  ASSERT_EQ(r.status, 0) << r.out;
  const std::vector<std::string> lines = Lines(r.out);
  // Keeps lines.size() - 30 below from wrapping around, since the size is unsigned.
  ASSERT_GE(lines.size(), 30u);
  double pairs = 0;
  for (std::size_t i = lines.size() - 30; i < lines.size(); ++i) pairs += std::stod(lines[i]);
  // Each pair of species falls into one class, so the counts add up to 8 * 7 / 2 = 28. Sums of
  // small whole numbers are exact in a double, which allows EXPECT_EQ.
  EXPECT_EQ(pairs, 8 * 7 / 2);  // every species of the survey occurs somewhere
  EXPECT_EQ(PngSize(File("jaccard.png")), kDefaultSize);
}

TEST_F(PlotCommandsTest, FailuresAreReportedWithAStatus) {
  const struct {
    const char* args;
    int status;
    const char* message;
  } cases[] = {
      {"sad survey.prn --base 1", 1,
       "Can't plot Raw Species Abundance Distribution.\nLog base must be a number greater than "
       "1.\n"},
      {"sad survey.prn --plot sad.jpg", 1,
       "Can't save plot to sad.jpg: the name must end in .png or .pdf\n"},
      {"jaccard three.vec --kind abundance", 1,
       "Can't plot Abundance-based Jaccard Distribution.\nA vector input file has no "
       "sample-by-species table.\n"},
      {"jaccard survey.prn --kind both", 2, ""},
      {"run survey.prn --plot results.gif", 1,
       "Can't save plot to results.gif: the name must end in .png or .pdf\n"},
  };
  // The first case runs alone before the loop, so that no other command has yet had a chance to
  // write tavo_SAD.txt in this directory.
  EXPECT_EQ(Run(cases[0].args).status, 1);
  EXPECT_FALSE(Exists("tavo_SAD.txt"));  // a refused base writes no tables
  for (const auto& c : cases) {
    const CliResult r = Run(c.args);
    EXPECT_EQ(r.status, c.status) << c.args;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << "\n" << r.out;
  }
}

// Every kind as PNG and as PDF; the tables and the summary are those of
// the same job without a plot.
TEST_F(PlotCommandsTest, DiversitySavesEachKindAsPngAndPdf) {
  for (const std::string kind : {"size", "coverage", "completeness"}) {
    const std::string job = "diversity survey.prn --bootstrap 20 --seed 5 --plot-kind " + kind;
    CliResult r = Run(job + " --plot " + kind + ".png --out " + kind);
    ASSERT_EQ(r.status, 0) << kind << "\n" << r.out;
    // File takes a const char*. The temporary string behind c_str() lives until the end of the
    // full expression, which covers the call.
    EXPECT_EQ(PngSize(File((kind + ".png").c_str())), kDefaultSize) << kind;
    // Without --out this job leaves the tables of the PNG job alone, so size_curves.csv below
    // still comes from the run that drew size.png.
    r = Run(job + " --plot " + kind + ".pdf --theme light --legend outside");
    ASSERT_EQ(r.status, 0) << kind << "\n" << r.out;
    const std::string pdf = File((kind + ".pdf").c_str());
    EXPECT_EQ(pdf.rfind("%PDF", 0), 0u) << kind;
    EXPECT_NE(pdf.find("/MediaBox [0 0 470"), std::string::npos) << kind;
  }
  EXPECT_NE(File("size.png"), File("coverage.png"));
  EXPECT_NE(File("coverage.png"), File("completeness.png"));
  const CliResult plain = Run("diversity survey.prn --bootstrap 20 --seed 5 --out plain");
  ASSERT_EQ(plain.status, 0);
  EXPECT_EQ(File("plain_curves.csv"), File("size_curves.csv"));
  // Reusing --out plain leaves the plot as the only difference between the two jobs. It also
  // writes the plain tables again, so the comparison of plain_curves.csv comes first.
  const CliResult drawn =
      Run("diversity survey.prn --bootstrap 20 --seed 5 --out plain --plot again.png");
  EXPECT_EQ(drawn.out, plain.out);
}

// Every sample's curve of one order; the tables are those of the same job
// without a plot, and each order draws a picture of its own.
TEST_F(PlotCommandsTest, PerSamplePlotDrawsTheOrderAsked) {
  const std::string job = "diversity survey.prn --per-sample --bootstrap 10 --seed 2 --orders 0,2";
  const CliResult plain = Run(job + " --out plain");
  ASSERT_EQ(plain.status, 0) << plain.out;
  // The first pass gives no --order and takes the default picture, qfirst.png. The second asks for
  // order 2 and draws q2.png.
  for (const std::string order : {"", "2"}) {
    const std::string name = "q" + (order.empty() ? std::string("first") : order);
    const std::string flag = order.empty() ? "" : " --order " + order;
    const CliResult r = Run(job + " --out " + name + " --plot " + name + ".png" + flag);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, plain.out);
    EXPECT_EQ(File((name + "_curves.csv").c_str()), File("plain_curves.csv"));
    EXPECT_EQ(PngSize(File((name + ".png").c_str())), kDefaultSize);
  }
  // Shows that --order reaches the picture: the default one is not that of order 2.
  EXPECT_NE(File("qfirst.png"), File("q2.png"));

  const struct {
    const char* args;
    int status;
    const char* message;
    // Run returns standard output only, so each case names the file that should hold its message:
    // stdout.txt for status 1, stderr.txt for status 2.
    const char* stream;
  } refusals[] = {
      {" --plot q.png --order 1", 1,
       "Error: --order must be one of the orders analysed (--orders 0,2).\n", "stdout.txt"},
      {" --order 2", 2, "--order requires --plot", "stderr.txt"},
  };
  for (const auto& c : refusals) {
    EXPECT_EQ(Run(job + c.args).status, c.status) << c.args;
    EXPECT_NE(File(c.stream).find(c.message), std::string::npos) << c.args << File(c.stream);
  }
  EXPECT_FALSE(Exists("q.png"));
}

TEST_F(PlotCommandsTest, DiversityRefusesABadPlotKindOrFileName) {
  const struct {
    const char* args;
    int status;
    const char* message;
    const char* stream;
  } cases[] = {
      {"diversity survey.prn --plot d.png --plot-kind volume", 2,
       "--plot-kind: volume not in {size,coverage,completeness,samples,groups}", "stderr.txt"},
      {"diversity survey.prn --plot-kind coverage", 2, "--plot-kind requires --plot", "stderr.txt"},
      {"diversity survey.prn --plot d.gif", 1,
       "Can't save plot to d.gif: the name must end in .png or .pdf\n", "stdout.txt"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run(c.args).status, c.status) << c.args;
    // Read after the Run of the same case, since the next one overwrites both files.
    const std::string text = File(c.stream);
    EXPECT_NE(text.find(c.message), std::string::npos) << c.args << "\n" << text;
  }
  EXPECT_FALSE(Exists("d.png"));
}

}  // namespace
}  // namespace tavo
