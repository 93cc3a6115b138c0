// Categorical series operations built as single records: resampling,
// down-sampling, filtering by ranges, stale ranges and mapping to numbers.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "objects/wire.hpp"

namespace construction {

wire::EnumSeries categorical_series_resample(wire::EnumSeries input, wire::Duration interval);
wire::EnumSeries categorical_series_nth_point_downsample(wire::EnumSeries input, wire::IntegerConstant n);
wire::EnumSeries categorical_series_filter_within(wire::EnumSeries input, wire::RangeSeries ranges);
wire::RangeSeries categorical_series_stale_ranges(wire::EnumSeries input, wire::Duration threshold);

// Each category maps to its number; of repeated categories the last wins.
wire::NumericSeries categorical_series_to_numeric(wire::EnumSeries input,
                                                  std::vector<std::pair<wire::String, wire::DoubleConstant>> mapping,
                                                  std::optional<wire::DoubleConstant> default_value);

}  // namespace construction
