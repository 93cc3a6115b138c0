/*
 * Keeps what a newer writer adds and this version does not know. make_unknown_variant builds a
 * node that holds a variant's JSON text. place_parts turns a freshly built node into its extended
 * twin: it copies the node's layout into a larger block and stores a pointer to an ExtraParts
 * after it, at the offset that extra_parts_offset derives from the node's shape and element count.
 * PartsHolder::find looks up a part by byte offset and kind, and OpenParts keeps a stack of
 * holders during a write but consults only the innermost. destroy_extended deletes the parts, then
 * calls the destroy function of the plain kind.
 */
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

// This is both the kind of unknown variant nodes and the amount added to a kind's number to reach
// its extended twin; place_parts and destroy_extended rely on that fixed distance.
const uint16_t unknown_variant_kind = node_kind::unknown_variant_node;

// An empty name or a first character outside A–Z fails at once. After that every character must be
// A–Z, 0–9 or '_', so "MEAN_2" passes while "Mean" and "2X" fail.
bool conventional_enum_name(std::string_view name) noexcept {
  if (name.empty() || name[0] < 'A' || name[0] > 'Z') return false;
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; });
}

NodeHeader* make_unknown_variant(std::string_view text, size_t tag_begin, size_t tag_size, uint16_t tag_count) {
  // The size is kept in 32 bits, so longer text is refused before allocating. tag_begin and
  // tag_size are narrowed without a check; they fit as long as the tag lies within the text.
  if (text.size() > std::numeric_limits<uint32_t>::max()) throw std::length_error("unknown variant too long");
  // The struct declares one byte of text, so the block holds the fixed fields plus exactly the
  // text, but never less than the struct itself; empty text still gets a full UnknownVariantNode.
  void* memory = allocate_node(std::max(sizeof(UnknownVariantNode), offsetof(UnknownVariantNode, text) + text.size()));
  auto* node = new (memory) UnknownVariantNode{{1, unknown_variant_kind, tag_count},
                                               static_cast<uint32_t>(text.size()),
                                               static_cast<uint32_t>(tag_begin),
                                               static_cast<uint32_t>(tag_size),
                                               {}};
  std::memcpy(node->text, text.data(), text.size());
  return &node->header;
}

namespace {

// The bytes of a node's own layout.
size_t layout_size(const NodeHeader* node, const NodeKind& kind) noexcept {
  // item_offset counts the bytes before the payload or first element. String and unknown shapes
  // add nothing beyond it. A sequence with item_offset 16 and 3 elements of 8 bytes gives 40.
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
  return size;
}

}  // namespace

size_t extra_parts_offset(const NodeHeader* node, const NodeKind& kind) noexcept {
  const size_t size = layout_size(node, kind);
  // This rounds up to pointer alignment: with 8-byte pointers, 40 stays 40 and 41 becomes 48.
  return (size + alignof(ExtraParts*) - 1) / alignof(ExtraParts*) * alignof(ExtraParts*);
}

const ExtraParts* extra_parts(const NodeHeader* node) noexcept {
  const NodeKind& kind = *node_kinds[node->kind];
  // Plain kinds have no pointer after their layout, so reading one there would run past the node.
  if (!kind.extended) return nullptr;
  return at<const ExtraParts*>(node, extra_parts_offset(node, kind));
}

std::string_view PartsHolder::find(const void* address, ExtraKind kind) const noexcept {
  if (!parts) return {};
  // Offsets count from the holder's base, either the node start or a root record; addresses before
  // the base have no part.
  const ptrdiff_t offset = static_cast<const char*>(address) - static_cast<const char*>(base);
  if (offset < 0) return {};
  // This is a binary search in the order ExtraParts keeps, by offset and then by kind. A hit needs
  // both the offset and the kind to be equal.
  auto found = std::lower_bound(parts->parts.begin(), parts->parts.end(), std::pair(static_cast<size_t>(offset), kind),
                                [](const ExtraPart& part, const std::pair<size_t, ExtraKind>& key) {
                                  return part.offset != key.first ? part.offset < key.first : part.kind < key.second;
                                });
  if (found == parts->parts.end() || found->offset != static_cast<size_t>(offset) || found->kind != kind) return {};
  return found->text.view();
}

