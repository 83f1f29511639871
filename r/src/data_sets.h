#pragma once
// The data sets R hands over: a samples x species matrix of counts, or the
// path of a file tavo reads. A refusal is an R error with tavo's sentence.

#include <Rcpp.h>

#include <string>
#include <vector>

#include "tavo/data_set.h"
#include "tavo/load.h"

namespace tavo_r {

// The counts of a numeric matrix (rows samples, columns species); its row
// and column names, when it has them, name the samples and species.
tavo::DataSet DataSetOfMatrix(const Rcpp::NumericMatrix& counts, const std::string& title);

// The file at path; the loader's warnings (cells of NA read as 0) join
// warnings, which R raises once the call has returned (a warning turned
// into an error must not jump over C++ frames).
tavo::DataSet DataSetOfFile(const std::string& path, const tavo::LoadOptions& options,
                            std::vector<std::string>& warnings);

// An element of the list R passes: a path (a character string) or a matrix.
tavo::DataSet DataSetOf(SEXP input, const std::string& title, std::vector<std::string>& warnings);

// R's error for a tavo message: its "Error: " opening is R's own word.
[[noreturn]] void StopWith(std::string message);

}  // namespace tavo_r
