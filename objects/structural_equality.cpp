#include "objects/structural_equality.hpp"

#include <cmath>
#include <functional>
#include <new>
#include <unordered_set>
#include <utility>
#include <vector>

#include "objects/interrupt.hpp"
#include "objects/json_buffer.hpp"
#include "objects/json_encoding.hpp"
#include "objects/string.hpp"
#include "objects/unknown_parts.hpp"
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

// Whether the two values write the same JSON.
Equality same_text(const TypeDescription& type, const void* a, const void* b, const ExtraParts* parts_a = nullptr,
                   const ExtraParts* parts_b = nullptr) {
  JsonBuffer text_a, text_b;
  const std::string_view error_a = encode_json(type, a, text_a, nullptr, parts_a);
  const std::string_view error_b = encode_json(type, b, text_b, nullptr, parts_b);
  if (error_a == encoding_stopped || error_b == encoding_stopped) return Equality::stopped;
  if (error_a == encoding_too_large || error_b == encoding_too_large) throw std::bad_alloc();
  const bool same = error_a.empty() && error_b.empty() && text_a.view() == text_b.view();
  return same ? Equality::equal : Equality::different;
}

class Comparison {
 public:
  Equality run(const TypeDescription& type, const void* a, const void* b) {
    pending_.reserve(64);
    pending_.push_back({&type, static_cast<const char*>(a), static_cast<const char*>(b)});
    while (!pending_.empty()) {
      const Pending next = pending_.back();
      pending_.pop_back();
      switch (compare(next)) {
        case Equality::equal:
          break;
        case Equality::different:
          return Equality::different;
        case Equality::stopped:
          return Equality::stopped;
      }
    }
    return Equality::equal;
  }

 private:
  // Compares what can be compared at once and queues the parts inside; a
  // variant's payload is compared at once too.
  Equality compare(Pending item) {
    for (;;) {
      const TypeDescription& type = *item.type;
      switch (type.kind) {
        case ValueKind::Record:
          for (uint32_t i = 0; i < type.field_count; ++i) {
            const FieldDescription& field = type.fields[i];
            const bool in_a = present(field, item.a);
            if (in_a != present(field, item.b)) return Equality::different;
            if (!in_a) continue;
            const char* a = item.a + field.offset;
            const char* b = item.b + field.offset;
            if (field.type->kind == ValueKind::Record || field.type->kind == ValueKind::Node) {
              if (field.type->kind != ValueKind::Node || at<const Handle>(a).node() != at<const Handle>(b).node()) {
                pending_.push_back({field.type, a, b});
              }
            } else if (!same_scalar(*field.type, a, b)) {
              return Equality::different;
            }
          }
          return Equality::equal;
        case ValueKind::Node: {
          const NodeHeader* a = at<const Handle>(item.a).node();
          const NodeHeader* b = at<const Handle>(item.b).node();
          const char* payload_a;
          const char* payload_b;
          const TypeDescription* payload;
          const Equality nodes = compare_nodes(type, item.a, item.b, a, b, payload, payload_a, payload_b);
          if (nodes != Equality::equal || !payload) return nodes;
          item = {payload, payload_a, payload_b};
          continue;
        }
        default:
          return verdict(same_scalar(type, item.a, item.b));
      }
    }
  }

  static bool same_scalar(const TypeDescription& type, const char* a, const char* b) {
    switch (type.kind) {
      case ValueKind::Double:
        return same_double(at<double>(a), at<double>(b));
      case ValueKind::Integer:
        return at<int32_t>(a) == at<int32_t>(b);
      case ValueKind::SafeLong:
        return at<int64_t>(a) == at<int64_t>(b);
      case ValueKind::Boolean:
        return at<bool>(a) == at<bool>(b);
      case ValueKind::String:
        return at<String>(a).view() == at<String>(b).view();
      case ValueKind::Enum:
        return at<uint16_t>(a) == at<uint16_t>(b);
      default:
        return false;
    }
  }

  static Equality verdict(bool same) { return same ? Equality::equal : Equality::different; }

  // Compares two nodes as far as their kinds and sizes; a variant's payload
  // is left in `payload` (nullptr when nothing is left to compare), the
  // elements of a sequence or map are queued.
  Equality compare_nodes(const TypeDescription& type, const char* handle_a, const char* handle_b, const NodeHeader* a,
                         const NodeHeader* b, const TypeDescription*& payload, const char*& payload_a,
                         const char*& payload_b) {
    payload = nullptr;
    if (a == b) return Equality::equal;
    // A missing collection writes as an empty one.
    if (!a || !b) {
      if (type.tag_kinds) return Equality::different;
      return verdict(element_count(a ? a : b) == 0);
    }
    if (!poll_.keep_going()) return Equality::stopped;
    if (a->kind != b->kind || a->tag != b->tag) return Equality::different;
    // A pair comes again only through a parent pair that comes again, so a
    // node with one owner is in as many pairs as its owner: only pairs of two
    // shared nodes need remembering.
    if (a->refs > 1 && b->refs > 1) {
      if (!compared_.emplace(a, b).second) return Equality::equal;  // compared or being compared
    }
    const NodeKind& kind = *node_kinds[a->kind];
    if (kind.shape == NodeShape::Unknown) return verdict(unknown_variant_text(a) == unknown_variant_text(b));
    // Unknown enum values and fields live beside the layout: nodes that hold
    // them (rare) compare by their whole text.
    if (kind.extended) return same_text(type, handle_a, handle_b);
    const char* start_a = reinterpret_cast<const char*>(a) + kind.item_offset;
    const char* start_b = reinterpret_cast<const char*>(b) + kind.item_offset;
    if (kind.shape == NodeShape::Variant) {
      payload = kind.item;
      payload_a = start_a;
      payload_b = start_b;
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

Equality compare_values(const TypeDescription& type, const void* a, const void* b, const ExtraParts* parts_a,
                        const ExtraParts* parts_b) {
  // Parts of root records live beside the layout: roots that hold any are
  // equal when they write the same JSON.
  if (parts_a || parts_b) [[unlikely]]
    return same_text(type, a, b, parts_a, parts_b);
  return Comparison().run(type, a, b);
}

}  // namespace wire
