/*
 * Checks an integer literal against the signed 32-bit range before building it, and builds
 * duration sums and differences as nodes that hold both operands.
 */
#include "construction/constants.hpp"

#include <limits>
#include <stdexcept>

namespace construction {

wire::IntegerConstant integer_constant_literal(int64_t value) {
  // For example, 2147483648 throws, while -2147483648 passes. After this check, the cast to
  // int32_t loses nothing.
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
    throw std::out_of_range("integer value exceeds i32 range");
  }
  return wire::IntegerConstant::literal(static_cast<int32_t>(value));
}

wire::Duration duration_add(wire::Duration left, wire::Duration right) {
  return wire::Duration::add({.left = std::move(left), .right = std::move(right)});
}

wire::Duration duration_subtract(wire::Duration left, wire::Duration right) {
  return wire::Duration::subtract({.left = std::move(left), .right = std::move(right)});
}

}  // namespace construction
