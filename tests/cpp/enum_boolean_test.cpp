/*
 * Checks the encoding of boolean and enum series trees and of the records inside them. Helper
 * factories make raw series by name, and the strings A, B and E hold those series already encoded,
 * so expected texts can be built by concatenation rather than written out in full. The first test
 * covers comparison and logic nodes, the second a named table of records with optional fields or
 * collections left unset or given duplicates, and the third one tree with every level filled in.
 * Each case is encoded when its table is built and compared afterwards in a loop.
 */
#include <doctest/doctest.h>

#include <string>

#include "objects/json_encoding.hpp"
#include "objects/wire.hpp"

namespace enum_boolean_test {

using namespace wire;

namespace {

// Numeric and enum raw series take the same one-field record, so both encode to the same shape
// with a different name.
NumericSeries numeric(const char* name) { return NumericSeries::raw({name}); }
EnumSeries labels(const char* name) { return EnumSeries::raw({name}); }
StringConstant text(const char* value) { return StringConstant::literal(value); }

// These must match the encoding of numeric("a"), numeric("b") and labels("e"); every expected text
// below depends on them.
const std::string A = R"({"type":"raw","raw":{"name":"a"}})";
const std::string B = R"({"type":"raw","raw":{"name":"b"}})";
const std::string E = R"({"type":"raw","raw":{"name":"e"}})";

}  // namespace

// A comparison's payload is a record with left and right operands, not a list.
TEST_CASE("boolean series") {
  BooleanSeries greater = BooleanSeries::greaterThan({numeric("a"), numeric("b")});
  CHECK(to_json(greater) == R"({"type":"greaterThan","greaterThan":{"left":)" + A + R"(,"right":)" + B + "}}");

  // Each case keeps the node itself, so encoding happens in the loop where a failing CHECK shows
  // both texts.
  struct Case {
    BooleanSeries node;
    std::string expected;
  };
  // This operand text is shared by the three comparison cases, since each compares a with b.
  const std::string compared = R"({"left":)" + A + R"(,"right":)" + B + "}";
  // and_ and or_ take a left and right pair like the comparisons, so nesting them needs the nested
  // record. The same greater node is copied three times and encodes identically each time.
  const Case cases[] = {
      {BooleanSeries::notEqualTo({numeric("a"), numeric("b")}),
       R"({"type":"notEqualTo","notEqualTo":)" + compared + "}"},
      {BooleanSeries::greaterThanOrEqualTo({numeric("a"), numeric("b")}),
       R"({"type":"greaterThanOrEqualTo","greaterThanOrEqualTo":)" + compared + "}"},
      {BooleanSeries::lessThanOrEqualTo({numeric("a"), numeric("b")}),
       R"({"type":"lessThanOrEqualTo","lessThanOrEqualTo":)" + compared + "}"},
      {BooleanSeries::and_({greater, BooleanSeries::or_({greater, greater})}),
       R"({"type":"and","and":{"left":)" + to_json(greater) + R"(,"right":{"type":"or","or":{"left":)" +
           to_json(greater) + R"(,"right":)" + to_json(greater) + "}}}}"},
  };
  for (const Case& c : cases) CHECK(to_json(c.node) == c.expected);
}

// Each case is encoded when the table is built, and its name travels with it for CAPTURE.
TEST_CASE("enum series edge cases") {
  struct Case {
    const char* name;
    std::string json;
    std::string expected;
  };
  // The tag-key case passes variable a, literal b, literal a, literal b and expects literal a,
  // literal b, variable a. That shows a set sorted with literals before variables and the repeated
  // b dropped. A duration literal given only seconds=60 still writes "nanos":0, and an empty
  // tagKeys or fieldPath is left out.
  const Case cases[] = {
      {"value map without mapping or default", to_json(ValueMapSeries{.input = numeric("a")}),
       R"({"input":)" + A + "}"},
      {"range map without bounds", to_json(RangeMap{.output = text("x")}),
       R"({"output":{"type":"literal","literal":"x"}})"},
      {"range map with only a start", to_json(RangeMap{.start = DoubleConstant::literal(0.0), .output = text("x")}),
       R"({"start":{"type":"literal","literal":0.0},"output":{"type":"literal","literal":"x"}})"},
      {"union without inputs", to_json(EnumUnionSeries{.operation = EnumUnionOperation::THROW}),
       R"({"operation":"THROW"})"},
      {"tag keys sorted, literals before variables",
       to_json(EnumSelectTagsSeries{.input = labels("e"),
                                    .tagKeys = {StringConstant::variable("a"), text("b"), text("a"), text("b")}}),
       R"({"input":)" + E +
           R"(,"tagKeys":[{"type":"literal","literal":"a"},{"type":"literal","literal":"b"},{"type":"variable","variable":"a"}]})"},
      {"no tag keys", to_json(EnumSelectTagsSeries{.input = labels("e")}), R"({"input":)" + E + "}"},
      {"time shift by a run duration",
       to_json(EnumTimeShiftSeries{.input = labels("e"), .duration = DurationConstant::literal({.seconds = 60})}),
       R"({"input":)" + E + R"(,"duration":{"type":"literal","literal":{"seconds":60,"nanos":0}}})"},
      {"time shift by a duration expression",
       to_json(
           EnumTimeShiftSeriesV2{.input = labels("e"), .duration = Duration::minutes({IntegerConstant::literal(1)})}),
       R"({"input":)" + E + R"(,"duration":{"type":"minutes","minutes":{"minutes":{"type":"literal","literal":1}}}})"},
      {"event level label", to_json(EventsEnumValueSource::level({})), R"({"type":"level","level":{}})"},
      {"event property label", to_json(EventsEnumValueSource::property(text("state"))),
       R"({"type":"property","property":{"type":"literal","literal":"state"}})"},
      {"resample without interpolation",
       to_json(EnumResampleConfiguration{.interval = DurationConstant::variable("step")}),
       R"({"interval":{"type":"variable","variable":"step"}})"},
      {"resample filling forward",
       to_json(EnumResampleConfiguration{
           .interval = DurationConstant::variable("step"),
           .interpolation = EnumResampleInterpolationConfiguration::forwardFillResampleInterpolationConfiguration({})}),
       R"({"interval":{"type":"variable","variable":"step"},"interpolation":{"type":"forwardFillResampleInterpolationConfiguration","forwardFillResampleInterpolationConfiguration":{}}})"},
      {"empty struct field path", to_json(ExtractEnumFromStructSeries{.input = StructSeries::raw({"s"})}),
       R"({"input":{"type":"raw","raw":{"name":"s"}}})"},
  };
  // CAPTURE names the failing case, since the table entries otherwise look alike in a report.
  for (const Case& c : cases) {
    CAPTURE(c.name);
    CHECK(c.json == c.expected);
  }
}

// Fills the union with five differently shaped inputs so that every variant used here is checked
// inside one encoding.
TEST_CASE("a fully populated enum series tree") {
  // The mapping list keeps its order. The second RangeMap has only an end (-0.5), so it writes no
  // start, and default_ is written as "default".
  EnumSeries mapped =
      EnumSeries::valueMap({.input = numeric("a"),
                            .mapping = {RangeMap{.start = DoubleConstant::literal(1.0),
                                                 .end = DoubleConstant::variable("hi"),
                                                 .output = text("mid")},
                                        RangeMap{.end = DoubleConstant::literal(-0.5), .output = text("low")}},
                            .default_ = text("other")});
  // Timestamp and duration literals given only seconds are written with "nanos":0. The constant
  // interpolation's one field is written as "constant".
  EnumSeries
      tree =
          EnumSeries::union_(
              {.input =
                   {
                       mapped,
                       EnumSeries::timeRangeFilter(
                           {.input = labels("e"), .startTime = TimestampConstant::literal({.seconds = 7})}),
                       EnumSeries::resample({.input = EnumSeries::aggregate(
                                                 {.input = labels("e"), .function = EnumAggregationFunction::MAX}),
                                             .resampleConfiguration = {.interval =
                                                                           DurationConstant::literal({.seconds = 1}),
                                                                       .interpolation =
                                                                           EnumResampleInterpolationConfiguration::
                                                                               constantResampleInterpolationConfiguration(
                                                                                   {text("none")})}}),
                       EnumSeries::filterTransformation({.input = labels("e"),
                                                         .filter =
                                                             RangeSeries::
                                                                 categoryFilterRangesV2({.input = labels("e"),
                                                                                         .values = {text("on")},
                                                                                         .operator_ =
                                                                                             EnumFilterOperator::IS_NOT_IN})}),
                       EnumSeries::extractFromStruct(
                           {.input = StructSeries::raw({"s"}), .fieldPath = {text("outer"), text("inner")}}),
                   },
               .operation = EnumUnionOperation::MIN});
  // The input list keeps the order of the five nodes, and operation MIN comes after the list,
  // following the record's field order.
  CHECK(
      to_json(tree) ==
      R"({"type":"union","union":{"input":[)"
      R"({"type":"valueMap","valueMap":{"input":)" +
          A +
          R"(,"mapping":[{"start":{"type":"literal","literal":1.0},"end":{"type":"variable","variable":"hi"},"output":{"type":"literal","literal":"mid"}},)"
          R"({"end":{"type":"literal","literal":-0.5},"output":{"type":"literal","literal":"low"}}],"default":{"type":"literal","literal":"other"}}},)"
          R"({"type":"timeRangeFilter","timeRangeFilter":{"input":)" +
          E +
          R"(,"startTime":{"type":"literal","literal":{"seconds":7,"nanos":0}}}},)"
          R"({"type":"resample","resample":{"input":{"type":"aggregate","aggregate":{"input":)" +
          E +
          R"(,"function":"MAX"}},"resampleConfiguration":{"interval":{"type":"literal","literal":{"seconds":1,"nanos":0}},"interpolation":{"type":"constantResampleInterpolationConfiguration","constantResampleInterpolationConfiguration":{"constant":{"type":"literal","literal":"none"}}}}}},)"
          R"({"type":"filterTransformation","filterTransformation":{"input":)" +
          E + R"(,"filter":{"type":"categoryFilterRangesV2","categoryFilterRangesV2":{"input":)" + E +
          R"(,"values":[{"type":"literal","literal":"on"}],"operator":"IS_NOT_IN"}}}},)"
          R"({"type":"extractFromStruct","extractFromStruct":{"input":{"type":"raw","raw":{"name":"s"}},"fieldPath":[{"type":"literal","literal":"outer"},{"type":"literal","literal":"inner"}]}}],)"
          R"("operation":"MIN"}})");
}

}  // namespace enum_boolean_test
