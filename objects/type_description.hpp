// Layout descriptions of wire types, generated from the model declaration.
// The encoder walks values through these, so it needs no code per type.
#pragma once

#include <cstdint>
#include <string_view>

#include "objects/node.hpp"

namespace wire {

enum class ValueKind : uint8_t {
  Double,    // double
  Integer,   // int32_t
  SafeLong,  // int64_t
  Boolean,   // bool
  String,    // String
  Enum,      // an enum class over uint16_t
  Record,    // a struct laid out in place
  Node,      // a handle to a union, list, set or map node
};

enum class Presence : uint8_t {
  Required,            // always written
  Optional,            // written when present
  Collection,          // written when it has an element
  OptionalCollection,  // written when present, even when empty
};

// Whether a value can refer to a variable bound by a request's context.
enum class Variables : uint8_t {
  None,    // nothing in it can
  Inside,  // something in it can
  Name,    // it is a string that names one
};

struct TypeDescription;

// The hash that places a name in TypeDescription::name_slots: its length
// and three of its bytes, mixed.
[[gnu::always_inline]] constexpr uint32_t name_hash(std::string_view name) {
  if (name.empty()) return 0;
  auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(name[i])); };
  uint32_t hash =
      (static_cast<uint32_t>(name.size()) << 24 ^ byte(0) << 16 ^ byte(name.size() / 2) << 8 ^ byte(name.size() - 1)) *
      2654435761u;
  return hash ^ hash >> 15;
}

// The hash that places a union's variant in TypeDescription::tag_words: of
// the 7 bytes that follow `{"type":"` in the form the encoder writes (the
// tag, and after a short one `","` and the tag again), read as a
// little-endian word whose top byte is ignored.
[[gnu::always_inline]] constexpr uint32_t tag_word_hash(uint64_t word) {
  return static_cast<uint32_t>(((word & 0x00FFFFFFFFFFFFFF) * 0x9E3779B97F4A7C15u) >> 40);
}

// A union's variant as the direct reading finds it: the text the encoder
// writes before its payload, `{"type":"tag","tag":`, or its opening (see
// NodeKind::opening) where it has one; its node kind and its tag index.
struct TagWord {
  const char* prefix = nullptr;  // null in an empty slot
  uint16_t prefix_size = 0;
  uint16_t kind = 0;
  uint16_t tag = 0;
  bool opened = false;  // `prefix` is the opening: it holds the payload's brace and first key
};

struct FieldDescription {
  std::string_view key;  // `,"name":`; the comma is dropped before the first field
  const TypeDescription* type;
  uint32_t offset;           // of the value within the record
  uint32_t presence_offset;  // of Optional::present, for optional fields
  Presence presence;
};

struct TypeDescription {
  ValueKind kind;
  uint32_t size;                             // of one value, the stride in a sequence
  const FieldDescription* fields = nullptr;  // records
  uint32_t field_count = 0;
  const std::string_view* names = nullptr;  // enums: each value's name; unions: each tag; quoted
  std::string_view empty = {};              // nodes: what a null handle writes ("[]", "{}")
  // What the decoder needs beyond the layout:
  uint32_t name_count = 0;                             // enums: values; unions: tags, quoted in `names`
  const uint16_t* name_slots = nullptr;                // enums, unions: a hash table of 1 + the index of each name
  uint32_t name_slot_mask = 0;                         // its size less one (a power of two less one)
  const uint16_t* tag_kinds = nullptr;                 // unions: the node kind of each tag
  const TagWord* tag_words = nullptr;                  // unions: a hash table of the variants, by tag_word_hash
  uint32_t tag_word_mask = 0;                          // its size less one (a power of two less one)
  uint16_t node_kind = 0;                              // lists, sets and maps: the kind of their node
  int (*compare)(const void*, const void*) = nullptr;  // sets: the order of their elements
  Variables variables = Variables::None;
};

// Unknown: a union variant whose tag this version does not know, kept as its
// JSON text (see objects/unknown_parts.hpp).
enum class NodeShape : uint8_t { String, Variant, Sequence, Map, Unknown };

struct NodeKind {
  void (*destroy)(NodeHeader*) noexcept;
  NodeShape shape;
  std::string_view prefix = {};           // variants: `{"type":"tag","tag":`
  const TypeDescription* item = nullptr;  // variant payload, sequence element or map value
  const TypeDescription* key = nullptr;   // map key
  uint32_t item_offset = 0;               // of the payload or first element, from the node
  uint32_t entry_size = 0;                // of one map entry
  uint32_t value_offset = 0;              // of the value within a map entry
  // Variants of a record whose first field is required: the prefix, the
  // record's opening brace and that field's key, written at once.
  std::string_view opening = {};
  // Whether nodes of this kind carry extra parts after their layout: the
  // unknown enum values and record fields in their own bytes. Each kind but
  // the string kind has such a twin (see objects/unknown_parts.hpp).
  bool extended = false;
};

// The table of every node kind, indexed by NodeHeader::kind.
extern const NodeKind* const node_kinds[];

// The number of values of a wire enum.
template <class E>
inline constexpr size_t enum_size = 0;

// Described<T>::value is the description of wire type T.
template <class T>
struct Described;

extern const TypeDescription double_type, integer_type, safe_long_type, boolean_type, string_type;

template <>
struct Described<double> {
  static constexpr const TypeDescription* value = &double_type;
};
template <>
struct Described<int32_t> {
  static constexpr const TypeDescription* value = &integer_type;
};
template <>
struct Described<int64_t> {
  static constexpr const TypeDescription* value = &safe_long_type;
};
template <>
struct Described<bool> {
  static constexpr const TypeDescription* value = &boolean_type;
};

}  // namespace wire
