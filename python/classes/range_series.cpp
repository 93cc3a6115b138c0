// RangeSeries: set operations, padding, durations, and the entry points of the
// duration-filter and equality builders.
#include "construction/range_series.hpp"

#include "python/classes.hpp"
#include "python/classes/range_builders.hpp"
#include "python/classes/requests.hpp"
#include "python/classes/texts.hpp"
#include "python/coercion.hpp"

namespace py {

namespace {

using construction::RangePaddingConfiguration;

// Reference builds a raw range-series node holding only the given name; nothing here checks the
// name, so any string, the empty one included, passes through to the node.
Instance<RangeSeries> reference(wire::String name) { return {wire::RangeSeries::raw({std::move(name)})}; }

// The receiver becomes the single operand of a not_ node, so invert returns a new series and
// leaves the receiver's node as it was.
Instance<RangeSeries> invert(const wire::RangeSeries& self) { return {wire::RangeSeries::not_({self})}; }

// One template serves pad_start, pad_end and pad_both: each is an instantiation fixed to one
// RangePaddingConfiguration, so the three Python methods differ only in the configuration passed
// to range_series_padded_ranges.
template <RangePaddingConfiguration padding>
Instance<RangeSeries> pad(const wire::RangeSeries& self, Instance<Duration> duration) {
  // The Duration argument is taken by value, so its node can be handed on with std::move; the
  // receiver's node is passed as it is.
  return {construction::range_series_padded_ranges(self, std::move(duration.node), padding)};
}

// Only records the receiver and the unbounded behavior in a DurationFilterState, in the field
// order input then unbounded_behavior. No comparison or duration is set here, and an absent
// behavior stays empty rather than taking a default.
Instance<DurationFilterBuilder> duration_filter(const wire::RangeSeries& self,
                                                std::optional<construction::UnboundedBehavior> unbounded_behavior) {
  return {{self, unbounded_behavior}};
}

// Converts every argument into wire nodes and stores them in a NumericEqualityState for the
// builder; nothing is compared here.
Instance<NumericEqualityBuilder> numeric_equality(std::vector<NumericSeriesInput> inputs,
                                                  std::optional<FloatConstantInput> tolerance,
                                                  std::optional<IntegerConstantInput> min_points,
                                                  std::optional<Instance<Duration>> min_duration,
                                                  std::optional<construction::RangeStart> range_start) {
  // A designated initializer may name only persistence, because inputs and tolerance are assigned
  // after it. The unnamed fields start as an empty vector and no tolerance until the next two
  // lines set them.
  NumericEqualityState state{.persistence = persistence(std::move(min_points), std::move(min_duration), range_start)};
  // Each input's node is taken out in list order; an empty list gives an empty inputs vector,
  // which is not rejected here.
  state.inputs = nodes_of(std::move(inputs));
  // An absent tolerance stays empty, which the parameter text describes as leaving the tolerance
  // to the service.
  state.tolerance = node_if(std::move(tolerance));
  return {std::move(state)};
}

// Same shape as numeric_equality without a tolerance; the state is built positionally, so the
// order inputs then persistence must follow the field order of CategoricalEqualityState.
Instance<CategoricalEqualityBuilder> categorical_equality(std::vector<Instance<CategoricalSeries>> inputs,
                                                          std::optional<IntegerConstantInput> min_points,
                                                          std::optional<Instance<Duration>> min_duration,
                                                          std::optional<construction::RangeStart> range_start) {
  auto settings = persistence(std::move(min_points), std::move(min_duration), range_start);
  return {{nodes_of(std::move(inputs)), std::move(settings)}};
}

}  // namespace

// The class text: a summary, details and a runnable example, all plain strings. The example chains
// threshold_ranges(...).ge(...) and Intersect, so renaming those methods leaves it stale.
Doc RangeSeries::doc() {
  return {.summary =
              "A set of time ranges, such as the periods where a condition holds; a range "
              "may be open at either end.",
          .details =
              "Range series come from conditions on other series (`threshold_ranges`, "
              "`BooleanSeries.ranges`, `category_ranges`, `stale_ranges`, `peaks`...). "
              "They combine (`Union`, `Intersect`, `invert`), widen (`pad_start`, "
              "`pad_end`, `pad_both`), filter by length (`duration_filter`) and in turn "
              "filter (`filter_within`) or group (`group_within_ranges`) other series.",
          .example =
              "hot = "
              "NumericSeries.Reference(\"temperature\").threshold_ranges(min_points=3).ge(90.0)\n"
              "hot_and_moving = RangeSeries.Intersect([hot, "
              "NumericSeries.Reference(\"speed\").threshold_ranges().gt(0.5)])"};
}

// Every entry binds a C++ function under a Python name. The quoted names after each are the
// keyword parameters in the order of the function's parameters after the receiver; for example,
// pad_start's single 'duration' names pad's Instance<Duration>. static_method entries take no
// receiver.
Members RangeSeries::members() {
  using C = RangeSeries;
  // Union and Intersect bind the construction functions directly with no local wrapper. The three
  // padding entries share one tag and differ only in the pad instantiation. with_context comes
  // last, from the shared template in requests.hpp.
  return {{
      static_method<construction::range_series_union, "Union">("inputs").doc(
          {.group = Group::constructors,
           .summary = "The time covered by any of several range series.",
           .parameters = {"The range series to combine."},
           .tag = "unionRange"}),
      static_method<construction::range_series_intersect, "Intersect">("inputs").doc(
          {.group = Group::constructors,
           .summary = "The time covered by all of several range series.",
           .parameters = {"The range series to combine."},
           .tag = "intersectRange"}),
      static_method<reference, "Reference">("name").doc(
          {.group = Group::constructors,
           .summary = "A range series known to the evaluating service under a name.",
           .parameters = {"The name under which the service knows the ranges."},
           .tag = "raw"}),
      method<C, invert, "invert">().doc({.group = Group::transforms,
                                         .summary = "The complement: the time not covered by any of the ranges.",
                                         .tag = "not"}),
      method<C, pad<RangePaddingConfiguration::pad_start>, "pad_start">("duration")
          .doc({.group = Group::transforms,
                .summary = "Extend every range earlier by a duration.",
                .parameters = {"How much to add before each range."},
                .tag = "paddedRangesV2"}),
      method<C, pad<RangePaddingConfiguration::pad_end>, "pad_end">("duration")
          .doc({.group = Group::transforms,
                .summary = "Extend every range later by a duration.",
                .parameters = {"How much to add after each range."},
                .tag = "paddedRangesV2"}),
      method<C, pad<RangePaddingConfiguration::pad_start_and_end>, "pad_both">("duration")
          .doc({.group = Group::transforms,
                .summary = "Extend every range by a duration at both ends.",
                .parameters = {"How much to add before and after each range."},
                .tag = "paddedRangesV2"}),
      method<C, construction::range_series_to_durations, "to_durations">("unbounded_range_behavior", "time_unit")
          .doc({.group = Group::conversion,
                .summary = "The length of every range, as a numeric series.",
                .parameters = {"What to do with a range that is open at one end: clamp it to the query "
                               "window or drop it.",
                               "The unit the lengths are counted in. None leaves it to the service."},
                .tag = "rangeDuration"}),
      method<C, duration_filter, "duration_filter">("unbounded_behavior")
          .doc({
              .group = Group::transforms,
              .summary = "Start keeping only the ranges whose length compares in a given way with a "
                         "duration.",
              .parameters = {"How long a range that is open at one end counts as: infinitely long, or up "
                             "to the bound of the query window. None leaves it to the service."},
          }),
      static_method<numeric_equality, "NumericEquality">("inputs", "tolerance", "min_points", "min_duration",
                                                         "range_start")
          .doc({.group = Group::constructors,
                .summary = "Start finding the time ranges where several numeric series are all equal, "
                           "or not all equal.",
                .parameters = {texts::compared_series,
                               "The largest difference still counted as equal. None leaves it to the "
                               "service.",
                               texts::min_points, texts::min_duration, texts::range_start},
                .raises = texts::count_overflow}),
      static_method<categorical_equality, "CategoricalEquality">("inputs", "min_points", "min_duration", "range_start")
          .doc({.group = Group::constructors,
                .summary = "Start finding the time ranges where several categorical series all show the "
                           "same label, or do not.",
                .parameters = {"The categorical series to compare.", texts::min_points, texts::min_duration,
                               texts::range_start},
                .raises = texts::count_overflow}),
      with_context_method<C>(),
  }};
}

}  // namespace py
