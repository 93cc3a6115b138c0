// A compact binary form of any wire value, the payload of pickles: written
// and read through the same layout tables as the JSON (type_description.hpp),
// in one pass without recursion.
//
// The form of a value of each kind:
//
//   double    8 bytes, little-endian IEEE 754
//   integer   varint of its zigzag form (n << 1 ^ n >> 63)
//   safelong  the same
//   boolean   one byte, 0 or 1
//   string    varint h: h = 2 * length, then the UTF-8 bytes (0: the empty
//             string); odd h: the string node numbered h >> 1 again
//   enum      varint: 1 + the index of the value; 0: a value this version
//             does not know, then its name (varint length, bytes)
//   record    varint of presence bits, one for each field that is not
//             required in field order, then one more when unknown fields
//             follow; then the value of every required or present field in
//             field order; then, with the last bit, the text of the unknown
//             fields (varint length, `,"key":value...`)
//   union     varint h: h = 2 + tag, then the payload; h = 1: an unknown
//             variant, its JSON (varint length, text); h = 0: the node
//             numbered by the varint that follows again
//   list, set varint h: h = 2 * count, then the elements (0: empty); odd h:
//             the node numbered h >> 1 again
//   map       as a list, with each entry's key before its value
//
// Varints are LEB128, least significant group first, in their shortest form.
// Nodes (strings, union variants, non-empty collections) are numbered from
// 0 in the order their forms begin; a node met again (the same node shared
// within the value) is written as its number, so a tree that shares
// subtrees keeps sharing them and is written in the size of its distinct
// nodes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "objects/type_description.hpp"

namespace wire {

// Appends the binary form of the value of `type` stored at `value` to
// `out`. Returns an empty view on success, otherwise what went wrong: a
// missing required value, or encoding_stopped (json_encoding.hpp) when the
// interrupt check asked to stop. Throws std::bad_alloc when memory runs out.
std::string_view encode_binary(const TypeDescription& type, const void* value, std::string& out);

// Appends `number` as a varint.
void put_varint(std::string& out, uint64_t number);

}  // namespace wire
