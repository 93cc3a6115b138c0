// The module functions, declared for the module registry (registry.hpp);
// each returns the declaration of one function.
#pragma once

#include "python/binding/class_registry.hpp"
#include "python/registry.hpp"

namespace py::module_functions {

#define COMPUTE_FUNCTION(name) Method name();
COMPUTE_REGISTRY(COMPUTE_NO_ENTRY, COMPUTE_FUNCTION)
#undef COMPUTE_FUNCTION

}  // namespace py::module_functions
