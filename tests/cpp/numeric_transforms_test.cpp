/*
 * Checks the JSON for numeric transform, filter, aggregation and conversion records, mostly
 * through the helper raw and the fixed forward-fill text. The tests show that unset optional
 * fields are left out while set ones keep declared field order. Maps are written in sorted key
 * order, enum-keyed maps in enum order, and sets sorted by variant, then text, with duplicates
 * dropped. Lists keep their order and duplicates. Several cases also show that C++ member names
 * differ from the JSON keys they produce.
 */
#include <doctest/doctest.h>

#include <string>

#include "check.hpp"
#include "objects/json_encoding.hpp"
#include "objects/wire.hpp"

namespace numeric_transforms_test {

using namespace wire;

using test::check_all;

namespace {

// Builds a raw leaf series; raw gives its expected JSON.
NumericSeries ref(const char* name) { return NumericSeries::raw({name}); }

// The JSON of ref(name).
std::string raw(const std::string& name) { return R"({"type":"raw","raw":{"name":")" + name + R"("}})"; }

DoubleConstant lit(double value) { return DoubleConstant::literal(value); }

// The expected text for forward_fill(). Both must use the same three-second radius, or every
// comparison that uses them fails.
const char* const forward_fill_json =
    R"({"type":"forwardFillInterpolation","forwardFillInterpolation":{"interpolationRadius":{"type":"literal","literal":{"seconds":3,"nanos":0}}}})";

InterpolationConfiguration forward_fill() {
  return InterpolationConfiguration::forwardFillInterpolation({DurationConstant::literal({.seconds = 3})});
}

}  // namespace

// Each entry pairs the produced JSON with the expected text. Variants that carry no data write an
// empty object as their payload.
TEST_CASE("configuration variants without data are written as {}") {
  check_all({
      {to_json(NegativeValueConfiguration::allowNegativeValues({})),
       R"({"type":"allowNegativeValues","allowNegativeValues":{}})"},
      {to_json(NegativeValueConfiguration::excludeNegativeValues({})),
       R"({"type":"excludeNegativeValues","excludeNegativeValues":{}})"},
      {to_json(UnboundedRangeBehavior::drop({})), R"({"type":"drop","drop":{}})"},
      {to_json(UnboundedRangeBehavior::clampToWindow({})), R"({"type":"clampToWindow","clampToWindow":{}})"},
      {to_json(RangeTagSource::rangeStartTimestamp({})), R"({"type":"rangeStartTimestamp","rangeStartTimestamp":{}})"},
      {to_json(TagByIntervalsTimeShift::intervalStart({})), R"({"type":"intervalStart","intervalStart":{}})"},
      {to_json(NumericResampleInterpolationConfiguration::forwardFillResampleInterpolationConfiguration({})),
       R"({"type":"forwardFillResampleInterpolationConfiguration","forwardFillResampleInterpolationConfiguration":{}})"},
  });
}

// A derivative with only its input leaves out timeUnit and negativeValuesConfiguration.
TEST_CASE("numeric time transforms") {
  CHECK(to_json(NumericSeries::derivative({.input = ref("a")})) ==
        R"({"type":"derivative","derivative":{"input":)" + raw("a") + "}}");
  // With all fields set, the time unit is written by enum name and the negative-value setting as a
  // tagged empty record.
  CHECK(
      to_json(
          DerivativeSeries{.input = ref("a"),
                           .timeUnit = TimeUnit::SECONDS,
                           .negativeValuesConfiguration = NegativeValueConfiguration::setNegativeValuesToZero({})}) ==
      R"({"input":)" + raw("a") +
          R"(,"timeUnit":"SECONDS","negativeValuesConfiguration":{"type":"setNegativeValuesToZero","setNegativeValuesToZero":{}}})");
  CHECK(to_json(ValueDifferenceSeries{.input = ref("a")}) == R"({"input":)" + raw("a") + "}");

  // A timestamp literal with nanos of 5. Both parts are written, and the same text is reused for
  // the next two records.
  TimestampConstant start = TimestampConstant::literal({.seconds = 10, .nanos = 5});
  const std::string start_json = R"({"type":"literal","literal":{"seconds":10,"nanos":5}})";
  CHECK(to_json(IntegralSeries{.input = ref("a"), .startTimestamp = start, .timeUnit = TimeUnit::HOURS}) ==
        R"({"input":)" + raw("a") + R"(,"startTimestamp":)" + start_json + R"(,"timeUnit":"HOURS"})");
  // Only endTime is set, so it follows input directly.
  CHECK(to_json(NumericTimeRangeFilterSeries{.input = ref("a"), .endTime = start}) ==
        R"({"input":)" + raw("a") + R"(,"endTime":)" + start_json + "}");

  // The same field name carries a constant in one record, an expression in the other.
  CHECK(to_json(NumericSeries::timeShift({ref("a"), DurationConstant::variable("d")})) ==
        R"({"type":"timeShift","timeShift":{"input":)" + raw("a") +
            R"(,"duration":{"type":"variable","variable":"d"}}})");
  // The duration here is a Duration expression, so its JSON is a tagged record around an integer
  // constant, not a literal.
  CHECK(to_json(NumericSeries::timeShiftV2({ref("a"), Duration::seconds({IntegerConstant::literal(2)})})) ==
        R"({"type":"timeShiftV2","timeShiftV2":{"input":)" + raw("a") +
            R"(,"duration":{"type":"seconds","seconds":{"seconds":{"type":"literal","literal":2}}}}})");

  // The input goes through Series::numeric, which adds one more tagged layer, "numeric", around
  // the raw leaf.
  CHECK(to_json(AbsoluteTimestampSeries{.input = Series::numeric(ref("a")), .timeUnit = TimeUnit::NANOSECONDS}) ==
        R"({"input":{"type":"numeric","numeric":)" + raw("a") + R"(},"timeUnit":"NANOSECONDS"})");
}

// A zScore record with only its input writes no groupByTags key at all.
TEST_CASE("tag sets are omitted when empty and ordered by variant, then text") {
  CHECK(to_json(NumericSeries::zScore({.input = ref("a")})) ==
        R"({"type":"zScore","zScore":{"input":)" + raw("a") + "}}");
  CHECK(to_json(NumericSelectTagsSeries{.input = ref("a")}) == R"({"input":)" + raw("a") + "}");

  // Four entries: a variable v and the literals b, a, b. The expected set is literal a, literal b,
  // variable v, so literals sort before variables, text sorts within each variant, and the
  // repeated b appears once.
  Set<StringConstant> tags{StringConstant::variable("v"), StringConstant::literal("b"), StringConstant::literal("a"),
                           StringConstant::literal("b")};
  const std::string tags_json =
      R"([{"type":"literal","literal":"a"},{"type":"literal","literal":"b"},{"type":"variable","variable":"v"}])";
  CHECK(to_json(ZscoreSeries{.input = ref("a"), .groupByTags = tags, .interpolationConfiguration = forward_fill()}) ==
        R"({"input":)" + raw("a") + R"(,"groupByTags":)" + tags_json + R"(,"interpolationConfiguration":)" +
            forward_fill_json + "}");

  // An optional boolean that is present and false is still written.
  CHECK(to_json(AggregateNumericSeries{.input = ref("a"),
                                       .function = NumericAggregationFunction::ROOT_MEAN_SQUARE,
                                       .groupByTags = tags,
                                       .aggregateByAllGroupings = false,
                                       .interpolationConfiguration = forward_fill()}) ==
        R"({"input":)" + raw("a") + R"(,"function":"ROOT_MEAN_SQUARE","groupByTags":)" + tags_json +
            R"(,"aggregateByAllGroupings":false,"interpolationConfiguration":)" + forward_fill_json + "}");
  // With tags and interpolation unset, only input and function remain.
  CHECK(to_json(AggregateNumericSeries{.input = ref("a"), .function = NumericAggregationFunction::SUM}) ==
        R"({"input":)" + raw("a") + R"(,"function":"SUM"})");
}

TEST_CASE("refprop records differ in field order and key their inputs by enum order") {
  // PRESSURE is inserted before TEMPERATURE, but the expected JSON lists TEMPERATURE first. The
  // order therefore follows the enum and is neither insertion nor alphabetical order.
  Map<RefpropProperty, NumericSeries> inputs{{RefpropProperty::PRESSURE, ref("p")},
                                             {RefpropProperty::TEMPERATURE, ref("t")}};
  const std::string inputs_json = R"({"TEMPERATURE":)" + raw("t") + R"(,"PRESSURE":)" + raw("p") + "}";
  CHECK(to_json(NumericSeries::refprop({.inputs = inputs,
                                        .outputProperty = RefpropProperty::MASS_DENSITY,
                                        .substance = RefpropSubstance::WATER,
                                        .interpolationConfiguration = forward_fill()})) ==
        R"({"type":"refprop","refprop":{"inputs":)" + inputs_json +
            R"(,"outputProperty":"MASS_DENSITY","substance":"WATER","interpolationConfiguration":)" +
            forward_fill_json + "}}");
  // refpropV2 writes substance before outputProperty, while refprop writes outputProperty first.
  // Each record keeps its own declared order.
  CHECK(
      to_json(NumericSeries::refpropV2(
          {.inputs = inputs, .substance = RefpropSubstance::WATER, .outputProperty = RefpropProperty::MASS_DENSITY})) ==
      R"({"type":"refpropV2","refpropV2":{"inputs":)" + inputs_json +
          R"(,"substance":"WATER","outputProperty":"MASS_DENSITY"}})");
  // With no inputs and no interpolation, only the two enums are written.
  CHECK(to_json(RefpropSeriesV2{.substance = RefpropSubstance::AIR, .outputProperty = RefpropProperty::VISCOSITY}) ==
        R"({"substance":"AIR","outputProperty":"VISCOSITY"})");
}

TEST_CASE("numeric resampling") {
  // The resample configuration is written without "interpolation" when that field is unset.
  CHECK(to_json(NumericResampleSeries{.input = ref("a"),
                                      .resampleConfiguration = {.interval = DurationConstant::variable("i")}}) ==
        R"({"input":)" + raw("a") + R"(,"resampleConfiguration":{"interval":{"type":"variable","variable":"i"}}})");
  // A constant resample interpolation writes its value under "constant".
  CHECK(
      to_json(NumericResampleConfiguration{
          .interval = DurationConstant::variable("i"),
          .interpolation =
              NumericResampleInterpolationConfiguration::constantResampleInterpolationConfiguration({lit(0.5)})}) ==
      R"({"interval":{"type":"variable","variable":"i"},"interpolation":{"type":"constantResampleInterpolationConfiguration","constantResampleInterpolationConfiguration":{"constant":{"type":"literal","literal":0.5}}}})");
}

TEST_CASE("numeric filters") {
  // Positional initialization. The third member is written under the key "operator".
  CHECK(to_json(NumericSeries::thresholdFilter({ref("a"), lit(1), ThresholdOperator::LESS_THAN_OR_EQUAL_TO})) ==
        R"({"type":"thresholdFilter","thresholdFilter":{"input":)" + raw("a") +
            R"(,"threshold":{"type":"literal","literal":1.0},"operator":"LESS_THAN_OR_EQUAL_TO"}})");
  // Positional fields are input, threshold, tolerance, operator. The tolerance 0.01 is written as
  // given.
  CHECK(
      to_json(
          NumericApproximateFilterSeries{ref("a"), lit(1), lit(0.01), ApproximateThresholdOperator::NOT_EQUAL_TO}) ==
      R"({"input":)" + raw("a") +
          R"(,"threshold":{"type":"literal","literal":1.0},"tolerance":{"type":"literal","literal":0.01},"operator":"NOT_EQUAL_TO"})");

  // Without inputs or interpolation, only base and expression are written.
  CHECK(to_json(FilterByExpressionSeries{.base = "x", .expression = "x > 0"}) ==
        R"({"base":"x","expression":"x > 0"})");
  // Inputs are given as y, then x. They are written as x, then y, in sorted key order.
  CHECK(to_json(FilterByExpressionSeries{.base = "x",
                                         .inputs = {{"y", ref("b")}, {"x", ref("a")}},
                                         .expression = "x > y",
                                         .interpolationConfiguration = forward_fill()}) ==
        R"({"base":"x","inputs":{"x":)" + raw("a") + R"(,"y":)" + raw("b") +
            R"(},"expression":"x > y","interpolationConfiguration":)" + forward_fill_json + "}");

  // The condition is a boolean series whose tree refers back to the same leaf a.
  CHECK(to_json(NumericSeries::filterWhere({ref("a"), BooleanSeries::lessThan({ref("a"), ref("b")})})) ==
        R"({"type":"filterWhere","filterWhere":{"input":)" + raw("a") +
            R"(,"condition":{"type":"lessThan","lessThan":{"left":)" + raw("a") + R"(,"right":)" + raw("b") + "}}}}");
}

TEST_CASE("numeric tagging by intervals") {
  // A range interval source with no tagBy list writes only its ranges.
  RangeIntervalSource bare{.ranges = RangeSeries::raw({"r"})};
  CHECK(to_json(TagByIntervalsSeries{.input = ref("a"), .intervals = IntervalSource::ranges(bare)}) ==
        R"({"input":)" + raw("a") + R"(,"intervals":{"type":"ranges","ranges":{"ranges":)" + raw("r") + "}}}");

  // tagBy lists rangeStartTimestamp before intervalIndex and is written in that order. The list is
  // not sorted, since intervalIndex would sort first.
  RangeIntervalSource tagged{.ranges = RangeSeries::raw({"r"}),
                             .tagBy = {RangeTagSource::rangeStartTimestamp({}), RangeTagSource::intervalIndex({})}};
  CHECK(
      to_json(NumericSeries::tagByIntervals({.input = ref("a"),
                                             .intervals = IntervalSource::ranges(tagged),
                                             .timeShift = TagByIntervalsTimeShift::intervalEnd({})})) ==
      R"({"type":"tagByIntervals","tagByIntervals":{"input":)" + raw("a") +
          R"(,"intervals":{"type":"ranges","ranges":{"ranges":)" + raw("r") +
          R"(,"tagBy":[{"type":"rangeStartTimestamp","rangeStartTimestamp":{}},{"type":"intervalIndex","intervalIndex":{}}]}},"timeShift":{"type":"intervalEnd","intervalEnd":{}}}})");
}

TEST_CASE("numeric aggregation results") {
  // countDuplicate with no inputs writes an empty payload.
  CHECK(to_json(NumericSeries::countDuplicate({})) == R"({"type":"countDuplicate","countDuplicate":{}})");
  // The enum inputs e, then d keep their given order in the "inputs" list.
  CHECK(to_json(EnumCountDuplicateSeries{{EnumSeries::raw({"e"}), EnumSeries::raw({"d"})}}) ==
        R"({"inputs":[)" + raw("e") + "," + raw("d") + "]}");

  CHECK(to_json(NumericSeries::rangeDuration(
            {.input = RangeSeries::raw({"r"}), .unboundedRangeBehavior = UnboundedRangeBehavior::drop({})})) ==
        R"({"type":"rangeDuration","rangeDuration":{"input":)" + raw("r") +
            R"(,"unboundedRangeBehavior":{"type":"drop","drop":{}}}})");
  // Adding a time unit appends "timeUnit" after the unbounded-range behaviour.
  CHECK(to_json(RangeDurationSeries{.input = RangeSeries::raw({"r"}),
                                    .unboundedRangeBehavior = UnboundedRangeBehavior::clampToWindow({}),
                                    .timeUnit = TimeUnit::MINUTES}) ==
        R"({"input":)" + raw("r") +
            R"(,"unboundedRangeBehavior":{"type":"clampToWindow","clampToWindow":{}},"timeUnit":"MINUTES"})");

  // Positional initialization. The third member is written under "operation", even though its type
  // is an aggregation function.
  CHECK(to_json(AggregateUnderRangesSeries{ref("a"), RangeSeries::raw({"r"}), NumericAggregationFunction::COUNT}) ==
        R"({"input":)" + raw("a") + R"(,"ranges":)" + raw("r") + R"(,"operation":"COUNT"})");
  // The member operator_ is written under the key "operator". A duration window is tagged
  // "duration" around the variable constant.
  CHECK(
      to_json(RollingOperationSeries{.input = ref("a"),
                                     .window = Window::duration(DurationConstant::variable("w")),
                                     .operator_ = NumericAggregationOperator::max({})}) ==
      R"({"input":)" + raw("a") +
          R"(,"window":{"type":"duration","duration":{"type":"variable","variable":"w"}},"operator":{"type":"max","max":{}}})");
}

TEST_CASE("numeric units, user-defined functions and domain transforms") {
  // An unset unit is left out entirely.
  CHECK(to_json(UnitOverrideSeries{.input = ref("a")}) == R"({"input":)" + raw("a") + "}");
  // A set but empty unit string is still written as "".
  CHECK(to_json(UnitOverrideSeries{.input = ref("a"), .unit = String("")}) ==
        R"({"input":)" + raw("a") + R"(,"unit":""})");
  // The second positional member is written as "outputUnit".
  CHECK(to_json(UnitConversionSeries{ref("a"), "degC"}) == R"({"input":)" + raw("a") + R"(,"outputUnit":"degC"})");

  // Built without samplingFrequency, so the expected text leaves it out. The shared prefix is
  // reused after that field is set.
  SignalFilterSeries filter{.input = ref("a"),
                            .signalFilterConfiguration = SignalFilterConfiguration::lowPass({lit(5)}),
                            .order = IntegerConstant::literal(4)};
  const std::string filter_json =
      R"({"input":)" + raw("a") +
      R"(,"signalFilterConfiguration":{"type":"lowPass","lowPass":{"cutoffFrequency":{"type":"literal","literal":5.0}}},"order":{"type":"literal","literal":4})";
  CHECK(to_json(filter) == filter_json + "}");
  // Setting the optional field makes it appear after order, at the end of the record.
  filter.samplingFrequency = lit(100);
  CHECK(to_json(filter) == filter_json + R"(,"samplingFrequency":{"type":"literal","literal":100.0}})");

  UdfSource source = UdfSource::rust({"|x| x + 1"});
  CHECK(to_json(NumericSeries::scalarUdf({.source = source})) ==
        R"({"type":"scalarUdf","scalarUdf":{"source":{"type":"rust","rust":{"sourceCode":"|x| x + 1"}}}})");
  // Series::numeric adds a "numeric" wrapper, while Series::raw writes the raw leaf directly. The
  // two inputs therefore differ in depth.
  CHECK(to_json(ScalarUdfSeries{.inputs = {Series::numeric(ref("b")), Series::raw({"a"})}, .source = source}) ==
        R"({"inputs":[{"type":"numeric","numeric":)" + raw("b") + R"(},)" + raw("a") +
            R"(],"source":{"type":"rust","rust":{"sourceCode":"|x| x + 1"}}})");

  CHECK(to_json(EnumToNumericSeries{.input = EnumSeries::raw({"e"})}) == R"({"input":)" + raw("e") + "}");
  // Mapping keys "on" and "OFF" are written as OFF, then on, in byte order. The default value
  // follows the mapping.
  CHECK(
      to_json(EnumToNumericSeries{
          .input = EnumSeries::raw({"e"}), .mapping = {{"on", lit(1)}, {"OFF", lit(0)}}, .defaultValue = lit(-1)}) ==
      R"({"input":)" + raw("e") +
          R"(,"mapping":{"OFF":{"type":"literal","literal":0.0},"on":{"type":"literal","literal":1.0}},"defaultValue":{"type":"literal","literal":-1.0}})");

  CHECK(to_json(ExtractNumericFromStructSeries{.input = StructSeries::raw({"s"})}) == R"({"input":)" + raw("s") + "}");
  // fieldPath is a list, so b, a, b keeps its order and its repeated entry, unlike the tag sets
  // above.
  CHECK(
      to_json(NumericSeries::extractFromStruct(
          {.input = StructSeries::raw({"s"}),
           .fieldPath = {StringConstant::literal("b"), StringConstant::literal("a"), StringConstant::literal("b")},
           .dataType = NumericDataType::UINT64})) ==
      R"({"type":"extractFromStruct","extractFromStruct":{"input":)" + raw("s") +
          R"(,"fieldPath":[{"type":"literal","literal":"b"},{"type":"literal","literal":"a"},{"type":"literal","literal":"b"}],"dataType":"UINT64"}})");

  // The index is an integer constant, so 0 is written without a decimal point.
  CHECK(to_json(NumericSeries::select1dArrayIndex({Numeric1dArraySeries::raw({"v"}), IntegerConstant::literal(0)})) ==
        R"({"type":"select1dArrayIndex","select1dArrayIndex":{"input":)" + raw("v") +
            R"(,"index":{"type":"literal","literal":0}}})");
}

}  // namespace numeric_transforms_test
