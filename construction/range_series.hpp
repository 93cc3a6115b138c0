// Builders of range series nodes.
#pragma once

#include <optional>
#include <vector>

#include "construction/options.hpp"
#include "objects/wire.hpp"

namespace construction {

// Takes the vector by value and moves it into the node in the caller's order.
wire::RangeSeries range_series_union(std::vector<wire::RangeSeries> ranges);
// Takes its vector the same way as the union.
wire::RangeSeries range_series_intersect(std::vector<wire::RangeSeries> ranges);

// Keeps the ranges whose duration compares with `duration` by `comparison`.
wire::RangeSeries range_series_duration_filter(wire::RangeSeries input, wire::Duration duration,
                                               std::optional<UnboundedBehavior> unbounded_behavior,
                                               ThresholdOperator comparison);

// padding is a required library enum, converted with to_wire.
wire::RangeSeries range_series_padded_ranges(wire::RangeSeries input, wire::Duration duration,
                                             RangePaddingConfiguration padding);

// minimum_prominence may be absent; selection is required.
wire::RangeSeries numeric_series_extrema_ranges(wire::NumericSeries input,
                                                std::optional<wire::DoubleConstant> minimum_prominence,
                                                PeakType selection);

// All inputs must be numeric series. tolerance, min_points, min_duration and range_start may each
// be absent, in which case their fields stay absent.
wire::RangeSeries range_series_numeric_equality_ranges(std::vector<wire::NumericSeries> inputs,
                                                       std::optional<wire::DoubleConstant> tolerance,
                                                       std::optional<wire::IntegerConstant> min_points,
                                                       std::optional<wire::Duration> min_duration,
                                                       std::optional<RangeStart> range_start,
                                                       EqualityOperator equality_operator);

// Takes the same options as the numeric form, but without a tolerance.
wire::RangeSeries range_series_categorical_equality_ranges(std::vector<wire::EnumSeries> inputs,
                                                           std::optional<wire::IntegerConstant> min_points,
                                                           std::optional<wire::Duration> min_duration,
                                                           std::optional<RangeStart> range_start,
                                                           EqualityOperator equality_operator);

// Composite constructors of range series and of the numeric series made from
// ranges.

// Where `first` and `second` cross.
wire::RangeSeries numeric_series_crossover_ranges(wire::NumericSeries first, wire::NumericSeries second);
// threshold is a duration, not a value level.
wire::RangeSeries numeric_series_stale_ranges(wire::NumericSeries input, wire::Duration threshold);

// `value` is treated as an absolute threshold.
wire::RangeSeries range_series_stability_detection_v2_absolute(wire::NumericSeries input, wire::DoubleConstant value,
                                                               wire::Duration window,
                                                               std::optional<wire::IntegerConstant> min_points);
// `value` is treated as a percentage threshold.
wire::RangeSeries range_series_stability_detection_v2_percentage(wire::NumericSeries input, wire::DoubleConstant value,
                                                                 wire::Duration window,
                                                                 std::optional<wire::IntegerConstant> min_points);

// Threshold ranges, one per comparison of the input with the threshold.
wire::RangeSeries range_series_threshold_ranges_v2_gt(wire::NumericSeries input,
                                                      std::optional<wire::IntegerConstant> min_points,
                                                      std::optional<wire::Duration> min_duration,
                                                      std::optional<RangeStart> range_start,
                                                      wire::DoubleConstant threshold);
// The ge comparison, with the same options as the gt builder.
wire::RangeSeries range_series_threshold_ranges_v2_ge(wire::NumericSeries input,
                                                      std::optional<wire::IntegerConstant> min_points,
                                                      std::optional<wire::Duration> min_duration,
                                                      std::optional<RangeStart> range_start,
                                                      wire::DoubleConstant threshold);
// The lt comparison, with the same options as the gt builder.
wire::RangeSeries range_series_threshold_ranges_v2_lt(wire::NumericSeries input,
                                                      std::optional<wire::IntegerConstant> min_points,
                                                      std::optional<wire::Duration> min_duration,
                                                      std::optional<RangeStart> range_start,
                                                      wire::DoubleConstant threshold);
// The le comparison, with the same options as the gt builder.
wire::RangeSeries range_series_threshold_ranges_v2_le(wire::NumericSeries input,
                                                      std::optional<wire::IntegerConstant> min_points,
                                                      std::optional<wire::Duration> min_duration,
                                                      std::optional<RangeStart> range_start,
                                                      wire::DoubleConstant threshold);
// Only eq and ne take a tolerance, which may be absent.
wire::RangeSeries range_series_threshold_ranges_v2_eq(wire::NumericSeries input,
                                                      std::optional<wire::IntegerConstant> min_points,
                                                      std::optional<wire::Duration> min_duration,
                                                      std::optional<RangeStart> range_start,
                                                      wire::DoubleConstant threshold,
                                                      std::optional<wire::DoubleConstant> tolerance);
// The ne comparison, with the same threshold and tolerance as eq.
wire::RangeSeries range_series_threshold_ranges_v2_ne(wire::NumericSeries input,
                                                      std::optional<wire::IntegerConstant> min_points,
                                                      std::optional<wire::Duration> min_duration,
                                                      std::optional<RangeStart> range_start,
                                                      wire::DoubleConstant threshold,
                                                      std::optional<wire::DoubleConstant> tolerance);

// Where the input's label matches `values` by `filter_operator`.
wire::RangeSeries categorical_series_category_ranges(wire::EnumSeries input, std::vector<wire::StringConstant> values,
                                                     std::optional<wire::IntegerConstant> min_points,
                                                     std::optional<wire::Duration> min_duration,
                                                     std::optional<RangeStart> range_start,
                                                     EnumFilterOperator filter_operator);

// The duration of each range, as a numeric series.
wire::NumericSeries range_series_to_durations(wire::RangeSeries input,
                                              wire::UnboundedRangeBehavior unbounded_range_behavior,
                                              std::optional<TimeUnit> time_unit);

}  // namespace construction
