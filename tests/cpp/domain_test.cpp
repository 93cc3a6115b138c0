/*
 * Checks that the JSON encoder writes domain values as the exact text each test expects: signal
 * filters, Refprop maps and substances, curve fits in both forms, and resource and event queries.
 * Each test builds values through the union factories and designated-initialiser records of the
 * wire types, encodes them with to_json and compares the text, either one value at a time with
 * CHECK or as a table passed to check_all. The expected texts fix the encoder's layout: a union is
 * written as its tag and then its payload, record fields follow the order the designated
 * initialisers must keep, and unset fields are left out. The tests share no state and may run in
 * any order.
 */
#include <doctest/doctest.h>

#include <cmath>
#include <string>

#include "check.hpp"
#include "objects/json_encoding.hpp"
#include "objects/wire.hpp"

namespace domain_test {

using namespace wire;

using test::check_all;

namespace {

// Short forms for the literal constants and raw series the tables use most; each only forwards to
// a static factory of its wire type.
DoubleConstant literal(double value) { return DoubleConstant::literal(value); }
StringConstant text(const char* value) { return StringConstant::literal(value); }
NumericSeries raw(const char* name) { return NumericSeries::raw({name}); }

}  // namespace

// Each filter variant's payload is a record whose fields are themselves DoubleConstant unions, so
// each expected text nests a union inside a record inside a union. lowPass({literal(0.5)})
// therefore ends in three closing braces.
TEST_CASE("signal filter configurations") {
  check_all({
      {to_json(SignalFilterConfiguration::lowPass({literal(0.5)})),
       R"({"type":"lowPass","lowPass":{"cutoffFrequency":{"type":"literal","literal":0.5}}})"},
      {to_json(SignalFilterConfiguration::highPass({DoubleConstant::variable("f")})),
       R"({"type":"highPass","highPass":{"cutoffFrequency":{"type":"variable","variable":"f"}}})"},
      {to_json(SignalFilterConfiguration::bandPass({literal(1.0), literal(10.0)})),
       R"({"type":"bandPass","bandPass":{"lowPassbandFrequency":{"type":"literal","literal":1.0},)"
       R"("highPassbandFrequency":{"type":"literal","literal":10.0}}})"},
      // Not validated: the low edge may exceed the high one, and NaN is written as null.
      {to_json(SignalFilterConfiguration::bandStop({literal(60.0), literal(NAN)})),
       R"({"type":"bandStop","bandStop":{"lowStopbandFrequency":{"type":"literal","literal":60.0},)"
       R"("highStopbandFrequency":{"type":"literal","literal":null}}})"},
  });
}

// The map is filled in a scrambled order (VISCOSITY, MASS_DENSITY, TEMPERATURE,
// MASS_SPECIFIC_ENTROPY, PRESSURE) but comes out as TEMPERATURE, PRESSURE, MASS_DENSITY,
// MASS_SPECIFIC_ENTROPY, VISCOSITY. That is neither insertion order nor alphabetical order, since
// alphabetical order would put MASS_DENSITY first.
TEST_CASE("refprop property map keys follow the enum's declaration order") {
  Map<RefpropProperty, NumericSeries> inputs{
      {RefpropProperty::VISCOSITY, raw("v")},   {RefpropProperty::MASS_DENSITY, raw("rho")},
      {RefpropProperty::TEMPERATURE, raw("t")}, {RefpropProperty::MASS_SPECIFIC_ENTROPY, raw("s")},
      {RefpropProperty::PRESSURE, raw("p")},
  };
  CHECK(
      to_json(inputs) ==
      R"({"TEMPERATURE":{"type":"raw","raw":{"name":"t"}},"PRESSURE":{"type":"raw","raw":{"name":"p"}},)"
      R"("MASS_DENSITY":{"type":"raw","raw":{"name":"rho"}},"MASS_SPECIFIC_ENTROPY":{"type":"raw","raw":{"name":"s"}},)"
      R"("VISCOSITY":{"type":"raw","raw":{"name":"v"}}})");
  // A bare enum value is written as a JSON string of its name, with no union wrapper.
  CHECK(to_json(RefpropSubstance::JET_A_3638) == R"("JET_A_3638")");
}

// Variants with empty payload records still write `{}` under their tag, and the list-valued and_
// and or_ variants still write `[]` when empty. Records with only one field set write just that
// field; for example, LabelsFilter gives only "operator". Factory and field names with a trailing
// underscore (and_, operator_) lose it in the JSON.
TEST_CASE("empty records, empty collections and absent options") {
  check_all({
      {to_json(CurveFitDetails::exponential({})), R"({"type":"exponential","exponential":{}})"},
      {to_json(CurveFitDetails::logarithmic({})), R"({"type":"logarithmic","logarithmic":{}})"},
      {to_json(CurveFitDetails::power({})), R"({"type":"power","power":{}})"},
      {to_json(EventTagSource::intervalIndex({})), R"({"type":"intervalIndex","intervalIndex":{}})"},
      {to_json(EventTagSource::level({})), R"({"type":"level","level":{}})"},
      {to_json(EventTagSource::rangeStartTimestamp({})), R"({"type":"rangeStartTimestamp","rangeStartTimestamp":{}})"},
      {to_json(ComputeEventQuery::and_({})), R"({"type":"and","and":[]})"},
      {to_json(ComputeEventQuery::or_({})), R"({"type":"or","or":[]})"},
      {to_json(ResourceSearchQuery::and_({})), R"({"type":"and","and":[]})"},
      {to_json(ResourceSearchQuery::or_({})), R"({"type":"or","or":[]})"},
      {to_json(LabelsFilter{.operator_ = SetOperator::AND}), R"({"operator":"AND"})"},
      {to_json(PropertiesFilter{.name = "site"}), R"({"name":"site"})"},
      {to_json(NumericPropertyRangePredicate{.name = "mass", .operator_ = NumericPropertyRangeOperator::NOT_BETWEEN}),
       R"({"name":"mass","operator":"NOT_BETWEEN"})"},
      {to_json(ScatterFitOptions{}), "{}"},
      {to_json(CurveFitTimeVariable{}), "{}"},
      {to_json(CustomCurveFit{.formula = text("a*x")}), R"({"formula":{"type":"literal","literal":"a*x"}})"},
      {to_json(EventTimeShift{.query = ComputeEventQuery::label(text("l"))}),
       R"({"query":{"type":"label","label":{"type":"literal","literal":"l"}}})"},
      {to_json(EventIntervalSource{.query = ComputeEventQuery::eventType(EventType::ERROR)}),
       R"({"query":{"type":"eventType","eventType":"ERROR"}})"},
  });
}

// not_ takes a single query, so its payload is the inner union itself rather than a one-element
// list. A double negation is written as given, not simplified.
TEST_CASE("event query operators nest") {
  CHECK(to_json(ComputeEventQuery::not_(ComputeEventQuery::searchText(text("x")))) ==
        R"({"type":"not","not":{"type":"searchText","searchText":{"type":"literal","literal":"x"}}})");
  CHECK(
      to_json(ResourceSearchQuery::not_(ResourceSearchQuery::not_(ResourceSearchQuery::workspace(text("w"))))) ==
      R"({"type":"not","not":{"type":"not","not":{"type":"workspace","workspace":{"type":"literal","literal":"w"}}}})");
}

// The scatter variant's payload record has a field that is also called scatter, hence the repeated
// "scatter":{"scatter": in the text. Only minX and maxY are set in its options, so only those two
// appear.
TEST_CASE("curve fit, first form") {
  CurveFit fit{
      .curveFitPlotType = CurveFitPlotType::scatter({
          .scatter = {.x = raw("x"), .y = raw("y")},
          .options = {.minX = literal(-1.0), .maxY = DoubleConstant::variable("top")},
      }),
      .curveFitDetails =
          CurveFitDetails::polynomial({.degree = IntegerConstant::literal(3), .intercept = literal(0.0)}),
      .curveFitOptions = {.startTime = TimestampConstant::literal({.seconds = 10, .nanos = 5}),
                          .endTime = TimestampConstant::variable("end")},
  };
  // Timestamp literals are written as a {"seconds","nanos"} record. The startTime of 10 s and 5 ns
  // becomes {"seconds":10,"nanos":5}, and endTime stays a variable reference.
  CHECK(to_json(fit) ==
        R"({"curveFitPlotType":{"type":"scatter","scatter":{"scatter":{"x":{"type":"raw","raw":{"name":"x"}},)"
        R"("y":{"type":"raw","raw":{"name":"y"}}},"options":{"minX":{"type":"literal","literal":-1.0},)"
        R"("maxY":{"type":"variable","variable":"top"}}}},)"
        R"("curveFitDetails":{"type":"polynomial","polynomial":{"degree":{"type":"literal","literal":3},)"
        R"("intercept":{"type":"literal","literal":0.0}}},)"
        R"("curveFitOptions":{"startTime":{"type":"literal","literal":{"seconds":10,"nanos":5}},)"
        R"("endTime":{"type":"variable","variable":"end"}}})");

  // Only timeUnit is set in the options, so the record holds one enum field written as its name.
  CurveFitPlotType over_time =
      CurveFitPlotType::timeSeries({.series = raw("s"), .options = {.timeUnit = TimeUnit::HOURS}});
  CHECK(
      to_json(over_time) ==
      R"({"type":"timeSeries","timeSeries":{"series":{"type":"raw","raw":{"name":"s"}},"options":{"timeUnit":"HOURS"}}})");
}

// Both maps are written in byte order of their keys, not in the order given. The variables x, T, t
// come out as T, t, x, and the parameters b, a, B come out as B, a, b, because uppercase letters
// sort before lowercase ones.
TEST_CASE("curve fit, second form") {
  CurveFitV2 fit{
      .target = CurveFitTarget::numeric({.series = raw("y")}),
      .fitRange = {.startTime = TimestampConstant::literal({.seconds = 0, .nanos = 0}),
                   .endTime = TimestampConstant::literal({.seconds = 60, .nanos = 0})},
      .curveToFit = CurveFitV2Details::custom({
          .formula = text("a*exp(b*x)+c*t"),
          .variables = {{"x",
                         CurveFitVariable::numeric(
                             {.series = raw("x"), .boundsConfig = CurveFitBoundsConfiguration{.max = literal(5.0)}})},
                        {"T", CurveFitVariable::time({.timeUnit = TimeUnit::SECONDS})},
                        {"t", CurveFitVariable::time({})}},
          .parameters = {{"b", literal(0.25)}, {"a", literal(2.0)}, {"B", DoubleConstant::variable("guess")}},
      }),
  };
  // The optional boundsConfig appears because it is set, but inside it only max is written, since
  // min is unset.
  CHECK(to_json(fit) ==
        R"({"target":{"type":"numeric","numeric":{"series":{"type":"raw","raw":{"name":"y"}}}},)"
        R"("fitRange":{"startTime":{"type":"literal","literal":{"seconds":0,"nanos":0}},)"
        R"("endTime":{"type":"literal","literal":{"seconds":60,"nanos":0}}},)"
        R"("curveToFit":{"type":"custom","custom":{"formula":{"type":"literal","literal":"a*exp(b*x)+c*t"},)"
        R"("variables":{"T":{"type":"time","time":{"timeUnit":"SECONDS"}},"t":{"type":"time","time":{}},)"
        R"("x":{"type":"numeric","numeric":{"series":{"type":"raw","raw":{"name":"x"}},)"
        R"("boundsConfig":{"max":{"type":"literal","literal":5.0}}}}},)"
        R"("parameters":{"B":{"type":"variable","variable":"guess"},"a":{"type":"literal","literal":2.0},)"
        R"("b":{"type":"literal","literal":0.25}}}}})");

  // One time variable is reused as the payload field of four variants, and it encodes the same way
  // each time. A polynomial degree of literal 0 is still written, so zero does not count as
  // absent.
  const CurveFitVariable time = CurveFitVariable::time({});
  check_all({
      {to_json(CurveFitV2Details::exponential({time})),
       R"({"type":"exponential","exponential":{"independentVariable":{"type":"time","time":{}}}})"},
      {to_json(CurveFitV2Details::logarithmic({time})),
       R"({"type":"logarithmic","logarithmic":{"independentVariable":{"type":"time","time":{}}}})"},
      {to_json(CurveFitV2Details::power({time})),
       R"({"type":"power","power":{"independentVariable":{"type":"time","time":{}}}})"},
      {to_json(CurveFitV2Details::polynomial({.independentVariable = time, .degree = IntegerConstant::literal(0)})),
       R"({"type":"polynomial","polynomial":{"independentVariable":{"type":"time","time":{}},)"
       R"("degree":{"type":"literal","literal":0}}})"},
  });
}

// Unlike map keys, the values ["north","east"] and labels ["b","a"] keep the order they were given
// in. The double 1e-6 is written as 1e-6 and min 2.0 as 2.0, each keeping a decimal point or
// exponent.
TEST_CASE("resource search query") {
  ResourceSearchQuery query = ResourceSearchQuery::and_({
      ResourceSearchQuery::properties({.name = "site", .values = {"north", "east"}}),
      ResourceSearchQuery::numericProperty(
          {.name = "mass", .value = 1e-6, .operator_ = PropertyComparisonOperator::LTE}),
      ResourceSearchQuery::numericPropertyRange(
          {.name = "age", .min = 2.0, .operator_ = NumericPropertyRangeOperator::BETWEEN}),
      ResourceSearchQuery::labels({.operator_ = SetOperator::OR, .labels = {"b", "a"}}),
      ResourceSearchQuery::or_({ResourceSearchQuery::workspace(StringConstant::variable("ws"))}),
  });
  CHECK(to_json(query) ==
        R"({"type":"and","and":[{"type":"properties","properties":{"name":"site","values":["north","east"]}},)"
        R"({"type":"numericProperty","numericProperty":{"name":"mass","value":1e-6,"operator":"LTE"}},)"
        R"({"type":"numericPropertyRange","numericPropertyRange":{"name":"age","min":2.0,"operator":"BETWEEN"}},)"
        R"({"type":"labels","labels":{"operator":"OR","labels":["b","a"]}},)"
        R"({"type":"or","or":[{"type":"workspace","workspace":{"type":"variable","variable":"ws"}}]}]})");
}

// The factory names template_ and and_ become the tags "template" and "and". Enum-valued variants
// such as originType write the enum name directly as their payload.
TEST_CASE("event queries as interval sources and anchors") {
  ComputeEventQuery query = ComputeEventQuery::and_({
      ComputeEventQuery::advancedTimeFilter({.timestamp = TimestampConstant::literal({.seconds = 7, .nanos = 1}),
                                             .timestampCondition = EventTimeFilterCondition::END_TIME_AFTER_EXCLUSIVE}),
      ComputeEventQuery::originType(SearchEventOriginType::DATA_REVIEW),
      ComputeEventQuery::dispositionStatus(EventDispositionStatus::CLOSED_REQUIRES_FURTHER_ACTION),
      ComputeEventQuery::template_(text("tpl")),
      ComputeEventQuery::property({.name = text("k"), .value = StringConstant::variable("v")}),
      ComputeEventQuery::stepId(text("s1")),
  });
  // The query's expected text is kept once and spliced into both the interval source and the
  // anchor below. This shows that a query embedded as a record field encodes the same as it does
  // alone.
  const char* query_json =
      R"({"type":"and","and":[{"type":"advancedTimeFilter","advancedTimeFilter":{"timestamp":)"
      R"({"type":"literal","literal":{"seconds":7,"nanos":1}},"timestampCondition":"END_TIME_AFTER_EXCLUSIVE"}},)"
      R"({"type":"originType","originType":"DATA_REVIEW"},)"
      R"({"type":"dispositionStatus","dispositionStatus":"CLOSED_REQUIRES_FURTHER_ACTION"},)"
      R"({"type":"template","template":{"type":"literal","literal":"tpl"}},)"
      R"({"type":"property","property":{"name":{"type":"literal","literal":"k"},"value":{"type":"variable","variable":"v"}}},)"
      R"({"type":"stepId","stepId":{"type":"literal","literal":"s1"}}]})";

  // tagBy keeps the order given (label, property, level). The label payload is a record with a
  // field named label, while the property payload's field is propertyName.
  EventIntervalSource source{
      .query = query,
      .tagBy = {EventTagSource::label({text("lbl")}), EventTagSource::property({text("p")}), EventTagSource::level({})},
  };
  CHECK(to_json(source) == std::string(R"({"query":)") + query_json +
                               R"(,"tagBy":[{"type":"label","label":{"label":{"type":"literal","literal":"lbl"}}},)"
                               R"({"type":"property","property":{"propertyName":{"type":"literal","literal":"p"}}},)"
                               R"({"type":"level","level":{}}]})");

  // A negative index is allowed and written as the integer -1; the sort order is written as the
  // enum name.
  EventAnchor anchor{.query = query, .index = IntegerConstant::literal(-1), .sortOrder = EventSortOrder::DESC};
  CHECK(to_json(anchor) ==
        std::string(R"({"query":)") + query_json + R"(,"index":{"type":"literal","literal":-1},"sortOrder":"DESC"})");
}

}  // namespace domain_test
