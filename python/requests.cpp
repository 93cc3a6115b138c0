// ComputeNodeWithContext, and with_context() of the series classes.
#include "python/requests.hpp"

#include <string_view>
#include <vector>

#include "objects/variables.hpp"

namespace py {

namespace {

// Always throws. If the list of names cannot be created, the Python error that is already set
// propagates. Otherwise a ValueError is raised that shows the repr of the list.
[[gnu::cold]] void raise_unbound(const std::vector<std::string_view>& names) {
  Ref list(name_list(names));
  if (!list) throw ErrorAlreadySet{};
  PyErr_Format(PyExc_ValueError,
               "unbound variables %R: bind them in 'variables', or pass allow_unbound=True to send them unbound",
               list.get());
  throw ErrorAlreadySet{};
}

}  // namespace

Instance<ComputeNodeWithContext> request(wire::ComputeNode node, std::optional<VariableBindings> variables,
                                         std::optional<StringMapping<Instance<Dataset>>> dataset_references,
                                         std::optional<StrictBool> allow_unbound) {
  wire::ComputeNodeWithContext request{.seriesNode = std::move(node)};
  if (variables) request.context.variables = std::move(variables->map);
  if (dataset_references) {
    std::vector<wire::MapEntry<wire::String, wire::Dataset>> entries;
    entries.reserve(dataset_references->entries.size());
    // The entries are moved in the mapping's own order, and each dataset gives up its node.
    for (auto& [name, dataset] : dataset_references->entries) entries.push_back({std::move(name), std::move(dataset.node)});
    request.context.datasetReferences = std::move(entries);
  }
  // The check is skipped only when allow_unbound is given and true. Leaving it out and passing
  // False both check.
  if (!(allow_unbound && allow_unbound->value)) {
    std::vector<std::string_view> unbound;
    // A false result means the walk failed with a Python error already set. This is separate from
    // finding unbound names.
    if (!wire::collect_unbound_variables(request, unbound)) throw ErrorAlreadySet{};
    if (!unbound.empty()) raise_unbound(unbound);
  }
  return {std::move(request)};
}

Members ComputeNodeWithContext::members() {
  return {{to_json_method<ComputeNodeWithContext>()}};
}

}  // namespace py
