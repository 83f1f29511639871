// tavo._tavo: the thin layer between Python and tavo's API. Tables come in
// as numpy arrays and leave as tavo's own CSV texts and figures; argument
// handling, DataFrames and pictures are the Python package's.

#include "bindings.h"
#include "tavo/version.h"

PYBIND11_MODULE(_tavo, m) {
  m.doc() = "The computation of tavo, called by the tavo package.";
  m.attr("version") = std::string(tavo::kVersion);
  tavo::python::BindDataSet(m);
  tavo::python::BindDiversity(m);
  tavo::python::BindAccumulate(m);
  tavo::python::BindCompare(m);
  tavo::python::BindCsvBlocks(m);
}
