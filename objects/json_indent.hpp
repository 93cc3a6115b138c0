// Compact JSON laid out on lines: every token kept byte for byte, with line
// breaks and spaces where Python's `json.dumps(..., indent=n)` puts them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wire {

// The size of the indented text of `compact` (as written by the encoder),
// saturating at UINT64_MAX; nullopt when the interrupt check asked to stop.
std::optional<uint64_t> indented_size(std::string_view compact, uint64_t indent);

// Appends the indented text of `compact`; false when the interrupt check
// asked to stop.
bool indent_json(std::string_view compact, size_t indent, std::string& out);

}  // namespace wire
