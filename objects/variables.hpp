// The names of the context variables that a tree refers to.
#pragma once

#include <string_view>
#include <vector>

#include "objects/type_description.hpp"

namespace wire {

// Sets `names` to the distinct names of the context variables that the
// value of `type` at `value` refers to, in bytewise order; the views point
// into the value. A value with its own context contributes nothing. Each
// shared node is visited once, subtrees that cannot refer to a variable are
// skipped, and the walk keeps its place on the heap, never on the C stack.
// Returns false when the interrupt check asked to stop.
bool collect_variables(const TypeDescription& type, const void* value, std::vector<std::string_view>& names);

struct ComputeNodeWithContext;

// Sets `names` to the variables that the node of `request` refers to and its
// context does not bind, like collect_variables.
bool collect_unbound_variables(const ComputeNodeWithContext& request, std::vector<std::string_view>& names);

// The names that a wire value refers to, for code outside the Python module.
template <class T>
std::vector<std::string_view> variables_of(const T& value) {
  std::vector<std::string_view> names;
  collect_variables(*Described<T>::value, &value, names);
  return names;
}

}  // namespace wire
