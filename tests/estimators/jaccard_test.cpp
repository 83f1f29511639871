/*
 * Checks the pairwise species indices on a four-sample table small enough to work out by hand.
 * Computed allocates and then fills square matrices in which the upper triangle of index holds the
 * incidence form and the lower triangle the abundance form. The tests read these cells directly,
 * as a list of pairs or as thirty class counts. The last test enters through JaccardOf, which
 * starts from a DataSet and can refuse it.
 */
#include "estimators/jaccard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

namespace tavo {
namespace {

// Species 0 and 1 share samples 0-2 with (1, 1), (2, 4), (5, 5); species 2
// lives alone in sample 3; species 3 occurs nowhere.
const Table kTable = {{1, 1, 0, 0}, {2, 4, 0, 0}, {5, 5, 0, 0}, {0, 0, 7, 0}};

// Rows of the table are samples, so table.size() is the sample count. Allocation has to come
// before ComputeJaccard, which fills the matrices it is given.
JaccardMatrices Computed(const Table& table, int species) {
  JaccardMatrices jm;
  AllocateJaccard(jm, static_cast<int>(table.size()), species);
  ComputeJaccard(jm, table);
  return jm;
}

TEST(Jaccard, BothTrianglesHoldTheirIndex) {
  const JaccardMatrices jm = Computed(kTable, 4);
  EXPECT_EQ(jm.allocated, 1);
  EXPECT_EQ(jm.index[0][1], 1.0);               // 3 / 3
  EXPECT_DOUBLE_EQ(jm.index[1][0], 16.0 / 18);  // 2 (1 + 2 + 5) / (2 + 6 + 10)
  EXPECT_EQ(jm.index[0][2], 0.0);               // never together
  // Below the diagonal the union adds abundances: 1 + 2 + 5 = 8 for species 0 and 7 for species 2.
  EXPECT_EQ(jm.unions[2][0], 8 + 7);
  EXPECT_EQ(jm.index[0][3], 0.0);           // species 0 occurs: a union of 3, nothing shared
  EXPECT_TRUE(std::isnan(jm.index[3][3]));  // a species found nowhere
}

TEST(Jaccard, ClassCountsOfOnePair) {
  const JaccardMatrices jm = Computed({{1, 1}, {2, 4}, {5, 5}, {0, 0}}, 2);
  const std::vector<double> incidence = JaccardClassCounts(jm, true);
  const std::vector<double> abundance = JaccardClassCounts(jm, false);
  ASSERT_EQ(incidence.size(), 30u);
  EXPECT_EQ(incidence[29], 1);
  // 16/18 = 0.889 lies between 26/30 = 0.867 and 27/30 = 0.9, hence class 26.
  EXPECT_EQ(abundance[26], 1);
  EXPECT_EQ(std::accumulate(abundance.begin(), abundance.end(), 0.0), 1);
}

TEST(Jaccard, PairsCountedOnceAndEmptyPairsNowhere) {
  const JaccardMatrices jm = Computed(kTable, 4);
  EXPECT_EQ(PairIndices(jm, true).size(), 6u);
  const std::vector<double> counts = JaccardClassCounts(jm, true);
  // (0,1) = 1; (0,2) (1,2) = 0; (0,3) (1,3) (2,3) = 0 too: species 3 is
  // absent where the other occurs, so those pairs have a union and no share.
  EXPECT_EQ(counts[29], 1);
  EXPECT_EQ(counts[0], 5);
  // A single species has no partner, so every class stays at 0.
  const JaccardMatrices one = Computed({{3}, {1}}, 1);
  const std::vector<double> none = JaccardClassCounts(one, false);
  EXPECT_EQ(std::accumulate(none.begin(), none.end(), 0.0), 0);
  JaccardMatrices freed = Computed(kTable, 4);
  FreeJaccard(freed);
  EXPECT_EQ(freed.allocated, 0);
  EXPECT_TRUE(freed.index.empty());
}

TEST(Jaccard, NeedsASampleBySpeciesTable) {
  DataSet data;
  data.SpMax = 4;
  data.QdMax = 4;
  data.Matrix = kTable;
  JaccardMatrices jm;
  ASSERT_EQ(JaccardOf(data, jm), JaccardCheck::kOk);
  EXPECT_EQ(JaccardClassCounts(jm, false), JaccardClassCounts(Computed(kTable, 4), false));
  data.IsVectorInput = 1;
  data.Matrix.clear();
  // A refused data set must leave the matrices unallocated.
  JaccardMatrices none;
  EXPECT_EQ(JaccardOf(data, none), JaccardCheck::kNoTable);
  EXPECT_EQ(none.allocated, 0);
}

}  // namespace
}  // namespace tavo
