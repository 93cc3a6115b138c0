// Builders of aggregations: the groupings and windows a series is aggregated
// over, and the aggregations assembled from them.
#pragma once

#include <optional>
#include <vector>

#include "objects/wire.hpp"

namespace construction {

// --- which points are aggregated ----------------------------------------------

wire::AggregationBuilder aggregation_builder_rolling_time(wire::Series input, wire::Duration window);
wire::AggregationBuilder aggregation_builder_rolling_points(wire::Series input, wire::IntegerConstant points);
wire::AggregationBuilder aggregation_builder_group_by(wire::Series input, wire::GroupByTags tags,
                                                      wire::GroupByTimestamp timestamp,
                                                      std::optional<wire::GroupByAlignment> alignment);

// Groups by the given tag keys, each once, in ascending order.
wire::GroupByTags group_by_tags_subset(std::vector<wire::StringConstant> tags);

// --- categorical aggregation by a user-defined function -----------------------

wire::EnumSeries categorical_series_enum_aggregation_udf(wire::AggregationBuilder input, wire::UdfSource source);
// `source_code` becomes the "rust" source unchanged.
wire::EnumSeries categorical_series_enum_aggregation_udf_rust(wire::AggregationBuilder input, wire::String source_code);

// --- aggregation of a numeric series within each range ------------------------

wire::NumericSeries numeric_series_group_within_ranges_v2_sum(wire::NumericSeries input, wire::RangeSeries ranges);
wire::NumericSeries numeric_series_group_within_ranges_v2_average(wire::NumericSeries input, wire::RangeSeries ranges);
wire::NumericSeries numeric_series_group_within_ranges_v2_min(wire::NumericSeries input, wire::RangeSeries ranges);
wire::NumericSeries numeric_series_group_within_ranges_v2_max(wire::NumericSeries input, wire::RangeSeries ranges);
wire::NumericSeries numeric_series_group_within_ranges_v2_count(wire::NumericSeries input, wire::RangeSeries ranges);
wire::NumericSeries numeric_series_group_within_ranges_v2_standard_deviation(wire::NumericSeries input,
                                                                             wire::RangeSeries ranges);
wire::NumericSeries numeric_series_group_within_ranges_v2_root_mean_square(wire::NumericSeries input,
                                                                           wire::RangeSeries ranges);
wire::NumericSeries numeric_series_group_within_ranges_v2_percentile(wire::NumericSeries input,
                                                                     wire::RangeSeries ranges,
                                                                     wire::DoubleConstant percentile);

}  // namespace construction
