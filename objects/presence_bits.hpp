// A record's presence bits in the binary payload: a bit for each field that
// may be absent, in field order, set when the record has the field.
#pragma once

#include <cstdint>

#include "objects/type_description.hpp"
#include "objects/value_layout.hpp"

namespace wire {

// The bits of a record, and how many fields may be absent.
struct PresenceBits {
  uint64_t bits;
  unsigned count;
};

inline PresenceBits presence_bits(const TypeDescription& record, const char* base) {
  PresenceBits presence = {0, 0};
  for (uint32_t i = 0; i < record.field_count; ++i) {
    const FieldDescription& field = record.fields[i];
    if (field.presence == Presence::Required) continue;
    if (present(field, base)) presence.bits |= uint64_t{1} << presence.count;
    ++presence.count;
  }
  return presence;
}

// Whether the record has `field`, the next of its fields in order, by the
// bits left: a field that may be absent takes its bit off them.
inline bool take_presence(const FieldDescription& field, uint64_t& bits) {
  if (field.presence == Presence::Required) return true;
  const bool has = bits & 1;
  bits >>= 1;
  return has;
}

}  // namespace wire
