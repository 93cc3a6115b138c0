// The aggregation builders (numeric, categorical and struct), the aggregation
// operators and GroupWithinRangesBuilder.
#include "python/classes/aggregation_builders.hpp"

#include "construction/categorical_series.hpp"
#include "construction/numeric_series.hpp"
#include "python/classes/reduction.hpp"
#include "python/classes/texts.hpp"

namespace py {

namespace {

// --- finishing an aggregation builder ------------------------------------------------

// A numeric aggregation with an operator that takes no argument.
template <wire::NumericSeries (*aggregate)(wire::AggregationBuilder)>
Instance<NumericSeries> aggregated(wire::AggregationBuilder builder) {
  // The template parameter is a construction function chosen at compile time, so each
  // argument-free finisher (sum, mean, min, max, std, root_mean_square, count) is its own
  // instantiation of this one body. The by-value builder is moved on to that function, and the
  // braces wrap the returned node in an Instance.
  return {aggregate(std::move(builder))};
}

// Unlike the argument-free finishers, percentile carries a value. The FloatConstantInput's node
// can be a literal or a variable, and it is moved into the construction call next to the builder.
Instance<NumericSeries> percentile(wire::AggregationBuilder builder, FloatConstantInput percentile) {
  return {construction::numeric_series_numeric_aggregation_percentile(std::move(builder), std::move(percentile.node))};
}

// Binds numeric_aggregation, which takes the aggregation function as a NumericAggregationOperator
// object instead of through a named method. The Python caller can then choose the function at run
// time and still get a NumericSeries back.
Instance<NumericSeries> numeric_aggregation(wire::AggregationBuilder builder,
                                            Instance<NumericAggregationOperator> aggregation_operator) {
  return {construction::numeric_series_numeric_aggregation(std::move(builder), std::move(aggregation_operator.node))};
}

// The UDF source arrives as an Instance<UdfSource>, and its node is handed to construction.
// Whatever the builder's input type, the result is typed as a NumericSeries.
Instance<NumericSeries> udf(wire::AggregationBuilder builder, Instance<UdfSource> source) {
  return {construction::numeric_series_numeric_aggregation_udf(std::move(builder), std::move(source.node))};
}

// The Rust variant takes the source as a plain wire::String, not as a UdfSource object. This
// differs from udf above and is why the parameter is named source_code.
Instance<NumericSeries> rust_udf(wire::AggregationBuilder builder, wire::String source_code) {
  return {construction::numeric_series_numeric_aggregation_udf_rust(std::move(builder), std::move(source_code))};
}

// Same input as udf, but the result is a CategoricalSeries. This is what lets a numeric builder
// produce labels.
Instance<CategoricalSeries> enum_udf(wire::AggregationBuilder builder, Instance<UdfSource> source) {
  return {construction::categorical_series_enum_aggregation_udf(std::move(builder), std::move(source.node))};
}

// The Rust source text goes straight into construction. The result is a CategoricalSeries, as with
// enum_udf.
Instance<CategoricalSeries> rust_enum_udf(wire::AggregationBuilder builder, wire::String source_code) {
  return {construction::categorical_series_enum_aggregation_udf_rust(std::move(builder), std::move(source_code))};
}

// Only CategoricalAggregationBuilder registers this finisher. It pairs the builder with an
// EnumAggregationOperator and returns a CategoricalSeries.
Instance<CategoricalSeries> enum_aggregation(wire::AggregationBuilder builder,
                                             Instance<EnumAggregationOperator> aggregation_operator) {
  return {construction::categorical_series_enum_aggregation(std::move(builder), std::move(aggregation_operator.node))};
}

// --- the methods the aggregation builders share --------------------------------------

template <class C>
Method count_method() {
  // Templated on the class C, so the same binding and doc can be registered on the numeric,
  // categorical and struct builders. Count always goes through the numeric aggregate, so every
  // builder's count returns a NumericSeries.
  return method<C, aggregated<construction::numeric_series_numeric_aggregation_count>, "count">().doc(
      {.group = Group::aggregation,
       .summary = "The number of points in each group or window.",
       .tag = "numericAggregation"});
}

// Shared by all three builder classes. The struct builder's only way to aggregate values, as
// opposed to counting them, is this method or rust_udf.
template <class C>
Method udf_method() {
  return method<C, udf, "udf">("source").doc(
      {.group = Group::aggregation,
       .summary = "Aggregate each group or window with a user-defined function that gives a "
                  "number.",
       .parameters = {"The function's source code."},
       .tag = "numericAggregation"});
}

// The parameter is named "source_code", not "source", matching rust_udf's plain string argument.
// Its parameter text comes from texts::rust_source.
template <class C>
Method rust_udf_method() {
  return method<C, rust_udf, "rust_udf">("source_code")
      .doc({.group = Group::aggregation,
            .summary = "Aggregate each group or window with a user-defined function, written in "
                       "Rust, that gives a number.",
            .parameters = {texts::rust_source},
            .tag = "numericAggregation"});
}

// Registered on the numeric and categorical builders but not on StructAggregationBuilder. The tag
// is "enumAggregation" because the result is a CategoricalSeries.
template <class C>
Method enum_udf_method() {
  return method<C, enum_udf, "enum_udf">("source").doc(
      {.group = Group::aggregation,
       .summary = "Aggregate each group or window with a user-defined function that gives a "
                  "label.",
       .parameters = {"The function's source code."},
       .tag = "enumAggregation"});
}

// Like enum_udf_method, this goes only on the numeric and categorical builders.
template <class C>
Method rust_enum_udf_method() {
  return method<C, rust_enum_udf, "rust_enum_udf">("source_code")
      .doc({.group = Group::aggregation,
            .summary = "Aggregate each group or window with a user-defined function, written in "
                       "Rust, that gives a label.",
            .parameters = {texts::rust_source},
            .tag = "enumAggregation"});
}

// --- operators -------------------------------------------------------------------------

template <wire::NumericAggregationOperator (*variant)(wire::Summation)>
Instance<NumericAggregationOperator> numeric_operator() {
  // Every numeric operator variant used here takes a wire::Summation. A value-initialized one is
  // passed, so the chosen variant function, such as W::sum or W::min, is the only thing that tells
  // the operators apart.
  return {variant({})};
}

// The percentile operator is built from a designated-initializer struct whose percentile field
// takes the moved constant node. It is therefore not routed through numeric_operator.
Instance<NumericAggregationOperator> numeric_percentile(FloatConstantInput percentile) {
  return {wire::NumericAggregationOperator::percentile({.percentile = std::move(percentile.node)})};
}

// Wraps the UDF source node in the operator's udf variant. Passing it to numeric_aggregation then
// behaves like calling the builder's udf method.
Instance<NumericAggregationOperator> numeric_udf(Instance<UdfSource> source) {
  return {wire::NumericAggregationOperator::udf({.source = std::move(source.node)})};
}

// Mirrors numeric_operator for the label operators. Here only W::max and W::min are instantiated.
template <wire::EnumAggregationOperator (*variant)(wire::Summation)>
Instance<EnumAggregationOperator> enum_operator() {
  return {variant({})};
}

// The enum operator's UDF form, for enum_aggregation and CategoricalSeries.EnumAggregation.
Instance<EnumAggregationOperator> enum_udf_operator(Instance<UdfSource> source) {
  return {wire::EnumAggregationOperator::udf({.source = std::move(source.node)})};
}

// --- aggregation within ranges ---------------------------------------------------------

template <wire::NumericSeries (*aggregate)(wire::NumericSeries, wire::RangeSeries)>
Instance<NumericSeries> within_ranges(const GroupWithinRangesState& state) {
  // state is a const reference and the construction functions take their series by value. The
  // input and ranges are therefore copied, and the builder's state stays intact, so the same
  // GroupWithinRangesBuilder can be finished again.
  return {aggregate(state.input, state.ranges)};
}

// Like within_ranges, this copies both state nodes. It also moves the percentile node in as the
// third argument.
Instance<NumericSeries> percentile_within_ranges(const GroupWithinRangesState& state, FloatConstantInput percentile) {
  return {construction::numeric_series_group_within_ranges_v2_percentile(state.input, state.ranges,
                                                                         std::move(percentile.node))};
}

// The call that made a GroupWithinRangesBuilder, for pickling.
PyObject* reduce_group_within_ranges(const GroupWithinRangesState& state) {
  // The result is a call to NumericSeries.group_within_ranges, with the stored input and ranges as
  // arguments. Unpickling rebuilds the builder through that public entry point instead of
  // restoring GroupWithinRangesState directly.
  return call_reduction(NumericSeries::type, "group_within_ranges",
                        {argument<NumericSeries>(state.input), argument<RangeSeries>(state.ranges)});
}

}  // namespace

// The example finishes one rolling window twice, with min and max. This relies on a builder
// staying reusable after a finisher has run.
Doc NumericAggregationBuilder::doc() {
  return {.summary =
              "A pending aggregation of a numeric series (by groups or over a rolling "
              "window), waiting for its function.",
          .details =
              "Made by `group_by`, `rolling_time` or `rolling_points` of a "
              "`NumericSeries`; each method names the aggregation function and gives the "
              "aggregated series. One builder can be finished several times.",
          .example =
              "speed = NumericSeries.Reference(\"speed\")\n"
              "window = speed.rolling_time(Duration.Seconds(30)); low, high = "
              "window.min(), window.max()"};
}

// Only the numeric builder gets the full set: six argument-free finishers, count, percentile,
// numeric_aggregation and all four UDF forms. The Python names "mean" and "std" map to the average
// and standard_deviation construction functions.
Members NumericAggregationBuilder::members() {
  using C = NumericAggregationBuilder;
  return {{
      method<C, aggregated<construction::numeric_series_numeric_aggregation_sum>, "sum">().doc(
          {.group = Group::aggregation, .summary = "The sum of each group or window.", .tag = "numericAggregation"}),
      method<C, aggregated<construction::numeric_series_numeric_aggregation_average>, "mean">().doc(
          {.group = Group::aggregation, .summary = "The mean of each group or window.", .tag = "numericAggregation"}),
      method<C, aggregated<construction::numeric_series_numeric_aggregation_min>, "min">().doc(
          {.group = Group::aggregation,
           .summary = "The smallest value of each group or window.",
           .tag = "numericAggregation"}),
      method<C, aggregated<construction::numeric_series_numeric_aggregation_max>, "max">().doc(
          {.group = Group::aggregation,
           .summary = "The largest value of each group or window.",
           .tag = "numericAggregation"}),
      method<C, aggregated<construction::numeric_series_numeric_aggregation_standard_deviation>, "std">().doc(
          {.group = Group::aggregation,
           .summary = "The standard deviation of each group or window.",
           .tag = "numericAggregation"}),
      method<C, aggregated<construction::numeric_series_numeric_aggregation_root_mean_square>, "root_mean_square">()
          .doc({.group = Group::aggregation,
                .summary = "The root mean square of each group or window.",
                .tag = "numericAggregation"}),
      count_method<C>(),
      method<C, percentile, "percentile">("percentile")
          .doc({.group = Group::aggregation,
                .summary = "A percentile of each group or window.",
                .parameters = {texts::percentile},
                .tag = "numericAggregation"}),
      method<C, numeric_aggregation, "numeric_aggregation">("operator")
          .doc({.group = Group::aggregation,
                .summary = "Aggregate each group or window with a function given as an object.",
                .parameters = {"The aggregation function."},
                .tag = "numericAggregation"}),
      udf_method<C>(),
      rust_udf_method<C>(),
      enum_udf_method<C>(),
      rust_enum_udf_method<C>(),
  }};
}

// No example is given. Its methods produce either a NumericSeries (count, udf, rust_udf) or a
// CategoricalSeries (enum_udf, rust_enum_udf, enum_aggregation).
Doc CategoricalAggregationBuilder::doc() {
  return {.summary =
              "A pending aggregation of a categorical series (by groups or over a rolling "
              "window), waiting for its function.",
          .details =
              "Made by `group_by`, `rolling_time` or `rolling_points` of a "
              "`CategoricalSeries`."};
}

// There are no sum, mean, min or max finishers here. Label-valued reductions go through
// enum_aggregation with an EnumAggregationOperator, and numeric ones through count or the UDFs.
Members CategoricalAggregationBuilder::members() {
  using C = CategoricalAggregationBuilder;
  return {{
      count_method<C>(),
      udf_method<C>(),
      rust_udf_method<C>(),
      enum_udf_method<C>(),
      rust_enum_udf_method<C>(),
      method<C, enum_aggregation, "enum_aggregation">("operator")
          .doc({.group = Group::aggregation,
                .summary = "Aggregate each group or window with a function that picks a label.",
                .parameters = {"The aggregation function."},
                .tag = "enumAggregation"}),
  }};
}

// The details list the only ways a struct series is aggregated, and members below registers
// exactly these three methods.
Doc StructAggregationBuilder::doc() {
  return {.summary =
              "A pending aggregation of a struct series (by groups or over a rolling "
              "window), waiting for its function.",
          .details =
              "Made by `group_by`, `rolling_time` or `rolling_points` of a `StructSeries`; "
              "records are aggregated by counting or by a user-defined function."};
}

// Only count, udf and rust_udf are registered. A struct aggregation therefore always yields a
// NumericSeries.
Members StructAggregationBuilder::members() {
  using C = StructAggregationBuilder;
  return {{
      count_method<C>(),
      udf_method<C>(),
      rust_udf_method<C>(),
  }};
}

// Operators are plain values, so they can be built ahead of time and passed to either entry point
// named in the details.
Doc NumericAggregationOperator::doc() {
  return {.summary = "An aggregation function for numeric values, as an object.",
          .details =
              "Pass it to `NumericAggregationBuilder.numeric_aggregation` or "
              "`NumericSeries.NumericAggregation`, for example to choose the function at "
              "run time."};
}

// Registers nine static constructors, named in capitals to read as variant names. The seven
// argument-free ones share numeric_operator and differ only in the wire variant function passed as
// template argument.
Members NumericAggregationOperator::members() {
  using W = wire::NumericAggregationOperator;
  return {{
      static_method<numeric_operator<W::sum>, "Sum">().doc(
          {.group = Group::constructors, .summary = "The sum of each group or window.", .tag = "sum"}),
      static_method<numeric_operator<W::average>, "Average">().doc(
          {.group = Group::constructors, .summary = "The mean of each group or window.", .tag = "average"}),
      static_method<numeric_operator<W::min>, "Min">().doc(
          {.group = Group::constructors, .summary = "The smallest value of each group or window.", .tag = "min"}),
      static_method<numeric_operator<W::max>, "Max">().doc(
          {.group = Group::constructors, .summary = "The largest value of each group or window.", .tag = "max"}),
      static_method<numeric_operator<W::count>, "Count">().doc(
          {.group = Group::constructors, .summary = "The number of points in each group or window.", .tag = "count"}),
      static_method<numeric_operator<W::standardDeviation>, "StandardDeviation">().doc(
          {.group = Group::constructors,
           .summary = "The standard deviation of each group or window.",
           .tag = "standardDeviation"}),
      static_method<numeric_operator<W::rootMeanSquare>, "RootMeanSquare">().doc(
          {.group = Group::constructors,
           .summary = "The root mean square of each group or window.",
           .tag = "rootMeanSquare"}),
      static_method<numeric_percentile, "Percentile">("percentile")
          .doc({.group = Group::constructors,
                .summary = "A percentile of each group or window.",
                .parameters = {texts::percentile},
                .tag = "percentile"}),
      static_method<numeric_udf, "Udf">("source").doc(
          {.group = Group::constructors,
           .summary = "A user-defined aggregation function that gives a number.",
           .parameters = {"The function's source code."},
           .tag = "udf"}),
  }};
}

// The enum operator is used by the categorical builder's enum_aggregation method and by
// CategoricalSeries.EnumAggregation.
Doc EnumAggregationOperator::doc() {
  return {.summary = "An aggregation function for labels, as an object.",
          .details =
              "Pass it to `CategoricalAggregationBuilder.enum_aggregation` or "
              "`CategoricalSeries.EnumAggregation`."};
}

// Three constructors: Max and Min through enum_operator, and Udf. Max and Min order labels by the
// service's order of labels, not by this code.
Members EnumAggregationOperator::members() {
  using W = wire::EnumAggregationOperator;
  return {{
      static_method<enum_operator<W::max>, "Max">().doc(
          {.group = Group::constructors,
           .summary = "The largest label of each group or window, in the service's order of labels.",
           .tag = "max"}),
      static_method<enum_operator<W::min>, "Min">().doc(
          {.group = Group::constructors,
           .summary = "The smallest label of each group or window, in the service's order of "
                      "labels.",
           .tag = "min"}),
      static_method<enum_udf_operator, "Udf">("source").doc(
          {.group = Group::constructors,
           .summary = "A user-defined aggregation function that gives a label.",
           .parameters = {"The function's source code."},
           .tag = "udf"}),
  }};
}

// The state is copied on each finish, as within_ranges and percentile_within_ranges show. This
// backs the "finished several times" promise in the details.
Doc GroupWithinRangesBuilder::doc() {
  return {.summary =
              "A pending aggregation of a numeric series within each range of a range "
              "series.",
          .details =
              "Made by `NumericSeries.group_within_ranges`; each method names the function "
              "and gives one value per range. One builder can be finished several times."};
}

// Eight finishers, all tagged "groupWithinRangesV2", plus a reduce method for pickling. Unlike the
// aggregation builders, this class has no UDF finishers, and count here comes from within_ranges,
// not count_method.
Members GroupWithinRangesBuilder::members() {
  using C = GroupWithinRangesBuilder;
  return {{
      method<C, within_ranges<construction::numeric_series_group_within_ranges_v2_sum>, "sum">().doc(
          {.group = Group::aggregation, .summary = "The sum within each range.", .tag = "groupWithinRangesV2"}),
      method<C, within_ranges<construction::numeric_series_group_within_ranges_v2_average>, "mean">().doc(
          {.group = Group::aggregation, .summary = "The mean within each range.", .tag = "groupWithinRangesV2"}),
      method<C, within_ranges<construction::numeric_series_group_within_ranges_v2_min>, "min">().doc(
          {.group = Group::aggregation,
           .summary = "The smallest value within each range.",
           .tag = "groupWithinRangesV2"}),
      method<C, within_ranges<construction::numeric_series_group_within_ranges_v2_max>, "max">().doc(
          {.group = Group::aggregation,
           .summary = "The largest value within each range.",
           .tag = "groupWithinRangesV2"}),
      method<C, within_ranges<construction::numeric_series_group_within_ranges_v2_count>, "count">().doc(
          {.group = Group::aggregation,
           .summary = "The number of points within each range.",
           .tag = "groupWithinRangesV2"}),
      method<C, within_ranges<construction::numeric_series_group_within_ranges_v2_standard_deviation>, "std">().doc(
          {.group = Group::aggregation,
           .summary = "The standard deviation within each range.",
           .tag = "groupWithinRangesV2"}),
      method<C, within_ranges<construction::numeric_series_group_within_ranges_v2_root_mean_square>,
             "root_mean_square">()
          .doc({.group = Group::aggregation,
                .summary = "The root mean square within each range.",
                .tag = "groupWithinRangesV2"}),
      method<C, percentile_within_ranges, "percentile">("percentile")
          .doc({.group = Group::aggregation,
                .summary = "A percentile of the values within each range.",
                .parameters = {texts::percentile},
                .tag = "groupWithinRangesV2"}),
      reduce_method<C, reduce_group_within_ranges>(),
  }};
}

}  // namespace py
