// Whole requests: a series node with the context that binds its variables.
#pragma once

#include <optional>

#include "python/classes.hpp"
#include "python/classes/variable_values.hpp"
#include "python/coercion.hpp"

namespace py {

using DatasetReferences = StringMapping<Instance<Dataset>, "dataset reference">;

// The request of `node`: its context binds `variables` and
// `dataset_references`. Unless `allow_unbound`, ValueError when the node
// refers to a variable that is not bound.
wire::ComputeNodeWithContext request(wire::ComputeNode node, std::optional<VariableBindings> variables,
                                     std::optional<DatasetReferences> dataset_references, bool allow_unbound);

// with_context(variables=None, dataset_references=None, allow_unbound=False)
// of a series class.
template <class C>
wire::ComputeNodeWithContext with_context(const typename C::Node& self, std::optional<VariableBindings> variables,
                                          std::optional<DatasetReferences> dataset_references,
                                          Default<bool, false> allow_unbound) {
  return request(compute_node(self), std::move(variables), std::move(dataset_references), allow_unbound.value);
}

Doc with_context_doc();

template <class C>
Method with_context_method() {
  return method<C, with_context<C>, "with_context">("variables", "dataset_references", "allow_unbound")
      .doc(with_context_doc());
}

}  // namespace py
