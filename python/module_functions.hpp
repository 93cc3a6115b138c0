// The module functions over numeric series, in registration order; each
// declares one function for the module registry.
#pragma once

#include "python/python.hpp"

namespace py::module_functions {

PyMethodDef abs();
PyMethodDef cos();
PyMethodDef sin();
PyMethodDef tan();
PyMethodDef acos();
PyMethodDef asin();
PyMethodDef ln();
PyMethodDef log10();
PyMethodDef sqrt();
PyMethodDef atan2();
PyMethodDef max();
PyMethodDef mean();
PyMethodDef min();
PyMethodDef sum();
PyMethodDef product();
PyMethodDef numeric_if_else();

}  // namespace py::module_functions
