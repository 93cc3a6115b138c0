// Reads the JSON of any wire value back, guided by the same layout tables the
// encoder walks, without recursion in proportion to depth: text in the
// encoder's own form straight into nodes, any other (or a value nested
// deeper than a few dozen levels) in one pass of the general decoder.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "objects/type_description.hpp"

namespace wire {

struct ExtraParts;

// Reads `text` as the JSON of one value of `type` into `*out`, which points at
// a default-constructed value of that type (for a union, list or map type: a
// Handle). Returns true on success. Otherwise returns false and sets `error` to
// the message, or leaves `error` empty when the host's interrupt check
// (objects/interrupt.hpp) asked to stop. Throws std::bad_alloc when memory runs out.
// On failure `*out` is left default-constructed and nothing leaks.
//
// With `allow_unknown`, what this version does not know is kept rather than
// refused (see objects/unknown_parts.hpp): union variants with an unknown tag
// anywhere, and, within nodes, enum values of the conventions' form that the
// schema does not know and fields that a known record does not have. Those
// of a record laid out in `*out` itself, outside any node, go to
// `*root_parts` (left as it is when there are none); without `root_parts`
// they are refused in both modes.
bool decode_json(const TypeDescription& type, std::string_view text, void* out, std::string& error,
                 bool allow_unknown = false, std::unique_ptr<ExtraParts>* root_parts = nullptr);

template <class T>
bool decode_json(std::string_view text, T& out, std::string& error, bool allow_unknown = false,
                 std::unique_ptr<ExtraParts>* root_parts = nullptr) {
  return decode_json(*Described<T>::value, text, &out, error, allow_unknown, root_parts);
}

// For C++ code and tests: the value, or std::invalid_argument with the message.
template <class T>
T from_json(std::string_view text, bool allow_unknown = false) {
  T value{};
  std::string error;
  if (!decode_json(text, value, error, allow_unknown))
    throw std::invalid_argument(error.empty() ? "interrupted" : error);
  return value;
}

}  // namespace wire
