/*
 * Tests the text of the result file from single numbers up to the whole table. FormatValue and the
 * shuffle words are checked alone, then the header line that records data set and settings, then
 * the table itself. For the table, the fixture's Build fills statistics with recognisable numbers,
 * renders them and cuts the text back into names and rows, which Value looks up by column name.
 * Tests that need other settings change G before they call Build, since the text is made there.
 */
#include "runs/out_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "runs/result_tables.h"
#include "tests/support/data_and_settings.h"
#include "tests/support/temp_dir.h"

namespace tavo {
namespace {

struct FormatCase {
  double value;
  const char* text;
};

// Decimals give way as the number grows: 12345.678 fills nine characters, its negative would need
// ten and drops to two decimals, and 1e9 has ten digits and turns to exponent form. Infinities and
// NaN are printed as a bare -1. The leading blank keeps neighbouring fields apart.
TEST(FormatValue, FitsEveryNumberIntoABlankAndNineCharacters) {
  const double inf = std::numeric_limits<double>::infinity();
  const FormatCase cases[] = {
      {0.0, "     0.000"},
      {1.0, "     1.000"},
      {-1.0, "    -1.000"},
      {12345.678, " 12345.678"},
      {-12345.678, " -12345.68"},
      {123456.789, " 123456.79"},
      {1234567.89, " 1234567.9"},
      {12345678.9, "  12345679"},
      {-12345678.9, " -12345679"},
      {1e9, "  1.00e+09"},
      {1.5e12, "  1.50e+12"},
      {-1.5e12, " -1.50e+12"},
      {inf, "        -1"},
      {-inf, "        -1"},
      {std::numeric_limits<double>::quiet_NaN(), "        -1"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatValue(c.value), c.text) << c.value;
}

TEST(ShuffleOptionWord, NamesTheFiveMethodsAndNothingElse) {
  // The list is shifted by one so that option -1 finds index 0; the options -1 and 5 at the ends
  // must give an empty word.
  const char* words[] = {"",
                         "retain_samp_sizes",
                         "make_iid",
                         "make_iid_patchiness",
                         "make_iid_aggregationnb",
                         "exchangeable",
                         ""};
  for (int option = -1; option <= 5; ++option)
    EXPECT_EQ(ShuffleOptionWord(static_cast<ShuffleMethod>(option)), words[option + 1]) << option;
}

DataAndSettings SmallRecord() {
  DataAndSettings G;
  G.InputPath = "data/a.prn";
  G.SpMax = 3;
  G.SobsTotal = 2;
  G.QdMax = 2;
  G.ShufInds = 1;
  G.ShufSamples = 1;
  G.AggregNB_k = 1.0;
  G.Runs = 3;
  // The largest 32-bit unsigned value, which would come out as -1 if it were printed as signed.
  G.Seed = 4294967295u;
  G.CalcF3F5F6 = true;
  G.CalcMMFitted = true;
  G.Interpolate = true;
  G.RecalcC = true;
  G.RecalcCV = true;
  G.RareInfreqCut = 2;
  G.OutputName = "temp";
  G.SummaryFile = true;
  return G;
}

TEST(OutFileHeader, RecordsDataSetAndSettingsOnOneLine) {
  DataAndSettings G = SmallRecord();
  // One record serves as both arguments, as it holds the data set and the settings together.
  EXPECT_EQ(OutFileHeader(G, G),
            "data/a.prn(SpMax=3,Sobs=2,QdMax=2)(ShufInds=1;shuffleoption=retain_samp_sizes;"
            "patchiness=0.000;aggregNB_k=1.000;replace=1;shuf samples=1)(Runs=3,seed=4294967295)"
            "(shuf only pooled=0,shuf inc only=0;force inds=0;sep outfiles=0)"
            "(CalcTEst=0,CalcTEst2=0,CalcTM1m=0,TM1mStep=1,CalcF3,F5,F6=1)(B&O: interpolate=1)"
            "(xCE: recalc C=1,recalc CV=1,rareinfreqcut=2)(Version=3.2)\n");
  G.ShuffleOption = ShuffleMethod::kNone;
  // The header prints the opposite of this flag: NoReplace = 1 appears as replace=0.
  G.NoReplace = 1;
  G.Patchiness = 0.25;
  EXPECT_NE(
      OutFileHeader(G, G).find(";shuffleoption=;patchiness=0.250;aggregNB_k=1.000;replace=0;"),
      std::string::npos);
}

// The column names in the order of the file. Names and values are matched by position, so a column
// moved or added in the writer must be changed here at the same place.
const char* const kAllColumns[] = {
    "Qd",        "Sobs",      "Sobs_BV",   "Sqd",      "Sqd_BV",   "Inds",      "Inds_BV",
    "Chao1",     "Chao1_BV",  "Chao2",     "Chao2_BV", "F3m_P",    "F3m_q",     "F5m_P",
    "F5m_q",     "F6m_P",     "F6m_q",     "F6m_a",    "Jack1",    "Jack2",     "Jack3",
    "Jack4",     "Jack5",     "BO",        "BO_BV",    "Order",    "FAlpha",    "FAlpha_BV",
    "ACE",       "ACE_BV",    "ICE",       "ICE_BV",   "Boot",     "Boot_BV",   "MMm",
    "MMm_B",     "MMFm",      "MMFm_B",    "LN",       "LN_BV",    "LN_log2mn", "LN_log2sd",
    "Boot_RD",   "BO_RD",     "Chao1_RD",  "Chao2_RD", "ACE_RD",   "ICE_RD",    "JK1_RD",
    "JK2_RD",    "JK3_RD",    "JK4_RD",    "JK5_RD",   "LN_RD",    "F3m_D",     "F5m_D",
    "F6m_D",     "MMm_D",     "MMFm_D",    "Boot_RPD", "BO_RPD",   "Chao1_RPD", "Chao2_RPD",
    "ACE_RPD",   "ICE_RPD",   "JK1_RPD",   "JK2_RPD",  "JK3_RPD",  "JK4_RPD",   "JK5_RPD",
    "LN_RPD",    "F3m_PD",    "F5m_PD",    "F6m_PD",   "MMm_PD",   "MMFm_PD",   "Boot_RPO",
    "BO_RPO",    "Chao1_RPO", "Chao2_RPO", "ACE_RPO",  "ICE_RPO",  "JK1_RPO",   "JK2_RPO",
    "JK3_RPO",   "JK4_RPO",   "JK5_RPO",   "LN_RPO",   "Boot_QPC", "BO_QPC",    "Chao1_QPC",
    "Chao2_QPC", "ACE_QPC",   "ICE_QPC",   "JK1_QPC",  "JK2_QPC",  "JK3_QPC",   "JK4_QPC",
    "JK5_QPC",   "LN_QPC",    "F3m_QPC",   "F5m_QPC",  "F6m_QPC",  "MMm_QPC",   "MMFm_QPC",
};

// Cuts a names or values line into its fields of ten characters.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  for (std::size_t i = 0; i < line.size(); i += 10) fields.push_back(line.substr(i, 10));
  return fields;
}

// The field must hold something other than blanks: for an all-blank one the search gives npos, and
// substr throws.
std::string Trim(const std::string& field) { return field.substr(field.find_first_not_of(' ')); }

class OutFileTextTest : public ::testing::Test {
 protected:
  // Renders a table of Q rows and takes it apart into names and rows. It returns void because the
  // ASSERT macros need that. It may be called after G has been changed, but QdMax is set here.
  void Build(std::int32_t Q) {
    G.QdMax = Q;
    ASSERT_TRUE(AllocateResults(results, stats, 1, Q, 2, 2, log));
    for (std::int32_t q = 0; q < Q; ++q) {
      // Each filled column has its own range of tens and adds q, so a value in the wrong column or
      // row is recognised: Chao1 in row 2 is 22.
      stats.CountMean[q].Sobs = 10 + q;
      stats.Mean[q].Chao1 = 20 + q;
      stats.Fit[q].MMFm = 30 + q;
      // NaN stands for a deviation that cannot be computed and must be printed as the bare -1.
      stats.PDev[q].Boot = std::nan("");
    }
    stats.QPClose.Boot = 50;
    stats.FitQPClose.MMm = 75;
    const std::vector<std::string> lines = Lines(OutFileText(stats, G, G));
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(Q) + 2);
    names.clear();
    for (const std::string& field : Fields(lines[1])) names.push_back(Trim(field));
    rows.clear();
    for (std::size_t i = 2; i < lines.size(); ++i) rows.push_back(Fields(lines[i]));
  }
  // Returns the field with its blanks, so that alignment is compared too. An unknown name gives a
  // text that fails the comparison instead of an index out of range.
  std::string Value(std::size_t q, const std::string& name) const {
    for (std::size_t i = 0; i < names.size(); ++i)
      if (names[i] == name) return rows[q][i];
    return "missing";
  }

