/*
 * Builds the node of a non-empty String by copying its bytes after the header and size.
 * destroy_string releases the block through the cache at the same size it was asked with, so the
 * block goes back to its own class.
 */
#include "objects/string.hpp"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>

namespace wire {

namespace {

void destroy_string(NodeHeader* node) noexcept {
  const uint32_t size = reinterpret_cast<const StringNode*>(node)->size;
  free_node(node, std::max(sizeof(StringNode), offsetof(StringNode, text) + size));
}

}  // namespace

const NodeKind string_node_kind{destroy_string, NodeShape::String};

String::String(std::string_view text) {
  if (text.empty()) return;
  if (text.size() > std::numeric_limits<uint32_t>::max()) throw std::length_error("string too long");
  // Short texts still ask for the whole struct; destroy_string uses the same formula, so both land
  // in one size class.
  void* memory = allocate_node_fast(std::max(sizeof(StringNode), offsetof(StringNode, text) + text.size()));
  auto* node = new (memory) StringNode{{1, string_kind, 0}, static_cast<uint32_t>(text.size()), {}};
  std::memcpy(node->text, text.data(), text.size());
  node_ = &node->header;
}

}  // namespace wire
