/*
 * Checks the numeric helpers beneath the curve fit: arrays with chosen lower bounds, error
 * reporting, the gaussj linear solver, and mean, variance and sorting. Failures don't throw here;
 * they clear FitOk in the FittingState and go as text to its debug file, so the failure tests look
 * at one or both. The solver tests build their one-based matrices through MatrixOf.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "debug_capture.h"
#include "estimators/descriptive_statistics.h"
#include "estimators/fitting_state.h"
#include "estimators/gaussj.h"
#include "estimators/one_based_arrays.h"

namespace tavo {
namespace {

TEST(OneBasedArrays, AddressedFromTheirLowerBounds) {
  DebugFile debug;
  FittingState fit(debug);
  Vector v = MakeVector(fit, 1, 3);
  v[1] = 1.0;
  v[3] = 3.0;
  EXPECT_EQ(v.lo(), 1);
  // The upper bound is the last valid index, not one past it.
  EXPECT_EQ(v.hi(), 3);
  Matrix m = MakeMatrix(fit, 1, 2, 1, 3);
  m(2, 3) = 7.0;
  EXPECT_EQ(m(2, 3), 7.0);
  EXPECT_TRUE(fit.FitOk);
}

TEST(OneBasedArrays, ImpossibleBoundsAreReportedAllocationFailures) {
  test::DebugCapture debug;
  FittingState fit(debug.file);
  // An upper bound far below the lower one forces the failure without asking for huge memory. The
  // calls share one debug file, so their messages must appear in call order; for a matrix, bad row
  // bounds give failure 1 and bad column bounds failure 2.
  EXPECT_TRUE(MakeVector(fit, 1, -5).empty());
  EXPECT_FALSE(fit.FitOk);
  EXPECT_TRUE(MakeIntVector(fit, 1, -5).empty());
  EXPECT_TRUE(MakeMatrix(fit, 1, -5, 1, 1).empty());
  EXPECT_TRUE(MakeMatrix(fit, 1, 1, 1, -5).empty());
  EXPECT_EQ(debug.Text(),
            "Numerical Recipes run-time error...\nallocation failure in vector()\n"
            "Numerical Recipes run-time error...\nallocation failure in ivector()\n"
            "Numerical Recipes run-time error...\nallocation failure 1 in matrix()\n"
            "Numerical Recipes run-time error...\nallocation failure 2 in matrix()\n");
}

TEST(ReportNumericError, MarksTheFitFailedAndWritesNothingWithoutDebugOutput) {
  // With the debug file never opened, the cleared flag is the only trace of the error.
  DebugFile closed;
  FittingState fit(closed);
  ReportNumericError(fit, "gaussj: Singular Matrix-2");
  EXPECT_FALSE(fit.FitOk);
}

// Copies zero-based rows into a one-based matrix, hence the shift by one. There must be at least
// one row, and none shorter than the first, which sets the width.
Matrix MatrixOf(FittingState& fit, const std::vector<std::vector<double>>& rows) {
  const long r = static_cast<long>(rows.size());
  const long c = static_cast<long>(rows.front().size());
  Matrix m = MakeMatrix(fit, 1, r, 1, c);
  for (long i = 1; i <= r; ++i) {
    for (long j = 1; j <= c; ++j) m(i, j) = rows[i - 1][j - 1];
  }
  return m;
}

TEST(Gaussj, SolvesAndInverts) {
  DebugFile debug;
  FittingState fit(debug);
  // Kept apart from the matrix because gaussj overwrites its arguments: a becomes the inverse and
  // b the solutions. The product below needs the original values.
  const std::vector<std::vector<double>> a_rows{{2, 1, -1}, {-3, -1, 2}, {-2, 1, 2}};
  Matrix a = MatrixOf(fit, a_rows);
  Matrix b = MatrixOf(fit, {{8, 1}, {-11, 0}, {-3, 0}});
  gaussj(fit, a, 3, b, 2);
  EXPECT_TRUE(fit.FitOk);
  const double x[3] = {2, 3, -1};
  for (int i = 1; i <= 3; ++i) EXPECT_NEAR(b(i, 1), x[i - 1], 1e-12);
  // The second right-hand side e1 gives the first column of the inverse.
  for (int i = 1; i <= 3; ++i) EXPECT_NEAR(b(i, 2), a(i, 1), 1e-12);
  // Inverse times original must give the identity.
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 3; ++j) {
      double product = 0.0;
      for (int k = 1; k <= 3; ++k) product += a(i, k) * a_rows[k - 1][j - 1];
      EXPECT_NEAR(product, i == j ? 1.0 : 0.0, 1e-12) << i << "," << j;
    }
  }
}

TEST(Gaussj, EqualPivotCandidatesGoToTheOneFoundLater) {
  // |7| appears twice; taking (3, 2) rather than (1, 3) first changes the
  // last bits of the third unknown (...317 against ...314).
  DebugFile debug;
  FittingState fit(debug);
  Matrix a = MatrixOf(fit, {{3, 2, 7}, {2, 6, 6}, {6, -7, 5}});
  Matrix b = MatrixOf(fit, {{1}, {2}, {3}});
  gaussj(fit, a, 3, b, 1);
  // Exact comparison is intended: a tolerance would accept either pivot order, and the order is
  // what this test pins.
  EXPECT_EQ(b(1, 1), 1.6585365853658534);
  EXPECT_EQ(b(2, 1), 0.4878048780487803);
  EXPECT_EQ(b(3, 1), -0.7073170731707317);
}

struct SingularCase {
  const char* name;
  std::vector<std::vector<double>> a;
  const char* message;
};

TEST(Gaussj, ReportsSingularMatricesAndGoesOn) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // For the dependent rows, the largest element 4 is the first pivot and leaves 1 - 2 * 2 / 4 = 0
  // for the second. With NaN throughout, every ordered comparison is false, so no element can win
  // the pivot search.
  const SingularCase cases[] = {
      {"dependent rows", {{1, 2}, {2, 4}}, "gaussj: Singular Matrix-2"},
      {"zero matrix", {{0, 0}, {0, 0}}, "gaussj: Singular Matrix-2"},
      {"no pivot to choose", {{nan, nan}, {nan, nan}}, "gaussj: Singular Matrix-1"},
  };
  for (const SingularCase& c : cases) {
    // A new capture and state for each case, so that an earlier failure cannot satisfy the checks
    // of a later one.
    test::DebugCapture debug;
    FittingState fit(debug.file);
    Matrix a = MatrixOf(fit, c.a);
    Matrix b = MatrixOf(fit, {{1}, {1}});
    gaussj(fit, a, 2, b, 1);
    EXPECT_FALSE(fit.FitOk) << c.name;
    EXPECT_NE(
        debug.Text().find(std::string("Numerical Recipes run-time error...\n") + c.message + "\n"),
        std::string::npos)
        << c.name << ": " << debug.Text();
    // At least one unknown must be infinite or NaN after a singular matrix.
    EXPECT_FALSE(std::isfinite(b(1, 1)) && std::isfinite(b(2, 1))) << c.name;
  }
}

struct VarianceCase {
  std::vector<double> x;
  double mean;
  double variance;
};

TEST(DescriptiveStatistics, MeanAndSampleVariance) {
  // A single value has variance 0, where dividing by n - 1 would give 0 / 0. For 1, 2, 3, 4 the
  // squared deviations 2.25 + 0.25 + 0.25 + 2.25 sum to 5, divided by 3.
  const VarianceCase cases[] = {
      {{7.0}, 7.0, 0.0},
      {{3.0, 8.0}, 5.5, 12.5},  // (a - b)^2 / 2
      {{1.0, 2.0, 3.0, 4.0}, 2.5, 5.0 / 3.0},
  };
  for (const VarianceCase& c : cases) {
    EXPECT_DOUBLE_EQ(Mean(c.x), c.mean);
    EXPECT_DOUBLE_EQ(SampleVariance(c.x, Mean(c.x)), c.variance);
  }
}

TEST(DescriptiveStatistics, SortAscendingPutsNaNLast) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<double> x{3.0, nan, -1.0, 2.0, nan, 2.0};
  SortAscending(x);
  // The numbers are compared apart from the NaNs, since NaN equals nothing, itself included, and a
  // comparison of the whole vector would fail.
  EXPECT_EQ((std::vector<double>{x[0], x[1], x[2], x[3]}),
            (std::vector<double>{-1.0, 2.0, 2.0, 3.0}));
  EXPECT_TRUE(std::isnan(x[4]) && std::isnan(x[5]));
}

}  // namespace
}  // namespace tavo
