// Builders of integer constants and duration arithmetic.
#pragma once

#include <cstdint>

#include "objects/wire.hpp"

namespace construction {

// Fails with std::out_of_range ("integer value exceeds i32 range") outside
// the signed 32-bit range.
wire::IntegerConstant integer_constant_literal(int64_t value);

wire::Duration duration_add(wire::Duration left, wire::Duration right);
wire::Duration duration_subtract(wire::Duration left, wire::Duration right);

}  // namespace construction
