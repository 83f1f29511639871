#pragma once
// The parts of the extension module tavo._tavo, one function per capability
// of the API it binds; module.cpp puts them together.

#include <pybind11/pybind11.h>

namespace tavo::python {

void BindDataSet(pybind11::module_& m);
void BindDiversity(pybind11::module_& m);
void BindAccumulate(pybind11::module_& m);
void BindCompare(pybind11::module_& m);
void BindCsvBlocks(pybind11::module_& m);

}  // namespace tavo::python
