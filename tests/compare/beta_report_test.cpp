// The report texts, byte for byte: the distance matrix of the incidence
// example and the rows of its three assemblages together.

#include "compare/beta_report.h"

#include <gtest/gtest.h>

#include "worked_examples.h"

namespace tavo {
namespace {

CompareResult Incidence(int replicates) {
  WorkerPool pool(1);
  ComparisonSettings options;
  options.replicates = replicates;
  return CompareAssemblages(IncidenceTriple(), options, 1, pool);
}

TEST(BetaReport, DistanceMatrixInLsmatLayout) {
  const DistanceText d = DistanceMatrixText(Incidence(0), Measure::kMorisitaHorn, false);
  EXPECT_EQ(d.text,
            "\tB1\tB2\tB3\n"
            "B1\t0\t0.0454545454545456\t0.0454545454545456\n"
            "B2\t0.0454545454545456\t0\t0.197247706422019\n"
            "B3\t0.0454545454545456\t0.197247706422019\t0\n");
  EXPECT_EQ(d.undefined, 0);
}

TEST(BetaReport, TidyRowsOfPairsThenAllTogether) {
  const std::string table = BetaTableText(Incidence(20));
  EXPECT_NE(table.find("\nB1,B2,shared_species,0,5,5.65,"), std::string::npos);
  EXPECT_NE(table.find("\nB2,B3,bray_curtis,,"), std::string::npos);
  // Fourteen digits: the fifteenth of a sum of logarithms follows its order.
  EXPECT_NE(table.find("\n*,*,horn,1,0.66105761167611"), std::string::npos);
  EXPECT_NE(table.find(",0.803481854100354,"), std::string::npos);
  EXPECT_EQ(table.find("*,*,chao_jaccard"), std::string::npos);  // a pair measure only
  EXPECT_LT(table.rfind("\nB2,B3,"), table.find("\n*,*,"));
  // Without replicates the similarities have no SE or interval.
  const std::string plain = BetaTableText(Incidence(0));
  EXPECT_NE(plain.find("\nB1,B2,sorensen,0,0.526315789473684,0.437631"), std::string::npos);
  EXPECT_NE(plain.find(",,\n*,*,sorensen,0,"), std::string::npos);
}

// An undefined distance is written as nan and counted, for the log.
TEST(BetaReport, UndefinedDistancesAreCounted) {
  AssemblageSet set{DataKind::kAbundance,
                    4,
                    {MakeAssemblage("a", std::vector<std::int64_t>{1, 1, 1, 0}),
                     MakeAssemblage("b", std::vector<std::int64_t>{0, 1, 1, 1})}};
  WorkerPool pool(1);
  ComparisonSettings options;
  options.replicates = 0;
  const DistanceText d =
      DistanceMatrixText(CompareAssemblages(set, options, 1, pool), Measure::kMorisitaHorn, false);
  EXPECT_EQ(d.text, "\ta\tb\na\t0\tnan\nb\tnan\t0\n");
  EXPECT_EQ(d.undefined, 1);
}

}  // namespace
}  // namespace tavo
