// Whole requests: a series node with the context that binds its variables.
#pragma once

#include <optional>

#include "python/classes.hpp"
#include "python/coercion.hpp"
#include "python/variable_values.hpp"

namespace py {

// The variant of the compute node union that holds each series node.
inline wire::ComputeNode compute_node(const wire::NumericSeries& node) { return wire::ComputeNode::numeric(node); }
inline wire::ComputeNode compute_node(const wire::EnumSeries& node) { return wire::ComputeNode::enum_(node); }
inline wire::ComputeNode compute_node(const wire::RangeSeries& node) { return wire::ComputeNode::ranges(node); }
inline wire::ComputeNode compute_node(const wire::StructSeries& node) { return wire::ComputeNode::struct_(node); }

// The request of `node`: its context binds `variables` and
// `dataset_references`. Unless `allow_unbound`, ValueError when the node
// refers to a variable that is not bound.
Instance<ComputeNodeWithContext> request(wire::ComputeNode node, std::optional<VariableBindings> variables,
                                         std::optional<StringMapping<Instance<Dataset>>> dataset_references,
                                         std::optional<StrictBool> allow_unbound);

// with_context(variables, dataset_references, allow_unbound) of a series class.
template <class C>
Instance<ComputeNodeWithContext> with_context(const typename C::Node& self, std::optional<VariableBindings> variables,
                                              std::optional<StringMapping<Instance<Dataset>>> dataset_references,
                                              std::optional<StrictBool> allow_unbound) {
  return request(compute_node(self), std::move(variables), std::move(dataset_references), allow_unbound);
}

template <class C>
PyMethodDef with_context_method() {
  return method<C, with_context<C>>("with_context", "variables", "dataset_references", "allow_unbound");
}

}  // namespace py
