// The Python classes of the module: the wire node each instance holds. Their
// members are declared by the unit of each class family.
#pragma once

#include "objects/wire.hpp"
#include "python/binding.hpp"

namespace py {

#define COMPUTE_CLASS(Name, NodeType)                 \
  struct Name {                                       \
    using Node = NodeType;                            \
    static constexpr const char* name = #Name;        \
    static inline PyTypeObject* type = nullptr;       \
    static Members members();                         \
  }

COMPUTE_CLASS(IntegerConstant, wire::IntegerConstant);
COMPUTE_CLASS(StringConstant, wire::StringConstant);
COMPUTE_CLASS(Duration, wire::Duration);
COMPUTE_CLASS(FloatConstant, wire::DoubleConstant);

#undef COMPUTE_CLASS

}  // namespace py
