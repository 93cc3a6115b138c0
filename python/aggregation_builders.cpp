// The aggregation builders (numeric, categorical and struct), the aggregation
// operators and GroupWithinRangesBuilder.
#include "python/aggregation_builders.hpp"

#include "construction/categorical_series.hpp"
#include "construction/numeric_series.hpp"
#include "python/reduction.hpp"

namespace py {

namespace {

// --- finishing an aggregation builder ------------------------------------------------

// A numeric aggregation with an operator that takes no argument.
template <wire::NumericSeries (*aggregate)(wire::AggregationBuilder)>
Instance<NumericSeries> aggregated(wire::AggregationBuilder builder) {
  // The builder is moved into the construction chosen by the template argument, so one function
  // serves sum, mean, min and the others.
  return {aggregate(std::move(builder))};
}

// The percentile's node moves out of the argument and becomes part of the series.
Instance<NumericSeries> percentile(wire::AggregationBuilder builder, FloatConstantInput percentile) {
  return {construction::numeric_series_numeric_aggregation_percentile(std::move(builder), std::move(percentile.node))};
}

// The operator value chosen in Python becomes the aggregation, so any operator built by
// NumericAggregationOperator's static methods works here.
Instance<NumericSeries> numeric_aggregation(wire::AggregationBuilder builder,
                                            Instance<NumericAggregationOperator> aggregation_operator) {
  return {construction::numeric_series_numeric_aggregation(std::move(builder), std::move(aggregation_operator.node))};
}

Instance<NumericSeries> udf(wire::AggregationBuilder builder, Instance<UdfSource> source) {
  return {construction::numeric_series_numeric_aggregation_udf(std::move(builder), std::move(source.node))};
}

// The Rust source is passed as a string, whereas udf takes a UdfSource node.
Instance<NumericSeries> rust_udf(wire::AggregationBuilder builder, wire::String source_code) {
  return {construction::numeric_series_numeric_aggregation_udf_rust(std::move(builder), std::move(source_code))};
}

// This is an enum-valued user function, so the result is categorical although the builder is
// numeric or categorical.
Instance<CategoricalSeries> enum_udf(wire::AggregationBuilder builder, Instance<UdfSource> source) {
  return {construction::categorical_series_enum_aggregation_udf(std::move(builder), std::move(source.node))};
}

Instance<CategoricalSeries> rust_enum_udf(wire::AggregationBuilder builder, wire::String source_code) {
  return {construction::categorical_series_enum_aggregation_udf_rust(std::move(builder), std::move(source_code))};
}

// This is the categorical counterpart of numeric_aggregation, taking an EnumAggregationOperator.
Instance<CategoricalSeries> enum_aggregation(wire::AggregationBuilder builder,
                                             Instance<EnumAggregationOperator> aggregation_operator) {
  return {construction::categorical_series_enum_aggregation(std::move(builder), std::move(aggregation_operator.node))};
}

// --- operators -------------------------------------------------------------------------

template <wire::NumericAggregationOperator (*variant)(wire::Summation)>
Instance<NumericAggregationOperator> numeric_operator() {
  // Variants without an argument all take a wire::Summation payload, passed default-built, so one
  // template yields Sum, Average, Count and the rest.
  return {variant({})};
}

Instance<NumericAggregationOperator> numeric_percentile(FloatConstantInput percentile) {
  // The percentile node moves into the variant's payload field.
  return {wire::NumericAggregationOperator::percentile({.percentile = std::move(percentile.node)})};
}

Instance<NumericAggregationOperator> numeric_udf(Instance<UdfSource> source) {
  return {wire::NumericAggregationOperator::udf({.source = std::move(source.node)})};
}

// This is the enum counterpart of numeric_operator, with the same empty Summation payload.
template <wire::EnumAggregationOperator (*variant)(wire::Summation)>
Instance<EnumAggregationOperator> enum_operator() {
  return {variant({})};
}

Instance<EnumAggregationOperator> enum_udf_operator(Instance<UdfSource> source) {
  // The UdfSource node moves into the Udf variant's payload.
  return {wire::EnumAggregationOperator::udf({.source = std::move(source.node)})};
}

// --- aggregation within ranges ---------------------------------------------------------

template <wire::NumericSeries (*aggregate)(wire::NumericSeries, wire::RangeSeries)>
Instance<NumericSeries> within_ranges(const GroupWithinRangesState& state) {
  // `state` is borrowed as const, so input and ranges are copied into the new series, leaving the
  // builder usable for further aggregations.
  return {aggregate(state.input, state.ranges)};
}

Instance<NumericSeries> percentile_within_ranges(const GroupWithinRangesState& state, FloatConstantInput percentile) {
  // Input and ranges are copied as in within_ranges; only the percentile node is moved.
  return {construction::numeric_series_group_within_ranges_v2_percentile(state.input, state.ranges,
                                                                         std::move(percentile.node))};
}

// The call that made a GroupWithinRangesBuilder, for pickling.
PyObject* reduce_group_within_ranges(const GroupWithinRangesState& state) {
  // Describes the builder as a call to group_within_ranges on NumericSeries with its input and
  // ranges as arguments.
  return call_reduction(NumericSeries::type, "group_within_ranges",
                        {argument<NumericSeries>(state.input), argument<RangeSeries>(state.ranges)});
}

}  // namespace

// Each entry binds a Python method name to one of the functions above, with the parenthesised
// string naming its argument. "mean" maps to the average construction and "std" to standard
// deviation.
Members NumericAggregationBuilder::members() {
  using C = NumericAggregationBuilder;
  return {{
      method<C, aggregated<construction::numeric_series_numeric_aggregation_sum>, "sum">(),
      method<C, aggregated<construction::numeric_series_numeric_aggregation_average>, "mean">(),
      method<C, aggregated<construction::numeric_series_numeric_aggregation_min>, "min">(),
      method<C, aggregated<construction::numeric_series_numeric_aggregation_max>, "max">(),
      method<C, aggregated<construction::numeric_series_numeric_aggregation_standard_deviation>, "std">(),
      method<C, aggregated<construction::numeric_series_numeric_aggregation_root_mean_square>, "root_mean_square">(),
      method<C, aggregated<construction::numeric_series_numeric_aggregation_count>, "count">(),
      method<C, percentile, "percentile">("percentile"),
      method<C, numeric_aggregation, "numeric_aggregation">("operator"),
      method<C, udf, "udf">("source"),
      method<C, rust_udf, "rust_udf">("source_code"),
      method<C, enum_udf, "enum_udf">("source"),
      method<C, rust_enum_udf, "rust_enum_udf">("source_code"),
  }};
}

// Categorical builders offer count through the numeric count aggregation, which gives a
// NumericSeries, plus user functions and enum operators, but none of the numeric statistics.
Members CategoricalAggregationBuilder::members() {
  using C = CategoricalAggregationBuilder;
  return {{
      method<C, aggregated<construction::numeric_series_numeric_aggregation_count>, "count">(),
      method<C, udf, "udf">("source"),
      method<C, rust_udf, "rust_udf">("source_code"),
      method<C, enum_udf, "enum_udf">("source"),
      method<C, rust_enum_udf, "rust_enum_udf">("source_code"),
      method<C, enum_aggregation, "enum_aggregation">("operator"),
  }};
}

// Struct builders offer only count and the numeric user functions; no enum-valued result is
// available.
Members StructAggregationBuilder::members() {
  using C = StructAggregationBuilder;
  return {{
      method<C, aggregated<construction::numeric_series_numeric_aggregation_count>, "count">(),
      method<C, udf, "udf">("source"),
      method<C, rust_udf, "rust_udf">("source_code"),
  }};
}

// These static methods, named like classes, build operator values for numeric_aggregation;
// Percentile and Udf take an argument.
Members NumericAggregationOperator::members() {
  using W = wire::NumericAggregationOperator;
  return {{
      static_method<numeric_operator<W::sum>, "Sum">(),
      static_method<numeric_operator<W::average>, "Average">(),
      static_method<numeric_operator<W::min>, "Min">(),
      static_method<numeric_operator<W::max>, "Max">(),
      static_method<numeric_operator<W::count>, "Count">(),
      static_method<numeric_operator<W::standardDeviation>, "StandardDeviation">(),
      static_method<numeric_operator<W::rootMeanSquare>, "RootMeanSquare">(),
      static_method<numeric_percentile, "Percentile">("percentile"),
      static_method<numeric_udf, "Udf">("source"),
  }};
}

// Only Max, Min and Udf are offered for enum operators.
Members EnumAggregationOperator::members() {
  using W = wire::EnumAggregationOperator;
  return {{
      static_method<enum_operator<W::max>, "Max">(),
      static_method<enum_operator<W::min>, "Min">(),
      static_method<enum_udf_operator, "Udf">("source"),
  }};
}

// This mirrors the numeric builder's names over the group_within_ranges_v2 constructions and adds
// a reduce method built on reduce_group_within_ranges.
Members GroupWithinRangesBuilder::members() {
  using C = GroupWithinRangesBuilder;
  return {{
      method<C, within_ranges<construction::numeric_series_group_within_ranges_v2_sum>, "sum">(),
      method<C, within_ranges<construction::numeric_series_group_within_ranges_v2_average>, "mean">(),
      method<C, within_ranges<construction::numeric_series_group_within_ranges_v2_min>, "min">(),
      method<C, within_ranges<construction::numeric_series_group_within_ranges_v2_max>, "max">(),
      method<C, within_ranges<construction::numeric_series_group_within_ranges_v2_count>, "count">(),
      method<C, within_ranges<construction::numeric_series_group_within_ranges_v2_standard_deviation>, "std">(),
      method<C, within_ranges<construction::numeric_series_group_within_ranges_v2_root_mean_square>, "root_mean_square">(),
      method<C, percentile_within_ranges, "percentile">("percentile"),
      reduce_method<C, reduce_group_within_ranges>(),
  }};
}

}  // namespace py
