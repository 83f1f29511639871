/*
 * Builds a small data set, writes it as matrix, vector and CSV text, reads the CSV back, and
 * summarizes its species. Survey supplies the data set for every test and computes its totals,
 * which the written texts and the summary are then checked against by hand-worked values.
 */
#include "core/table_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/community_table.h"
#include "core/dataset_ops.h"
#include "core/table_summary.h"
#include "tests/support/data_and_settings.h"

namespace tavo {
namespace {

DataSet Survey(std::vector<std::string> species, std::vector<std::string> samples) {
  DataSet data;
  data.Title = "Beetles 2024";
  data.Matrix = {{1, 0, 2}, {0, 0, 5}};
  data.QdMax = 2;
  data.SpMax = 3;
  data.SpeciesNames = std::move(species);
  data.SampleNames = std::move(samples);
  DataAndSettings G;
  // Only the DataSet part is assigned, so the settings keep their defaults; the return at the end
  // copies that part back out with the totals filled in.
  static_cast<DataSet&>(G) = data;
  MessageLog log;
  EXPECT_TRUE(ComputeTotals(G, log));
  return G;
}

TEST(TableText, WritesEachFormat) {
  const DataSet data = Survey({}, {});
  EXPECT_EQ(MatrixFileText(data), "Beetles 2024\n3 2\n1 0 2\n0 0 5\n");
  // The left column holds the sample totals 3 and 5, the right one each species' share of all 8
  // individuals: 1/8, 0/8 and 7/8. With three species and two samples, the last line has no left
  // value.
  EXPECT_EQ(VectorFileText(data),
            "Beetles 2024\n3 2\n"
            "         3  0.125000\n"
            "         5  0.000000\n"
            "            0.875000\n");
  EXPECT_EQ(CsvTableText(data),
            "\"\",\"sp1\",\"sp2\",\"sp3\"\n\"sample1\",1,0,2\n\"sample2\",0,0,5\n");
}

TEST(TableText, CsvReadsBackWithItsNamesEvenOddOnes) {
  const DataSet data = Survey({"Carabus \"big\"", "a,b", "7"}, {"plot 1", "2"});
  // The names "7" and "2" look like counts, and "a,b" holds the separator, so the round trip
  // depends on the quotes.
  EXPECT_EQ(CsvTableText(data),
            "\"\",\"Carabus \"\"big\"\"\",\"a,b\",\"7\"\n\"plot 1\",1,0,2\n\"2\",0,0,5\n");
  MessageLog log;
  CommunityTable table;
  ASSERT_TRUE(ReadCommunityTable(CsvTableText(data), {}, table, log)) << log.Text();
  EXPECT_EQ(table.matrix, data.Matrix);
  EXPECT_EQ(table.speciesNames, data.SpeciesNames);
  EXPECT_EQ(table.sampleNames, data.SampleNames);
}

TEST(SummarizeTable, CountsRareSpeciesAndRanksThePresentOnes) {
  DataSet data = Survey({"a", "b", "c"}, {});
  // The column totals are now a 1, b 0, c 2 and d 2, so the species count and the number present
  // are set to match: 4 and 3.
  data.Matrix = {{1, 0, 2, 1}, {0, 0, 0, 1}};
  data.SpMax = 4;
  data.SpeciesNames = {"a", "b", "c", "d"};
  data.SobsTotal = 3;
  const TableSummary summary = SummarizeTable(data, 2);
  EXPECT_EQ(summary.samples, 2);
  EXPECT_EQ(summary.species, 4);
  EXPECT_EQ(summary.present, 3);
  EXPECT_TRUE(summary.countsKnown);
  EXPECT_EQ(summary.singletons, 1);  // a
  EXPECT_EQ(summary.doubletons, 2);  // c and d
  ASSERT_EQ(summary.mostAbundant.size(), 2u);
  EXPECT_EQ(summary.mostAbundant[0].name, "c");  // ties keep the column order
  EXPECT_EQ(summary.mostAbundant[1].name, "d");
  // The second argument is only an upper bound on the ranking.
  EXPECT_EQ(SummarizeTable(data, 10).mostAbundant.size(), 3u);  // b has no individual
}

}  // namespace
}  // namespace tavo
