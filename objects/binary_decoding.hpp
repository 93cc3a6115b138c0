// Reads the binary form of a wire value (binary_encoding.hpp) back, in one
// pass without recursion, guided by the same layout tables as the encoder.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "objects/type_description.hpp"

namespace wire {

struct ExtraParts;

// Reads `bytes` from `start` on as the binary form of one value of `type`
// into `*out`, which points at a default-constructed value of that type.
// Returns true on success. Otherwise returns false and sets `error` to what
// is wrong and at which byte offset (from the start of `bytes`), or leaves
// `error` empty when the host's interrupt check asked to stop. Throws std::bad_alloc when memory runs out. On failure
// `*out` is left default-constructed and nothing leaks.
//
// The form is read as strictly as decode_json reads text, and only in its
// one canonical spelling: varints in their shortest form, booleans 0 or 1,
// set elements and map keys in their order and distinct, strings valid
// UTF-8, a node's number only that of an earlier complete node of the same
// kind, counts and lengths within the bytes left, unknown parts as
// decode_json with allow_unknown keeps them, and nothing after the value.
// So whatever reads writes back to the same bytes.
//
// Unknown parts of a record laid out in `*out` itself, outside any node, go
// to `*root_parts` (left as it is when there are none); without
// `root_parts` they are refused.
bool decode_binary(const TypeDescription& type, std::string_view bytes, size_t start, void* out, std::string& error,
                   std::unique_ptr<ExtraParts>* root_parts = nullptr);

// The number of a varint at `at`, stepping over it; false when the bytes end
// within it, or it is not in its shortest form, or exceeds 64 bits.
bool read_varint(const unsigned char*& at, const unsigned char* end, uint64_t& number) noexcept;

}  // namespace wire
