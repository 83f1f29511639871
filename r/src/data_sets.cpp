/*
 * Turns what R passes into a tavo::DataSet. DataSetOf sends a character string to the file loader
 * and anything else to the matrix route, where each cell goes through CountOf before tavo checks
 * the table as a whole. Refusals from both routes end in StopWith, which throws a C++ exception,
 * so locals are destroyed before R sees the error.
 */
#include "data_sets.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace tavo_r {
namespace {

// Above any total tavo takes, so that DataSetFromCounts says what is wrong.
constexpr double kBeyondCounts = 4294967296.0;

// Converts one R double, for example 7.0 to 7, and refuses 2.5. NaN is tested first because it
// would slip past the later tests to the cast.
std::int64_t CountOf(double value) {
  if (std::isnan(value)) StopWith("A count is missing (NA).");
  // Infinity passes here and is capped below.
  if (value != std::floor(value) && std::isfinite(value))
    StopWith("A count is not a whole number.");
  // Capping precedes the cast, which is undefined for doubles outside int64: 1e20 becomes
  // 4294967296 and -1e20 becomes -1.
  if (std::fabs(value) >= kBeyondCounts)
    return value < 0 ? -1 : static_cast<std::int64_t>(kBeyondCounts);
  return static_cast<std::int64_t>(value);
}

std::vector<std::string> NamesOf(SEXP names) {
  if (Rf_isNull(names)) return {};
  return Rcpp::as<std::vector<std::string>>(names);
}

}  // namespace

void StopWith(std::string message) {
  if (message.rfind("Error: ", 0) == 0) message.erase(0, 7);
  while (!message.empty() && message.back() == '\n') message.pop_back();
  // The false leaves the R call out of the error.
  throw Rcpp::exception(message.c_str(), false);
}

tavo::DataSet DataSetOfMatrix(const Rcpp::NumericMatrix& counts, const std::string& title) {
  const std::size_t samples = counts.nrow(), species = counts.ncol();
  std::vector<std::int64_t> cells(samples * species);
  // R holds a matrix column by column; tavo takes it row by row.
  for (std::size_t q = 0; q < samples; ++q)
    for (std::size_t s = 0; s < species; ++s) cells[q * species + s] = CountOf(counts(q, s));
  tavo::CountsNames names{title, {}, {}};
  // Either element of dimnames may be NULL, which NamesOf turns into an empty list.
  if (SEXP dimnames = counts.attr("dimnames"); !Rf_isNull(dimnames)) {
    names.samples = NamesOf(VECTOR_ELT(dimnames, 0));
    names.species = NamesOf(VECTOR_ELT(dimnames, 1));
  }
  tavo::CountsDataSet made = tavo::DataSetFromCounts(cells, samples, species, names);
  if (made.check != tavo::CountsCheck::kOk) StopWith(tavo::CountsCheckText(made.check));
  return std::move(made.data);
}

tavo::DataSet DataSetOfFile(const std::string& path, const tavo::LoadOptions& options,
                            std::vector<std::string>& warnings) {
  tavo::MessageLog log;
  std::optional<tavo::DataSet> data = tavo::LoadDataSet(path, options, log);
  if (!data) {
    // A log of progress alone still says more than an empty message.
    const std::string reason = tavo::LoadFailureText(log);
    StopWith(reason.empty() ? log.Text() : reason);
  }
  // 9 is the length of "Warning: ".
  for (const std::string& line : log.Lines())
    if (line.rfind("Warning: ", 0) == 0) warnings.push_back(line.substr(9));
  return std::move(*data);
}

tavo::DataSet DataSetOf(SEXP input, const std::string& title, std::vector<std::string>& warnings) {
  if (TYPEOF(input) == STRSXP) return DataSetOfFile(Rcpp::as<std::string>(input), {}, warnings);
  return DataSetOfMatrix(Rcpp::NumericMatrix(input), title);
}

}  // namespace tavo_r
