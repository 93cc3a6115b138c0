/*
 * Checks how range-series nodes and the values inside them are written as compact JSON by to_json,
 * comparing each encoding with an exact expected string. Small helpers build raw series and
 * literal constants, and the strings A, B, R and ONE_MINUTE hold the JSON those helpers produce,
 * so expected texts are built by concatenation. Each variant is written as an object whose "type"
 * key names it and whose second key, of the same name, holds its fields. The cases cover optional
 * fields left out or written, field order, lists kept or sorted, and one nested tree of several
 * node kinds.
 */
#include <doctest/doctest.h>

#include <string>

#include "objects/json_encoding.hpp"
#include "objects/wire.hpp"

namespace ranges_test {

using namespace wire;

namespace {

// Each helper builds the smallest node of its kind: a raw series by name, a literal double, or a
// duration of whole minutes whose count is an integer literal.
NumericSeries numeric(const char* name) { return NumericSeries::raw({name}); }
RangeSeries ranges(const char* name) { return RangeSeries::raw({name}); }
DoubleConstant number(double value) { return DoubleConstant::literal(value); }
Duration minutes(int count) { return Duration::minutes({IntegerConstant::literal(count)}); }

// The JSON of numeric("a"); B and R follow the same shape, since a raw range series encodes
// exactly like a raw numeric one, so one pattern serves both kinds.
const std::string A = R"({"type":"raw","raw":{"name":"a"}})";
const std::string B = R"({"type":"raw","raw":{"name":"b"}})";
const std::string R = R"({"type":"raw","raw":{"name":"r"}})";
// The JSON of minutes(1): the unit name appears both as the tag and as the inner field around the
// integer literal.
const std::string ONE_MINUTE = R"({"type":"minutes","minutes":{"minutes":{"type":"literal","literal":1}}})";

}  // namespace

TEST_CASE("a range series node reports its tag") {
  // The C++ factory and the Tag enumerator keep the trailing underscore of not_, while the JSON
  // "type" is written as "not".
  RangeSeries complement = RangeSeries::not_({ranges("r")});
  CHECK(complement.which() == RangeSeries::Tag::not_);
  CHECK(to_json(complement) == R"({"type":"not","not":{"input":)" + R + "}}");
}

// An absent optional, such as minPoints, tolerance or a padding configuration, is left out
// entirely, while a present one is written even when it holds false or nothing, as returnsPeaks
// false and the empty unionRange show. Fields follow each node's declared order rather than their
// names, which is why ranges precedes input in rangeNumericAggregation.
TEST_CASE("range nodes write optional fields only when present") {
  struct Case {
    const char* name;
    RangeSeries node;
    std::string expected;
  };
  // Lists differ by type: categoryFilterRangesV2 keeps its four values in the caller's order with
  // the repeated "a", whereas enumFilter's set literal {"b","a","B","a"} comes out as
  // ["B","a","b"], deduplicated and in byte order, so the uppercase letter sorts first. A double
  // literal such as 5.0 keeps its decimal point, a DurationConstant given only seconds gets
  // "nanos":0, and names with a trailing underscore, such as INFINITY_ and operator_, drop it in
  // the JSON.
  const Case cases[] = {
      {"threshold with only input and comparison",
       RangeSeries::thresholdRangesV2(
           {.input = numeric("a"), .comparison = ThresholdRangesComparison::gt({number(5.0)})}),
       R"({"type":"thresholdRangesV2","thresholdRangesV2":{"input":)" + A +
           R"(,"comparison":{"type":"gt","gt":{"threshold":{"type":"literal","literal":5.0}}}}})"},
      {"equality comparison without tolerance",
       RangeSeries::thresholdRangesV2(
           {.input = numeric("a"), .comparison = ThresholdRangesComparison::eq({.threshold = number(1.0)})}),
       R"({"type":"thresholdRangesV2","thresholdRangesV2":{"input":)" + A +
           R"(,"comparison":{"type":"eq","eq":{"threshold":{"type":"literal","literal":1.0}}}}})"},
      {"threshold with every field",
       RangeSeries::thresholdRangesV2(
           {.input = numeric("a"),
            .minPoints = IntegerConstant::literal(2),
            .minDuration = minutes(1),
            .rangeStart = RangeStart::PERSISTENCE_START,
            .comparison = ThresholdRangesComparison::ne({.threshold = number(1.0), .tolerance = number(0.25)})}),
       R"({"type":"thresholdRangesV2","thresholdRangesV2":{"input":)" + A +
           R"(,"minPoints":{"type":"literal","literal":2},"minDuration":)" + ONE_MINUTE +
           R"(,"rangeStart":"PERSISTENCE_START","comparison":{"type":"ne","ne":{"threshold":{"type":"literal","literal":1.0},"tolerance":{"type":"literal","literal":0.25}}}}})"},
      {"union without inputs", RangeSeries::unionRange({}), R"({"type":"unionRange","unionRange":{}})"},
      {"boolean ranges with only input",
       RangeSeries::booleanRanges({.input = BooleanSeries::and_({
                                       BooleanSeries::lessThan({numeric("a"), numeric("b")}),
                                       BooleanSeries::equalTo({numeric("b"), numeric("a")}),
                                   })}),
       R"({"type":"booleanRanges","booleanRanges":{"input":{"type":"and","and":{"left":{"type":"lessThan","lessThan":{"left":)" +
           A + R"(,"right":)" + B + R"(}},"right":{"type":"equalTo","equalTo":{"left":)" + B + R"(,"right":)" + A +
           "}}}}}}"},
      {"ranges written before input",
       RangeSeries::rangeNumericAggregation(
           {.ranges = ranges("r"), .input = numeric("a"), .operation = RangeAggregationOperation::sum({})}),
       R"({"type":"rangeNumericAggregation","rangeNumericAggregation":{"ranges":)" + R + R"(,"input":)" + A +
           R"(,"operation":{"type":"sum","sum":{}}}})"},
      {"first-generation duration filter: threshold, operator, unbounded behaviour",
       RangeSeries::durationFilter({.input = ranges("r"),
                                    .threshold = DurationConstant::literal({.seconds = 30}),
                                    .operator_ = ThresholdOperator::GREATER_THAN,
                                    .unboundedBehavior = UnboundedBehavior::INFINITY_}),
       R"({"type":"durationFilter","durationFilter":{"input":)" + R +
           R"(,"threshold":{"type":"literal","literal":{"seconds":30,"nanos":0}},"operator":"GREATER_THAN","unboundedBehavior":"INFINITY"}})"},
      {"second-generation duration filter: duration, unbounded behaviour, comparison",
       RangeSeries::durationFilterV2({.input = ranges("r"),
                                      .duration = minutes(1),
                                      .unboundedBehavior = UnboundedBehavior::WINDOW_BOUND,
                                      .comparison = ThresholdOperator::LESS_THAN}),
       R"({"type":"durationFilterV2","durationFilterV2":{"input":)" + R + R"(,"duration":)" + ONE_MINUTE +
           R"(,"unboundedBehavior":"WINDOW_BOUND","comparison":"LESS_THAN"}})"},
      {"peaks flag written when false", RangeSeries::peak({.input = numeric("a"), .returnsPeaks = false}),
       R"({"type":"peak","peak":{"input":)" + A + R"(,"returnsPeaks":false}})"},
      {"padding configuration optional in the first generation",
       RangeSeries::paddedRanges({.input = ranges("r"), .padding = DurationConstant::variable("pad")}),
       R"({"type":"paddedRanges","paddedRanges":{"input":)" + R +
           R"(,"padding":{"type":"variable","variable":"pad"}}})"},
      {"category values keep the caller's order, unlike a set",
       RangeSeries::categoryFilterRangesV2({.input = EnumSeries::raw({"e"}),
                                            .values = {StringConstant::variable("v"), StringConstant::literal("b"),
                                                       StringConstant::literal("a"), StringConstant::literal("a")},
                                            .operator_ = EnumFilterOperator::MATCHES_ANY_REGEX}),
       R"({"type":"categoryFilterRangesV2","categoryFilterRangesV2":{"input":{"type":"raw","raw":{"name":"e"}},"values":[{"type":"variable","variable":"v"},{"type":"literal","literal":"b"},{"type":"literal","literal":"a"},{"type":"literal","literal":"a"}],"operator":"MATCHES_ANY_REGEX"}})"},
      {"first-generation enum filter writes its value set sorted",
       RangeSeries::enumFilter({.input = EnumSeries::raw({"e"}),
                                .operator_ = EnumFilterOperator::IS_IN,
                                .values = StringSetConstant::literal({"b", "a", "B", "a"})}),
       R"({"type":"enumFilter","enumFilter":{"input":{"type":"raw","raw":{"name":"e"}},"operator":"IS_IN","values":{"type":"literal","literal":["B","a","b"]}}})"},
      {"categorical equality without inputs",
       RangeSeries::categoricalEqualityRangesV2({.equalityOperator = EqualityOperator::ALL_EQUAL}),
       R"({"type":"categoricalEqualityRangesV2","categoricalEqualityRangesV2":{"equalityOperator":"ALL_EQUAL"}})"},
  };
  // CAPTURE attaches the case name to any failing CHECK, so the message shows which entry of the
  // table broke.
  for (const Case& c : cases) {
    CAPTURE(c.name);
    CHECK(to_json(c.node) == c.expected);
  }
}

// A LiteralRange has only optional fields, so a default one writes "{}". An empty tag map that is
// set counts as present and writes "tags":{}, which keeps "no tags given" apart from "given, but
// empty". Tag maps are written sorted by key, so b then a comes out a then b.
TEST_CASE("literal ranges write present tags even when empty") {
  using Tags = Map<String, String>;
  const LiteralRange open{};
  // Optional<Tags>(Tags{}) is spelled out so the field is set to an empty map rather than left
  // unset.
  const LiteralRange empty_tags{.tags = Optional<Tags>(Tags{})};
  const LiteralRange tagged{.startTimestamp = TimestampConstant::literal({.seconds = 1, .nanos = 2}),
                            .tags = Tags{{"b", "2"}, {"a", "1"}}};
  CHECK(to_json(open) == "{}");
  CHECK(to_json(empty_tags) == R"({"tags":{}})");
  CHECK(to_json(tagged) ==
        R"({"startTimestamp":{"type":"literal","literal":{"seconds":1,"nanos":2}},"tags":{"a":"1","b":"2"}})");
  // The node-level literalRanges with no ranges writes an empty object, with no "literalRanges"
  // key inside.
  CHECK(to_json(RangeSeries::literalRanges({})) == R"({"type":"literalRanges","literalRanges":{}})");
}

TEST_CASE("persistence window and its range start") {
  CHECK(to_json(OutputRangeStart::afterPersistenceWindow({})) ==
        R"({"type":"afterPersistenceWindow","afterPersistenceWindow":{}})");
  // The lower bound is above the upper (2.0 against -1.0), and the expected JSON writes both
  // unchanged in that order.
  RangeSeries band =
      RangeSeries::minMaxThreshold({.input = numeric("a"),
                                    .lowerBound = number(2.0),
                                    .upperBound = number(-1.0),
                                    .operator_ = MinMaxThresholdOperator::OUTSIDE_OR_EQUAL_TO_BOUNDS,
                                    .persistenceWindowConfiguration = PersistenceWindowConfiguration{
                                        .minDuration = DurationConstant::literal({.seconds = 5}),
                                        .outputRangeStart = OutputRangeStart::firstPointMatchingCondition({})}});
  CHECK(
      to_json(band) ==
      R"({"type":"minMaxThreshold","minMaxThreshold":{"input":)" + A +
          R"(,"lowerBound":{"type":"literal","literal":2.0},"upperBound":{"type":"literal","literal":-1.0},"operator":"OUTSIDE_OR_EQUAL_TO_BOUNDS","persistenceWindowConfiguration":{"minDuration":{"type":"literal","literal":{"seconds":5,"nanos":0}},"outputRangeStart":{"type":"firstPointMatchingCondition","firstPointMatchingCondition":{}}}}})");
}

TEST_CASE("a fully populated range tree") {
  using Tags = Map<String, String>;
  // Lists keep their order at every level: the five inputs, the two literal ranges and the
  // b-then-a inputs of seriesEqualityRangesNode appear in the JSON as given.
  RangeSeries tree = RangeSeries::intersectRange(
      {.inputs = {
           RangeSeries::literalRanges(
               {.literalRanges =
                    {
                        LiteralRange{.startTimestamp = TimestampConstant::literal({.seconds = 10}),
                                     .endTimestamp = TimestampConstant::variable("end"),
                                     .tags = Tags{{"z", ""}, {"Z", "x\"y"}}},
                        LiteralRange{.tags = Optional<Tags>(Tags{})},
                    }}),
           RangeSeries::seriesEqualityRangesNode(
               {.input = {numeric("b"), numeric("a")},
                .equalityOperator = EqualityOperator::NOT_ALL_EQUAL,
                .tolerance = number(0.5),
                .persistenceWindowConfiguration =
                    PersistenceWindowConfiguration{.minPoints = IntegerConstant::literal(3),
                                                   .outputRangeStart = OutputRangeStart::afterPersistenceWindow({})}}),
           RangeSeries::stabilityDetection(
               {.input = numeric("a"),
                .windowConfiguration = {.duration = DurationConstant::literal({.seconds = 60})},
                .threshold = Threshold::percentage({number(10.0)})}),
           RangeSeries::paddedRangesV2({.input = RangeSeries::unionRange({.inputs = {ranges("r")}}),
                                        .duration = minutes(1),
                                        .paddingConfiguration = RangePaddingConfiguration::PAD_START_AND_END}),
           RangeSeries::numericEqualityRangesV2({.equalityOperator = EqualityOperator::ALL_EQUAL}),
       }});
  // In the first tag map "Z" sorts before "z" by byte value, the quote in x"y is escaped as \",
  // and an empty value is written as "". The second literal range writes {"tags":{}}, and
  // numericEqualityRangesV2 given only its operator writes only that field.
  CHECK(
      to_json(tree) ==
      R"({"type":"intersectRange","intersectRange":{"inputs":[)"
      R"({"type":"literalRanges","literalRanges":{"literalRanges":[)"
      R"({"startTimestamp":{"type":"literal","literal":{"seconds":10,"nanos":0}},"endTimestamp":{"type":"variable","variable":"end"},"tags":{"Z":"x\"y","z":""}},)"
      R"({"tags":{}}]}},)"
      R"({"type":"seriesEqualityRangesNode","seriesEqualityRangesNode":{"input":[)" +
          B + "," + A +
          R"(],"equalityOperator":"NOT_ALL_EQUAL","tolerance":{"type":"literal","literal":0.5},"persistenceWindowConfiguration":{"minPoints":{"type":"literal","literal":3},"outputRangeStart":{"type":"afterPersistenceWindow","afterPersistenceWindow":{}}}}},)"
          R"({"type":"stabilityDetection","stabilityDetection":{"input":)" +
          A +
          R"(,"windowConfiguration":{"duration":{"type":"literal","literal":{"seconds":60,"nanos":0}}},"threshold":{"type":"percentage","percentage":{"value":{"type":"literal","literal":10.0}}}}},)"
          R"({"type":"paddedRangesV2","paddedRangesV2":{"input":{"type":"unionRange","unionRange":{"inputs":[)" +
          R + R"(]}},"duration":)" + ONE_MINUTE +
          R"(,"paddingConfiguration":"PAD_START_AND_END"}},)"
          R"({"type":"numericEqualityRangesV2","numericEqualityRangesV2":{"equalityOperator":"ALL_EQUAL"}}]}})");
}

}  // namespace ranges_test
