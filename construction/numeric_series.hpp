// Builders of numeric series nodes. Each takes its arguments by value and
// moves them into the new node; absent optional arguments leave their fields
// absent.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "construction/options.hpp"
#include "objects/wire.hpp"

namespace construction {

// --- two series, point by point ------------------------------------------------
// Inline: the operators build these with nothing else to do.

inline wire::NumericSeries numeric_series_add(wire::NumericSeries left, wire::NumericSeries right) {
  // Both operands are taken by value and moved into the node's left and right fields. A caller
  // passing an lvalue therefore keeps its own copy, while one passing std::move(x) gives up x.
  return wire::NumericSeries::add({.left = std::move(left), .right = std::move(right)});
}

// left goes to the node's left field and right to its right field, so swapping the arguments
// builds a different node.
inline wire::NumericSeries numeric_series_subtract(wire::NumericSeries left, wire::NumericSeries right) {
  return wire::NumericSeries::subtract({.left = std::move(left), .right = std::move(right)});
}

// Built the same way as the add builder: the operands fill left and right in the order given.
inline wire::NumericSeries numeric_series_multiply(wire::NumericSeries left, wire::NumericSeries right) {
  return wire::NumericSeries::multiply({.left = std::move(left), .right = std::move(right)});
}

// The builder only records both operands; no point values are inspected when the node is built.
inline wire::NumericSeries numeric_series_divide(wire::NumericSeries left, wire::NumericSeries right) {
  return wire::NumericSeries::divide({.left = std::move(left), .right = std::move(right)});
}

// Built the same way as divide, but into the floorDivide node.
inline wire::NumericSeries numeric_series_floor_divide(wire::NumericSeries left, wire::NumericSeries right) {
  return wire::NumericSeries::floorDivide({.left = std::move(left), .right = std::move(right)});
}

// The operand order is kept in the left and right fields, so for example modulo(a, b) and
// modulo(b, a) are distinct nodes.
inline wire::NumericSeries numeric_series_modulo(wire::NumericSeries left, wire::NumericSeries right) {
  return wire::NumericSeries::modulo({.left = std::move(left), .right = std::move(right)});
}

// This is the only builder here whose node fields are base and exponent rather than left and
// right.
inline wire::NumericSeries numeric_series_power(wire::NumericSeries base, wire::NumericSeries exponent) {
  return wire::NumericSeries::power({.base = std::move(base), .exponent = std::move(exponent)});
}

// The y argument comes before x, in the same order as std::atan2.
wire::NumericSeries atan2(wire::NumericSeries y, wire::NumericSeries x);

// --- bitwise -------------------------------------------------------------------

wire::NumericSeries numeric_series_bit_and(wire::NumericSeries input, wire::IntegerConstant operand);
// The second operand of each bitwise builder is a single wire::IntegerConstant rather than a
// series.
wire::NumericSeries numeric_series_bit_or(wire::NumericSeries input, wire::IntegerConstant operand);
wire::NumericSeries numeric_series_bit_xor(wire::NumericSeries input, wire::IntegerConstant operand);
wire::NumericSeries numeric_series_bit_shift_left(wire::NumericSeries input, wire::IntegerConstant operand);
wire::NumericSeries numeric_series_bit_shift_right(wire::NumericSeries input, wire::IntegerConstant operand);
// Takes an index constant instead of a combining operand.
wire::NumericSeries numeric_series_bit_test(wire::NumericSeries input, wire::IntegerConstant index);

// --- several series combined, in the order given ------------------------------

wire::NumericSeries max(std::vector<wire::NumericSeries> inputs);
// Each combining builder takes its vector by value, so passing it with std::move avoids copying
// every series in it.
wire::NumericSeries min(std::vector<wire::NumericSeries> inputs);
wire::NumericSeries mean(std::vector<wire::NumericSeries> inputs);
wire::NumericSeries sum(std::vector<wire::NumericSeries> inputs);
wire::NumericSeries product(std::vector<wire::NumericSeries> inputs);
wire::NumericSeries numeric_series_union(std::vector<wire::NumericSeries> inputs);

// The condition is a BooleanSeries, while both branches and the result are numeric series.
wire::NumericSeries numeric_if_else(wire::BooleanSeries condition, wire::NumericSeries true_value,
                                    wire::NumericSeries false_value);

// --- sources -------------------------------------------------------------------

wire::NumericSeries numeric_series_select_numeric(std::optional<wire::StringConstant> name,
                                                  std::optional<wire::Dataset> dataset,
                                                  std::optional<wire::Sampling> sampling,
                                                  std::optional<SeriesStorage> storage);

// Its inputs may be series of any kind (wire::Series), and the code comes as a wire::UdfSource.
wire::NumericSeries numeric_series_udf(std::vector<wire::Series> inputs, wire::UdfSource source);
// This variant takes its source as a plain wire::String instead of a UdfSource.
wire::NumericSeries numeric_series_scalar_udf_rust(std::vector<wire::Series> inputs, wire::String source_code);

// The thermophysical property `output` of `substance` at the given state.
// The inputs are written in the declaration order of the properties.
wire::NumericSeries numeric_series_refprop(std::vector<std::pair<RefpropProperty, wire::NumericSeries>> inputs,
                                           RefpropSubstance substance, RefpropProperty output);

// --- transforms of one series --------------------------------------------------

// The oldest `count` points.
wire::NumericSeries numeric_series_head(wire::NumericSeries input, wire::IntegerConstant count);
// The newest `count` points.
wire::NumericSeries numeric_series_tail(wire::NumericSeries input, wire::IntegerConstant count);
// The step n is an integer constant, not a duration.
wire::NumericSeries numeric_series_nth_point_downsample(wire::NumericSeries input, wire::IntegerConstant n);
// max_points is an integer constant that sets how many points the downsampled result may keep.
wire::NumericSeries numeric_series_largest_triangle_three_buckets(wire::NumericSeries input,
                                                                  wire::IntegerConstant max_points);

// The shift is a wire::Duration, and so are the intervals of the two builders that follow.
wire::NumericSeries numeric_series_time_shift(wire::NumericSeries input, wire::Duration shift);
wire::NumericSeries numeric_series_to_start_of_interval(wire::NumericSeries input, wire::Duration interval);
wire::NumericSeries numeric_series_resample(wire::NumericSeries input, wire::Duration interval);
// The period is a floating-point constant, not a duration.
wire::NumericSeries numeric_series_phase_unwrap(wire::NumericSeries input, wire::DoubleConstant period);

// The condition is a BooleanSeries applied to the numeric input.
wire::NumericSeries numeric_series_filter_where(wire::NumericSeries input, wire::BooleanSeries condition);
// The points of `input` inside `ranges`.
wire::NumericSeries numeric_series_filter_within(wire::NumericSeries input, wire::RangeSeries ranges);

// negative_values_configuration is optional and uses the wire type directly, so it needs no
// to_wire conversion.
wire::NumericSeries numeric_series_value_difference(
    wire::NumericSeries input, std::optional<wire::NegativeValueConfiguration> negative_values_configuration);
// time_unit is a library TimeUnit from options.hpp, which to_wire turns into its wire value; an
// absent one maps to an empty wire::Optional.
wire::NumericSeries numeric_series_derivative(
    wire::NumericSeries input, std::optional<TimeUnit> time_unit,
    std::optional<wire::NegativeValueConfiguration> negative_values_configuration);
// `input` may be a series of any kind.
wire::NumericSeries numeric_series_time_difference(wire::Series input, std::optional<TimeUnit> time_unit);
// Unlike numeric_series_time_difference, this builder requires time_unit.
wire::NumericSeries numeric_series_absolute_timestamp(wire::Series input, TimeUnit time_unit);

// The tags become a set: duplicates dropped, in set order.
wire::NumericSeries numeric_series_z_score(wire::NumericSeries input, std::vector<wire::StringConstant> group_by_tags);
// The keys are given as a vector of string constants.
wire::NumericSeries numeric_series_select_tags(wire::NumericSeries input, std::vector<wire::StringConstant> tag_keys);

// order is an integer constant, and sampling_frequency may be left absent.
wire::NumericSeries numeric_series_signal_filter(wire::NumericSeries input,
                                                 wire::SignalFilterConfiguration configuration,
                                                 wire::IntegerConstant order,
                                                 std::optional<wire::DoubleConstant> sampling_frequency);

// Maps value ranges of `input` to labels, in list order; values outside
// every range take `default_label` (when given).
wire::EnumSeries numeric_series_value_map(wire::NumericSeries input, wire::List<wire::RangeMap> mapping,
                                          std::optional<wire::StringConstant> default_label);

// --- aggregation results -------------------------------------------------------

wire::NumericSeries numeric_series_numeric_aggregation(wire::AggregationBuilder builder,
                                                       wire::NumericAggregationOperator aggregation_operator);
// Each of these builders takes only the aggregation builder. The operator is fixed by the function
// chosen, unlike numeric_series_numeric_aggregation, which takes it as an argument.
wire::NumericSeries numeric_series_numeric_aggregation_sum(wire::AggregationBuilder builder);
wire::NumericSeries numeric_series_numeric_aggregation_average(wire::AggregationBuilder builder);
wire::NumericSeries numeric_series_numeric_aggregation_min(wire::AggregationBuilder builder);
wire::NumericSeries numeric_series_numeric_aggregation_max(wire::AggregationBuilder builder);
wire::NumericSeries numeric_series_numeric_aggregation_count(wire::AggregationBuilder builder);
wire::NumericSeries numeric_series_numeric_aggregation_standard_deviation(wire::AggregationBuilder builder);
wire::NumericSeries numeric_series_numeric_aggregation_root_mean_square(wire::AggregationBuilder builder);
// The percentile is a floating-point constant passed alongside the aggregation builder.
wire::NumericSeries numeric_series_numeric_aggregation_percentile(wire::AggregationBuilder builder,
                                                                  wire::DoubleConstant percentile);
// Mirrors numeric_series_udf: the code comes as a wire::UdfSource.
wire::NumericSeries numeric_series_numeric_aggregation_udf(wire::AggregationBuilder builder, wire::UdfSource source);
// Mirrors numeric_series_scalar_udf_rust: the source is a plain wire::String.
wire::NumericSeries numeric_series_numeric_aggregation_udf_rust(wire::AggregationBuilder builder,
                                                                wire::String source_code);

}  // namespace construction
