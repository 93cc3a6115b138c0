// The value classes: small wrappers of one node each that other operations
// take as arguments, and BooleanSeries with its logical operators and ranges.
#include "construction/aggregation.hpp"
#include "construction/boolean_series.hpp"
#include "construction/configurations.hpp"
#include "python/classes.hpp"
#include "python/coercion.hpp"
#include "python/range_builders.hpp"

namespace py {

namespace {

// --- ConstantNumericSeries and Sampling ------------------------------------------

Instance<ConstantNumericSeries> constant_float(FloatConstantInput value) {
  // FloatConstantInput already holds a built node, which is moved in. Integer inputs (below) are
  // turned into nodes by build() instead.
  return {wire::ConstantNumericSeries::double_(std::move(value.node))};
}

// The integer n becomes the record's only field; HashSubsample below takes the same shape.
Instance<Sampling> every_nth_per_series(IntegerConstantInput n) {
  return {wire::Sampling::everyNthPerSeries({.n = n.build()})};
}

Instance<Sampling> hash_subsample(IntegerConstantInput n) { return {wire::Sampling::hashSubsample({.n = n.build()})}; }

// --- UdfSource and SignalFilterConfiguration ------------------------------------

Instance<UdfSource> rust(wire::String source_code) {
  // The source text is kept as given, even when empty, as the aggregation builder test shows.
  return {wire::UdfSource::rust({.sourceCode = std::move(source_code)})};
}

Instance<SignalFilterConfiguration> low_pass(FloatConstantInput cutoff_frequency) {
  return {wire::SignalFilterConfiguration::lowPass({.cutoffFrequency = std::move(cutoff_frequency.node)})};
}

Instance<SignalFilterConfiguration> high_pass(FloatConstantInput cutoff_frequency) {
  return {wire::SignalFilterConfiguration::highPass({.cutoffFrequency = std::move(cutoff_frequency.node)})};
}

// Band pass and band stop go through the construction helpers rather than the wire constructors
// directly. The resulting nodes hold the low frequency first and the high frequency second, as the
// signal filter test shows.
Instance<SignalFilterConfiguration> band_pass(FloatConstantInput low_passband_frequency,
                                              FloatConstantInput high_passband_frequency) {
  return {construction::signal_filter_configuration_band_pass(std::move(low_passband_frequency.node),
                                                              std::move(high_passband_frequency.node))};
}

Instance<SignalFilterConfiguration> band_stop(FloatConstantInput low_stopband_frequency,
                                              FloatConstantInput high_stopband_frequency) {
  return {construction::signal_filter_configuration_band_stop(std::move(low_stopband_frequency.node),
                                                              std::move(high_stopband_frequency.node))};
}

// --- configurations without parameters --------------------------------------------

Instance<NegativeValueConfiguration> allow_negative_values() {
  // These configurations take no parameters: each builds its variant with an empty record {}, and
  // each is registered below as a static method with no parameter names.
  return {wire::NegativeValueConfiguration::allowNegativeValues({})};
}
Instance<NegativeValueConfiguration> set_negative_values_to_zero() {
  return {wire::NegativeValueConfiguration::setNegativeValuesToZero({})};
}
Instance<NegativeValueConfiguration> exclude_negative_values() {
  return {wire::NegativeValueConfiguration::excludeNegativeValues({})};
}

Instance<UnboundedRangeBehavior> clamp_to_window() { return {wire::UnboundedRangeBehavior::clampToWindow({})}; }
Instance<UnboundedRangeBehavior> drop() { return {wire::UnboundedRangeBehavior::drop({})}; }

// --- group-by settings -------------------------------------------------------------

Instance<GroupByTags> current_tags() { return {wire::GroupByTags::current({})}; }
// nodes_of turns each tag input into a node. group_by_tags_subset then sorts them and drops
// repeats, so b, a, b becomes a, b.
Instance<GroupByTags> tag_subset(std::vector<StringConstantInput> tags) {
  return {construction::group_by_tags_subset(nodes_of(std::move(tags)))};
}

Instance<GroupByTimestamp> current_timestamp() { return {wire::GroupByTimestamp::current({})}; }
// The duration node is stored directly as the grouping interval.
Instance<GroupByTimestamp> every(Instance<Duration> interval) {
  return {wire::GroupByTimestamp::every(std::move(interval.node))};
}

Instance<GroupByAlignment> context_defaults() { return {wire::GroupByAlignment::contextDefaults({})}; }

// --- RangeMap ---------------------------------------------------------------------

Instance<RangeMap> range_map(StringConstantInput output, std::optional<FloatConstantInput> start,
                             std::optional<FloatConstantInput> end) {
  // An omitted start or end stays std::nullopt, and range_map_create then leaves that key out of
  // the record.
  std::optional<wire::DoubleConstant> start_node, end_node;
  if (start) start_node = std::move(start->node);
  if (end) end_node = std::move(end->node);
  return {construction::range_map_create(std::move(output.node), std::move(start_node), std::move(end_node))};
}

// --- BooleanSeries ----------------------------------------------------------------

// a & b and a | b take two boolean series; anything else is NotImplemented.
template <wire::BooleanSeries (*combine)(wire::BooleanSeries, wire::BooleanSeries)>
PyObject* boolean_operator(PyObject* left, PyObject* right) {
  // Returning NotImplemented lets Python try the other operand's reflected method, and raise
  // TypeError if none accepts. Only BooleanSeries on both sides is combined here.
  if (!is_instance<BooleanSeries>(left) || !is_instance<BooleanSeries>(right)) Py_RETURN_NOTIMPLEMENTED;
  return guarded(
      [&] { return wrap<BooleanSeries>(combine(node_of<BooleanSeries>(left), node_of<BooleanSeries>(right))); });
}

// persistence merges the optional point count, duration and range start into one settings value.
// Its parts are then handed on to boolean_series_ranges.
Instance<RangeSeries> boolean_ranges(const wire::BooleanSeries& self, std::optional<IntegerConstantInput> min_points,
                                     std::optional<Instance<Duration>> min_duration,
                                     std::optional<construction::RangeStart> range_start) {
  Persistence settings = persistence(std::move(min_points), std::move(min_duration), range_start);
  return {construction::boolean_series_ranges(self, std::move(settings.min_points), std::move(settings.min_duration),
                                              settings.range_start)};
}

}  // namespace

// static_method takes a function and its Python name, followed by the Python names of that
// function's parameters in order.
Members ConstantNumericSeries::members() {
  return {{
      static_method<constant_float, "Float">("value"),
  }};
}

Members Sampling::members() {
  return {{
      static_method<every_nth_per_series, "EveryNthPerSeries">("n"),
      static_method<hash_subsample, "HashSubsample">("n"),
  }};
}

Members UdfSource::members() {
  return {{
      static_method<rust, "Rust">("source_code"),
  }};
}

Members SignalFilterConfiguration::members() {
  return {{
      static_method<low_pass, "LowPass">("cutoff_frequency"),
      static_method<high_pass, "HighPass">("cutoff_frequency"),
      static_method<band_pass, "BandPass">("low_passband_frequency", "high_passband_frequency"),
      static_method<band_stop, "BandStop">("low_stopband_frequency", "high_stopband_frequency"),
  }};
}

Members NegativeValueConfiguration::members() {
  return {{
      static_method<allow_negative_values, "AllowNegativeValues">(),
      static_method<set_negative_values_to_zero, "SetNegativeValuesToZero">(),
      static_method<exclude_negative_values, "ExcludeNegativeValues">(),
  }};
}

Members UnboundedRangeBehavior::members() {
  return {{
      static_method<clamp_to_window, "ClampToWindow">(),
      static_method<drop, "Drop">(),
  }};
}

Members GroupByTags::members() {
  return {{
      static_method<current_tags, "Current">(),
      static_method<tag_subset, "Subset">("tags"),
  }};
}

Members GroupByTimestamp::members() {
  return {{
      static_method<current_timestamp, "Current">(),
      static_method<every, "Every">("every"),
  }};
}

Members GroupByAlignment::members() {
  return {{
      static_method<context_defaults, "ContextDefaults">(),
  }};
}

// RangeMap has no methods, only a constructor, so it can be created by calling the class.
// class_stub writes that constructor as __new__, with cls as its first parameter.
Members RangeMap::members() {
  return {{}, constructor<range_map, "RangeMap">("output", "start", "end")};
}

// A condition is not a truth value: `and`, `or`, `not`, chained comparisons
// and `if` would silently keep one side of it.
int ambiguous_truth(PyObject*) {
  // -1 with an exception set is how an nb_bool slot reports failure, so every truth test of a
  // BooleanSeries raises this TypeError. The stub matches this by declaring __bool__ as NoReturn.
  PyErr_SetString(PyExc_TypeError,
                  "the truth value of a BooleanSeries is ambiguous: combine conditions with & and | instead of "
                  "and/or, invert a comparison instead of using not (s <= 1 for not s > 1), and write 1 < s < 2 "
                  "as (s > 1) & (s < 2)");
  return -1;
}

// The first list holds the methods and the second the slots. The template arguments of
// operator_slot give the operand and result types the stub prints for __and__/__rand__ and
// __or__/__ror__. Each function pointer is cast to void* because a Python type slot stores it
// untyped.
Members BooleanSeries::members() {
  return {
      {
          method<BooleanSeries, boolean_ranges, "ranges">("min_points", "min_duration", "range_start"),
      },
      {
          operator_slot<Instance<BooleanSeries>, Instance<BooleanSeries>>(
              Py_nb_and, reinterpret_cast<void*>(boolean_operator<construction::boolean_series_and>)),
          operator_slot<Instance<BooleanSeries>, Instance<BooleanSeries>>(
              Py_nb_or, reinterpret_cast<void*>(boolean_operator<construction::boolean_series_or>)),
          plain_slot(Py_nb_bool, reinterpret_cast<void*>(ambiguous_truth)),
      },
  };
}

}  // namespace py
