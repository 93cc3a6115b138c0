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

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "objects/type_description.hpp"

namespace wire {

struct ExtraParts;

// Bytes being written: the first few hundred in the object itself, more on
// the heap.
class BinaryOutput {
 public:
  BinaryOutput() noexcept = default;
  BinaryOutput(const BinaryOutput&) = delete;
  BinaryOutput& operator=(const BinaryOutput&) = delete;
  ~BinaryOutput();

  std::string_view view() const noexcept { return {data_, size_}; }
  // Drops what was written after the first `size` bytes.
  void truncate(size_t size) noexcept { size_ = size; }

  // Room for `bytes` more bytes at the end; throws std::bad_alloc.
  void reserve(size_t bytes) {
    if (capacity_ - size_ < bytes) [[unlikely]]
      grow(bytes);
  }
  // These write into room reserved before.
  void put_byte(unsigned char byte) noexcept { data_[size_++] = static_cast<char>(byte); }
  void put_varint(uint64_t number) noexcept {
    while (number >= 0x80) {
      data_[size_++] = static_cast<char>(number | 0x80);
      number >>= 7;
    }
    data_[size_++] = static_cast<char>(number);
  }
  void put_bytes(const void* bytes, size_t size) noexcept {
    std::memcpy(data_ + size_, bytes, size);
    size_ += size;
  }
  // A length and as many bytes, with the room they need.
  void put_text(std::string_view text) {
    reserve(text.size() + 10);
    put_varint(text.size());
    put_bytes(text.data(), text.size());
  }

 private:
  void grow(size_t bytes);

  char inline_[480];
  char* data_ = inline_;
  size_t size_ = 0;
  size_t capacity_ = sizeof inline_;
};

// Appends the binary form of the value of `type` stored at `value` to
// `out`. Returns an empty view on success, otherwise what went wrong: a
// missing required value, or encoding_stopped (json_encoding.hpp) when the
// interrupt check asked to stop. Throws std::bad_alloc when memory runs out.
// `root_parts` are those of a record `value` held outside any node (see
// unknown_parts.hpp), written as those of a record in a node are.
std::string_view encode_binary(const TypeDescription& type, const void* value, BinaryOutput& out,
                               const ExtraParts* root_parts = nullptr);

}  // namespace wire
