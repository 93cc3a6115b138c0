/*
 * Collects the names of context variables using an explicit stack instead of recursion. run visits
 * the root, then pops Pending entries until none remain. visit pushes only fields and node items
 * whose type's Variables mark says they can hold a name. Nodes with several owners are remembered
 * in a set, so shared subtrees are walked once. Each newly visited node and each step of sorting
 * and deduplication asks the interrupt poll. collect_unbound_variables then drops the names that
 * the request's context binds, by merging two sorted sequences.
 */
#include "objects/variables.hpp"

#include <functional>
#include <unordered_set>

#include "objects/interrupt.hpp"
#include "objects/sorting.hpp"
#include "objects/string.hpp"
#include "objects/value_layout.hpp"
#include "objects/wire.hpp"

namespace wire {

namespace {

// A value still to be visited.
struct Pending {
  const TypeDescription* type;
  const char* value;
};

class VariableCollector {
 public:
  // names_ is the caller's vector, filled in place; its views point into the walked value.
  explicit VariableCollector(std::vector<std::string_view>& names) : names_(names) {}

  bool run(const TypeDescription& type, const void* value) {
    names_.clear();
    // The root's mark prunes the whole walk: None leaves names empty without reading the value.
    if (type.variables == Variables::None) return true;
    visit(&type, static_cast<const char*>(value));
    while (!pending_.empty()) {
      Pending next = pending_.back();
      pending_.pop_back();
      // The pop order does not matter, since the names are sorted afterwards.
      if (!visit(next.type, next.value)) return false;
    }
    return sort_distinct();
  }

 private:
  bool visit(const TypeDescription* type, const char* value) {
    switch (type->kind) {
      case ValueKind::String:
        if (type->variables == Variables::Name) names_.push_back(at<String>(value).view());
        return true;
      case ValueKind::Record:
        for (uint32_t i = 0; i < type->field_count; ++i) {
          const FieldDescription& field = type->fields[i];
          // Fields that cannot refer to a variable are not pushed, and neither are absent optional
          // fields or empty collections.
          if (field.type->variables != Variables::None && present(field, value)) {
            pending_.push_back({field.type, value + field.offset});
          }
        }
        return true;
      case ValueKind::Node:
        return visit_node(at<const Handle>(value).node());
      default:
        return true;
    }
  }

  bool visit_node(const NodeHeader* node) {
    // A null handle holds nothing. A shared node met again is skipped, since its names were
    // already gathered.
    if (!node || !first_visit(node)) return true;
    if (!poll_.keep_going()) return false;
    const NodeKind& kind = *node_kinds[node->kind];
    const char* items = reinterpret_cast<const char*>(node) + kind.item_offset;
    // When the items cannot refer to a variable, no element is pushed at all.
    if (kind.item->variables == Variables::None) return true;
    if (kind.shape == NodeShape::Variant) {
      pending_.push_back({kind.item, items});
      return true;
    }
    // Sequences and maps: the elements, or the value of each entry.
    const uint32_t stride = kind.shape == NodeShape::Map ? kind.entry_size : kind.item->size;
    const uint32_t offset = kind.shape == NodeShape::Map ? kind.value_offset : 0;
    const uint32_t count = element_count(node);
    for (uint32_t i = 0; i < count; ++i) pending_.push_back({kind.item, items + i * size_t{stride} + offset});
    return true;
  }

  // Sorts the names bytewise and drops repeats, asking the interrupt check as
  // it goes.
  bool sort_distinct() {
    if (!sort_stably(names_, std::less<std::string_view>(), poll_)) return false;
    size_t kept = 0;
    for (size_t i = 0; i < names_.size(); ++i) {
      if (!poll_.keep_going()) return false;
      // After sorting, equal names are adjacent, so comparing each with the last kept name drops
      // repeats: [a, a, b] keeps [a, b].
      if (kept == 0 || names_[i] != names_[kept - 1]) names_[kept++] = names_[i];
    }
    names_.resize(kept);
    return true;
  }

  // A node with one owner is reached only through that owner, which is
  // visited once; only nodes with several owners need remembering.
  bool first_visit(const NodeHeader* node) {
    if (node->refs == 1) return true;
    return visited_.insert(node).second;
  }

  std::vector<std::string_view>& names_;
  std::vector<Pending> pending_;
  std::unordered_set<const NodeHeader*> visited_;
  InterruptPoll poll_;
};

}  // namespace

bool collect_variables(const TypeDescription& type, const void* value, std::vector<std::string_view>& names) {
  return VariableCollector(names).run(type, value);
}

// The context's keys are walked with a cursor that skips keys below each name. A name is kept
// unless the cursor lands on an equal key, so names [a, b, c] with bound [b] keep [a, c].
bool collect_unbound_variables(const ComputeNodeWithContext& request, std::vector<std::string_view>& names) {
  if (!collect_variables(ComputeNode_type, &request.seriesNode, names)) return false;
  // Both are in bytewise order.
  const auto& bound = request.context.variables;
  auto next_bound = bound.begin();
  size_t kept = 0;
  InterruptPoll poll;
  for (std::string_view name : names) {
    if (!poll.keep_going()) return false;
    while (next_bound != bound.end() && next_bound->key.view() < name) ++next_bound;
    if (next_bound == bound.end() || next_bound->key.view() != name) names[kept++] = name;
  }
  names.resize(kept);
  return true;
}

}  // namespace wire
