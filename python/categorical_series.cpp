// CategoricalSeries, the series of category labels.
#include "construction/categorical_composites.hpp"
#include "construction/categorical_series.hpp"
#include "construction/numeric_series.hpp"
#include "python/aggregation_builders.hpp"
#include "python/range_builders.hpp"

namespace py {

namespace {

// --- constructors ------------------------------------------------------------------

Instance<CategoricalSeries> reference(wire::String name) { return {wire::EnumSeries::raw({std::move(name)})}; }

Instance<CategoricalSeries> select_categorical_property(wire::String property_name,
                                                        std::optional<Instance<Dataset>> dataset) {
  wire::SelectProperty select{.propertyName = std::move(property_name)};
  // When no dataset is given, `select.dataset` keeps its default, so the selection names only the
  // property.
  if (dataset) select.dataset = std::move(dataset->node);
  return {wire::EnumSeries::selectCategoricalProperty(std::move(select))};
}

// Wraps the aggregation builder's node together with the operator's node; both instances are moved
// from, so neither node is copied here.
Instance<CategoricalSeries> enum_aggregation(Instance<CategoricalAggregationBuilder> input,
                                             Instance<EnumAggregationOperator> aggregation_operator) {
  return {construction::categorical_series_enum_aggregation(std::move(input.node),
                                                            std::move(aggregation_operator.node))};
}

// --- numeric results ---------------------------------------------------------------

Instance<NumericSeries> to_numeric(wire::EnumSeries self, StringMapping<FloatConstantInput> mapping,
                                   std::optional<FloatConstantInput> default_value) {
  // Turns each mapping entry into a pair of the category text and the constant's wire node, in the
  // mapping's entry order; the reserve sizes the vector once for all entries.
  std::vector<std::pair<wire::String, wire::DoubleConstant>> values;
  values.reserve(mapping.entries.size());
  for (auto& [category, value] : mapping.entries) values.emplace_back(std::move(category), std::move(value.node));
  // An omitted `default` leaves `fallback` empty, and the construction call receives it as an
  // absent value.
  std::optional<wire::DoubleConstant> fallback;
  if (default_value) fallback = std::move(default_value->node);
  return {construction::categorical_series_to_numeric(std::move(self), std::move(values), std::move(fallback))};
}

// The enum series is wrapped as a generic `wire::Series` because the numeric construction helper
// takes any series; an omitted `time_unit` is forwarded as absent.
Instance<NumericSeries> time_difference(wire::EnumSeries self, std::optional<construction::TimeUnit> time_unit) {
  return {construction::numeric_series_time_difference(wire::Series::enum_(std::move(self)), time_unit)};
}

// Same wrapping as `time_difference`, but here the time unit is required.
Instance<NumericSeries> absolute_timestamp(wire::EnumSeries self, construction::TimeUnit time_unit) {
  return {construction::numeric_series_absolute_timestamp(wire::Series::enum_(std::move(self)), time_unit)};
}

// --- ranges ------------------------------------------------------------------------

Instance<RangeSeries> on_change_ranges(wire::EnumSeries self) {
  // The range node takes `self` directly as its input field, with no generic series wrapping.
  return {wire::RangeSeries::categoricalOnChangeRangesV2({.input = std::move(self)})};
}

using Aggregation = AggregationEntryPoints<CategoricalAggregationBuilder, wire::EnumSeries, wire::Series::enum_>;

}  // namespace

// Static constructors come first, then instance methods; each string list gives the Python
// parameter names in the order of the bound function's parameters, after `self` for methods (for
// example `to_numeric`'s `mapping` and `default_value` become `mapping` and `default`).
Members CategoricalSeries::members() {
  using C = CategoricalSeries;
  std::vector<Method> methods = {
      static_method<reference, "Reference">("name"),
      static_method<select_categorical_property, "SelectCategoricalProperty">("property_name", "dataset"),
      static_method<construction::numeric_series_value_map, "ValueMap">("input", "mapping", "default"),
      static_method<enum_aggregation, "EnumAggregation">("input", "operator"),
      method<C, construction::categorical_series_time_shift, "time_shift">("duration"),
      method<C, construction::categorical_series_resample, "resample">("duration"),
      method<C, construction::categorical_series_nth_point_downsample, "nth_point_downsample">("n"),
      method<C, construction::categorical_series_filter_within, "filter_within">("ranges"),
      method<C, to_numeric, "to_numeric">("mapping", "default"),
      method<C, time_difference, "time_difference">("time_unit"),
      method<C, absolute_timestamp, "absolute_timestamp">("time_unit"),
      method<C, construction::categorical_series_stale_ranges, "stale_ranges">("threshold"),
      method<C, on_change_ranges, "on_change_ranges">(),
      method<C, category_ranges, "category_ranges">("min_points", "min_duration", "range_start"),
  };
  // The shared aggregation entry points are appended after the class's own methods, bound to the
  // enum series wrapped as `wire::Series::enum_`.
  for (const Method& aggregation : Aggregation::methods<C>()) methods.push_back(aggregation);
  return {std::move(methods)};
}

}  // namespace py
