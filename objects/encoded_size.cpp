/*
 * Computes a lower bound on the length of a value's text form (quotes, brackets, braces, commas
 * and colons) without recursing on nodes. value_size measures what lies in place and queues each
 * node whose size is not known yet. of repeats over the root until nothing is queued. Node sizes
 * are cached by address, so a shared node is measured once but counted at each place it appears.
 * largest_encoding gives the physical memory size, capped at PTRDIFF_MAX.
 */
#include "objects/encoded_size.hpp"

#include <unistd.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "objects/interrupt.hpp"
#include "objects/string.hpp"
#include "objects/unknown_parts.hpp"
#include "objects/value_layout.hpp"

namespace wire {

namespace {

// Measures nodes children first, from a heap stack, so no depth reaches the
// C stack; the size of each is kept for wherever it is shared.
class EncodedSize {
 public:
  // Nullopt when the interrupt check asked to stop.
  std::optional<uint64_t> of(const TypeDescription& type, const void* value) {
    // Each round measures the root again; sizes found in the inner loop replace the zeros counted
    // for queued nodes.
    for (;;) {
      uint64_t size = value_size(&type, value);
      if (unmeasured_.empty()) return size;
      while (!unmeasured_.empty()) {
        if (!poll_.keep_going()) return std::nullopt;
        const NodeHeader* node = unmeasured_.back();
        // A node can be queued more than once; copies already measured are dropped.
        if (sizes_.contains(node)) {
          unmeasured_.pop_back();
          continue;
        }
        const size_t waiting = unmeasured_.size();
        uint64_t measured = node_size(node);
        if (stopped_) return std::nullopt;
        // A node that queued children stays below them and is measured again afterwards, so a size
        // is stored only when all its children's sizes are known.
        if (unmeasured_.size() == waiting) {  // every child was measured already
          sizes_.emplace(node, measured);
          unmeasured_.pop_back();
        }
      }
    }
  }

 private:
  static void add(uint64_t& total, uint64_t size) {
    // Saturates at UINT64_MAX instead of wrapping.
    if (__builtin_add_overflow(total, size, &total)) total = UINT64_MAX;
  }

  // The size of a value laid out in place; a child node not yet measured is
  // queued and counts nothing this time.
  uint64_t value_size(const TypeDescription* type, const void* value) {
    switch (type->kind) {
      case ValueKind::Double:
      case ValueKind::Integer:
      case ValueKind::SafeLong:
        // Any number takes at least one character.
        return 1;
      case ValueKind::Boolean:
        // true takes 4 characters and false 5, so 4 is the least.
        return 4;
      case ValueKind::String:
        // The bytes plus two quotes; escaping could only add.
        return at<String>(value).view().size() + 2;
      case ValueKind::Enum:
        // An unknown value's name is kept by its node: at least its quotes.
        return at<uint16_t>(value) == unknown_enum_value ? 2 : type->names[at<uint16_t>(value)].size();
      case ValueKind::Record: {
        // Two braces; each present field adds its key text, one less for the first.
        uint64_t total = 2;
        bool first = true;
        for (uint32_t i = 0; i < type->field_count; ++i) {
          const FieldDescription& field = type->fields[i];
          if (!present(field, static_cast<const char*>(value))) continue;
          add(total, field.key.size() - (first ? 1 : 0));
          add(total, value_size(field.type, static_cast<const char*>(value) + field.offset));
          first = false;
        }
        return total;
      }
      case ValueKind::Node: {
        const NodeHeader* node = at<const Handle>(value).node();
        if (!node) return type->empty.size();
        auto found = sizes_.find(node);
        if (found != sizes_.end()) return found->second;
        // Counts 0 for now; of measures the node and comes back.
        unmeasured_.push_back(node);
        return 0;
      }
    }
    return 0;
  }

  uint64_t node_size(const NodeHeader* node) {
    const NodeKind& kind = *node_kinds[node->kind];
    const char* start = reinterpret_cast<const char*>(node) + kind.item_offset;
    uint64_t total = 0;
    switch (kind.shape) {
      case NodeShape::Variant:
        total = kind.prefix.size() + 1;
        add(total, value_size(kind.item, start));
        break;
      case NodeShape::Sequence:
        // [a,b,c] has 2 brackets and 2 commas: 1 + 3.
        total = 1 + element_count(node);  // brackets and commas
        for (uint32_t i = 0; i < element_count(node); ++i) {
          if (!poll_.keep_going()) return stop();
          add(total, value_size(kind.item, start + i * kind.item->size));
        }
        break;
      case NodeShape::Map:
        // Two braces, n - 1 commas and n colons: 2n + 1.
        total = 1 + 2 * uint64_t{element_count(node)};  // braces, commas and colons
        for (uint32_t i = 0; i < element_count(node); ++i) {
          if (!poll_.keep_going()) return stop();
          const char* entry = start + i * kind.entry_size;
          add(total, value_size(kind.key, entry));
          add(total, value_size(kind.item, entry + kind.value_offset));
        }
        break;
      case NodeShape::Unknown:
        total = unknown_variant_text(node).size();
        break;
      case NodeShape::String:
        break;
    }
    return total;
  }

  // Sets stopped_, which of checks after node_size returns.
  uint64_t stop() {
    stopped_ = true;
    return 0;
  }

  std::unordered_map<const NodeHeader*, uint64_t> sizes_;
  std::vector<const NodeHeader*> unmeasured_;
  InterruptPoll poll_;
  bool stopped_ = false;
};

}  // namespace

std::optional<uint64_t> encoded_size_at_least(const TypeDescription& type, const void* value) {
  return EncodedSize().of(type, value);
}

uint64_t largest_encoding() noexcept {
  const long pages = sysconf(_SC_PHYS_PAGES), page_size = sysconf(_SC_PAGESIZE);
  // sysconf returns -1 on failure, so PTRDIFF_MAX is used then.
  if (pages <= 0 || page_size <= 0) return PTRDIFF_MAX;
  return std::min<uint64_t>(static_cast<uint64_t>(pages) * static_cast<uint64_t>(page_size), PTRDIFF_MAX);
}

}  // namespace wire
