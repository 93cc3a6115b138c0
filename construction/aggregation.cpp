/*
 * Assembles aggregation records for a query graph. It first builds an AggregationBuilder that says
 * which points are aggregated: a rolling time window, a rolling point count, or a grouping by tags
 * and timestamp. It then builds series that apply an operator to that builder or to ranges of a
 * numeric series. Every function takes its parts by value and moves them into a
 * designated-initializer record that it passes to a static factory of a wire type, so a caller
 * that passes with std::move gives up its object without a copy. The group-within-ranges functions
 * differ only in the NumericAggregationOperator they choose, and they hand it to one shared
 * internal helper.
 */
#include "construction/aggregation.hpp"

#include <utility>

namespace construction {

// The window is a Duration and is stored as given; the point-count variant below takes an
// IntegerConstant instead, so the two kinds of rolling window cannot be mixed up at the call.
wire::AggregationBuilder aggregation_builder_rolling_time(wire::Series input, wire::Duration window) {
  return wire::AggregationBuilder::rollingTime({.input = std::move(input), .window = std::move(window)});
}

wire::AggregationBuilder aggregation_builder_rolling_points(wire::Series input, wire::IntegerConstant points) {
  return wire::AggregationBuilder::rollingPoints({.input = std::move(input), .points = std::move(points)});
}

// The alignment is optional and is moved through as is, so an empty optional reaches the record
// empty. The fields are listed in the record's declaration order, which C++ designated
// initializers require; reordering these lines would not compile.
wire::AggregationBuilder aggregation_builder_group_by(wire::Series input, wire::GroupByTags tags,
                                                      wire::GroupByTimestamp timestamp,
                                                      std::optional<wire::GroupByAlignment> alignment) {
  return wire::AggregationBuilder::groupBy({
      .input = std::move(input),
      .tags = std::move(tags),
      .timestamp = std::move(timestamp),
      .alignment = std::move(alignment),
  });
}

// The vector of tag keys is moved whole into the subset record, so its order and contents reach
// the record exactly as the caller built them.
wire::GroupByTags group_by_tags_subset(std::vector<wire::StringConstant> tags) {
  return wire::GroupByTags::subset({.tags = std::move(tags)});
}

// The UDF source is first wrapped as an EnumAggregationOperator and then paired with the builder.
// The field is spelled operator_ because operator is a C++ keyword.
wire::EnumSeries categorical_series_enum_aggregation_udf(wire::AggregationBuilder input, wire::UdfSource source) {
  return wire::EnumSeries::enumAggregation(
      {.input = std::move(input), .operator_ = wire::EnumAggregationOperator::udf({.source = std::move(source)})});
}

// This is the shorthand for the function above. It wraps source_code as the rust variant of
// UdfSource and forwards it, so both paths produce the same record shape.
wire::EnumSeries categorical_series_enum_aggregation_udf_rust(wire::AggregationBuilder input,
                                                              wire::String source_code) {
  return categorical_series_enum_aggregation_udf(std::move(input),
                                                 wire::UdfSource::rust({.sourceCode = std::move(source_code)}));
}

namespace {

// Every _v2 function below passes through here and differs only in the operator it passes. Because
// it sits in an anonymous namespace, it has internal linkage and cannot be called from another
// translation unit.
wire::NumericSeries group_within_ranges(wire::NumericSeries input, wire::RangeSeries ranges,
                                        wire::NumericAggregationOperator aggregation) {
  return wire::NumericSeries::groupWithinRangesV2(
      {.input = std::move(input), .ranges = std::move(ranges), .aggregation = std::move(aggregation)});
}

}  // namespace

wire::NumericSeries numeric_series_group_within_ranges_v2_sum(wire::NumericSeries input, wire::RangeSeries ranges) {
  return group_within_ranges(std::move(input), std::move(ranges), wire::NumericAggregationOperator::sum({}));
}

wire::NumericSeries numeric_series_group_within_ranges_v2_average(wire::NumericSeries input, wire::RangeSeries ranges) {
  return group_within_ranges(std::move(input), std::move(ranges), wire::NumericAggregationOperator::average({}));
}

wire::NumericSeries numeric_series_group_within_ranges_v2_min(wire::NumericSeries input, wire::RangeSeries ranges) {
  return group_within_ranges(std::move(input), std::move(ranges), wire::NumericAggregationOperator::min({}));
}

wire::NumericSeries numeric_series_group_within_ranges_v2_max(wire::NumericSeries input, wire::RangeSeries ranges) {
  return group_within_ranges(std::move(input), std::move(ranges), wire::NumericAggregationOperator::max({}));
}

wire::NumericSeries numeric_series_group_within_ranges_v2_count(wire::NumericSeries input, wire::RangeSeries ranges) {
  return group_within_ranges(std::move(input), std::move(ranges), wire::NumericAggregationOperator::count({}));
}

wire::NumericSeries numeric_series_group_within_ranges_v2_standard_deviation(wire::NumericSeries input,
                                                                             wire::RangeSeries ranges) {
  return group_within_ranges(std::move(input), std::move(ranges),
                             wire::NumericAggregationOperator::standardDeviation({}));
}

wire::NumericSeries numeric_series_group_within_ranges_v2_root_mean_square(wire::NumericSeries input,
                                                                           wire::RangeSeries ranges) {
  return group_within_ranges(std::move(input), std::move(ranges), wire::NumericAggregationOperator::rootMeanSquare({}));
}

// Percentile is the only variant with a parameter. Its DoubleConstant goes into the operator's own
// record, not into the ranges record beside the input.
wire::NumericSeries numeric_series_group_within_ranges_v2_percentile(wire::NumericSeries input,
                                                                     wire::RangeSeries ranges,
                                                                     wire::DoubleConstant percentile) {
  return group_within_ranges(std::move(input), std::move(ranges),
                             wire::NumericAggregationOperator::percentile({.percentile = std::move(percentile)}));
}

}  // namespace construction
