#include "objects/structural_equality.hpp"

#include <cmath>
#include <functional>
#include <unordered_set>
#include <utility>
#include <vector>

#include "objects/interrupt.hpp"
#include "objects/string.hpp"
#include "objects/value_layout.hpp"

namespace wire {

namespace {

struct Pending {
  const TypeDescription* type;
  const char* a;
  const char* b;
};

struct PairHash {
  size_t operator()(const std::pair<const NodeHeader*, const NodeHeader*>& pair) const noexcept {
    return std::hash<const void*>()(pair.first) * 31 ^ std::hash<const void*>()(pair.second);
  }
};

bool same_double(double a, double b) {
  if (!std::isfinite(a) || !std::isfinite(b)) return !std::isfinite(a) && !std::isfinite(b);
  return a == b && std::signbit(a) == std::signbit(b);
}

class Comparison {
 public:
  Equality run(const TypeDescription& type, const void* a, const void* b) {
    pending_.push_back({&type, static_cast<const char*>(a), static_cast<const char*>(b)});
    while (!pending_.empty()) {
      const Pending next = pending_.back();
      pending_.pop_back();
      switch (compare(next)) {
        case Equality::equal: break;
        case Equality::different: return Equality::different;
        case Equality::stopped: return Equality::stopped;
      }
    }
    return Equality::equal;
  }

 private:
  // Compares what can be compared at once and queues the parts inside.
  Equality compare(const Pending& item) {
    const TypeDescription& type = *item.type;
    switch (type.kind) {
      case ValueKind::Double: return verdict(same_double(at<double>(item.a), at<double>(item.b)));
      case ValueKind::Integer: return verdict(at<int32_t>(item.a) == at<int32_t>(item.b));
      case ValueKind::SafeLong: return verdict(at<int64_t>(item.a) == at<int64_t>(item.b));
      case ValueKind::Boolean: return verdict(at<bool>(item.a) == at<bool>(item.b));
      case ValueKind::String: return verdict(at<String>(item.a).view() == at<String>(item.b).view());
      case ValueKind::Enum: return verdict(at<uint16_t>(item.a) == at<uint16_t>(item.b));
      case ValueKind::Record:
        for (uint32_t i = 0; i < type.field_count; ++i) {
          const FieldDescription& field = type.fields[i];
          const bool in_a = present(field, item.a);
          if (in_a != present(field, item.b)) return Equality::different;
          if (in_a) pending_.push_back({field.type, item.a + field.offset, item.b + field.offset});
        }
        return Equality::equal;
      case ValueKind::Node: return compare_nodes(type, at<const Handle>(item.a).node(), at<const Handle>(item.b).node());
    }
    return Equality::different;
  }

  static Equality verdict(bool same) { return same ? Equality::equal : Equality::different; }

  Equality compare_nodes(const TypeDescription& type, const NodeHeader* a, const NodeHeader* b) {
    if (a == b) return Equality::equal;
    // A missing collection writes as an empty one.
    const bool union_type = type.tag_kinds != nullptr;
    if (!a || !b) {
      if (union_type) return Equality::different;
      const NodeHeader* present = a ? a : b;
      return verdict(element_count(present) == 0);
    }
    if (!poll_.keep_going()) return Equality::stopped;
    if (a->kind != b->kind || a->tag != b->tag) return Equality::different;
    // A pair comes again only through a parent pair that comes again, so a
    // node with one owner is in as many pairs as its owner: only pairs of two
    // shared nodes need remembering.
    if (a->refs.load(std::memory_order_relaxed) > 1 && b->refs.load(std::memory_order_relaxed) > 1) {
      if (!compared_.emplace(a, b).second) return Equality::equal;  // compared or being compared
    }
    const NodeKind& kind = *node_kinds[a->kind];
    const char* start_a = reinterpret_cast<const char*>(a) + kind.item_offset;
    const char* start_b = reinterpret_cast<const char*>(b) + kind.item_offset;
    if (kind.shape == NodeShape::Variant) {
      pending_.push_back({kind.item, start_a, start_b});
      return Equality::equal;
    }
    const uint32_t count = element_count(a);
    if (count != element_count(b)) return Equality::different;
    const uint32_t stride = kind.shape == NodeShape::Map ? kind.entry_size : kind.item->size;
    for (uint32_t i = count; i-- > 0;) {
      const char* entry_a = start_a + size_t{i} * stride;
      const char* entry_b = start_b + size_t{i} * stride;
      if (kind.shape == NodeShape::Map) {
        const bool keys_equal = kind.key->kind == ValueKind::String
                                    ? at<String>(entry_a).view() == at<String>(entry_b).view()
                                    : at<uint16_t>(entry_a) == at<uint16_t>(entry_b);
        if (!keys_equal) return Equality::different;
        pending_.push_back({kind.item, entry_a + kind.value_offset, entry_b + kind.value_offset});
      } else {
        pending_.push_back({kind.item, entry_a, entry_b});
      }
    }
    return Equality::equal;
  }

  std::vector<Pending> pending_;
  std::unordered_set<std::pair<const NodeHeader*, const NodeHeader*>, PairHash> compared_;
  InterruptPoll poll_;
};

}  // namespace

Equality compare_values(const TypeDescription& type, const void* a, const void* b) {
  return Comparison().run(type, a, b);
}

}  // namespace wire
