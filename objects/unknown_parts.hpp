// What a newer writer adds and this version does not know, kept when JSON is
// read with allow_unknown so that it is written back unchanged:
//
// - a union variant with an unknown tag: a node of its own kind (shape
//   NodeShape::Unknown) holding the variant's JSON without whitespace
//   outside strings;
// - an enum value with an unknown name: stored as unknown_enum_value, its
//   name kept by the node whose bytes hold it;
// - fields that a known record does not have: their text (`,"key":value...`)
//   kept by the node whose bytes hold the record.
//
// A node that holds either of the last two is of the extended twin of its
// kind: the same layout followed by a pointer to its ExtraParts. Nodes
// without unknown parts are laid out as they always are. A record held
// outside any node (the record a Python object itself holds) keeps its
// parts beside it, owned by its holder: see PartsHolder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "objects/node.hpp"
#include "objects/string.hpp"
#include "objects/type_description.hpp"

namespace wire {

// An enum value whose name the schema does not know.
inline constexpr uint16_t unknown_enum_value = 0xFFFF;

// Whether `name` has the form of an enum value of the JSON conventions:
// upper-case letters, digits and underscores, starting with a letter.
bool conventional_enum_name(std::string_view name) noexcept;

struct UnknownVariantNode {
  NodeHeader header;   // tag: the number of tags of its union, past every known one
  uint32_t size;       // of the text
  uint32_t tag_begin;  // where the tag's text (as written, without quotes) begins within the text
  uint32_t tag_size;
  char text[1];  // `size` bytes follow the header
};

// The number of the kind of unknown variants, which is also what the number
// of an extended twin adds to the number of its kind (generated in wire.hpp).
extern const uint16_t unknown_variant_kind;

// A new unknown variant node of a union with `tag_count` tags; `text` is
// its JSON, the tag's text `tag_size` bytes at `tag_begin`.
NodeHeader* make_unknown_variant(std::string_view text, size_t tag_begin, size_t tag_size, uint16_t tag_count);

inline bool is_unknown_variant(const NodeHeader* node) noexcept { return node && node->kind == unknown_variant_kind; }
inline std::string_view unknown_variant_text(const NodeHeader* node) noexcept {
  auto* unknown = reinterpret_cast<const UnknownVariantNode*>(node);
  return {unknown->text, unknown->size};
}
// The tag as written in the text (escapes, if any, as written).
inline std::string_view unknown_variant_tag(const NodeHeader* node) noexcept {
  auto* unknown = reinterpret_cast<const UnknownVariantNode*>(node);
  return {unknown->text + unknown->tag_begin, unknown->tag_size};
}

enum class ExtraKind : uint8_t {
  EnumValue,  // the name of an unknown enum value, quoted
  Fields,     // unknown fields of a record, each `,"key":value`
};

struct ExtraPart {
  uint32_t offset;  // of the enum value or record, from the start of the node
  ExtraKind kind;
  String text;
};

struct ExtraParts {
  std::vector<ExtraPart> parts;  // in the order of their offsets, then of their kinds
};

// The size of a node of kind `kind` as laid out without extra parts, rounded
// up to a pointer: where an extended node keeps the pointer to its parts.
size_t extra_parts_offset(const NodeHeader* node, const NodeKind& kind) noexcept;

// The extra parts of a node; null unless its kind is extended.
const ExtraParts* extra_parts(const NodeHeader* node) noexcept;

// The parts that apply to the values being read, with offsets from `base`:
// those of an extended node, or of a record held outside any node (its
// parts then count from the record). Empty for everything else.
struct PartsHolder {
  const ExtraParts* parts = nullptr;
  const void* base = nullptr;

  explicit operator bool() const noexcept { return parts != nullptr; }
  // The text of the part of `kind` for the value at `address`; empty when
  // there is none.
  std::string_view find(const void* address, ExtraKind kind) const noexcept;
};

// The parts of `node`, or none unless it is extended.
PartsHolder parts_of(const NodeHeader* node) noexcept;

// The parts of a record laid out outside any node, or none.
inline PartsHolder parts_of_record(const void* record, const ExtraParts* parts) noexcept {
  return parts && !parts->parts.empty() ? PartsHolder{parts, record} : PartsHolder{};
}

// The parts that apply while a writer walks a value: those of each extended
// node, or root record with parts, whose bytes the frames from some depth on
// read; the innermost last.
class OpenParts {
 public:
  bool empty() const noexcept { return open_.empty(); }
  void clear() noexcept { open_.clear(); }
  // A root record of `size` bytes at `record`, read from the first frame on.
  void enter_root(PartsHolder holder, const void* record, size_t size) {
    open_.push_back({0, holder, static_cast<const char*>(record) + size});
  }
  // An extended node, read by the frames from `depth` on.
  void enter_node(size_t depth, const NodeHeader* node);
  // Forgets those whose bytes are written, now that `depth` frames are open.
  void leave(size_t depth) noexcept {
    while (!open_.empty() && open_.back().depth >= depth) open_.pop_back();
  }
  // The part of `kind` for the value at `address`, when the innermost holds
  // that value; empty otherwise.
  std::string_view find(const void* address, ExtraKind kind) const noexcept;

 private:
  struct Open {
    size_t depth;
    PartsHolder holder;
    const char* end;  // of the layout that holds the parts
  };
  std::vector<Open> open_;
};

// Parts of records taken into a new node: `parts` apply to the record at
// `offset` bytes from the start of the node's items (its payload, elements
// or entries).
struct PlacedParts {
  size_t offset;
  const ExtraParts* parts;
};

// Gives the node of `fresh` (just made, not yet shared, not extended) copies
// of the placed parts: it becomes the extended twin of its kind unless no
// part is placed. Throws std::bad_alloc, leaving `fresh` as it was.
void place_parts(Handle& fresh, std::span<const PlacedParts> placed);

// The destroy functions of the unknown variant kind and of extended kinds.
void destroy_unknown_variant(NodeHeader* node) noexcept;
void destroy_extended(NodeHeader* node) noexcept;

}  // namespace wire
