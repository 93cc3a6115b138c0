// Immutable shared UTF-8 text; the empty string needs no node.
#pragma once

#include <compare>
#include <string_view>

#include "objects/node.hpp"
#include "objects/type_description.hpp"

namespace wire {

inline constexpr uint16_t string_kind = 0;

struct StringNode {
  NodeHeader header;
  uint32_t size;
  char text[1];  // `size` bytes follow the header
};

class String : public Handle {
 public:
  String() noexcept = default;
  String(std::string_view text);
  String(const char* text) : String(std::string_view(text)) {}

  std::string_view view() const noexcept {
    if (!node_) return {};
    auto* node = reinterpret_cast<const StringNode*>(node_);
    return {node->text, node->size};
  }
  bool operator==(const String& other) const noexcept { return view() == other.view(); }
  // Bytewise order, a proper prefix first.
  std::strong_ordering operator<=>(const String& other) const noexcept { return view().compare(other.view()) <=> 0; }
};

template <>
struct Described<String> {
  static constexpr const TypeDescription* value = &string_type;
};

extern const NodeKind string_node_kind;

}  // namespace wire
