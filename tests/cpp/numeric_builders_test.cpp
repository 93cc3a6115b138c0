/*
 * Checks that the construction builders for numeric series produce the expected wire records,
 * compared as JSON text. Each case builds a series from small raw series named "a" and "b" and
 * compares the encoding with hand-written text, through `check_all`, which takes pairs of encoded
 * and expected text. The cases cover operand order, the record and field names each builder
 * chooses, the dropping of absent options and empty lists, the deduplication of tag lists, and how
 * aggregation builders attach their operator.
 */
#include <doctest/doctest.h>

#include <string>
#include <vector>

#include "check.hpp"
#include "construction/constants.hpp"
#include "construction/numeric_series.hpp"
#include "objects/json_encoding.hpp"
#include "objects/wire.hpp"

namespace numeric_builders_test {

using namespace construction;

using test::check_all;

namespace {

// A raw series with only a name set, used as an operand whose text is A or B.
wire::NumericSeries ref(const char* name) { return wire::NumericSeries::raw({name}); }

wire::StringConstant text(const char* value) { return wire::StringConstant::literal(value); }

// Expected encodings of ref("a") and ref("b"), spliced into the larger expected texts.
const std::string A = R"({"type":"raw","raw":{"name":"a"}})";
const std::string B = R"({"type":"raw","raw":{"name":"b"}})";

}  // namespace

TEST_CASE("two-series builders keep the operands in written order") {
  check_all({
      {wire::to_json(numeric_series_subtract(ref("a"), ref("b"))),
       R"({"type":"subtract","subtract":{"left":)" + A + R"(,"right":)" + B + "}}"},
      {wire::to_json(numeric_series_power(ref("a"), ref("b"))),
       R"({"type":"power","power":{"base":)" + A + R"(,"exponent":)" + B + "}}"},
      {wire::to_json(construction::atan2(ref("a"), ref("b"))),
       R"({"type":"atan2","atan2":{"y":)" + A + R"(,"x":)" + B + "}}"},
      {wire::to_json(numeric_series_floor_divide(ref("b"), ref("a"))),
       R"({"type":"floorDivide","floorDivide":{"left":)" + B + R"(,"right":)" + A + "}}"},
      {wire::to_json(numeric_series_bit_test(ref("a"), integer_constant_literal(3))),
       R"({"type":"bitTest","bitTest":{"input":)" + A + R"(,"index":{"type":"literal","literal":3}}})"},
  });
}

TEST_CASE("combinations list their inputs in order and set nothing else") {
  check_all({
      {wire::to_json(construction::max({})), R"({"type":"max","max":{}})"},
      {wire::to_json(construction::product({ref("b"), ref("a"), ref("b")})),
       R"({"type":"product","product":{"inputs":[)" + B + "," + A + "," + B + "]}}"},
      {wire::to_json(numeric_series_union({ref("a"), ref("b")})),
       R"({"type":"union","union":{"input":[)" + A + "," + B + "]}}"},
  });
}

TEST_CASE("point selection picks the record by which end is kept") {
  check_all({
      {wire::to_json(numeric_series_head(ref("a"), integer_constant_literal(5))),
       R"({"type":"selectOldestPoints","selectOldestPoints":{"input":)" + A +
           R"(,"numPoints":{"type":"literal","literal":5}}})"},
      {wire::to_json(numeric_series_tail(ref("a"), wire::IntegerConstant::variable("n"))),
       R"({"type":"selectNewestPoints","selectNewestPoints":{"input":)" + A +
           R"(,"numPoints":{"type":"variable","variable":"n"}}})"},
  });
}

TEST_CASE("time transforms build the newer records") {
  // A negative duration is accepted and written as the literal -5.
  wire::Duration minus_five = wire::Duration::seconds({integer_constant_literal(-5)});
  const std::string duration = R"({"type":"seconds","seconds":{"seconds":{"type":"literal","literal":-5}}})";
  check_all({
      {wire::to_json(numeric_series_time_shift(ref("a"), minus_five)),
       R"({"type":"timeShiftV2","timeShiftV2":{"input":)" + A + R"(,"duration":)" + duration + "}}"},
      {wire::to_json(numeric_series_resample(ref("a"), minus_five)),
       R"({"type":"resampleV2","resampleV2":{"input":)" + A + R"(,"interval":)" + duration + "}}"},
  });
}

TEST_CASE("absent options leave their fields out") {
  wire::Series numeric = wire::Series::numeric(ref("a"));
  const std::string series = R"({"type":"numeric","numeric":)" + A + "}";
  check_all({
      {wire::to_json(numeric_series_derivative(ref("a"), std::nullopt, std::nullopt)),
       R"({"type":"derivative","derivative":{"input":)" + A + "}}"},
      {wire::to_json(numeric_series_derivative(ref("a"), TimeUnit::seconds,
                                               wire::NegativeValueConfiguration::excludeNegativeValues({}))),
       R"({"type":"derivative","derivative":{"input":)" + A +
           R"(,"timeUnit":"SECONDS","negativeValuesConfiguration":{"type":"excludeNegativeValues","excludeNegativeValues":{}}}})"},
      {wire::to_json(numeric_series_value_difference(ref("a"), std::nullopt)),
       R"({"type":"valueDifference","valueDifference":{"input":)" + A + "}}"},
      {wire::to_json(numeric_series_time_difference(numeric, std::nullopt)),
       R"({"type":"timeDifference","timeDifference":{"input":)" + series + "}}"},
      {wire::to_json(numeric_series_absolute_timestamp(numeric, TimeUnit::nanoseconds)),
       R"({"type":"absoluteTimestamp","absoluteTimestamp":{"input":)" + series + R"(,"timeUnit":"NANOSECONDS"}})"},
      {wire::to_json(numeric_series_select_numeric(std::nullopt, std::nullopt, std::nullopt, std::nullopt)),
       R"({"type":"selectNumeric","selectNumeric":{}})"},
      {wire::to_json(
           numeric_series_select_numeric(text("speed"), std::nullopt, std::nullopt, SeriesStorage::clickhouse)),
       R"({"type":"selectNumeric","selectNumeric":{"name":{"type":"literal","literal":"speed"},"storage":"CLICKHOUSE"}})"},
      {wire::to_json(numeric_series_signal_filter(
           ref("a"), wire::SignalFilterConfiguration::lowPass({wire::DoubleConstant::literal(2)}),
           integer_constant_literal(4), std::nullopt)),
       R"({"type":"signalFilter","signalFilter":{"input":)" + A +
           R"(,"signalFilterConfiguration":{"type":"lowPass","lowPass":{"cutoffFrequency":{"type":"literal","literal":2.0}}},"order":{"type":"literal","literal":4}}})"},
  });
}

TEST_CASE("tag lists become sets") {
  check_all({
      {wire::to_json(numeric_series_z_score(ref("a"), {text("a"), text("b"), text("a")})),
       R"({"type":"zScore","zScore":{"input":)" + A +
           R"(,"groupByTags":[{"type":"literal","literal":"a"},{"type":"literal","literal":"b"}]}})"},
      {wire::to_json(numeric_series_z_score(ref("a"), {})), R"({"type":"zScore","zScore":{"input":)" + A + "}}"},
      {wire::to_json(numeric_series_select_tags(ref("a"), {text("k"), text("k")})),
       R"({"type":"selectTags","selectTags":{"input":)" + A + R"(,"tagKeys":[{"type":"literal","literal":"k"}]}})"},
  });
}

TEST_CASE("refprop writes its inputs in property declaration order") {
  // Pressure is passed before temperature, but the text lists TEMPERATURE first, so the order
  // comes from the property type, not from the call.
  auto series =
      numeric_series_refprop({{RefpropProperty::pressure, ref("b")}, {RefpropProperty::temperature, ref("a")}},
                             RefpropSubstance::water, RefpropProperty::mass_density);
  CHECK(wire::to_json(series) == R"({"type":"refpropV2","refpropV2":{"inputs":{"TEMPERATURE":)" + A +
                                     R"(,"PRESSURE":)" + B +
                                     R"(},"substance":"WATER","outputProperty":"MASS_DENSITY"}})");
  // With no inputs the inputs field is omitted while substance and output property remain.
  CHECK(wire::to_json(numeric_series_refprop({}, RefpropSubstance::air, RefpropProperty::viscosity)) ==
        R"({"type":"refpropV2","refpropV2":{"substance":"AIR","outputProperty":"VISCOSITY"}})");
}

TEST_CASE("value map keeps its ranges in list order") {
  // Each range sets only one bound: high has a start and low only an end.
  wire::RangeMap high{.start = wire::DoubleConstant::literal(10), .output = text("high")};
  wire::RangeMap low{.end = wire::DoubleConstant::literal(0), .output = text("low")};
  check_all({
      {wire::to_json(numeric_series_value_map(ref("a"), {}, std::nullopt)),
       R"({"type":"valueMap","valueMap":{"input":)" + A + "}}"},
      {wire::to_json(numeric_series_value_map(ref("a"), {high, low}, text("other"))),
       R"({"type":"valueMap","valueMap":{"input":)" + A +
           R"(,"mapping":[{"start":{"type":"literal","literal":10.0},"output":{"type":"literal","literal":"high"}},)"
           R"({"end":{"type":"literal","literal":0.0},"output":{"type":"literal","literal":"low"}}],)"
           R"("default":{"type":"literal","literal":"other"}}})"},
  });
}

TEST_CASE("user-defined functions") {
  // The Rust source text is passed through verbatim as a JSON string.
  const std::string rust = R"("source":{"type":"rust","rust":{"sourceCode":"|x| x * 2.0"}})";
  check_all({
      {wire::to_json(numeric_series_scalar_udf_rust({wire::Series::numeric(ref("a"))}, "|x| x * 2.0")),
       R"({"type":"scalarUdf","scalarUdf":{"inputs":[{"type":"numeric","numeric":)" + A + "}]," + rust + "}}"},
      {wire::to_json(numeric_series_scalar_udf_rust({}, "|x| x * 2.0")),
       R"({"type":"scalarUdf","scalarUdf":{)" + rust + "}}"},
  });
}

TEST_CASE("aggregation results name their operator") {
  // The same rolling-points builder is the input of every aggregation below, so only the operator
  // differs between cases.
  wire::AggregationBuilder points = wire::AggregationBuilder::rollingPoints(
      {.input = wire::Series::numeric(ref("a")), .points = integer_constant_literal(3)});
  const std::string input = R"({"type":"numericAggregation","numericAggregation":{"input":{"type":"rollingPoints",)"
                            R"("rollingPoints":{"input":{"type":"numeric","numeric":)" +
                            A + R"(},"points":{"type":"literal","literal":3}}},"operator":)";
  check_all({
      {wire::to_json(numeric_series_numeric_aggregation_sum(points)), input + R"({"type":"sum","sum":{}}}})"},
      {wire::to_json(numeric_series_numeric_aggregation_standard_deviation(points)),
       input + R"({"type":"standardDeviation","standardDeviation":{}}}})"},
      {wire::to_json(numeric_series_numeric_aggregation_percentile(points, wire::DoubleConstant::variable("p"))),
       input + R"({"type":"percentile","percentile":{"percentile":{"type":"variable","variable":"p"}}}}})"},
      {wire::to_json(numeric_series_numeric_aggregation_udf_rust(points, "f")),
       input + R"({"type":"udf","udf":{"source":{"type":"rust","rust":{"sourceCode":"f"}}}}}})"},
  });
}

}  // namespace numeric_builders_test
