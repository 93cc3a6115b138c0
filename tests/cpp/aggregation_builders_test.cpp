/*
 * Tests that the construction builders produce the expected wire nodes, checked through their JSON
 * encoding. The helpers build raw series, literal constants, run datasets and minute durations.
 * The shared strings X, RUN_A and FIVE_MINUTES are the JSON of numeric("x"), run("a") and
 * minutes(5), so longer expectations can be spliced together from them. Several cases pin down how
 * duplicates and order are treated: struct fields, category mappings and tag subsets come out
 * sorted with duplicates resolved, while dataset lists and struct field paths keep their order and
 * repeats. Absent optional parts are left out of the JSON rather than written as null.
 */
#include <doctest/doctest.h>

#include <string>

#include "construction/aggregation.hpp"
#include "construction/categorical_composites.hpp"
#include "construction/configurations.hpp"
#include "construction/datasets.hpp"
#include "construction/struct_series.hpp"
#include "objects/json_encoding.hpp"

namespace aggregation_builders_test {

using namespace construction;
using wire::to_json;

namespace {

// Each helper wraps its argument in the raw or literal form of its type, which keeps the expected
// JSON short and predictable.
wire::NumericSeries numeric(const char* name) { return wire::NumericSeries::raw({name}); }
wire::EnumSeries categorical(const char* name) { return wire::EnumSeries::raw({name}); }
wire::DoubleConstant literal(double value) { return wire::DoubleConstant::literal(value); }
wire::StringConstant text(const char* value) { return wire::StringConstant::literal(value); }
wire::Dataset run(const char* rid) { return wire::Dataset::run({text(rid)}); }
wire::Duration minutes(int32_t amount) { return wire::Duration::minutes({wire::IntegerConstant::literal(amount)}); }

// These strings must match the helpers exactly: numeric("x") encodes as X, run("a") as RUN_A and
// minutes(5) as FIVE_MINUTES.
const std::string X = R"({"type":"raw","raw":{"name":"x"}})";
const std::string RUN_A = R"({"type":"run","run":{"rid":{"type":"literal","literal":"a"}}})";
const std::string FIVE_MINUTES = R"({"type":"minutes","minutes":{"minutes":{"type":"literal","literal":5}}})";

}  // namespace

// Field "b" is given twice, first as numeric x and then as enum z. The JSON keeps only z under "b"
// and lists "a" before "b", whatever order the inputs came in.
TEST_CASE("struct series combine keeps the last series of a repeated name, names ascending") {
  wire::StructSeries combined = struct_series_combine({
      {"b", wire::Series::numeric(numeric("x"))},
      {"a", wire::Series::numeric(numeric("y"))},
      {"b", wire::Series::enum_(categorical("z"))},
  });
  CHECK(
      to_json(combined) ==
      R"({"type":"combine","combine":{"inputs":{"a":{"type":"numeric","numeric":{"type":"raw","raw":{"name":"y"}}},"b":{"type":"enum","enum":{"type":"raw","raw":{"name":"z"}}}}}})");
  // An empty combine leaves out the "inputs" key altogether instead of writing an empty object.
  CHECK(to_json(struct_series_combine({})) == R"({"type":"combine","combine":{}})");
}

TEST_CASE("extracting a numeric field") {
  wire::StructSeries input = wire::StructSeries::raw({"s"});
  // The field path keeps the order and the repeat given (b, a, b), unlike tag subsets, which sort
  // and deduplicate their tags.
  const std::string prefix =
      R"({"type":"extractFromStruct","extractFromStruct":{"input":{"type":"raw","raw":{"name":"s"}},"fieldPath":[{"type":"literal","literal":"b"},{"type":"literal","literal":"a"},{"type":"literal","literal":"b"}])";
  CHECK(to_json(struct_series_extract_numeric(input, {text("b"), text("a"), text("b")}, std::nullopt)) ==
        prefix + "}}");
  // With no data type the record simply ends after fieldPath; NumericDataType::uint64 adds
  // "dataType":"UINT64".
  CHECK(to_json(struct_series_extract_numeric(input, {text("b"), text("a"), text("b")}, NumericDataType::uint64)) ==
        prefix + R"(,"dataType":"UINT64"}})");
}

TEST_CASE("datasets") {
  CHECK(to_json(dataset_time_shift(run("a"), minutes(5))) ==
        R"({"type":"timeShift","timeShift":{"input":)" + RUN_A + R"(,"offset":)" + FIVE_MINUTES + "}}");
  CHECK(to_json(dataset_combine({})) == R"({"type":"combine","combine":{}})");
  // Datasets keep their given order: b stays before a, so combine neither sorts nor deduplicates.
  CHECK(to_json(dataset_combine({run("b"), run("a")})) ==
        R"({"type":"combine","combine":{"inputs":[{"type":"run","run":{"rid":{"type":"literal","literal":"b"}}},)" +
            RUN_A + "]}}");
  // Tagging twice with the same key nests the second tag around the first rather than replacing
  // its value.
  CHECK(
      to_json(dataset_tag(dataset_tag(run("a"), text("k"), text("1")), text("k"), text("2"))) ==
      R"({"type":"tag","tag":{"input":{"type":"tag","tag":{"input":)" + RUN_A +
          R"(,"key":{"type":"literal","literal":"k"},"value":{"type":"literal","literal":"1"}}},"key":{"type":"literal","literal":"k"},"value":{"type":"literal","literal":"2"}}})");
}

TEST_CASE("aggregation builders") {
  wire::Series input = wire::Series::numeric(numeric("x"));
  // With no alignment given (std::nullopt), the groupBy record has no "alignment" key.
  CHECK(to_json(aggregation_builder_group_by(input, wire::GroupByTags::current({}), wire::GroupByTimestamp::current({}),
                                             std::nullopt)) ==
        R"({"type":"groupBy","groupBy":{"input":{"type":"numeric","numeric":)" + X +
            R"(},"tags":{"type":"current","current":{}},"timestamp":{"type":"current","current":{}}}})");
  // An empty tag subset encodes as "subset":{} with no "tags" key, and the given alignment appears
  // last in the record.
  CHECK(to_json(aggregation_builder_group_by(input, group_by_tags_subset({}), wire::GroupByTimestamp::every(minutes(5)),
                                             wire::GroupByAlignment::contextDefaults({}))) ==
        R"({"type":"groupBy","groupBy":{"input":{"type":"numeric","numeric":)" + X +
            R"(},"tags":{"type":"subset","subset":{}},"timestamp":{"type":"every","every":)" + FIVE_MINUTES +
            R"(},"alignment":{"type":"contextDefaults","contextDefaults":{}}}})");
  // The tags b, a, b come out as a, b: sorted ascending, with the duplicate removed.
  CHECK(to_json(group_by_tags_subset({text("b"), text("a"), text("b")})) ==
        R"({"type":"subset","subset":{"tags":[{"type":"literal","literal":"a"},{"type":"literal","literal":"b"}]}})");
  // A variable integer constant passes through unchanged as the points count.
  CHECK(to_json(aggregation_builder_rolling_points(input, wire::IntegerConstant::variable("n"))) ==
        R"({"type":"rollingPoints","rollingPoints":{"input":{"type":"numeric","numeric":)" + X +
            R"(},"points":{"type":"variable","variable":"n"}}})");
  CHECK(to_json(aggregation_builder_rolling_time(input, minutes(5))) ==
        R"({"type":"rollingTime","rollingTime":{"input":{"type":"numeric","numeric":)" + X + R"(},"window":)" +
            FIVE_MINUTES + "}}");
}

// The builder's own JSON is embedded verbatim as the aggregation input, so this checks only the
// wrapping that the UDF aggregation adds.
TEST_CASE("aggregations assembled from a builder") {
  wire::AggregationBuilder builder =
      aggregation_builder_rolling_time(wire::Series::enum_(categorical("c")), minutes(5));
  const std::string builder_json = to_json(builder);
  // An empty Rust source is kept as "" rather than dropped.
  CHECK(to_json(categorical_series_enum_aggregation_udf_rust(builder, "")) ==
        R"({"type":"enumAggregation","enumAggregation":{"input":)" + builder_json +
            R"(,"operator":{"type":"udf","udf":{"source":{"type":"rust","rust":{"sourceCode":""}}}}}})");

  // This is the common prefix of both within-ranges results: the input and the ranges, followed by
  // the aggregation, which each check supplies.
  const std::string within = R"({"type":"groupWithinRangesV2","groupWithinRangesV2":{"input":)" + X +
                             R"(,"ranges":{"type":"raw","raw":{"name":"r"}},"aggregation":)";
  wire::RangeSeries ranges = wire::RangeSeries::raw({"r"});
  CHECK(to_json(numeric_series_group_within_ranges_v2_standard_deviation(numeric("x"), ranges)) ==
        within + R"({"type":"standardDeviation","standardDeviation":{}}}})");
  // literal(150) is a double, so it encodes as 150.0.
  CHECK(to_json(numeric_series_group_within_ranges_v2_percentile(numeric("x"), ranges, literal(150))) ==
        within + R"({"type":"percentile","percentile":{"percentile":{"type":"literal","literal":150.0}}}}})");
}

// The mapping is written sorted by category ("off" before "on"); for the repeated "on" the later
// value 2 replaces 1.
TEST_CASE("categorical series to numbers: categories ascending, the last of a repeated one wins") {
  const std::string input = R"({"type":"enumToNumeric","enumToNumeric":{"input":{"type":"raw","raw":{"name":"c"}})";
  CHECK(
      to_json(categorical_series_to_numeric(
          categorical("c"), {{"on", literal(1)}, {"off", literal(0)}, {"on", literal(2)}}, literal(-1))) ==
      input +
          R"(,"mapping":{"off":{"type":"literal","literal":0.0},"on":{"type":"literal","literal":2.0}},"defaultValue":{"type":"literal","literal":-1.0}}})");
  // An empty mapping and no default value leave both the "mapping" and "defaultValue" keys out.
  CHECK(to_json(categorical_series_to_numeric(categorical("c"), {}, std::nullopt)) == input + "}}");
}

TEST_CASE("signal filters and range maps") {
  CHECK(
      to_json(signal_filter_configuration_band_pass(literal(1), literal(5))) ==
      R"({"type":"bandPass","bandPass":{"lowPassbandFrequency":{"type":"literal","literal":1.0},"highPassbandFrequency":{"type":"literal","literal":5.0}}})");
  CHECK(
      to_json(signal_filter_configuration_band_stop(literal(1), literal(5))) ==
      R"({"type":"bandStop","bandStop":{"lowStopbandFrequency":{"type":"literal","literal":1.0},"highStopbandFrequency":{"type":"literal","literal":5.0}}})");
  // Without a start, only "end" and "output" appear. When both bounds are given, the keys come in
  // the order start, end, output.
  CHECK(to_json(range_map_create(text("high"), std::nullopt, literal(3))) ==
        R"({"end":{"type":"literal","literal":3.0},"output":{"type":"literal","literal":"high"}})");
  CHECK(
      to_json(range_map_create(text("mid"), literal(1), literal(3))) ==
      R"({"start":{"type":"literal","literal":1.0},"end":{"type":"literal","literal":3.0},"output":{"type":"literal","literal":"mid"}})");
}

}  // namespace aggregation_builders_test
