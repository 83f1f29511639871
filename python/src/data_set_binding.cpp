// The data set as Python sees it: built from a numpy table of counts or
// loaded from a file, then handed back whole to the analyses. Python never
// changes it, so the analyses may read it without the GIL.

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <string>
#include <vector>

#include "bindings.h"
#include "tavo/data_set.h"
#include "tavo/load.h"

namespace tavo::python {
namespace {

namespace py = pybind11;
using Counts = py::array_t<std::int64_t, py::array::c_style | py::array::forcecast>;

// Turns a numpy table into a DataSet, or raises ValueError with the text of the check that failed.
// The Counts type makes pybind11 deliver int64 cells in one row-major block, converting the
// argument if needed, which is what lets the body read them as a flat span.
DataSet FromCounts(const Counts& counts, std::vector<std::string> samples,
                   std::vector<std::string> species, std::string title) {
  // This test must come before shape(1) is read, which exists only from two dimensions up. A 3 x 4
  // table passes and gives a span of 12 cells, sample 0 in the first four.
  if (counts.ndim() != 2) throw py::value_error("The counts must be a table: samples x species.");
  const std::span<const std::int64_t> cells(counts.data(), static_cast<std::size_t>(counts.size()));
  CountsNames names{std::move(title), std::move(samples), std::move(species)};
  CountsDataSet made = DataSetFromCounts(cells, static_cast<std::size_t>(counts.shape(0)),
                                         static_cast<std::size_t>(counts.shape(1)), names);
  if (made.check != CountsCheck::kOk) throw py::value_error(CountsCheckText(made.check));
  // A member of a local is not moved implicitly on return, so std::move spares a copy of the
  // table.
  return std::move(made.data);
}

DataSet Load(const std::string& path, bool speciesInRows, bool naAsZero, bool writeQuadratFile) {
  MessageLog log;
  LoadOptions options;
  options.writeQuadratFile = writeQuadratFile;
  options.table.speciesInRows = speciesInRows;
  options.table.naAsZero = naAsZero;
  // An empty optional means the load failed; the log then supplies the error's text.
  std::optional<DataSet> data = LoadDataSet(path, options, log);
  if (!data) throw py::value_error(LoadFailureText(log));
  return std::move(*data);
}

// Fills a fresh array, so Python may alter what it gets without touching the data set.
py::array_t<std::int64_t> CountsOf(const DataSet& data) {
  py::array_t<std::int64_t> counts({data.QdMax, data.SpMax});
  // Unchecked access skips bounds tests; the loops stay inside because QdMax and SpMax also set
  // the shape.
  auto cells = counts.mutable_unchecked<2>();
  for (std::int32_t q = 0; q < data.QdMax; ++q)
    for (std::int32_t s = 0; s < data.SpMax; ++s) cells(q, s) = data.Matrix[q][s];
  return counts;
}

template <class NameOf>
std::vector<std::string> Names(const DataSet& data, std::int32_t count, NameOf nameOf) {
  std::vector<std::string> names;
  for (std::int32_t i = 0; i < count; ++i) names.push_back(nameOf(data, i));
  return names;
}

}  // namespace

void BindDataSet(py::module_& m) {
  // No py::init is bound, so Python cannot construct a DataSet directly.
  py::class_<DataSet>(m, "DataSet", "A survey as tavo holds it; build one with tavo.data_set().")
      .def_readonly("title", &DataSet::Title)
      .def_readonly("path", &DataSet::InputPath)
      .def_readonly("is_vector", &DataSet::IsVectorInput)
      .def_readonly("samples", &DataSet::QdMax)
      .def_readonly("species", &DataSet::SpMax)
      .def_readonly("individuals", &DataSet::TotalInds)
      .def_readonly("sample_sizes", &DataSet::SampleSizes)
      .def_readonly("relative_abundances", &DataSet::RelAbund)
      .def("counts", &CountsOf, "The table of counts, samples x species (not for a vector file).")
      .def("sample_names", [](const DataSet& d) { return Names(d, d.QdMax, SampleName); })
      .def("species_names", [](const DataSet& d) { return Names(d, d.SpMax, SpeciesName); })
      .def("has_sample_names", [](const DataSet& d) { return !d.SampleNames.empty(); })
      .def("has_species_names", [](const DataSet& d) { return !d.SpeciesNames.empty(); });
  // Names pair with parameters by position, so both orders must change together.
  m.def("from_counts", &FromCounts, py::arg("counts"), py::arg("sample_names"),
        py::arg("species_names"), py::arg("title"));
  m.def("load", &Load, py::arg("path"), py::arg("species_in_rows"), py::arg("na_as_zero"),
        py::arg("write_quadrat_file"));
}

}  // namespace tavo::python
