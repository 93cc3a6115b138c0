/*
 * Checks that wire values built directly through their variant constructors encode to the expected
 * JSON, without the construction layer in between. check_all compares each pair of actual and
 * expected strings. Most expectations are built with test::tagged from a tag and its payload, and
 * a few are written out in full as {"type":t,t:payload}. The cases cover aggregation operators,
 * group-by settings, windows, alignments and aggregation builders.
 */
#include <doctest/doctest.h>

#include <string>

#include "check.hpp"
#include "objects/json_encoding.hpp"
#include "objects/wire.hpp"

namespace aggregation_test {

using namespace wire;

using test::check_all;
using test::tagged;

namespace {

// X is the JSON of Series::raw({"x"}), and ONE_MINUTE that of one_minute().
const std::string X = R"({"type":"raw","raw":{"name":"x"}})";
const std::string ONE_MINUTE = R"({"type":"minutes","minutes":{"minutes":{"type":"literal","literal":1}}})";

// Builds a one-minute duration from a literal integer, matching ONE_MINUTE.
Duration one_minute() { return Duration::minutes({IntegerConstant::literal(1)}); }

}  // namespace

// Each operator without parameters encodes with an empty payload {}. Percentile carries its
// constant, and both UDF variants share the same source payload.
TEST_CASE("aggregate operators") {
  // The Rust source text "x + 1" is stored as given under sourceCode.
  const std::string udf_json = R"({"source":{"type":"rust","rust":{"sourceCode":"x + 1"}}})";
  check_all({
      {to_json(NumericAggregationOperator::sum({})), tagged("sum", "{}")},
      {to_json(NumericAggregationOperator::average({})), tagged("average", "{}")},
      {to_json(NumericAggregationOperator::min({})), tagged("min", "{}")},
      {to_json(NumericAggregationOperator::max({})), R"({"type":"max","max":{}})"},
      {to_json(NumericAggregationOperator::count({})), tagged("count", "{}")},
      {to_json(NumericAggregationOperator::standardDeviation({})), tagged("standardDeviation", "{}")},
      {to_json(NumericAggregationOperator::rootMeanSquare({})), tagged("rootMeanSquare", "{}")},
      {to_json(NumericAggregationOperator::percentile({DoubleConstant::literal(95.0)})),
       R"({"type":"percentile","percentile":{"percentile":{"type":"literal","literal":95.0}}})"},
      {to_json(NumericAggregationOperator::udf({UdfSource::rust({"x + 1"})})), tagged("udf", udf_json)},
      {to_json(EnumAggregationOperator::min({})), tagged("min", "{}")},
      {to_json(EnumAggregationOperator::max({})), tagged("max", "{}")},
      {to_json(EnumAggregationOperator::udf({UdfSource::rust({"x + 1"})})), tagged("udf", udf_json)},
      {to_json(RangeAggregationOperation::sum({})), tagged("sum", "{}")},
      {to_json(RangeAggregationOperation::rootMeanSquare({})), tagged("rootMeanSquare", "{}")},
      {to_json(RangeAggregationOperation::average({})), tagged("average", "{}")},
      {to_json(RangeAggregationOperation::min({})), tagged("min", "{}")},
      {to_json(RangeAggregationOperation::max({})), tagged("max", "{}")},
      {to_json(RangeAggregationOperation::standardDeviation({})), tagged("standardDeviation", "{}")},
      {to_json(RangeAggregationOperation::count({})), tagged("count", "{}")},
      {to_json(RangeAggregationOperation::all({})), R"({"type":"all","all":{}})"},
  });
}

// Even built directly as a wire value, a tag subset given b, a encodes as a, b, so this ordering
// holds without the construction helpers.
TEST_CASE("groupings, windows and alignments") {
  check_all({
      {to_json(GroupByTags::current({})), R"({"type":"current","current":{}})"},
      {to_json(GroupByTags::subset({})), R"({"type":"subset","subset":{}})"},
      {to_json(GroupByTags::subset({{StringConstant::literal("b"), StringConstant::literal("a")}})),
       R"({"type":"subset","subset":{"tags":[{"type":"literal","literal":"a"},{"type":"literal","literal":"b"}]}})"},
      {to_json(GroupByTimestamp::current({})), R"({"type":"current","current":{}})"},
      {to_json(GroupByTimestamp::every(one_minute())),
       R"({"type":"every","every":{"type":"minutes","minutes":{"minutes":{"type":"literal","literal":1}}}})"},
      {to_json(GroupByAlignment::contextDefaults({})), R"({"type":"contextDefaults","contextDefaults":{}})"},
      {to_json(Alignment::driverSeries({})), R"({"type":"driverSeries","driverSeries":{}})"},
      {to_json(Alignment::union_({})), R"({"type":"union","union":{}})"},
      {to_json(Window::duration(DurationConstant::variable("w"))),
       R"({"type":"duration","duration":{"type":"variable","variable":"w"}})"},
  });
}

// A zero points count is encoded without complaint. A groupBy with no alignment has no alignment
// key, and a GroupByAggregationBuilder encoded on its own is a bare record with no type tag.
TEST_CASE("aggregation builders") {
  const Series x = Series::raw({"x"});
  check_all({
      {to_json(AggregationBuilder::rollingTime({.input = x, .window = one_minute()})),
       tagged("rollingTime", R"({"input":)" + X + R"(,"window":)" + ONE_MINUTE + "}")},
      {to_json(AggregationBuilder::rollingPoints({.input = x, .points = IntegerConstant::literal(0)})),
       tagged("rollingPoints", R"({"input":)" + X + R"(,"points":{"type":"literal","literal":0}})")},
      {to_json(AggregationBuilder::groupBy(
           {.input = x, .tags = GroupByTags::current({}), .timestamp = GroupByTimestamp::every(one_minute())})),
       tagged("groupBy", R"({"input":)" + X + R"(,"tags":{"type":"current","current":{}},"timestamp":)" +
                             tagged("every", ONE_MINUTE) + "}")},
      {to_json(GroupByAggregationBuilder{.input = x,
                                         .tags = GroupByTags::subset({{StringConstant::variable("t")}}),
                                         .timestamp = GroupByTimestamp::current({}),
                                         .alignment = GroupByAlignment::contextDefaults({})}),
       R"({"input":)" + X +
           R"(,"tags":{"type":"subset","subset":{"tags":[{"type":"variable","variable":"t"}]}},"timestamp":{"type":"current","current":{}},"alignment":{"type":"contextDefaults","contextDefaults":{}}})"},
  });
}

}  // namespace aggregation_test
