// Reading and releasing values through their layout descriptions: shared by
// the writers, the readers and the measure of the text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "objects/collections.hpp"
#include "objects/type_description.hpp"

namespace wire {

// The value of type T at `offset` bytes from `base`.
template <class T>
const T& at(const void* base, size_t offset = 0) {
  return *reinterpret_cast<const T*>(static_cast<const char*>(base) + offset);
}

// The value of an integer or a safe long.
inline int64_t integer_at(const TypeDescription& type, const void* value) {
  return type.kind == ValueKind::Integer ? at<int32_t>(value) : at<int64_t>(value);
}

// The elements or entries of a sequence or map node.
inline uint32_t element_count(const NodeHeader* node) {
  return reinterpret_cast<const SequenceNode<char>*>(node)->size;
}

// Whether a field of a record is written.
inline bool present(const FieldDescription& field, const char* record) {
  switch (field.presence) {
    case Presence::Required:
      return true;
    case Presence::Optional:
    case Presence::OptionalCollection:
      return at<bool>(record, field.presence_offset);
    case Presence::Collection: {
      const NodeHeader* node = at<const Handle>(record, field.offset).node();
      return node && element_count(node) > 0;
    }
  }
  return false;
}

// Releases what a value holds (its nodes and strings, those of its fields)
// and zeroes them; records nest inline only as deep as the schema.
inline void destroy_value(const TypeDescription& type, char* value) noexcept {
  switch (type.kind) {
    case ValueKind::String:
    case ValueKind::Node:
      std::destroy_at(reinterpret_cast<Handle*>(value));
      std::memset(value, 0, sizeof(Handle));
      break;
    case ValueKind::Record:
      for (uint32_t i = 0; i < type.field_count; ++i)
        destroy_value(*type.fields[i].type, value + type.fields[i].offset);
      break;
    default:
      break;
  }
}

}  // namespace wire
