/*
 * Builds numeric series nodes for a query graph. The builders fall into groups: pointwise
 * functions of two series, bitwise operations with an integer operand, combinations of several
 * series, sources (selection, UDFs, refprop), transforms of one series, and aggregation results.
 * Every function moves its by-value arguments into a record and calls a static factory of
 * wire::NumericSeries, except numeric_series_value_map, which yields an EnumSeries.
 * Construction-level enums such as TimeUnit, SeriesStorage and the refprop options pass through
 * to_wire on the way in. Every aggregation helper funnels through
 * numeric_series_numeric_aggregation, and both Rust UDF helpers build their source with the local
 * rust_source.
 */
#include "construction/numeric_series.hpp"

namespace construction {

namespace {

// This helper is local to this file. It wraps code as the rust variant of UdfSource, so the scalar
// and aggregation UDF helpers build that source the same way.
wire::UdfSource rust_source(wire::String source_code) {
  return wire::UdfSource::rust({.sourceCode = std::move(source_code)});
}

}  // namespace

// --- two series, point by point ------------------------------------------------

wire::NumericSeries atan2(wire::NumericSeries y, wire::NumericSeries x) {
  // The arguments come y first, then x, and land in fields of the same names, so the call order
  // mirrors the record.
  return wire::NumericSeries::atan2({.y = std::move(y), .x = std::move(x)});
}

// --- bitwise -------------------------------------------------------------------

wire::NumericSeries numeric_series_bit_and(wire::NumericSeries input, wire::IntegerConstant operand) {
  // Each bitwise builder pairs the series with one IntegerConstant. When that constant is made by
  // integer_constant_literal, it already lies within the signed 32-bit range.
  return wire::NumericSeries::bitAnd({.input = std::move(input), .operand = std::move(operand)});
}

wire::NumericSeries numeric_series_bit_or(wire::NumericSeries input, wire::IntegerConstant operand) {
  return wire::NumericSeries::bitOr({.input = std::move(input), .operand = std::move(operand)});
}

wire::NumericSeries numeric_series_bit_xor(wire::NumericSeries input, wire::IntegerConstant operand) {
  return wire::NumericSeries::bitXor({.input = std::move(input), .operand = std::move(operand)});
}

wire::NumericSeries numeric_series_bit_shift_left(wire::NumericSeries input, wire::IntegerConstant operand) {
  return wire::NumericSeries::bitShiftLeft({.input = std::move(input), .operand = std::move(operand)});
}

wire::NumericSeries numeric_series_bit_shift_right(wire::NumericSeries input, wire::IntegerConstant operand) {
  return wire::NumericSeries::bitShiftRight({.input = std::move(input), .operand = std::move(operand)});
}

// Here the constant is stored as index, not operand.
wire::NumericSeries numeric_series_bit_test(wire::NumericSeries input, wire::IntegerConstant index) {
  return wire::NumericSeries::bitTest({.input = std::move(input), .index = std::move(index)});
}

// --- several series combined -------------------------------------------------

wire::NumericSeries max(std::vector<wire::NumericSeries> inputs) {
  // max, min, mean, sum and product each take any number of series in one vector, and the vector
  // is moved whole into the inputs field.
  return wire::NumericSeries::max({.inputs = std::move(inputs)});
}

wire::NumericSeries min(std::vector<wire::NumericSeries> inputs) {
  return wire::NumericSeries::min({.inputs = std::move(inputs)});
}

wire::NumericSeries mean(std::vector<wire::NumericSeries> inputs) {
  return wire::NumericSeries::mean({.inputs = std::move(inputs)});
}

wire::NumericSeries sum(std::vector<wire::NumericSeries> inputs) {
  return wire::NumericSeries::sum({.inputs = std::move(inputs)});
}

wire::NumericSeries product(std::vector<wire::NumericSeries> inputs) {
  return wire::NumericSeries::product({.inputs = std::move(inputs)});
}

// The union record names its field input, in the singular, even though it holds the whole vector
// of series.
wire::NumericSeries numeric_series_union(std::vector<wire::NumericSeries> inputs) {
  return wire::NumericSeries::union_({.input = std::move(inputs)});
}

wire::NumericSeries numeric_if_else(wire::BooleanSeries condition, wire::NumericSeries true_value,
                                    wire::NumericSeries false_value) {
  // The condition comes first. true_value and false_value go to the trueValue and falseValue
  // fields, in that order.
  return wire::NumericSeries::ifElse(
      {.condition = std::move(condition), .trueValue = std::move(true_value), .falseValue = std::move(false_value)});
}

// --- sources -------------------------------------------------------------------

wire::NumericSeries numeric_series_select_numeric(std::optional<wire::StringConstant> name,
                                                  std::optional<wire::Dataset> dataset,
                                                  std::optional<wire::Sampling> sampling,
                                                  std::optional<SeriesStorage> storage) {
  // Every selection argument is optional and passes through empty if absent. Only storage is
  // converted, by to_wire; the rest are moved.
  return wire::NumericSeries::selectNumeric({.name = std::move(name),
                                             .dataset = std::move(dataset),
                                             .sampling = std::move(sampling),
                                             .storage = to_wire(storage)});
}

// The inputs are general wire::Series, not only numeric ones, and the source may be any UdfSource
// variant; numeric_series_scalar_udf_rust is the shorthand for Rust code.
wire::NumericSeries numeric_series_udf(std::vector<wire::Series> inputs, wire::UdfSource source) {
  return wire::NumericSeries::scalarUdf({.inputs = std::move(inputs), .source = std::move(source)});
}

wire::NumericSeries numeric_series_scalar_udf_rust(std::vector<wire::Series> inputs, wire::String source_code) {
  return numeric_series_udf(std::move(inputs), rust_source(std::move(source_code)));
}

// The pairs become map entries in the order given. Each property is converted by to_wire and each
// series is moved. The substance and the output property are converted the same way.
wire::NumericSeries numeric_series_refprop(std::vector<std::pair<RefpropProperty, wire::NumericSeries>> inputs,
                                           RefpropSubstance substance, RefpropProperty output) {
  using Inputs = wire::Map<wire::RefpropProperty, wire::NumericSeries>;
  // reserve sizes the vector for exactly one entry per input pair, so the loop never reallocates.
  std::vector<Inputs::Entry> entries;
  entries.reserve(inputs.size());
  for (auto& [property, series] : inputs) entries.push_back({to_wire(property), std::move(series)});
  return wire::NumericSeries::refpropV2(
      {.inputs = Inputs(std::move(entries)), .substance = to_wire(substance), .outputProperty = to_wire(output)});
}

// --- transforms of one series --------------------------------------------------

wire::NumericSeries numeric_series_head(wire::NumericSeries input, wire::IntegerConstant count) {
  // head maps to selectOldestPoints and tail to selectNewestPoints; in both, count is stored as
  // numPoints.
  return wire::NumericSeries::selectOldestPoints({.input = std::move(input), .numPoints = std::move(count)});
}

wire::NumericSeries numeric_series_tail(wire::NumericSeries input, wire::IntegerConstant count) {
  return wire::NumericSeries::selectNewestPoints({.input = std::move(input), .numPoints = std::move(count)});
}

wire::NumericSeries numeric_series_nth_point_downsample(wire::NumericSeries input, wire::IntegerConstant n) {
  return wire::NumericSeries::nthPointDownsample({.input = std::move(input), .n = std::move(n)});
}

// max_points is stored in the record as maxPointsToReturn.
wire::NumericSeries numeric_series_largest_triangle_three_buckets(wire::NumericSeries input,
                                                                  wire::IntegerConstant max_points) {
  return wire::NumericSeries::largestTriangleThreeBuckets(
      {.input = std::move(input), .maxPointsToReturn = std::move(max_points)});
}

// The shift is stored in the duration field, as in the categorical time shift.
wire::NumericSeries numeric_series_time_shift(wire::NumericSeries input, wire::Duration shift) {
  return wire::NumericSeries::timeShiftV2({.input = std::move(input), .duration = std::move(shift)});
}

// The interval is stored in the record's window field.
wire::NumericSeries numeric_series_to_start_of_interval(wire::NumericSeries input, wire::Duration interval) {
  return wire::NumericSeries::toStartOfInterval({.input = std::move(input), .window = std::move(interval)});
}

wire::NumericSeries numeric_series_resample(wire::NumericSeries input, wire::Duration interval) {
  return wire::NumericSeries::resampleV2({.input = std::move(input), .interval = std::move(interval)});
}

wire::NumericSeries numeric_series_phase_unwrap(wire::NumericSeries input, wire::DoubleConstant period) {
  return wire::NumericSeries::phaseUnwrap({.input = std::move(input), .period = std::move(period)});
}

// filter_where keeps points according to a boolean series. filter_within below filters by a range
// series instead, and its ranges go into the filter field.
wire::NumericSeries numeric_series_filter_where(wire::NumericSeries input, wire::BooleanSeries condition) {
  return wire::NumericSeries::filterWhere({.input = std::move(input), .condition = std::move(condition)});
}

wire::NumericSeries numeric_series_filter_within(wire::NumericSeries input, wire::RangeSeries ranges) {
  return wire::NumericSeries::filterTransformation({.input = std::move(input), .filter = std::move(ranges)});
}

// The negative-values configuration is optional and passes through unchanged; the same holds for
// derivative below.
wire::NumericSeries numeric_series_value_difference(
    wire::NumericSeries input, std::optional<wire::NegativeValueConfiguration> negative_values_configuration) {
  return wire::NumericSeries::valueDifference(
      {.input = std::move(input), .negativeValuesConfiguration = std::move(negative_values_configuration)});
}

// time_unit is optional here and goes through to_wire, whereas numeric_series_absolute_timestamp
// requires one.
wire::NumericSeries numeric_series_derivative(
    wire::NumericSeries input, std::optional<TimeUnit> time_unit,
    std::optional<wire::NegativeValueConfiguration> negative_values_configuration) {
  return wire::NumericSeries::derivative({.input = std::move(input),
                                          .timeUnit = to_wire(time_unit),
                                          .negativeValuesConfiguration = std::move(negative_values_configuration)});
}

// This builder takes any wire::Series rather than a numeric one, yet it returns a numeric series.
wire::NumericSeries numeric_series_time_difference(wire::Series input, std::optional<TimeUnit> time_unit) {
  return wire::NumericSeries::timeDifference({.input = std::move(input), .timeUnit = to_wire(time_unit)});
}

wire::NumericSeries numeric_series_absolute_timestamp(wire::Series input, TimeUnit time_unit) {
  return wire::NumericSeries::absoluteTimestamp({.input = std::move(input), .timeUnit = to_wire(time_unit)});
}

// group_by_tags is moved unchanged into groupByTags; an empty vector reaches the record empty.
wire::NumericSeries numeric_series_z_score(wire::NumericSeries input, std::vector<wire::StringConstant> group_by_tags) {
  return wire::NumericSeries::zScore({.input = std::move(input), .groupByTags = std::move(group_by_tags)});
}

wire::NumericSeries numeric_series_select_tags(wire::NumericSeries input, std::vector<wire::StringConstant> tag_keys) {
  return wire::NumericSeries::selectTags({.input = std::move(input), .tagKeys = std::move(tag_keys)});
}

wire::NumericSeries numeric_series_signal_filter(wire::NumericSeries input,
                                                 wire::SignalFilterConfiguration configuration,
                                                 wire::IntegerConstant order,
                                                 std::optional<wire::DoubleConstant> sampling_frequency) {
  // The configuration comes from signal_filter_configuration_band_pass or
  // signal_filter_configuration_band_stop. The order is required, and only sampling_frequency is
  // optional.
  return wire::NumericSeries::signalFilter({.input = std::move(input),
                                            .signalFilterConfiguration = std::move(configuration),
                                            .order = std::move(order),
                                            .samplingFrequency = std::move(sampling_frequency)});
}

// This builder maps numeric values to labels, so it returns an EnumSeries. The mapping holds
// RangeMap entries such as those from range_map_create, and default_label goes into the default_
// field, whose underscore is needed because default is a keyword.
wire::EnumSeries numeric_series_value_map(wire::NumericSeries input, wire::List<wire::RangeMap> mapping,
                                          std::optional<wire::StringConstant> default_label) {
  return wire::EnumSeries::valueMap(
      {.input = std::move(input), .mapping = std::move(mapping), .default_ = std::move(default_label)});
}

// --- aggregation results -------------------------------------------------------

wire::NumericSeries numeric_series_numeric_aggregation(wire::AggregationBuilder builder,
                                                       wire::NumericAggregationOperator aggregation_operator) {
  // Every aggregation helper below picks a NumericAggregationOperator and forwards the builder
  // here, so all of them share one record shape.
  return wire::NumericSeries::numericAggregation(
      {.input = std::move(builder), .operator_ = std::move(aggregation_operator)});
}

wire::NumericSeries numeric_series_numeric_aggregation_sum(wire::AggregationBuilder builder) {
  return numeric_series_numeric_aggregation(std::move(builder), wire::NumericAggregationOperator::sum({}));
}

wire::NumericSeries numeric_series_numeric_aggregation_average(wire::AggregationBuilder builder) {
  return numeric_series_numeric_aggregation(std::move(builder), wire::NumericAggregationOperator::average({}));
}

wire::NumericSeries numeric_series_numeric_aggregation_min(wire::AggregationBuilder builder) {
  return numeric_series_numeric_aggregation(std::move(builder), wire::NumericAggregationOperator::min({}));
}

wire::NumericSeries numeric_series_numeric_aggregation_max(wire::AggregationBuilder builder) {
  return numeric_series_numeric_aggregation(std::move(builder), wire::NumericAggregationOperator::max({}));
}

wire::NumericSeries numeric_series_numeric_aggregation_count(wire::AggregationBuilder builder) {
  return numeric_series_numeric_aggregation(std::move(builder), wire::NumericAggregationOperator::count({}));
}

wire::NumericSeries numeric_series_numeric_aggregation_standard_deviation(wire::AggregationBuilder builder) {
  return numeric_series_numeric_aggregation(std::move(builder),
                                            wire::NumericAggregationOperator::standardDeviation({}));
}

wire::NumericSeries numeric_series_numeric_aggregation_root_mean_square(wire::AggregationBuilder builder) {
  return numeric_series_numeric_aggregation(std::move(builder), wire::NumericAggregationOperator::rootMeanSquare({}));
}

wire::NumericSeries numeric_series_numeric_aggregation_percentile(wire::AggregationBuilder builder,
                                                                  wire::DoubleConstant percentile) {
  // Percentile is the only operator here that takes a parameter, and that parameter sits in the
  // operator's own record.
  return numeric_series_numeric_aggregation(
      std::move(builder), wire::NumericAggregationOperator::percentile({.percentile = std::move(percentile)}));
}

wire::NumericSeries numeric_series_numeric_aggregation_udf(wire::AggregationBuilder builder, wire::UdfSource source) {
  return numeric_series_numeric_aggregation(std::move(builder),
                                            wire::NumericAggregationOperator::udf({.source = std::move(source)}));
}

// This helper builds its source with rust_source and then takes the udf path above, matching the
// enum variant in aggregation.cpp.
wire::NumericSeries numeric_series_numeric_aggregation_udf_rust(wire::AggregationBuilder builder,
                                                                wire::String source_code) {
  return numeric_series_numeric_aggregation_udf(std::move(builder), rust_source(std::move(source_code)));
}

}  // namespace construction
