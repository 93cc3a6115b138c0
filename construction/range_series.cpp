/*
 * Builds range-series nodes, and one numeric node of range durations, by moving each argument into
 * the matching field of a wire::RangeSeries or wire::NumericSeries factory. Wire-typed arguments
 * pass through untouched, optional ones included. Library option enums go through to_wire, which
 * turns an absent optional into an empty wire::Optional. Three helpers in the unnamed namespace do
 * the shared work: threshold_ranges and stability_detection build a node around a comparison or
 * threshold that the public wrappers choose, and equality packs a threshold with its tolerance for
 * the eq and ne wrappers. No argument is checked here; each function only assembles a node.
 */
#include "construction/range_series.hpp"

#include <utility>

namespace construction {

namespace {

// Every public range_series_threshold_ranges_v2_* wrapper ends here and differs only in
// `comparison`, so a new field of thresholdRangesV2 needs adding in this one place. range_start is
// converted rather than moved because it is a library enum: std::nullopt becomes an empty
// wire::Optional, and a value is cast to its wire enum.
wire::RangeSeries threshold_ranges(wire::NumericSeries input, std::optional<wire::IntegerConstant> min_points,
                                   std::optional<wire::Duration> min_duration, std::optional<RangeStart> range_start,
                                   wire::ThresholdRangesComparison comparison) {
  // min_points and min_duration are already wire optionals, so an absent one is moved in as absent
  // and left unconverted.
  return wire::RangeSeries::thresholdRangesV2({
      .input = std::move(input),
      .minPoints = std::move(min_points),
      .minDuration = std::move(min_duration),
      .rangeStart = to_wire(range_start),
      .comparison = std::move(comparison),
  });
}

// Shared by the eq and ne wrappers, the only comparisons that carry a tolerance; an absent
// tolerance stays absent in the result.
wire::ThresholdRangesEqualityComparison equality(wire::DoubleConstant threshold,
                                                 std::optional<wire::DoubleConstant> tolerance) {
  return {.threshold = std::move(threshold), .tolerance = std::move(tolerance)};
}

// Only the shape of `threshold` differs between the absolute and percentage wrappers, so both
// reach the same stabilityDetectionV2 node through this helper.
wire::RangeSeries stability_detection(wire::NumericSeries input, wire::Duration window,
                                      std::optional<wire::IntegerConstant> min_points, wire::Threshold threshold) {
  return wire::RangeSeries::stabilityDetectionV2({
      .input = std::move(input),
      .window = std::move(window),
      .minPoints = std::move(min_points),
      .threshold = std::move(threshold),
  });
}

}  // namespace

// The vector is moved whole into the node's inputs and keeps the caller's order; an empty or
// one-element vector is passed through as given.
wire::RangeSeries range_series_union(std::vector<wire::RangeSeries> ranges) {
  return wire::RangeSeries::unionRange({.inputs = std::move(ranges)});
}

// Built the same way as the union: the inputs move into the node unchanged and in the order given.
wire::RangeSeries range_series_intersect(std::vector<wire::RangeSeries> ranges) {
  return wire::RangeSeries::intersectRange({.inputs = std::move(ranges)});
}

// Two different to_wire overloads are used here: the optional unbounded_behavior may become an
// empty wire::Optional, while the required comparison is always cast to its wire operator.
wire::RangeSeries range_series_duration_filter(wire::RangeSeries input, wire::Duration duration,
                                               std::optional<UnboundedBehavior> unbounded_behavior,
                                               ThresholdOperator comparison) {
  return wire::RangeSeries::durationFilterV2({
      .input = std::move(input),
      .duration = std::move(duration),
      .unboundedBehavior = to_wire(unbounded_behavior),
      .comparison = to_wire(comparison),
  });
}

// padding is required, so it is always converted by the non-optional to_wire overload and never
// left empty.
wire::RangeSeries range_series_padded_ranges(wire::RangeSeries input, wire::Duration duration,
                                             RangePaddingConfiguration padding) {
  return wire::RangeSeries::paddedRangesV2({
      .input = std::move(input),
      .duration = std::move(duration),
      .paddingConfiguration = to_wire(padding),
  });
}

// minimum_prominence is a wire optional moved in as is; selection is a library PeakType converted
// to its wire value.
wire::RangeSeries numeric_series_extrema_ranges(wire::NumericSeries input,
                                                std::optional<wire::DoubleConstant> minimum_prominence,
                                                PeakType selection) {
  return wire::RangeSeries::extremaRangesV2({
      .input = std::move(input),
      .minimumProminence = std::move(minimum_prominence),
      .selection = to_wire(selection),
  });
}

// Of the equality builders only this numeric one takes a tolerance; every input must be a
// NumericSeries, and the vector order is kept in the node.
wire::RangeSeries range_series_numeric_equality_ranges(std::vector<wire::NumericSeries> inputs,
                                                       std::optional<wire::DoubleConstant> tolerance,
                                                       std::optional<wire::IntegerConstant> min_points,
                                                       std::optional<wire::Duration> min_duration,
                                                       std::optional<RangeStart> range_start,
                                                       EqualityOperator equality_operator) {
  return wire::RangeSeries::numericEqualityRangesV2({
      .inputs = std::move(inputs),
      .tolerance = std::move(tolerance),
      .minPoints = std::move(min_points),
      .minDuration = std::move(min_duration),
      .rangeStart = to_wire(range_start),
      .equalityOperator = to_wire(equality_operator),
  });
}

// Shares the option handling of the numeric form, but it takes enum series and has no tolerance
// field.
wire::RangeSeries range_series_categorical_equality_ranges(std::vector<wire::EnumSeries> inputs,
                                                           std::optional<wire::IntegerConstant> min_points,
                                                           std::optional<wire::Duration> min_duration,
                                                           std::optional<RangeStart> range_start,
                                                           EqualityOperator equality_operator) {
  return wire::RangeSeries::categoricalEqualityRangesV2({
      .inputs = std::move(inputs),
      .minPoints = std::move(min_points),
      .minDuration = std::move(min_duration),
      .rangeStart = to_wire(range_start),
      .equalityOperator = to_wire(equality_operator),
  });
}

// The order of the arguments is kept: `first` becomes inputA and `second` becomes inputB, so
// swapping the arguments builds a different node.
wire::RangeSeries numeric_series_crossover_ranges(wire::NumericSeries first, wire::NumericSeries second) {
  return wire::RangeSeries::seriesCrossoverRangesNode({.inputA = std::move(first), .inputB = std::move(second)});
}

// The threshold here is a wire::Duration, moved as is, not a numeric level.
wire::RangeSeries numeric_series_stale_ranges(wire::NumericSeries input, wire::Duration threshold) {
  return wire::RangeSeries::numericStaleRangesV2({.input = std::move(input), .threshold = std::move(threshold)});
}

// `value` is wrapped as an absolute threshold. For example, value 0.5 gives
// Threshold::absolute{.value = 0.5}, which stability_detection then places beside window and
// min_points.
wire::RangeSeries range_series_stability_detection_v2_absolute(wire::NumericSeries input, wire::DoubleConstant value,
                                                               wire::Duration window,
                                                               std::optional<wire::IntegerConstant> min_points) {
  return stability_detection(std::move(input), std::move(window), std::move(min_points),
                             wire::Threshold::absolute({.value = std::move(value)}));
}

// The same path as the absolute form, except that `value` is wrapped as Threshold::percentage.
wire::RangeSeries range_series_stability_detection_v2_percentage(wire::NumericSeries input, wire::DoubleConstant value,
                                                                 wire::Duration window,
                                                                 std::optional<wire::IntegerConstant> min_points) {
  return stability_detection(std::move(input), std::move(window), std::move(min_points),
                             wire::Threshold::percentage({.value = std::move(value)}));
}

// Builds the gt comparison from `threshold` and hands it, together with the shared options, to
// threshold_ranges.
wire::RangeSeries range_series_threshold_ranges_v2_gt(wire::NumericSeries input,
                                                      std::optional<wire::IntegerConstant> min_points,
                                                      std::optional<wire::Duration> min_duration,
                                                      std::optional<RangeStart> range_start,
                                                      wire::DoubleConstant threshold) {
  return threshold_ranges(std::move(input), std::move(min_points), std::move(min_duration), range_start,
                          wire::ThresholdRangesComparison::gt({.threshold = std::move(threshold)}));
}

// The same as the gt wrapper, but with the ge comparison.
wire::RangeSeries range_series_threshold_ranges_v2_ge(wire::NumericSeries input,
                                                      std::optional<wire::IntegerConstant> min_points,
                                                      std::optional<wire::Duration> min_duration,
                                                      std::optional<RangeStart> range_start,
                                                      wire::DoubleConstant threshold) {
  return threshold_ranges(std::move(input), std::move(min_points), std::move(min_duration), range_start,
                          wire::ThresholdRangesComparison::ge({.threshold = std::move(threshold)}));
}

// The same as the gt wrapper, but with the lt comparison.
wire::RangeSeries range_series_threshold_ranges_v2_lt(wire::NumericSeries input,
                                                      std::optional<wire::IntegerConstant> min_points,
                                                      std::optional<wire::Duration> min_duration,
                                                      std::optional<RangeStart> range_start,
                                                      wire::DoubleConstant threshold) {
  return threshold_ranges(std::move(input), std::move(min_points), std::move(min_duration), range_start,
                          wire::ThresholdRangesComparison::lt({.threshold = std::move(threshold)}));
}

// The same as the gt wrapper, but with the le comparison.
wire::RangeSeries range_series_threshold_ranges_v2_le(wire::NumericSeries input,
                                                      std::optional<wire::IntegerConstant> min_points,
                                                      std::optional<wire::Duration> min_duration,
                                                      std::optional<RangeStart> range_start,
                                                      wire::DoubleConstant threshold) {
  return threshold_ranges(std::move(input), std::move(min_points), std::move(min_duration), range_start,
                          wire::ThresholdRangesComparison::le({.threshold = std::move(threshold)}));
}

// Unlike the ordering wrappers, eq also takes an optional tolerance, which equality packs with the
// threshold.
wire::RangeSeries range_series_threshold_ranges_v2_eq(wire::NumericSeries input,
                                                      std::optional<wire::IntegerConstant> min_points,
                                                      std::optional<wire::Duration> min_duration,
                                                      std::optional<RangeStart> range_start,
                                                      wire::DoubleConstant threshold,
                                                      std::optional<wire::DoubleConstant> tolerance) {
  return threshold_ranges(std::move(input), std::move(min_points), std::move(min_duration), range_start,
                          wire::ThresholdRangesComparison::eq(equality(std::move(threshold), std::move(tolerance))));
}

// The mirror of the eq wrapper: the same threshold and tolerance packing, with the ne comparison.
wire::RangeSeries range_series_threshold_ranges_v2_ne(wire::NumericSeries input,
                                                      std::optional<wire::IntegerConstant> min_points,
                                                      std::optional<wire::Duration> min_duration,
                                                      std::optional<RangeStart> range_start,
                                                      wire::DoubleConstant threshold,
                                                      std::optional<wire::DoubleConstant> tolerance) {
  return threshold_ranges(std::move(input), std::move(min_points), std::move(min_duration), range_start,
                          wire::ThresholdRangesComparison::ne(equality(std::move(threshold), std::move(tolerance))));
}

// The filter operator goes into the field operator_, whose trailing underscore is needed because
// operator is a C++ keyword; the values vector is moved in with its order and any duplicates kept.
wire::RangeSeries categorical_series_category_ranges(wire::EnumSeries input, std::vector<wire::StringConstant> values,
                                                     std::optional<wire::IntegerConstant> min_points,
                                                     std::optional<wire::Duration> min_duration,
                                                     std::optional<RangeStart> range_start,
                                                     EnumFilterOperator filter_operator) {
  // Handles the options the same way as the threshold helper: wire optionals are moved in, while
  // range_start and the operator are converted with to_wire.
  return wire::RangeSeries::categoryFilterRangesV2({
      .input = std::move(input),
      .values = std::move(values),
      .minPoints = std::move(min_points),
      .minDuration = std::move(min_duration),
      .rangeStart = to_wire(range_start),
      .operator_ = to_wire(filter_operator),
  });
}

// Reads ranges but yields a NumericSeries. unbounded_range_behavior is a wire type that is
// required and moved in, while the optional library time_unit becomes an empty wire::Optional when
// absent.
wire::NumericSeries range_series_to_durations(wire::RangeSeries input,
                                              wire::UnboundedRangeBehavior unbounded_range_behavior,
                                              std::optional<TimeUnit> time_unit) {
  return wire::NumericSeries::rangeDuration({
      .input = std::move(input),
      .unboundedRangeBehavior = std::move(unbounded_range_behavior),
      .timeUnit = to_wire(time_unit),
  });
}

}  // namespace construction
