// The library's option enums (generated from the wire enums marked as
// options): parsing their text forms and turning them into wire values.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "construction/option_enums.hpp"
#include "objects/wire.hpp"

namespace construction {

// The value whose text form is exactly `text` (case-sensitive, untrimmed).
template <class E>
std::optional<E> parse_option(std::string_view text) {
  const auto& texts = Option<E>::texts;  // indexed by value
  for (size_t i = 0; i < std::size(texts); ++i) {
    if (texts[i] == text) return static_cast<E>(i);
  }
  return std::nullopt;
}

// Why `text` did not parse.
inline std::string parse_error(std::string_view text) { return "Invalid custom type: " + std::string(text); }

// The wire value of an option: each library value is declared as its wire value.
template <class E>
typename Option<E>::Wire to_wire(E value) {
  return static_cast<typename Option<E>::Wire>(value);
}

// An optional option, as an optional wire value.
template <class E>
wire::Optional<typename Option<E>::Wire> to_wire(std::optional<E> value) {
  if (!value) return {};
  return to_wire(*value);
}

}  // namespace construction
