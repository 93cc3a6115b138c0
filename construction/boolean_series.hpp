// Builders of boolean series nodes: comparisons of numeric series and
// their logical combinations. A comparison reads as `left op right`.
#pragma once

#include <optional>

#include "construction/options.hpp"
#include "objects/wire.hpp"

namespace construction {

wire::BooleanSeries boolean_series_greater_than(wire::NumericSeries left, wire::NumericSeries right);
wire::BooleanSeries boolean_series_less_than(wire::NumericSeries left, wire::NumericSeries right);
wire::BooleanSeries boolean_series_equal_to(wire::NumericSeries left, wire::NumericSeries right);
wire::BooleanSeries boolean_series_not_equal_to(wire::NumericSeries left, wire::NumericSeries right);
wire::BooleanSeries boolean_series_greater_than_or_equal_to(wire::NumericSeries left, wire::NumericSeries right);
wire::BooleanSeries boolean_series_less_than_or_equal_to(wire::NumericSeries left, wire::NumericSeries right);

wire::BooleanSeries boolean_series_and(wire::BooleanSeries left, wire::BooleanSeries right);
wire::BooleanSeries boolean_series_or(wire::BooleanSeries left, wire::BooleanSeries right);

// Where the condition holds, as ranges.
wire::RangeSeries boolean_series_ranges(wire::BooleanSeries input, std::optional<wire::IntegerConstant> min_points,
                                        std::optional<wire::Duration> min_duration,
                                        std::optional<RangeStart> range_start);

}  // namespace construction
