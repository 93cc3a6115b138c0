/*
 * Checks the construction helpers that build range and boolean wire series from library option
 * types and optional arguments. Each helper's result is encoded with to_json and compared against
 * expected text. Passing std::nullopt leaves the matching field out, and library enum values such
 * as less_than_or_equal_to become uppercase wire names such as "LESS_THAN_OR_EQUAL_TO". Several
 * builders write a versioned wire record, such as durationFilterV2 or thresholdRangesV2, and put
 * their settings before the final comparison or operator.
 */
#include <doctest/doctest.h>

#include <string>

#include "construction/boolean_series.hpp"
#include "construction/categorical_series.hpp"
#include "construction/range_series.hpp"
#include "objects/json_encoding.hpp"

namespace range_builders_test {

using namespace construction;
using wire::to_json;

namespace {

// Leaf builders for each series kind. All of them produce a raw record whose expected JSON comes
// from raw.
wire::NumericSeries numeric(const char* name) { return wire::NumericSeries::raw({name}); }
wire::EnumSeries categorical(const char* name) { return wire::EnumSeries::raw({name}); }
wire::RangeSeries ranges(const char* name) { return wire::RangeSeries::raw({name}); }
wire::DoubleConstant literal(double value) { return wire::DoubleConstant::literal(value); }
wire::StringConstant text(const char* value) { return wire::StringConstant::literal(value); }
// Builds a Duration in whole seconds. seconds(10) must match TEN_SECONDS below.
wire::Duration seconds(int32_t amount) { return wire::Duration::seconds({wire::IntegerConstant::literal(amount)}); }

// The expected JSON of any raw leaf built by the helpers above, whatever its series kind.
std::string raw(const char* name) { return std::string(R"({"type":"raw","raw":{"name":")") + name + R"("}})"; }
const std::string TEN_SECONDS = R"({"type":"seconds","seconds":{"seconds":{"type":"literal","literal":10}}})";
// The expected JSON of wire::IntegerConstant::literal(3), used for minPoints.
const std::string THREE_POINTS = R"({"type":"literal","literal":3})";

}  // namespace

TEST_CASE("set operations keep their inputs in order, and an empty input list is omitted") {
  // An empty input list is left out, so the union writes an empty payload under "unionRange".
  CHECK(to_json(range_series_union({})) == R"({"type":"unionRange","unionRange":{}})");
  // Intersection keeps the inputs b, a, b in order, including the duplicate.
  CHECK(to_json(range_series_intersect({ranges("b"), ranges("a"), ranges("b")})) ==
        R"({"type":"intersectRange","intersectRange":{"inputs":[)" + raw("b") + "," + raw("a") + "," + raw("b") +
            "]}}");
}

TEST_CASE("duration filter writes the unbounded behaviour only when given") {
  // With no unbounded behaviour, the record goes straight from duration to comparison.
  CHECK(to_json(range_series_duration_filter(ranges("r"), seconds(10), std::nullopt,
                                             ThresholdOperator::less_than_or_equal_to)) ==
        R"({"type":"durationFilterV2","durationFilterV2":{"input":)" + raw("r") + R"(,"duration":)" + TEN_SECONDS +
            R"(,"comparison":"LESS_THAN_OR_EQUAL_TO"}})");
  // When given, unboundedBehavior sits between duration and comparison, written as WINDOW_BOUND.
  CHECK(to_json(range_series_duration_filter(ranges("r"), seconds(10), UnboundedBehavior::window_bound,
                                             ThresholdOperator::not_equal_to)) ==
        R"({"type":"durationFilterV2","durationFilterV2":{"input":)" + raw("r") + R"(,"duration":)" + TEN_SECONDS +
            R"(,"unboundedBehavior":"WINDOW_BOUND","comparison":"NOT_EQUAL_TO"}})");
}

TEST_CASE("padding and extrema convert their library options") {
  // The library padding option is written as its uppercase wire name under "paddingConfiguration".
  CHECK(to_json(range_series_padded_ranges(ranges("r"), seconds(10), RangePaddingConfiguration::pad_start_and_end)) ==
        R"({"type":"paddedRangesV2","paddedRangesV2":{"input":)" + raw("r") + R"(,"duration":)" + TEN_SECONDS +
            R"(,"paddingConfiguration":"PAD_START_AND_END"}})");
  // With no minimum prominence, only input and selection are written.
  CHECK(to_json(numeric_series_extrema_ranges(numeric("x"), std::nullopt, PeakType::trough)) ==
        R"({"type":"extremaRangesV2","extremaRangesV2":{"input":)" + raw("x") + R"(,"selection":"TROUGH"}})");
  CHECK(to_json(numeric_series_extrema_ranges(numeric("x"), literal(0.5), PeakType::both)) ==
        R"({"type":"extremaRangesV2","extremaRangesV2":{"input":)" + raw("x") +
            R"(,"minimumProminence":{"type":"literal","literal":0.5},"selection":"BOTH"}})");
}

TEST_CASE("equality ranges write each persistence setting only when given") {
  // All four optional settings are nullopt, so only inputs and the operator remain.
  CHECK(to_json(range_series_numeric_equality_ranges({numeric("x"), numeric("y")}, std::nullopt, std::nullopt,
                                                     std::nullopt, std::nullopt, EqualityOperator::not_all_equal)) ==
        R"({"type":"numericEqualityRangesV2","numericEqualityRangesV2":{"inputs":[)" + raw("x") + "," + raw("y") +
            R"(],"equalityOperator":"NOT_ALL_EQUAL"}})");
  // An empty input list is left out, while all four settings are written in the order tolerance,
  // minPoints, minDuration, rangeStart, ahead of the operator.
  CHECK(
      to_json(range_series_numeric_equality_ranges({}, literal(0.1), wire::IntegerConstant::literal(3), seconds(10),
                                                   RangeStart::persistence_start, EqualityOperator::all_equal)) ==
      R"({"type":"numericEqualityRangesV2","numericEqualityRangesV2":{"tolerance":{"type":"literal","literal":0.1},"minPoints":)" +
          THREE_POINTS + R"(,"minDuration":)" + TEN_SECONDS +
          R"(,"rangeStart":"PERSISTENCE_START","equalityOperator":"ALL_EQUAL"}})");
  // The categorical form takes no tolerance argument. Its arguments are inputs, minPoints,
  // minDuration, rangeStart and the operator, and the unset minPoints is left out.
  CHECK(to_json(range_series_categorical_equality_ranges({categorical("c")}, std::nullopt, seconds(10),
                                                         RangeStart::condition_start, EqualityOperator::all_equal)) ==
        R"({"type":"categoricalEqualityRangesV2","categoricalEqualityRangesV2":{"inputs":[)" + raw("c") +
            R"(],"minDuration":)" + TEN_SECONDS +
            R"(,"rangeStart":"CONDITION_START","equalityOperator":"ALL_EQUAL"}})");
}

TEST_CASE("comparisons put the first operand on the left") {
  // The expected payload with a as left and b as right, shared by the comparison checks.
  const std::string pair = R"({"left":)" + raw("a") + R"(,"right":)" + raw("b") + "}";
  CHECK(to_json(boolean_series_less_than(numeric("a"), numeric("b"))) ==
        R"({"type":"lessThan","lessThan":)" + pair + "}");
  CHECK(to_json(boolean_series_greater_than_or_equal_to(numeric("a"), numeric("b"))) ==
        R"({"type":"greaterThanOrEqualTo","greaterThanOrEqualTo":)" + pair + "}");
  // Two boolean subtrees are combined below. Each one's JSON is nested unchanged as left and
  // right.
  wire::BooleanSeries lower = boolean_series_greater_than(numeric("a"), numeric("b"));
  wire::BooleanSeries upper = boolean_series_not_equal_to(numeric("a"), numeric("b"));
  CHECK(to_json(boolean_series_or(lower, upper)) ==
        R"({"type":"or","or":{"left":)" + to_json(lower) + R"(,"right":)" + to_json(upper) + "}}");
}

TEST_CASE("boolean ranges write each persistence setting only when given") {
  wire::BooleanSeries condition = boolean_series_equal_to(numeric("a"), numeric("b"));
  // With all three settings nullopt, only the condition is written, as "input".
  CHECK(to_json(boolean_series_ranges(condition, std::nullopt, std::nullopt, std::nullopt)) ==
        R"({"type":"booleanRanges","booleanRanges":{"input":)" + to_json(condition) + "}}");
  // minPoints and rangeStart are written, and the unset minDuration between them is skipped.
  CHECK(to_json(boolean_series_ranges(condition, wire::IntegerConstant::literal(3), std::nullopt,
                                      RangeStart::persistence_start)) ==
        R"({"type":"booleanRanges","booleanRanges":{"input":)" + to_json(condition) + R"(,"minPoints":)" +
            THREE_POINTS + R"(,"rangeStart":"PERSISTENCE_START"}})");
}

TEST_CASE("threshold ranges write the settings before the comparison") {
  // The le form takes a threshold only, and the comparison object comes after all the settings.
  CHECK(to_json(
            range_series_threshold_ranges_v2_le(numeric("x"), std::nullopt, std::nullopt, std::nullopt, literal(2))) ==
        R"({"type":"thresholdRangesV2","thresholdRangesV2":{"input":)" + raw("x") +
            R"(,"comparison":{"type":"le","le":{"threshold":{"type":"literal","literal":2.0}}}}})");
  // The ne form takes both a threshold and a tolerance. The tolerance of 0 is written as 0.0
  // rather than left out.
  CHECK(
      to_json(range_series_threshold_ranges_v2_ne(numeric("x"), wire::IntegerConstant::literal(3), seconds(10),
                                                  RangeStart::condition_start, literal(1), literal(0))) ==
      R"({"type":"thresholdRangesV2","thresholdRangesV2":{"input":)" + raw("x") + R"(,"minPoints":)" + THREE_POINTS +
          R"(,"minDuration":)" + TEN_SECONDS +
          R"(,"rangeStart":"CONDITION_START","comparison":{"type":"ne","ne":{"threshold":{"type":"literal","literal":1.0},"tolerance":{"type":"literal","literal":0.0}}}}})");
  // Passing nullopt for the eq tolerance leaves only the threshold inside "eq".
  CHECK(to_json(range_series_threshold_ranges_v2_eq(numeric("x"), std::nullopt, std::nullopt, std::nullopt, literal(1),
                                                    std::nullopt))
            .ends_with(R"("comparison":{"type":"eq","eq":{"threshold":{"type":"literal","literal":1.0}}}}})"));
}

TEST_CASE("category ranges keep repeated values and omit an empty list") {
  // Repeated values stay in the list, and the regex operator is written as MATCHES_ANY_REGEX.
  CHECK(
      to_json(categorical_series_category_ranges(categorical("c"), {text("on"), text("on")}, std::nullopt, std::nullopt,
                                                 std::nullopt, EnumFilterOperator::matches_any_regex)) ==
      R"({"type":"categoryFilterRangesV2","categoryFilterRangesV2":{"input":)" + raw("c") +
          R"(,"values":[{"type":"literal","literal":"on"},{"type":"literal","literal":"on"}],"operator":"MATCHES_ANY_REGEX"}})");
  // An empty value list is left out, so minPoints follows input directly.
  CHECK(to_json(categorical_series_category_ranges(categorical("c"), {}, wire::IntegerConstant::literal(3),
                                                   std::nullopt, std::nullopt, EnumFilterOperator::is_not_in)) ==
        R"({"type":"categoryFilterRangesV2","categoryFilterRangesV2":{"input":)" + raw("c") + R"(,"minPoints":)" +
            THREE_POINTS + R"(,"operator":"IS_NOT_IN"}})");
}

TEST_CASE("range composites") {
  // The crossover builder writes its two inputs as inputA and inputB, in argument order.
  CHECK(to_json(numeric_series_crossover_ranges(numeric("a"), numeric("b"))) ==
        R"({"type":"seriesCrossoverRangesNode","seriesCrossoverRangesNode":{"inputA":)" + raw("a") + R"(,"inputB":)" +
            raw("b") + "}}");
  CHECK(to_json(numeric_series_stale_ranges(numeric("x"), seconds(10))) ==
        R"({"type":"numericStaleRangesV2","numericStaleRangesV2":{"input":)" + raw("x") + R"(,"threshold":)" +
            TEN_SECONDS + "}}");
  // With no minPoints, the absolute threshold follows the window directly.
  CHECK(to_json(range_series_stability_detection_v2_absolute(numeric("x"), literal(0.1), seconds(10), std::nullopt)) ==
        R"({"type":"stabilityDetectionV2","stabilityDetectionV2":{"input":)" + raw("x") + R"(,"window":)" +
            TEN_SECONDS +
            R"(,"threshold":{"type":"absolute","absolute":{"value":{"type":"literal","literal":0.1}}}}})");
  // A given minPoints sits between window and the percentage threshold. The 5 is written as 5.0.
  CHECK(to_json(range_series_stability_detection_v2_percentage(numeric("x"), literal(5), seconds(10),
                                                               wire::IntegerConstant::literal(3))) ==
        R"({"type":"stabilityDetectionV2","stabilityDetectionV2":{"input":)" + raw("x") + R"(,"window":)" +
            TEN_SECONDS + R"(,"minPoints":)" + THREE_POINTS +
            R"(,"threshold":{"type":"percentage","percentage":{"value":{"type":"literal","literal":5.0}}}}})");
}

TEST_CASE("range durations write the time unit only when given") {
  // The unbounded behaviour is passed as a wire value, not a library enum, and is written as a
  // tagged empty record.
  wire::UnboundedRangeBehavior drop = wire::UnboundedRangeBehavior::drop({});
  CHECK(to_json(range_series_to_durations(ranges("r"), drop, std::nullopt)) ==
        R"({"type":"rangeDuration","rangeDuration":{"input":)" + raw("r") +
            R"(,"unboundedRangeBehavior":{"type":"drop","drop":{}}}})");
  // The library unit microseconds is written as "MICROSECONDS", appended at the end of the record.
  CHECK(to_json(range_series_to_durations(ranges("r"), drop, TimeUnit::microseconds))
            .ends_with(R"("timeUnit":"MICROSECONDS"}})"));
}

TEST_CASE("categorical builders") {
  // The categorical time shift writes a timeShiftV2 record with a Duration expression.
  CHECK(to_json(categorical_series_time_shift(categorical("c"), seconds(10))) ==
        R"({"type":"timeShiftV2","timeShiftV2":{"input":)" + raw("c") + R"(,"duration":)" + TEN_SECONDS + "}}");
  // A rolling-time aggregation over a categorical input. Its whole JSON becomes the "input" of the
  // enum aggregation below.
  wire::AggregationBuilder window =
      wire::AggregationBuilder::rollingTime({.input = wire::Series::enum_(categorical("c")), .window = seconds(10)});
  CHECK(to_json(categorical_series_enum_aggregation(window, wire::EnumAggregationOperator::max({}))) ==
        R"({"type":"enumAggregation","enumAggregation":{"input":)" + to_json(window) +
            R"(,"operator":{"type":"max","max":{}}}})");
}

}  // namespace range_builders_test
