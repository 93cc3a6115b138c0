// How large the JSON text of a value would be, known before writing it.
#pragma once

#include <cstdint>
#include <optional>

#include "objects/type_description.hpp"

namespace wire {

// The least number of bytes of the JSON text of the value of `type` at
// `value`, saturating at UINT64_MAX. Each distinct node is measured once and
// its size reused wherever it is shared, so a tree that stands for more text
// than any memory holds is measured at the cost of its own size. Nullopt when
// the interrupt check asked to stop.
std::optional<uint64_t> encoded_size_at_least(const TypeDescription& type, const void* value);

// The largest text that could ever be made: it must fit in memory.
uint64_t largest_encoding() noexcept;

}  // namespace wire
