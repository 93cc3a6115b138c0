// CategoricalSeries, the series of category labels.
#include "construction/categorical_series.hpp"

#include "construction/categorical_composites.hpp"
#include "construction/numeric_series.hpp"
#include "python/classes/aggregation_builders.hpp"
#include "python/classes/range_builders.hpp"
#include "python/classes/requests.hpp"
#include "python/classes/series_methods.hpp"
#include "python/classes/texts.hpp"

namespace py {

namespace {

// --- constructors ------------------------------------------------------------------

Instance<CategoricalSeries> reference(wire::String name) { return {wire::EnumSeries::raw({std::move(name)})}; }

// The property name goes into a SelectProperty. The optional dataset is assigned afterwards from
// the optional argument through node_if, and the documented meaning of None is the evaluation
// context's dataset.
Instance<CategoricalSeries> select_categorical_property(wire::String property_name,
                                                        std::optional<Instance<Dataset>> dataset) {
  wire::SelectProperty select{.propertyName = std::move(property_name)};
  select.dataset = node_if(std::move(dataset));
  return {wire::EnumSeries::selectCategoricalProperty(std::move(select))};
}

// This backs the static EnumAggregation. It builds the same node as the builder's enum_aggregation
// method, so `CategoricalSeries.EnumAggregation(b, op)` and `b.enum_aggregation(op)` are
// interchangeable.
Instance<CategoricalSeries> enum_aggregation(Instance<CategoricalAggregationBuilder> input,
                                             Instance<EnumAggregationOperator> aggregation_operator) {
  return {
      construction::categorical_series_enum_aggregation(std::move(input.node), std::move(aggregation_operator.node))};
}

// --- numeric results ---------------------------------------------------------------

Instance<NumericSeries> to_numeric(wire::EnumSeries self, StringMapping<FloatConstantInput, "label"> mapping,
                                   std::optional<FloatConstantInput> default_value) {
  // The mapping's entries are flattened into (label, constant) pairs for construction, in the
  // order the mapping holds them. For example {"low": 1.0, "high": 2.0} becomes two pairs, each
  // with a literal DoubleConstant.
  std::vector<std::pair<wire::String, wire::DoubleConstant>> values;
  // One pair per entry, so reserving the entry count avoids any reallocation during the loop
  // below.
  values.reserve(mapping.entries.size());
  // mapping is a by-value parameter, so both the label and the constant node can be moved out of
  // it instead of copied.
  for (auto& [category, value] : mapping.entries) values.emplace_back(std::move(category), std::move(value.node));
  // The optional default goes through node_if. The documented effect of None is that labels
  // missing from the mapping get no default number.
  return {construction::categorical_series_to_numeric(std::move(self), std::move(values),
                                                      node_if(std::move(default_value)))};
}

// --- ranges ------------------------------------------------------------------------

Instance<RangeSeries> on_change_ranges(wire::EnumSeries self) {
  // Builds the ranges variant directly from the series, with no construction helper. The
  // boundaries fall wherever consecutive labels differ.
  return {wire::RangeSeries::categoricalOnChangeRangesV2({.input = std::move(self)})};
}

using Aggregation = AggregationEntryPoints<CategoricalAggregationBuilder, wire::EnumSeries, wire::Series::enum_>;
using Time = TimeMethods<CategoricalSeries, wire::Series::enum_>;

}  // namespace

// The example maps speed values below 20 to "low" and from 20 up to "high". It then keeps the time
// ranges whose label equals "high".
Doc CategoricalSeries::doc() {
  return {.summary =
              "A categorical time series: timestamped labels (texts) such as a gear, a "
              "mode or a state.",
          .details =
              "Instances come from `Reference`, from a categorical property of a dataset, "
              "from mapping numeric value ranges onto labels (`ValueMap`, "
              "`NumericSeries.value_map`) and from aggregations. A categorical series "
              "turns into time ranges with `category_ranges`, `on_change_ranges` and "
              "`stale_ranges`, and into numbers with `to_numeric`.",
          .example =
              "gear = NumericSeries.Reference(\"speed\").value_map([RangeMap(\"low\", "
              "end=20.0), RangeMap(\"high\", start=20.0)])\n"
              "in_high_gear = gear.category_ranges().eq(\"high\")"};
}

// Methods are collected in a vector rather than returned at once, because the aggregation entry
// points and with_context are appended after the fixed list.
Members CategoricalSeries::members() {
  using C = CategoricalSeries;
  // ValueMap binds construction::numeric_series_value_map directly as a static method, so the
  // numeric-to-label conversion is also reachable from this class. The other entries are the
  // series' own transforms, conversions and range finders.
  std::vector<Method> methods = {
      static_method<reference, "Reference">("name").doc(
          {.group = Group::constructors,
           .summary = "A categorical series known to the evaluating service under a name.",
           .parameters = {"The name under which the service knows the series."},
           .tag = "raw"}),
      static_method<select_categorical_property, "SelectCategoricalProperty">("property_name", "dataset")
          .doc({.group = Group::constructors,
                .summary = "A categorical property of a dataset (for example a property of a run or an "
                           "asset) as a series.",
                .parameters = {"The name of the property.",
                               "The dataset whose property is read. None uses the dataset of the evaluation "
                               "context."},
                .tag = "selectCategoricalProperty"}),
      static_method<construction::numeric_series_value_map, "ValueMap">("input", "mapping", "default")
          .doc({.group = Group::constructors,
                .summary = "Label every value of a numeric series with the name of the value range it "
                           "falls in.",
                .details = "The same as `input.value_map(mapping, default)`; a number as `input` "
                           "becomes a constant series.",
                .parameters = {"The numeric series to label.", "The value ranges, each with the label it gives.",
                               "The label for values outside every range. None sets no default label."},
                .tag = "valueMap"}),
      static_method<enum_aggregation, "EnumAggregation">("input", "operator")
          .doc({.group = Group::constructors,
                .summary = "Finish an aggregation of a categorical series with an aggregation function "
                           "given as an object.",
                .details = "The same as `input.enum_aggregation(operator)`.",
                .parameters = {"The grouping or window, from `group_by`, `rolling_time` or `rolling_points` "
                               "of a categorical series.",
                               "The aggregation function."},
                .tag = "enumAggregation"}),
      method<C, construction::categorical_series_time_shift, "time_shift">("duration")
          .doc({.group = Group::transforms,
                .summary = "Move every point in time by a duration.",
                .parameters = {texts::time_shift},
                .tag = "timeShiftV2"}),
      method<C, construction::categorical_series_resample, "resample">("duration")
          .doc({.group = Group::transforms,
                .summary = "Resample the series onto a regular time grid.",
                .parameters = {"The spacing of the grid."},
                .tag = "resampleV2"}),
      method<C, construction::categorical_series_nth_point_downsample, "nth_point_downsample">("n").doc(
          {.group = Group::transforms,
           .summary = "Keep every n-th point and drop the others.",
           .parameters = {"The step: 10 keeps one point in ten."},
           .raises = texts::count_overflow,
           .tag = "nthPointDownsample"}),
      method<C, construction::categorical_series_filter_within, "filter_within">("ranges").doc(
          {.group = Group::transforms,
           .summary = "Keep only the points that fall inside the given time ranges.",
           .parameters = {"The time ranges to keep."},
           .tag = "filterTransformation"}),
      method<C, to_numeric, "to_numeric">("mapping", "default")
          .doc({.group = Group::conversion,
                .summary = "Turn every label into a number through a lookup table.",
                .parameters = {"The number for each label; the order of the dictionary does not matter.",
                               "The number for labels missing from the mapping. None sets no default."},
                .tag = "enumToNumeric"}),
      Time::time_difference_method(),
      Time::absolute_timestamp_method(),
      method<C, construction::categorical_series_stale_ranges, "stale_ranges">("threshold")
          .doc({.group = Group::ranges,
                .summary = "The time ranges where the series has no new point for longer than a "
                           "threshold.",
                .parameters = {"The longest gap that still counts as live data."},
                .tag = "categoricalStaleRangesV2"}),
      method<C, on_change_ranges, "on_change_ranges">().doc(
          {.group = Group::ranges,
           .summary = "Time ranges delimited by the points where the label changes.",
           .tag = "categoricalOnChangeRangesV2"}),
      method<C, category_ranges, "category_ranges">("min_points", "min_duration", "range_start")
          .doc({.group = Group::ranges,
                .summary = "Start finding the time ranges where the label is, or is not, one of some "
                           "values.",
                .details = "The values and the test come from the builder, so one call can serve "
                           "several tests.",
                .parameters = {texts::min_points, texts::min_duration, texts::range_start},
                .raises = texts::count_overflow}),
  };
  // Appends group_by, rolling_time and rolling_points. Through the Aggregation alias, the series
  // enters as the enum_ Series variant and the result is a CategoricalAggregationBuilder.
  for (const Method& aggregation : Aggregation::methods<C>()) methods.push_back(aggregation);
  // with_context is appended last, after the aggregation entry points.
  methods.push_back(with_context_method<C>());
  // The vector is moved into Members, so the completed list is not copied.
  return {std::move(methods)};
}

}  // namespace py