void OpenParts::enter_node(size_t depth, const NodeHeader* node) {
  // The entry records the depth where the node's frames begin and where its layout ends, so find
  // can bound addresses and leave can pop it.
  open_.push_back(
      {depth, parts_of(node), reinterpret_cast<const char*>(node) + extra_parts_offset(node, *node_kinds[node->kind])});
}

std::string_view OpenParts::find(const void* address, ExtraKind kind) const noexcept {
  if (open_.empty()) return {};
  const Open& open = open_.back();
  // Only the innermost entry is consulted, so an address outside its bytes gets no part even if an
  // outer holder covers it.
  if (address < open.holder.base || address >= open.end) return {};
  return open.holder.find(address, kind);
}

PartsHolder parts_of(const NodeHeader* node) noexcept {
  const ExtraParts* parts = node ? extra_parts(node) : nullptr;
  return parts ? PartsHolder{parts, node} : PartsHolder{};
}

void place_parts(Handle& fresh, std::span<const PlacedParts> placed) {
  if (std::none_of(placed.begin(), placed.end(), [](const PlacedParts& place) { return place.parts; })) return;
  const NodeKind& kind = *node_kinds[fresh.node()->kind];
  auto extra = std::make_unique<ExtraParts>();
  for (const PlacedParts& place : placed) {
    if (!place.parts) continue;
    for (const ExtraPart& part : place.parts->parts) {
      // Part offsets were relative to their record. Adding item_offset and the record's place
      // among the items makes them relative to the node start, as ExtraPart::offset requires.
      extra->parts.push_back(
          {static_cast<uint32_t>(kind.item_offset + place.offset + part.offset), part.kind, part.text});
    }
  }
  if (extra->parts.empty()) return;
  // Parts arrive grouped by record; sorting restores the offset-then-kind order that find's binary
  // search needs.
  std::sort(extra->parts.begin(), extra->parts.end(), [](const ExtraPart& a, const ExtraPart& b) {
    return a.offset != b.offset ? a.offset < b.offset : a.kind < b.kind;
  });
  const size_t at = extra_parts_offset(fresh.node(), kind);
  // Allocating before releasing `fresh` means a throw here leaves it intact, and `extra` is freed
  // by its unique_ptr.
  char* memory = static_cast<char*>(allocate_node(at + sizeof(ExtraParts*)));
  // The node's bytes move as they are: its handles and strings own what they
  // point at wherever they lie, and the old memory is freed undestroyed.
  NodeHeader* old = fresh.release();
  std::memcpy(memory, old, layout_size(old, kind));
  free_node(old);
  ExtraParts* parts = extra.release();
  std::memcpy(memory + at, &parts, sizeof parts);
  auto* node = reinterpret_cast<NodeHeader*>(memory);
  // Adding unknown_variant_kind turns the kind into its extended twin, whose destroy is
  // destroy_extended.
  node->kind = static_cast<uint16_t>(node->kind + unknown_variant_kind);
  fresh = Handle(node);
}

// An unknown variant holds only bytes copied in by make_unknown_variant, so freeing the memory is
// enough.
void destroy_unknown_variant(NodeHeader* node) noexcept { free_node(node); }

void destroy_extended(NodeHeader* node) noexcept {
  const NodeKind& kind = *node_kinds[node->kind];
  // The parts are deleted first, while the twin's kind still locates their pointer. The plain
  // kind, found by subtracting the same distance, then releases the rest.
  delete at<ExtraParts*>(node, extra_parts_offset(node, kind));
  node_kinds[node->kind - unknown_variant_kind]->destroy(node);
}

}  // namespace wire
