// RangeSeries: set operations, padding, durations, and the entry points of the
// duration-filter and equality builders.
#include "construction/range_series.hpp"
#include "python/classes.hpp"
#include "python/coercion.hpp"
#include "python/range_builders.hpp"

namespace py {

namespace {

using construction::RangePaddingConfiguration;

// Makes a range series that refers to another by name, through the raw node.
Instance<RangeSeries> reference(wire::String name) { return {wire::RangeSeries::raw({std::move(name)})}; }

// The receiver is the only input of the not_ node.
Instance<RangeSeries> invert(const wire::RangeSeries& self) { return {wire::RangeSeries::not_({self})}; }

// The padding side is fixed per method at compile time. pad_start, pad_end and pad_both differ
// only in this.
template <RangePaddingConfiguration padding>
Instance<RangeSeries> pad(const wire::RangeSeries& self, Instance<Duration> duration) {
  return {construction::range_series_padded_ranges(self, std::move(duration.node), padding)};
}

// Returns a builder rather than a series. The comparison and the duration are supplied later, by
// gt, le and the other terminal methods in range_builders.cpp.
Instance<DurationFilterBuilder> duration_filter(const wire::RangeSeries& self,
                                                std::optional<construction::UnboundedBehavior> unbounded_behavior) {
  return {{self, unbounded_behavior}};
}

Instance<NumericEqualityBuilder> numeric_equality(std::vector<NumericSeriesInput> inputs,
                                                  std::optional<FloatConstantInput> tolerance,
                                                  std::optional<IntegerConstantInput> min_points,
                                                  std::optional<Instance<Duration>> min_duration,
                                                  std::optional<construction::RangeStart> range_start) {
  // The settings are built first, and inputs and tolerance are set after. When tolerance is
  // absent, the state keeps its default tolerance.
  NumericEqualityState state{.persistence = persistence(std::move(min_points), std::move(min_duration), range_start)};
  state.inputs = nodes_of(std::move(inputs));
  if (tolerance) state.tolerance = std::move(tolerance->node);
  return {std::move(state)};
}

Instance<CategoricalEqualityBuilder> categorical_equality(std::vector<Instance<CategoricalSeries>> inputs,
                                                          std::optional<IntegerConstantInput> min_points,
                                                          std::optional<Instance<Duration>> min_duration,
                                                          std::optional<construction::RangeStart> range_start) {
  // The state is built positionally, inputs first and settings second, so this order must follow
  // the field order of CategoricalEqualityState.
  auto settings = persistence(std::move(min_points), std::move(min_duration), range_start);
  return {{nodes_of(std::move(inputs)), std::move(settings)}};
}

}  // namespace

// Union and Intersect are bound straight to the construction builders, with no wrapper.
// NumericEquality and CategoricalEquality are static methods that return builders rather than
// series.
Members RangeSeries::members() {
  using C = RangeSeries;
  return {{
      static_method<construction::range_series_union, "Union">("inputs"),
      static_method<construction::range_series_intersect, "Intersect">("inputs"),
      static_method<reference, "Reference">("name"),
      method<C, invert, "invert">(),
      method<C, pad<RangePaddingConfiguration::pad_start>, "pad_start">("duration"),
      method<C, pad<RangePaddingConfiguration::pad_end>, "pad_end">("duration"),
      method<C, pad<RangePaddingConfiguration::pad_start_and_end>, "pad_both">("duration"),
      method<C, construction::range_series_to_durations, "to_durations">("unbounded_range_behavior", "time_unit"),
      method<C, duration_filter, "duration_filter">("unbounded_behavior"),
      static_method<numeric_equality, "NumericEquality">("inputs", "tolerance", "min_points", "min_duration",
                                                         "range_start"),
      static_method<categorical_equality, "CategoricalEquality">("inputs", "min_points", "min_duration",
                                                                 "range_start"),
  }};
}

}  // namespace py
