// Compact JSON of any wire value, written in one pass without recursion.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "objects/json_buffer.hpp"
#include "objects/type_description.hpp"

namespace wire {

struct ExtraParts;

// Appends the JSON of the value of `type` stored at `value`. Returns an empty
// view on success, otherwise what went wrong (the buffer then holds a part):
// a missing required value, or one of the two errors below.
// With `wrote_unknown`, also tells whether the value held an unknown part
// (see unknown_parts.hpp). `root_parts` are those of a record `value` held
// outside any node.
std::string_view encode_json(const TypeDescription& type, const void* value, JsonBuffer& out,
                             bool* wrote_unknown = nullptr, const ExtraParts* root_parts = nullptr);

// The text would be larger than the machine's memory: nodes are shared, so a
// small tree can stand for more text than any memory holds. Refused before
// the text has taken much memory.
inline constexpr std::string_view encoding_too_large =
    "the JSON text of this value would be larger than the memory of this machine";

// The interrupt check asked the encoder to stop (see interrupt.hpp).
inline constexpr std::string_view encoding_stopped = "encoding stopped";

// The JSON of a wire value, for code outside the Python module.
template <class T>
std::string to_json(const T& value) {
  JsonBuffer out;
  std::string_view error = encode_json(*Described<T>::value, &value, out);
  if (!error.empty()) throw std::invalid_argument(std::string(error));
  return std::string(out.view());
}

}  // namespace wire
