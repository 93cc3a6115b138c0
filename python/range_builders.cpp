// ThresholdRangesBuilder, CategoryRangesBuilder, DurationFilterBuilder,
// NumericEqualityBuilder and CategoricalEqualityBuilder. Every terminal method
// copies the state, so a builder serves any number of independent results.
#include "python/range_builders.hpp"

#include "construction/range_series.hpp"
#include "python/reduction.hpp"

namespace py {

// Collects the settings shared by the category, threshold and equality builders. The optionals are
// taken by rvalue reference, so callers std::move them in. min_points is built from its input, and
// min_duration gives up its node.
Persistence persistence(std::optional<IntegerConstantInput>&& min_points,
                        std::optional<Instance<Duration>>&& min_duration,
                        std::optional<construction::RangeStart> range_start) {
  // range_start is copied as given, empty or not. min_points and min_duration are set only when
  // present, so they otherwise keep the defaults of Persistence.
  Persistence settings{.range_start = range_start};
  if (min_points) settings.min_points = min_points->build();
  if (min_duration) settings.min_duration = std::move(min_duration->node);
  return settings;
}

// The entry point that makes a CategoryRangesBuilder from a categorical series. It copies the
// series node and the collected settings into the state. The comparison and the values come later,
// from eq, is_in and the other terminal methods.
Instance<CategoryRangesBuilder> category_ranges(const wire::EnumSeries& self,
                                                std::optional<IntegerConstantInput> min_points,
                                                std::optional<Instance<Duration>> min_duration,
                                                std::optional<construction::RangeStart> range_start) {
  return {{self, persistence(std::move(min_points), std::move(min_duration), range_start)}};
}

namespace {

using construction::EnumFilterOperator;
using construction::EqualityOperator;
using construction::ThresholdOperator;

// --- ThresholdRangesBuilder ----------------------------------------------------

template <auto build>
Instance<RangeSeries> ordered_threshold(const ThresholdRangesState& state, FloatConstantInput threshold) {
  // The state is only read, so every call copies what it needs and the builder can make any number
  // of results. The settings come first and the threshold node comes last, in the order that the
  // _v2 builders take them.
  const Persistence& p = state.persistence;
  return {build(state.input, p.min_points, p.min_duration, p.range_start, std::move(threshold.node))};
}

template <auto build>
Instance<RangeSeries> equality_threshold(const ThresholdRangesState& state, FloatConstantInput threshold,
                                         std::optional<FloatConstantInput> tolerance) {
  // An absent tolerance is passed on as an empty optional. For example, eq(5.0) hands the builder
  // nullopt, while eq(5.0, 0.1) hands it the 0.1 node.
  const Persistence& p = state.persistence;
  std::optional<wire::DoubleConstant> tolerance_node;
  if (tolerance) tolerance_node = std::move(tolerance->node);
  return {build(state.input, p.min_points, p.min_duration, p.range_start, std::move(threshold.node),
                std::move(tolerance_node))};
}

// --- CategoryRangesBuilder -----------------------------------------------------

Instance<RangeSeries> category_filter(const CategoryRangesState& state, std::vector<wire::StringConstant> values,
                                      EnumFilterOperator filter_operator) {
  // Shared by the single-value and list forms. Only the list of values and the filter operator
  // differ between them.
  const Persistence& p = state.persistence;
  return {construction::categorical_series_category_ranges(state.input, std::move(values), p.min_points,
                                                           p.min_duration, p.range_start, filter_operator)};
}

template <EnumFilterOperator filter_operator>
Instance<RangeSeries> category_single(const CategoryRangesState& state, StringConstantInput value) {
  // One value becomes a one-element list. So eq("a") produces the same node as is_in(["a"]), and
  // ne("a") the same node as is_not_in(["a"]).
  return category_filter(state, {std::move(value.node)}, filter_operator);
}

template <EnumFilterOperator filter_operator>
Instance<RangeSeries> category_list(const CategoryRangesState& state, std::vector<StringConstantInput> values) {
  // nodes_of turns the inputs into their nodes, keeping their order.
  return category_filter(state, nodes_of(std::move(values)), filter_operator);
}

// --- DurationFilterBuilder -----------------------------------------------------

template <ThresholdOperator comparison>
Instance<RangeSeries> duration_filter(const DurationFilterState& state, Instance<Duration> duration) {
  // The comparison is fixed per method at compile time. unbounded_behavior comes from the state
  // set by RangeSeries.duration_filter, and the duration is the only argument given at this point.
  return {construction::range_series_duration_filter(state.input, std::move(duration.node), state.unbounded_behavior,
                                                     comparison)};
}

// --- NumericEqualityBuilder and CategoricalEqualityBuilder ---------------------

template <EqualityOperator equality_operator>
Instance<RangeSeries> numeric_equality(const NumericEqualityState& state) {
  // inputs and tolerance were set when the builder was made, so the terminal methods take no
  // arguments. The operator is the only thing that differs between all_equal and not_all_equal.
  const Persistence& p = state.persistence;
  return {construction::range_series_numeric_equality_ranges(state.inputs, state.tolerance, p.min_points,
                                                             p.min_duration, p.range_start, equality_operator)};
}

template <EqualityOperator equality_operator>
Instance<RangeSeries> categorical_equality(const CategoricalEqualityState& state) {
  // The same as numeric_equality, but with no tolerance, because categorical inputs are compared
  // without one.
  const Persistence& p = state.persistence;
  return {construction::range_series_categorical_equality_ranges(state.inputs, p.min_points, p.min_duration,
                                                                 p.range_start, equality_operator)};
}

// --- pickling: the call that made the builder ------------------------------------

PyObject* reduce_threshold_ranges(const ThresholdRangesState& state) {
  // Pickling recreates the builder by naming the method that made it, threshold_ranges on
  // NumericSeries, with the state's fields as its arguments. A threshold passed to gt and the like
  // is not part of the state, so it is not restored.
  const Persistence& p = state.persistence;
  return call_reduction(NumericSeries::type, "threshold_ranges",
                        {argument<NumericSeries>(state.input), argument<IntegerConstant>(p.min_points),
                         argument<Duration>(p.min_duration), option_argument(p.range_start)});
}

PyObject* reduce_category_ranges(const CategoryRangesState& state) {
  const Persistence& p = state.persistence;
  // The arguments follow category_ranges' parameter order: input, min_points, min_duration,
  // range_start.
  return call_reduction(CategoricalSeries::type, "category_ranges",
                        {argument<CategoricalSeries>(state.input), argument<IntegerConstant>(p.min_points),
                         argument<Duration>(p.min_duration), option_argument(p.range_start)});
}

PyObject* reduce_duration_filter(const DurationFilterState& state) {
  // The arguments match RangeSeries.duration_filter: self, then unbounded_behavior.
  return call_reduction(RangeSeries::type, "duration_filter",
                        {argument<RangeSeries>(state.input), option_argument(state.unbounded_behavior)});
}

PyObject* reduce_numeric_equality(const NumericEqualityState& state) {
  const Persistence& p = state.persistence;
  // The arguments match the NumericEquality static method's parameter order: inputs, tolerance,
  // min_points, min_duration, range_start.
  return call_reduction(RangeSeries::type, "NumericEquality",
                        {argument<NumericSeries>(state.inputs), argument<FloatConstant>(state.tolerance),
                         argument<IntegerConstant>(p.min_points), argument<Duration>(p.min_duration),
                         option_argument(p.range_start)});
}

PyObject* reduce_categorical_equality(const CategoricalEqualityState& state) {
  const Persistence& p = state.persistence;
  // The arguments match CategoricalEquality, which has no tolerance.
  return call_reduction(RangeSeries::type, "CategoricalEquality",
                        {argument<CategoricalSeries>(state.inputs), argument<IntegerConstant>(p.min_points),
                         argument<Duration>(p.min_duration), option_argument(p.range_start)});
}

}  // namespace

// The four ordering comparisons take only a threshold. eq and ne also accept an optional
// tolerance. The last entry makes the builder picklable.
Members ThresholdRangesBuilder::members() {
  using C = ThresholdRangesBuilder;
  return {{
      method<C, ordered_threshold<construction::range_series_threshold_ranges_v2_gt>, "gt">("threshold"),
      method<C, ordered_threshold<construction::range_series_threshold_ranges_v2_ge>, "ge">("threshold"),
      method<C, ordered_threshold<construction::range_series_threshold_ranges_v2_lt>, "lt">("threshold"),
      method<C, ordered_threshold<construction::range_series_threshold_ranges_v2_le>, "le">("threshold"),
      method<C, equality_threshold<construction::range_series_threshold_ranges_v2_eq>, "eq">("threshold",
                                                                                       "tolerance"),
      method<C, equality_threshold<construction::range_series_threshold_ranges_v2_ne>, "ne">("threshold",
                                                                                       "tolerance"),
      reduce_method<C, reduce_threshold_ranges>(),
  }};
}

// eq and ne reuse the is_in and is_not_in operators with a one-element list. matches_regex takes a
// list of values like is_in, but uses the matches_any_regex operator.
Members CategoryRangesBuilder::members() {
  using C = CategoryRangesBuilder;
  return {{
      method<C, category_single<EnumFilterOperator::is_in>, "eq">("value"),
      method<C, category_single<EnumFilterOperator::is_not_in>, "ne">("value"),
      method<C, category_list<EnumFilterOperator::is_in>, "is_in">("values"),
      method<C, category_list<EnumFilterOperator::is_not_in>, "is_not_in">("values"),
      method<C, category_list<EnumFilterOperator::matches_any_regex>, "matches_regex">("values"),
      reduce_method<C, reduce_category_ranges>(),
  }};
}

// Each of the six comparisons instantiates duration_filter with its own ThresholdOperator. The
// duration is the only argument.
Members DurationFilterBuilder::members() {
  using C = DurationFilterBuilder;
  return {{
      method<C, duration_filter<ThresholdOperator::greater_than>, "gt">("duration"),
      method<C, duration_filter<ThresholdOperator::greater_than_or_equal_to>, "ge">("duration"),
      method<C, duration_filter<ThresholdOperator::less_than>, "lt">("duration"),
      method<C, duration_filter<ThresholdOperator::less_than_or_equal_to>, "le">("duration"),
      method<C, duration_filter<ThresholdOperator::equal_to>, "eq">("duration"),
      method<C, duration_filter<ThresholdOperator::not_equal_to>, "ne">("duration"),
      reduce_method<C, reduce_duration_filter>(),
  }};
}

// Both terminal methods take no arguments, because every input is already held in the state.
Members NumericEqualityBuilder::members() {
  using C = NumericEqualityBuilder;
  return {{
      method<C, numeric_equality<EqualityOperator::all_equal>, "all_equal">(),
      method<C, numeric_equality<EqualityOperator::not_all_equal>, "not_all_equal">(),
      reduce_method<C, reduce_numeric_equality>(),
  }};
}

// As for NumericEqualityBuilder, the two operators read everything from the state.
Members CategoricalEqualityBuilder::members() {
  using C = CategoricalEqualityBuilder;
  return {{
      method<C, categorical_equality<EqualityOperator::all_equal>, "all_equal">(),
      method<C, categorical_equality<EqualityOperator::not_all_equal>, "not_all_equal">(),
      reduce_method<C, reduce_categorical_equality>(),
  }};
}

}  // namespace py
