#include "objects/unknown_parts.hpp"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>
#include <utility>

#include "objects/collections.hpp"
#include "objects/value_layout.hpp"
#include "objects/wire.hpp"

namespace wire {

const uint16_t unknown_variant_kind = node_kind::unknown_variant_node;

bool conventional_enum_name(std::string_view name) noexcept {
  if (name.empty() || name[0] < 'A' || name[0] > 'Z') return false;
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; });
}

NodeHeader* make_unknown_variant(std::string_view text, size_t tag_begin, size_t tag_size, uint16_t tag_count) {
  if (text.size() > std::numeric_limits<uint32_t>::max()) throw std::length_error("unknown variant too long");
  void* memory = allocate_node(std::max(sizeof(UnknownVariantNode), offsetof(UnknownVariantNode, text) + text.size()));
  auto* node = new (memory) UnknownVariantNode{{1, unknown_variant_kind, tag_count},
                                               static_cast<uint32_t>(text.size()),
                                               static_cast<uint32_t>(tag_begin),
                                               static_cast<uint32_t>(tag_size),
                                               {}};
  std::memcpy(node->text, text.data(), text.size());
  return &node->header;
}

size_t extra_parts_offset(const NodeHeader* node, const NodeKind& kind) noexcept {
  size_t size = kind.item_offset;
  switch (kind.shape) {
    case NodeShape::Variant:
      size += kind.item->size;
      break;
    case NodeShape::Sequence:
      size += size_t{element_count(node)} * kind.item->size;
      break;
    case NodeShape::Map:
      size += size_t{element_count(node)} * kind.entry_size;
      break;
    default:
      break;
  }
  return (size + alignof(ExtraParts*) - 1) / alignof(ExtraParts*) * alignof(ExtraParts*);
}

const ExtraParts* extra_parts(const NodeHeader* node) noexcept {
  const NodeKind& kind = *node_kinds[node->kind];
  if (!kind.extended) return nullptr;
  return at<const ExtraParts*>(node, extra_parts_offset(node, kind));
}

std::string_view find_extra_part(const ExtraParts& parts, const NodeHeader* node, const void* address,
                                 ExtraKind kind) noexcept {
  const ptrdiff_t offset = static_cast<const char*>(address) - reinterpret_cast<const char*>(node);
  if (offset < 0) return {};
  auto found = std::lower_bound(parts.parts.begin(), parts.parts.end(), std::pair(static_cast<size_t>(offset), kind),
                                [](const ExtraPart& part, const std::pair<size_t, ExtraKind>& key) {
                                  return part.offset != key.first ? part.offset < key.first : part.kind < key.second;
                                });
  if (found == parts.parts.end() || found->offset != static_cast<size_t>(offset) || found->kind != kind) return {};
  return found->text.view();
}

void destroy_unknown_variant(NodeHeader* node) noexcept { free_node(node); }

void destroy_extended(NodeHeader* node) noexcept {
  const NodeKind& kind = *node_kinds[node->kind];
  delete at<ExtraParts*>(node, extra_parts_offset(node, kind));
  node_kinds[node->kind - unknown_variant_kind]->destroy(node);
}

}  // namespace wire
