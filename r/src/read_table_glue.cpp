// tavo::read_table(): a file tavo reads, as an integer matrix of counts
// (samples x species) named as the file names them.

#include <Rcpp.h>

#include <string>
#include <vector>

#include "data_sets.h"

namespace {

// R marks a dimension without names by NULL, so an empty list of names becomes that.
SEXP NamesOrNull(const std::vector<std::string>& names) {
  return names.empty() ? R_NilValue : static_cast<SEXP>(Rcpp::wrap(names));
}

}  // namespace

// [[Rcpp::export]]
Rcpp::List tavo_read_table_cpp(std::string path, bool speciesInRows, bool naAsZero) {
  tavo::LoadOptions options;
  options.table.speciesInRows = speciesInRows;
  options.table.naAsZero = naAsZero;
  std::vector<std::string> warnings;
  const tavo::DataSet data = tavo_r::DataSetOfFile(path, options, warnings);
  // This must come before the matrix is filled, since a vector file has no counts per sample to
  // copy.
  if (data.IsVectorInput)
    tavo_r::StopWith(path +
                     " is a vector file: it holds sample sizes and relative abundances, not "
                     "counts per sample. accumulate() takes its path as it is.");
  Rcpp::IntegerMatrix counts(data.QdMax, data.SpMax);
  for (int q = 0; q < data.QdMax; ++q)
    for (int s = 0; s < data.SpMax; ++s) counts(q, s) = data.Matrix[q][s];
  // Rows come first in dimnames, so samples precede species, matching counts(q, s); R refuses
  // names whose number differs from the dimension.
  counts.attr("dimnames") =
      Rcpp::List::create(NamesOrNull(data.SampleNames), NamesOrNull(data.SpeciesNames));
  // The loader's warnings travel back as data beside the counts instead of being raised here.
  return Rcpp::List::create(Rcpp::Named("counts") = counts, Rcpp::Named("title") = data.Title,
                            Rcpp::Named("warnings") = warnings);
}
