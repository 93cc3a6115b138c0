// ThresholdRangesBuilder, CategoryRangesBuilder, DurationFilterBuilder,
// NumericEqualityBuilder and CategoricalEqualityBuilder. Every terminal method
// copies the state, so a builder serves any number of independent results.
#include "python/classes/range_builders.hpp"

#include "construction/range_series.hpp"
#include "python/classes/reduction.hpp"

namespace py {

// persistence gathers the three settings shared by the threshold, category and equality builders
// into one Persistence. The builder keeps that value, and every finishing method reads it back
// through `state.persistence`. The two optionals are taken by rvalue reference and moved from, so
// the caller must not use them afterwards.
Persistence persistence(std::optional<IntegerConstantInput>&& min_points,
                        std::optional<Instance<Duration>>&& min_duration,
                        std::optional<construction::RangeStart> range_start) {
  // range_start is stored as given, and an empty optional stays empty.
  Persistence settings{.range_start = range_start};
  // The integer count is built only when one was given. Otherwise `min_points` keeps whatever
  // value Persistence gives it by default.
  if (min_points) settings.min_points = min_points->build();
  // min_duration goes through `node_if` with no check here, so an absent duration is handled by
  // `node_if`, not by an `if` as with `min_points`.
  settings.min_duration = node_if(std::move(min_duration));
  return settings;
}

// category_ranges makes a CategoryRangesBuilder that holds the series and the persistence
// settings, but no label test yet. The test is chosen later by one of the builder's methods. For
// example, `category_ranges(s, min_points=3).eq("on")` fixes the count first and the label test
// second. The parameters are taken by value so that persistence can move them.
Instance<CategoryRangesBuilder> category_ranges(const wire::EnumSeries& self,
                                                std::optional<IntegerConstantInput> min_points,
                                                std::optional<Instance<Duration>> min_duration,
                                                std::optional<construction::RangeStart> range_start) {
  // The builder stores the series together with the Persistence built from the three settings.
  return {{self, persistence(std::move(min_points), std::move(min_duration), range_start)}};
}

namespace {

using construction::EnumFilterOperator;
using construction::EqualityOperator;
using construction::ThresholdOperator;

// --- ThresholdRangesBuilder ----------------------------------------------------

template <auto build>
Instance<RangeSeries> ordered_threshold(const ThresholdRangesState& state, FloatConstantInput threshold) {
  // ordered_threshold is instantiated once for each of gt, ge, lt and le. The template argument is
  // the construction function, so the comparison is fixed at compile time, and the stored state
  // supplies everything else. Arguments are passed in the order input, min_points, min_duration,
  // range_start, threshold.
  const Persistence& p = state.persistence;
  // Only the threshold, a by-value argument, is moved from. The state is read through a const
  // reference and is left as it was, so the same builder can be finished again with another
  // comparison or threshold.
  return {build(state.input, p.min_points, p.min_duration, p.range_start, std::move(threshold.node))};
}

// equality_threshold serves eq and ne, which take an optional tolerance in addition to the
// threshold. The tolerance goes through `node_if`, so passing None from Python reaches the
// construction function as no tolerance. Apart from that, the arguments match ordered_threshold.
template <auto build>
Instance<RangeSeries> equality_threshold(const ThresholdRangesState& state, FloatConstantInput threshold,
                                         std::optional<FloatConstantInput> tolerance) {
  const Persistence& p = state.persistence;
  return {build(state.input, p.min_points, p.min_duration, p.range_start, std::move(threshold.node),
                node_if(std::move(tolerance)))};
}

// --- CategoryRangesBuilder -----------------------------------------------------

Instance<RangeSeries> category_filter(const CategoryRangesState& state, std::vector<wire::StringConstant> values,
                                      EnumFilterOperator filter_operator) {
  // category_filter is the single path to the construction call for all five category methods.
  // Only the list of labels and the filter operator differ between them. The persistence fields
  // come from the state, as in the threshold builder.
  const Persistence& p = state.persistence;
  // The argument order is input, values, min_points, min_duration, range_start, operator. Note
  // that the operator comes last here, while the threshold functions end with the threshold.
  return {construction::categorical_series_category_ranges(state.input, std::move(values), p.min_points, p.min_duration,
                                                           p.range_start, filter_operator)};
}

// category_single wraps its one label in a one-element list. So `eq("a")` sends the same request
// as `is_in(["a"])`, and `ne("a")` the same as `is_not_in(["a"])`.
template <EnumFilterOperator filter_operator>
Instance<RangeSeries> category_single(const CategoryRangesState& state, StringConstantInput value) {
  // The label's node is moved into the list. The input wrapper is a by-value copy that is
  // discarded afterwards.
  return category_filter(state, {std::move(value.node)}, filter_operator);
}

// category_list turns each label input into its node through `nodes_of`, taking the vector by
// value and moving it. It serves is_in, is_not_in and matches_regex, which differ only in the
// operator given as the template argument.
template <EnumFilterOperator filter_operator>
Instance<RangeSeries> category_list(const CategoryRangesState& state, std::vector<StringConstantInput> values) {
  return category_filter(state, nodes_of(std::move(values)), filter_operator);
}

// --- DurationFilterBuilder -----------------------------------------------------

template <ThresholdOperator comparison>
Instance<RangeSeries> duration_filter(const DurationFilterState& state, Instance<Duration> duration) {
  // duration_filter fixes the comparison at compile time and reads the input ranges and the
  // unbounded-range behaviour from the state. Both were set when `RangeSeries.duration_filter`
  // made the builder. Only the duration, a by-value argument, is moved from.
  return {construction::range_series_duration_filter(state.input, std::move(duration.node), state.unbounded_behavior,
                                                     comparison)};
}

// --- NumericEqualityBuilder and CategoricalEqualityBuilder ---------------------

template <EqualityOperator equality_operator>
Instance<RangeSeries> numeric_equality(const NumericEqualityState& state) {
  // The tolerance comes from the state, not from a method argument. So `all_equal` and
  // `not_all_equal` on one builder always use the same tolerance, and to compare with another
  // tolerance you need another builder.
  const Persistence& p = state.persistence;
  // The inputs are the whole list of series given when the builder was made. This call passes them
  // as one argument, followed by the tolerance, the persistence fields and the operator.
  return {construction::range_series_numeric_equality_ranges(state.inputs, state.tolerance, p.min_points,
                                                             p.min_duration, p.range_start, equality_operator)};
}

// categorical_equality has the same shape as numeric_equality, minus the tolerance, which
// categorical labels do not have.
template <EqualityOperator equality_operator>
Instance<RangeSeries> categorical_equality(const CategoricalEqualityState& state) {
  const Persistence& p = state.persistence;
  return {construction::range_series_categorical_equality_ranges(state.inputs, p.min_points, p.min_duration,
                                                                 p.range_start, equality_operator)};
}

// --- pickling: the call that made the builder ------------------------------------

PyObject* reduce_threshold_ranges(const ThresholdRangesState& state) {
  // Pickling rebuilds the builder, not a result, by calling `NumericSeries.threshold_ranges` again
  // with the stored series and settings. The comparison chosen by a later method is not part of
  // the state, so it is not saved. The argument list follows the order input, min_points,
  // min_duration, range_start, which the other reductions here share.
  const Persistence& p = state.persistence;
  return call_reduction(NumericSeries::type, "threshold_ranges",
                        {argument<NumericSeries>(state.input), argument<IntegerConstant>(p.min_points),
                         argument<Duration>(p.min_duration), option_argument(p.range_start)});
}

// The reduction rebuilds a category builder through `CategoricalSeries.category_ranges`, with the
// same three persistence settings as the threshold builder.
PyObject* reduce_category_ranges(const CategoryRangesState& state) {
  const Persistence& p = state.persistence;
  return call_reduction(CategoricalSeries::type, "category_ranges",
                        {argument<CategoricalSeries>(state.input), argument<IntegerConstant>(p.min_points),
                         argument<Duration>(p.min_duration), option_argument(p.range_start)});
}

// Only the input ranges and `unbounded_behavior` are saved, because they are all the state that
// duration_filter reads.
PyObject* reduce_duration_filter(const DurationFilterState& state) {
  return call_reduction(RangeSeries::type, "duration_filter",
                        {argument<RangeSeries>(state.input), option_argument(state.unbounded_behavior)});
}

// The reduction calls `RangeSeries.NumericEquality` with the list of series and the tolerance,
// then the persistence settings. If a field is added to NumericEqualityState, it must be added
// here too, or unpickling will drop it.
PyObject* reduce_numeric_equality(const NumericEqualityState& state) {
  const Persistence& p = state.persistence;
  return call_reduction(
      RangeSeries::type, "NumericEquality",
      {argument<NumericSeries>(state.inputs), argument<FloatConstant>(state.tolerance),
       argument<IntegerConstant>(p.min_points), argument<Duration>(p.min_duration), option_argument(p.range_start)});
}

// The reduction calls `RangeSeries.CategoricalEquality`, with the inputs wrapped as categorical
// series and no tolerance.
PyObject* reduce_categorical_equality(const CategoricalEqualityState& state) {
  const Persistence& p = state.persistence;
  return call_reduction(RangeSeries::type, "CategoricalEquality",
                        {argument<CategoricalSeries>(state.inputs), argument<IntegerConstant>(p.min_points),
                         argument<Duration>(p.min_duration), option_argument(p.range_start)});
}

}  // namespace

// The example finishes one builder twice, with `gt(30.0)` and `le(0.5)`. Both results share
// `min_points=3`.
Doc ThresholdRangesBuilder::doc() {
  return {.summary =
              "A pending search for the time ranges where a numeric series compares in a "
              "given way with a threshold.",
          .details =
              "Made by `NumericSeries.threshold_ranges`, which fixes the minimum points, "
              "minimum duration and range start; each method names the comparison and "
              "gives the ranges. One builder can be finished several times.",
          .example =
              "builder = NumericSeries.Reference(\"speed\").threshold_ranges(min_points=3)\n"
              "fast, stopped = builder.gt(30.0), builder.le(0.5)"};
}

// The table lists six comparisons plus the pickling method. All six carry the tag
// `thresholdRangesV2`: the comparison is chosen by the construction function given to
// ordered_threshold or equality_threshold, not by the tag. Only eq and ne take a tolerance.
Members ThresholdRangesBuilder::members() {
  using C = ThresholdRangesBuilder;
  return {{
      method<C, ordered_threshold<construction::range_series_threshold_ranges_v2_gt>, "gt">("threshold")
          .doc({.group = Group::ranges,
                .summary = "The time ranges where the series is above a threshold.",
                .parameters = {"The threshold."},
                .tag = "thresholdRangesV2"}),
      method<C, ordered_threshold<construction::range_series_threshold_ranges_v2_ge>, "ge">("threshold")
          .doc({.group = Group::ranges,
                .summary = "The time ranges where the series is at or above a threshold.",
                .parameters = {"The threshold."},
                .tag = "thresholdRangesV2"}),
      method<C, ordered_threshold<construction::range_series_threshold_ranges_v2_lt>, "lt">("threshold")
          .doc({.group = Group::ranges,
                .summary = "The time ranges where the series is below a threshold.",
                .parameters = {"The threshold."},
                .tag = "thresholdRangesV2"}),
      method<C, ordered_threshold<construction::range_series_threshold_ranges_v2_le>, "le">("threshold")
          .doc({.group = Group::ranges,
                .summary = "The time ranges where the series is at or below a threshold.",
                .parameters = {"The threshold."},
                .tag = "thresholdRangesV2"}),
      method<C, equality_threshold<construction::range_series_threshold_ranges_v2_eq>, "eq">("threshold", "tolerance")
          .doc({.group = Group::ranges,
                .summary = "The time ranges where the series equals a threshold.",
                .parameters = {"The threshold.",
                               "The largest difference from the threshold still counted as equal. None "
                               "leaves it to the service."},
                .tag = "thresholdRangesV2"}),
      method<C, equality_threshold<construction::range_series_threshold_ranges_v2_ne>, "ne">("threshold", "tolerance")
          .doc({.group = Group::ranges,
                .summary = "The time ranges where the series differs from a threshold.",
                .parameters = {"The threshold.",
                               "The largest difference from the threshold still counted as equal. None "
                               "leaves it to the service."},
                .tag = "thresholdRangesV2"}),
      reduce_method<C, reduce_threshold_ranges>(),
  }};
}

// The doc text covers both the positive tests (eq, is_in, matches_regex) and the negative ones
// (ne, is_not_in).
Doc CategoryRangesBuilder::doc() {
  return {.summary =
              "A pending search for the time ranges where a categorical series shows, or "
              "does not show, some labels.",
          .details =
              "Made by `CategoricalSeries.category_ranges`; each method names the test and "
              "gives the ranges. One builder can be finished several times."};
}

// Five Python methods map onto three filter operators. eq and ne reuse `is_in` and `is_not_in`
// through a one-element list. matches_regex uses `matches_any_regex`, so a label that matches any
// one pattern is enough.
Members CategoryRangesBuilder::members() {
  using C = CategoryRangesBuilder;
  return {{
      method<C, category_single<EnumFilterOperator::is_in>, "eq">("value").doc(
          {.group = Group::ranges,
           .summary = "The time ranges where the label equals a value.",
           .parameters = {"The label."},
           .tag = "categoryFilterRangesV2"}),
      method<C, category_single<EnumFilterOperator::is_not_in>, "ne">("value").doc(
          {.group = Group::ranges,
           .summary = "The time ranges where the label differs from a value.",
           .parameters = {"The label."},
           .tag = "categoryFilterRangesV2"}),
      method<C, category_list<EnumFilterOperator::is_in>, "is_in">("values").doc(
          {.group = Group::ranges,
           .summary = "The time ranges where the label is one of some values.",
           .parameters = {"The labels."},
           .tag = "categoryFilterRangesV2"}),
      method<C, category_list<EnumFilterOperator::is_not_in>, "is_not_in">("values").doc(
          {.group = Group::ranges,
           .summary = "The time ranges where the label is none of some values.",
           .parameters = {"The labels."},
           .tag = "categoryFilterRangesV2"}),
      method<C, category_list<EnumFilterOperator::matches_any_regex>, "matches_regex">("values").doc(
          {.group = Group::ranges,
           .summary = "The time ranges where the label matches any of some regular expressions.",
           .parameters = {"The regular expressions, passed to the service unchecked."},
           .tag = "categoryFilterRangesV2"}),
      reduce_method<C, reduce_category_ranges>(),
  }};
}

// The builder filters existing ranges by their length. It does not search a series.
Doc DurationFilterBuilder::doc() {
  return {.summary = "A pending filter that keeps the ranges of a range series by their length.",
          .details =
              "Made by `RangeSeries.duration_filter`; each method names the comparison and "
              "gives the ranges kept. One builder can be finished several times."};
}

// Each of the six Python comparisons maps onto one ThresholdOperator value, from `greater_than`
// for gt to `not_equal_to` for ne. All of them take only the duration, and the rest comes from the
// state.
Members DurationFilterBuilder::members() {
  using C = DurationFilterBuilder;
  return {{
      method<C, duration_filter<ThresholdOperator::greater_than>, "gt">("duration")
          .doc({.group = Group::ranges,
                .summary = "Keep the ranges longer than a duration.",
                .parameters = {"The length to compare with."},
                .tag = "durationFilterV2"}),
      method<C, duration_filter<ThresholdOperator::greater_than_or_equal_to>, "ge">("duration")
          .doc({.group = Group::ranges,
                .summary = "Keep the ranges at least as long as a duration.",
                .parameters = {"The length to compare with."},
                .tag = "durationFilterV2"}),
      method<C, duration_filter<ThresholdOperator::less_than>, "lt">("duration")
          .doc({.group = Group::ranges,
                .summary = "Keep the ranges shorter than a duration.",
                .parameters = {"The length to compare with."},
                .tag = "durationFilterV2"}),
      method<C, duration_filter<ThresholdOperator::less_than_or_equal_to>, "le">("duration")
          .doc({.group = Group::ranges,
                .summary = "Keep the ranges at most as long as a duration.",
                .parameters = {"The length to compare with."},
                .tag = "durationFilterV2"}),
      method<C, duration_filter<ThresholdOperator::equal_to>, "eq">("duration")
          .doc({.group = Group::ranges,
                .summary = "Keep the ranges exactly as long as a duration.",
                .parameters = {"The length to compare with."},
                .tag = "durationFilterV2"}),
      method<C, duration_filter<ThresholdOperator::not_equal_to>, "ne">("duration")
          .doc({.group = Group::ranges,
                .summary = "Keep the ranges not exactly as long as a duration.",
                .parameters = {"The length to compare with."},
                .tag = "durationFilterV2"}),
      reduce_method<C, reduce_duration_filter>(),
  }};
}

// The builder has no comparison argument to fill in: its two methods differ only in the equality
// operator.
Doc NumericEqualityBuilder::doc() {
  return {.summary =
              "A pending search for the time ranges where several numeric series are all "
              "equal, or where they are not.",
          .details =
              "Made by `RangeSeries.NumericEquality`; `all_equal` and `not_all_equal` give "
              "the ranges. One builder can be finished several times."};
}

// all_equal and not_all_equal use the same `numeric_equality` template with opposite operators,
// and both carry the tag `numericEqualityRangesV2`.
Members NumericEqualityBuilder::members() {
  using C = NumericEqualityBuilder;
  return {{
      method<C, numeric_equality<EqualityOperator::all_equal>, "all_equal">().doc(
          {.group = Group::ranges,
           .summary = "The time ranges where several numeric series are all equal.",
           .tag = "numericEqualityRangesV2"}),
      method<C, numeric_equality<EqualityOperator::not_all_equal>, "not_all_equal">().doc(
          {.group = Group::ranges,
           .summary = "The time ranges where the series are not all equal.",
           .tag = "numericEqualityRangesV2"}),
      reduce_method<C, reduce_numeric_equality>(),
  }};
}

// The categorical counterpart of NumericEqualityBuilder, made by `RangeSeries.CategoricalEquality`
// and without a tolerance.
Doc CategoricalEqualityBuilder::doc() {
  return {.summary =
              "A pending search for the time ranges where several categorical series all "
              "show the same label, or where they do not.",
          .details =
              "Made by `RangeSeries.CategoricalEquality`; `all_equal` and `not_all_equal` "
              "give the ranges. One builder can be finished several times."};
}

// The same two operators as NumericEqualityBuilder, routed through `categorical_equality`. The
// reduce method rebuilds the builder with its categorical inputs.
Members CategoricalEqualityBuilder::members() {
  using C = CategoricalEqualityBuilder;
  return {{
      method<C, categorical_equality<EqualityOperator::all_equal>, "all_equal">().doc(
          {.group = Group::ranges,
           .summary = "The time ranges where several categorical series all show the same label.",
           .tag = "categoricalEqualityRangesV2"}),
      method<C, categorical_equality<EqualityOperator::not_all_equal>, "not_all_equal">().doc(
          {.group = Group::ranges,
           .summary = "The time ranges where the series are not all equal.",
           .tag = "categoricalEqualityRangesV2"}),
      reduce_method<C, reduce_categorical_equality>(),
  }};
}

}  // namespace py
