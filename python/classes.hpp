// The Python classes of the module (see registry.hpp) and the wire node (or
// builder state) an instance of each holds. Each class family's unit defines
// `members()`.
#pragma once

#include "objects/wire.hpp"
#include "python/binding.hpp"
#include "python/registry.hpp"

namespace py {

// Builder states, defined by the units of the builder classes.
struct CategoricalEqualityState;
struct CategoryRangesState;
struct DurationFilterState;
struct NumericEqualityState;
struct GroupWithinRangesState;
struct ThresholdRangesState;

#define COMPUTE_CLASS(Name, NodeType)           \
  struct Name {                                 \
    using Node = NodeType;                      \
    static constexpr const char* name = #Name;  \
    static inline PyTypeObject* type = nullptr; \
    static Members members();                   \
  };

COMPUTE_REGISTRY(COMPUTE_CLASS, COMPUTE_NO_ENTRY)

#undef COMPUTE_CLASS

}  // namespace py