  DataAndSettings G = SmallRecord();
  MessageLog log;
  RunResults results;
  RunStatistics stats;
  std::vector<std::string> names;
  std::vector<std::vector<std::string>> rows;
};

TEST_F(OutFileTextTest, NamesAndValuesStayAlignedInFieldsOfTen) {
  Build(3);
  EXPECT_EQ(names, std::vector<std::string>(std::begin(kAllColumns), std::end(kAllColumns)));
  for (const auto& row : rows) {
    ASSERT_EQ(row.size(), names.size());
    for (const auto& field : row) EXPECT_EQ(field.size(), 10u);
  }
  // The first column counts samples from 1, while rows are indexed from 0.
  EXPECT_EQ(Value(0, "Qd"), "     1.000");
  EXPECT_EQ(Value(2, "Qd"), "     3.000");
  EXPECT_EQ(Value(1, "Sobs"), "    11.000");
  EXPECT_EQ(Value(2, "Chao1"), "    22.000");
  EXPECT_EQ(Value(2, "MMFm"), "    32.000");
  EXPECT_EQ(Value(0, "Boot_RPD"), "        -1");
}

TEST_F(OutFileTextTest, ClosenessStandsInTheLastRowOnly) {
  Build(3);
  for (std::size_t q = 0; q < 2; ++q) {
    // Here -1.000 is an ordinary number put in as a filler, unlike the bare -1 that marks a value
    // that is not finite.
    EXPECT_EQ(Value(q, "Boot_QPC"), "    -1.000");
    EXPECT_EQ(Value(q, "MMm_QPC"), "    -1.000");
  }
  EXPECT_EQ(Value(2, "Boot_QPC"), "    50.000");
  EXPECT_EQ(Value(2, "MMm_QPC"), "    75.000");
  // No closeness was set for LN, so the zero from AllocateResults is printed.
  EXPECT_EQ(Value(2, "LN_QPC"), "     0.000");
}

// With Q = 1 the first row is also the last, so it must show the closeness and not the filler.
TEST_F(OutFileTextTest, OneSampleCountCarriesTheClosenessInItsOnlyRow) {
  Build(1);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(Value(0, "Boot_QPC"), "    50.000");
}

TEST_F(OutFileTextTest, WithoutFittedMichaelisMentenNoMMFmColumnAppears) {
  G.CalcMMFitted = false;
  Build(2);
  std::vector<std::string> expected;
  for (const char* name : kAllColumns)
    if (std::string(name).rfind("MMFm", 0) != 0) expected.push_back(name);
  EXPECT_EQ(names, expected);
  for (const auto& row : rows) EXPECT_EQ(row.size(), expected.size());
}

}  // namespace
}  // namespace tavo
