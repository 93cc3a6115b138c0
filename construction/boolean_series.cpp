/*
 * Builds boolean series nodes: six comparisons of two numeric series, and the and/or of two
 * boolean series, each made by moving both operands into a left/right record.
 * boolean_series_ranges then turns a boolean series into a range series. Operand order is kept
 * exactly, so swapping left and right in a call turns a greater-than into a less-than.
 */
#include "construction/boolean_series.hpp"

#include <utility>

namespace construction {

wire::BooleanSeries boolean_series_greater_than(wire::NumericSeries left, wire::NumericSeries right) {
  return wire::BooleanSeries::greaterThan({.left = std::move(left), .right = std::move(right)});
}

wire::BooleanSeries boolean_series_less_than(wire::NumericSeries left, wire::NumericSeries right) {
  return wire::BooleanSeries::lessThan({.left = std::move(left), .right = std::move(right)});
}

wire::BooleanSeries boolean_series_equal_to(wire::NumericSeries left, wire::NumericSeries right) {
  return wire::BooleanSeries::equalTo({.left = std::move(left), .right = std::move(right)});
}

wire::BooleanSeries boolean_series_not_equal_to(wire::NumericSeries left, wire::NumericSeries right) {
  return wire::BooleanSeries::notEqualTo({.left = std::move(left), .right = std::move(right)});
}

wire::BooleanSeries boolean_series_greater_than_or_equal_to(wire::NumericSeries left, wire::NumericSeries right) {
  return wire::BooleanSeries::greaterThanOrEqualTo({.left = std::move(left), .right = std::move(right)});
}

wire::BooleanSeries boolean_series_less_than_or_equal_to(wire::NumericSeries left, wire::NumericSeries right) {
  return wire::BooleanSeries::lessThanOrEqualTo({.left = std::move(left), .right = std::move(right)});
}

// The factories and_ and or_ carry a trailing underscore because and and or are alternative
// operator tokens in C++ and cannot be used as names.
wire::BooleanSeries boolean_series_and(wire::BooleanSeries left, wire::BooleanSeries right) {
  return wire::BooleanSeries::and_({.left = std::move(left), .right = std::move(right)});
}

wire::BooleanSeries boolean_series_or(wire::BooleanSeries left, wire::BooleanSeries right) {
  return wire::BooleanSeries::or_({.left = std::move(left), .right = std::move(right)});
}

// Both minimums are optional and pass through as given. range_start is a construction-level option
// that is converted by to_wire before it enters the wire record, unlike the other three arguments,
// which are moved.
wire::RangeSeries boolean_series_ranges(wire::BooleanSeries input, std::optional<wire::IntegerConstant> min_points,
                                        std::optional<wire::Duration> min_duration,
                                        std::optional<RangeStart> range_start) {
  return wire::RangeSeries::booleanRanges({
      .input = std::move(input),
      .minPoints = std::move(min_points),
      .minDuration = std::move(min_duration),
      .rangeStart = to_wire(range_start),
  });
}

}  // namespace construction
