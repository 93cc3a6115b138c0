// The value classes: small wrappers of one node each that other operations
// take as arguments, and BooleanSeries with its logical operators and ranges.
#include "construction/aggregation.hpp"
#include "construction/boolean_series.hpp"
#include "construction/configurations.hpp"
#include "python/classes.hpp"
#include "python/classes/range_builders.hpp"
#include "python/classes/texts.hpp"
#include "python/coercion.hpp"

namespace py {

namespace {

// --- ConstantNumericSeries and Sampling ------------------------------------------

Instance<ConstantNumericSeries> constant_float(FloatConstantInput value) {
  // Backs ConstantNumericSeries.Float: the FloatConstant input, either a literal made from a plain
  // number or a Reference bound later, is moved whole into the double variant.
  return {wire::ConstantNumericSeries::double_(std::move(value.node))};
}

Instance<Sampling> every_nth_per_series(IntegerConstantInput n) {
  // build() turns the input into an IntegerConstant node. An IntegerConstant instance passes as it
  // is, a plain int becomes a literal, and the 32-bit range of counts applies at this step.
  return {wire::Sampling::everyNthPerSeries({.n = n.build()})};
}

// Handles the count the same way as every_nth_per_series; only the wire variant differs.
Instance<Sampling> hash_subsample(IntegerConstantInput n) { return {wire::Sampling::hashSubsample({.n = n.build()})}; }

// --- UdfSource and SignalFilterConfiguration ------------------------------------

Instance<UdfSource> rust(wire::String source_code) {
  // The source text goes to the service as given; nothing here parses or checks it.
  return {wire::UdfSource::rust({.sourceCode = std::move(source_code)})};
}

Instance<SignalFilterConfiguration> low_pass(FloatConstantInput cutoff_frequency) {
  // The low and high pass filters build their variant directly from the moved cutoff node, while
  // the two band filters go through construction helpers.
  return {wire::SignalFilterConfiguration::lowPass({.cutoffFrequency = std::move(cutoff_frequency.node)})};
}

Instance<SignalFilterConfiguration> high_pass(FloatConstantInput cutoff_frequency) {
  return {wire::SignalFilterConfiguration::highPass({.cutoffFrequency = std::move(cutoff_frequency.node)})};
}

// Each edge accepts a plain number, which becomes a literal, or a FloatConstant; both arrive here
// as nodes.
Instance<SignalFilterConfiguration> band_pass(FloatConstantInput low_passband_frequency,
                                              FloatConstantInput high_passband_frequency) {
  // The edges are passed in order, low then high; this function does not compare them.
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
  // The parameterless variants carry an empty payload, so each call builds a fresh node with
  // nothing to convert.
  return {wire::NegativeValueConfiguration::allowNegativeValues({})};
}
Instance<NegativeValueConfiguration> set_negative_values_to_zero() {
  return {wire::NegativeValueConfiguration::setNegativeValuesToZero({})};
}
Instance<NegativeValueConfiguration> exclude_negative_values() {
  return {wire::NegativeValueConfiguration::excludeNegativeValues({})};
}

Instance<UnboundedRangeBehavior> clamp_to_window() { return {wire::UnboundedRangeBehavior::clampToWindow({})}; }
// Backs UnboundedRangeBehavior.Drop; because it is in the anonymous namespace, the short name
// reaches no other file.
Instance<UnboundedRangeBehavior> drop() { return {wire::UnboundedRangeBehavior::drop({})}; }

// --- group-by settings -------------------------------------------------------------

Instance<GroupByTags> current_tags() { return {wire::GroupByTags::current({})}; }
Instance<GroupByTags> tag_subset(std::vector<StringConstantInput> tags) {
  // nodes_of collects the node of each StringConstantInput; a plain str in the list has already
  // become a string literal during argument conversion.
  return {construction::group_by_tags_subset(nodes_of(std::move(tags)))};
}

// current_tags and current_timestamp both back a Python constructor named Current, on different
// classes; their C++ names tell them apart.
Instance<GroupByTimestamp> current_timestamp() { return {wire::GroupByTimestamp::current({})}; }
Instance<GroupByTimestamp> every(Instance<Duration> interval) {
  // The interval arrives through Convert<Instance<Duration>>, so a datetime.timedelta works too:
  // timedelta(hours=2) becomes a Duration of 2 hours.
  return {wire::GroupByTimestamp::every(std::move(interval.node))};
}

// ContextDefaults is the only alignment constructor offered here.
Instance<GroupByAlignment> context_defaults() { return {wire::GroupByAlignment::contextDefaults({})}; }

// --- RangeMap ---------------------------------------------------------------------

Instance<RangeMap> range_map(StringConstantInput output, std::optional<FloatConstantInput> start,
                             std::optional<FloatConstantInput> end) {
  // node_if gives no node for an absent bound, which leaves the range open on that side;
  // RangeMap("low", end=20.0) has no lower bound.
  return {construction::range_map_create(std::move(output.node), node_if(std::move(start)), node_if(std::move(end)))};
}

// --- BooleanSeries ----------------------------------------------------------------

// a & b and a | b take two boolean series; anything else is NotImplemented.
template <wire::BooleanSeries (*combine)(wire::BooleanSeries, wire::BooleanSeries)>
PyObject* boolean_operator(PyObject* left, PyObject* right) {
  // Binary number slots are called with the operands in either order, so both are checked. A
  // non-condition operand gives NotImplemented, and if the other operand's type also declines,
  // Python raises TypeError.
  if (!is_instance<BooleanSeries>(left) || !is_instance<BooleanSeries>(right)) Py_RETURN_NOTIMPLEMENTED;
  // The template argument selects the and or the or construction, so one body serves both slots;
  // guarded runs that construction and wraps the result as a new BooleanSeries.
  return guarded(
      [&] { return wrap<BooleanSeries>(combine(node_of<BooleanSeries>(left), node_of<BooleanSeries>(right))); });
}

// Backs BooleanSeries.ranges; self is the wire node of the receiving series, read in place without
// taking ownership.
Instance<RangeSeries> boolean_ranges(const wire::BooleanSeries& self, std::optional<IntegerConstantInput> min_points,
                                     std::optional<Instance<Duration>> min_duration,
                                     std::optional<construction::RangeStart> range_start) {
  // persistence gathers the optional minimum count, minimum duration and range start into one
  // Persistence.
  Persistence settings = persistence(std::move(min_points), std::move(min_duration), range_start);
  return {construction::boolean_series_ranges(self, std::move(settings.min_points), std::move(settings.min_duration),
                                              settings.range_start)};
}

}  // namespace

// ConstantNumericSeries has one constructor, Float, whose argument takes what
// Convert<FloatConstantInput> accepts: a plain number or a FloatConstant.
Doc ConstantNumericSeries::doc() {
  return {.summary = "A constant numeric value, usable wherever a constant series is expected.",
          .details =
              "A plain number or a `FloatConstant` serves the same purpose in most places; "
              "this class names the constant explicitly."};
}

Members ConstantNumericSeries::members() {
  // The first brace group holds the class's methods. Each static_method binds a C++ function under
  // the quoted Python name with the listed parameter names, and .tag names the wire variant it
  // builds, here the double variant of constant_float.
  return {{
      static_method<constant_float, "Float">("value").doc(
          {.group = Group::constructors,
           .summary = "A constant with a floating-point value.",
           .parameters = {"The value; a `FloatConstant` made by `Reference` leaves it to be bound at "
                          "evaluation time."},
           .tag = "double"}),
  }};
}

Doc Sampling::doc() { return {.summary = "How to thin out the points read from a channel, to read less data."}; }

Members Sampling::members() {
  // Both constructors take a count, so both document the shared OverflowError text.
  return {{
      static_method<every_nth_per_series, "EveryNthPerSeries">("n").doc(
          {.group = Group::constructors,
           .summary = "Read every n-th point of each series.",
           .parameters = {"The step: 10 reads one point in ten."},
           .raises = texts::count_overflow,
           .tag = "everyNthPerSeries"}),
      static_method<hash_subsample, "HashSubsample">("n").doc(
          {.group = Group::constructors,
           .summary = "Read a subset of about one point in n, chosen by hashing the points.",
           .parameters = {"The thinning factor."},
           .raises = texts::count_overflow,
           .tag = "hashSubsample"}),
  }};
}

Doc UdfSource::doc() { return {.summary = "The source code of a user-defined function."}; }

Members UdfSource::members() {
  return {{
      static_method<rust, "Rust">("source_code")
          .doc({.group = Group::constructors,
                .summary = "A user-defined function written in Rust.",
                .parameters = {"The Rust source, passed to the service unchanged."},
                .tag = "rust"}),
  }};
}

Doc SignalFilterConfiguration::doc() {
  return {.summary =
              "The kind of frequency filter that `NumericSeries.signal_filter` applies, "
              "with its frequencies."};
}

Members SignalFilterConfiguration::members() {
  // The names after each Python name are its parameter names, in the order of the C++ function's
  // arguments; the .parameters texts follow the same order.
  return {{
      static_method<low_pass, "LowPass">("cutoff_frequency")
          .doc({.group = Group::constructors,
                .summary = "Keep the frequencies below a cut-off and attenuate those above.",
                .parameters = {"The cut-off frequency."},
                .tag = "lowPass"}),
      static_method<high_pass, "HighPass">("cutoff_frequency")
          .doc({.group = Group::constructors,
                .summary = "Keep the frequencies above a cut-off and attenuate those below.",
                .parameters = {"The cut-off frequency."},
                .tag = "highPass"}),
      static_method<band_pass, "BandPass">("low_passband_frequency", "high_passband_frequency")
          .doc({.group = Group::constructors,
                .summary = "Keep the frequencies within a band and attenuate the others.",
                .parameters = {"The lower edge of the band.", "The upper edge of the band."},
                .tag = "bandPass"}),
      static_method<band_stop, "BandStop">("low_stopband_frequency", "high_stopband_frequency")
          .doc({.group = Group::constructors,
                .summary = "Attenuate the frequencies within a band and keep the others.",
                .parameters = {"The lower edge of the band.", "The upper edge of the band."},
                .tag = "bandStop"}),
  }};
}

Doc NegativeValueConfiguration::doc() {
  return {.summary =
              "What a derivative or a value difference does with negative results, for "
              "example when a counter resets."};
}

Members NegativeValueConfiguration::members() {
  // Each constructor takes no argument and only picks a variant, so a Python call looks like
  // NegativeValueConfiguration.ExcludeNegativeValues().
  return {{
      static_method<allow_negative_values, "AllowNegativeValues">().doc(
          {.group = Group::constructors,
           .summary = "Keep negative results as they are.",
           .tag = "allowNegativeValues"}),
      static_method<set_negative_values_to_zero, "SetNegativeValuesToZero">().doc(
          {.group = Group::constructors,
           .summary = "Replace negative results by zero.",
           .tag = "setNegativeValuesToZero"}),
      static_method<exclude_negative_values, "ExcludeNegativeValues">().doc(
          {.group = Group::constructors,
           .summary = "Drop the points whose result is negative.",
           .tag = "excludeNegativeValues"}),
  }};
}

Doc UnboundedRangeBehavior::doc() {
  return {.summary = "What `RangeSeries.to_durations` does with a range that is open at one end."};
}

Members UnboundedRangeBehavior::members() {
  return {{
      static_method<clamp_to_window, "ClampToWindow">().doc(
          {.group = Group::constructors,
           .summary = "Measure an open range up to the bound of the query window.",
           .tag = "clampToWindow"}),
      static_method<drop, "Drop">().doc(
          {.group = Group::constructors, .summary = "Leave open ranges out of the result.", .tag = "drop"}),
  }};
}

Doc GroupByTags::doc() { return {.summary = "Which series an aggregation started by `group_by` combines."}; }

Members GroupByTags::members() {
  // Subset takes a list whose entries each go through Convert<StringConstantInput>, so a str and a
  // StringConstant can be mixed in it.
  return {{
      static_method<current_tags, "Current">().doc(
          {.group = Group::constructors,
           .summary = "Aggregate each series on its own, keeping the groups the series already "
                      "form.",
           .tag = "current"}),
      static_method<tag_subset, "Subset">("tags").doc(
          {.group = Group::constructors,
           .summary = "Aggregate together the series that share the values of some tags.",
           .parameters = {"The tag keys that define the groups; duplicates count once."},
           .tag = "subset"}),
  }};
}

Doc GroupByTimestamp::doc() { return {.summary = "How an aggregation started by `group_by` buckets time."}; }

Members GroupByTimestamp::members() {
  // The Python keyword of Every is every, not the C++ name interval.
  return {{
      static_method<current_timestamp, "Current">().doc(
          {.group = Group::constructors,
           .summary = "One bucket per timestamp: aggregate across series at each point in time.",
           .tag = "current"}),
      static_method<every, "Every">("every").doc({.group = Group::constructors,
                                                  .summary = "Buckets of a fixed length.",
                                                  .parameters = {"The length of each bucket."},
                                                  .tag = "every"}),
  }};
}

Doc GroupByAlignment::doc() {
  return {.summary =
              "How an aggregation started by `group_by` aligns series whose timestamps "
              "differ."};
}

Members GroupByAlignment::members() {
  return {{
      static_method<context_defaults, "ContextDefaults">().doc(
          {.group = Group::constructors,
           .summary = "Use the alignment defaults of the evaluation context.",
           .tag = "contextDefaults"}),
  }};
}

Doc RangeMap::doc() {
  return {.summary = "One entry of a value map: a range of values and the label it gives.",
          .details =
              "The only class made by calling it. A list of range maps is passed to "
              "`NumericSeries.value_map` and `CategoricalSeries.ValueMap`; the ranges are "
              "passed on as given, neither sorted nor checked for overlaps.",
          .example =
              "low, high = RangeMap(\"low\", end=20.0), RangeMap(\"high\", start=20.0)\n"
              "gear = NumericSeries.Reference(\"speed\").value_map([low, high])"};
}

Members RangeMap::members() {
  // Unlike the other classes, the first brace group is empty, and the constructor entry makes
  // RangeMap(...) itself callable; output is required, and start and end may be None.
  return {{},
          constructor<range_map, "RangeMap">("output", "start", "end")
              .doc({.summary = "A range of values and the label it gives.",
                    .parameters = {"The label given to values in the range.",
                                   "The lower bound of the range. None leaves the range open below.",
                                   "The upper bound of the range. None leaves the range open above."}})};
}

// A condition is not a truth value: `and`, `or`, `not`, chained comparisons
// and `if` would silently keep one side of it.
int ambiguous_truth(PyObject*) {
  // Python consults the nb_bool slot for bool(), if, not, and and or, and a chained comparison
  // calls it on its first comparison: 1 < s < 2 runs bool(1 < s) and stops here.
  PyErr_SetString(PyExc_TypeError,
                  "the truth value of a BooleanSeries is ambiguous: combine conditions with & and | instead of "
                  "and/or, invert a comparison instead of using not (s <= 1 for not s > 1), and write 1 < s < 2 "
                  "as (s > 1) & (s < 2)");
  // -1 with the exception set is the failure value of nb_bool.
  return -1;
}

Doc BooleanSeries::doc() {
  return {.summary =
              "A condition over time: true or false at every point, made by comparing "
              "numeric series.",
          .details =
              "Combine conditions with `&` and `|`; a condition has no truth value, so "
              "`and`, `or`, `not`, `if` and chained comparisons such as `1 < s < 2` raise "
              "TypeError instead of silently keeping one side. Turn a condition into time "
              "ranges with `ranges`, or use it in `filter_where` and `IfElse`.",
          .example =
              "speed = NumericSeries.Reference(\"speed\")\n"
              "cruising = ((speed > 80) & (speed < "
              "120)).ranges(min_duration=Duration.Minutes(1))"};
}

Members BooleanSeries::members() {
  // There are two groups: the ranges method, then the slots. Each operator_slot carries two docs,
  // one for self & other and one for other & self, because the same slot serves both orders; the
  // slot functions are stored as void*, which is why they are cast.
  return {
      {
          method<BooleanSeries, boolean_ranges, "ranges">("min_points", "min_duration", "range_start")
              .doc({.group = Group::ranges,
                    .summary = "The time ranges where the condition holds.",
                    .parameters = {texts::min_points, texts::min_duration, texts::range_start},
                    .raises = texts::count_overflow,
                    .tag = "booleanRanges"}),
      },
      {
          operator_slot<Instance<BooleanSeries>, Instance<BooleanSeries>>(
              Py_nb_and, reinterpret_cast<void*>(boolean_operator<construction::boolean_series_and>))
              .doc({{.summary = "A condition true where both conditions hold: `self & other`.",
                     .parameters = {"The other condition."},
                     .tag = "and"},
                    {.summary = "A condition true where both conditions hold, with this one on the right: "
                                "`other & self`.",
                     .parameters = {"The other condition."},
                     .tag = "and"}}),
          operator_slot<Instance<BooleanSeries>, Instance<BooleanSeries>>(
              Py_nb_or, reinterpret_cast<void*>(boolean_operator<construction::boolean_series_or>))
              .doc({{.summary = "A condition true where either condition holds: `self | other`.",
                     .parameters = {"The other condition."},
                     .tag = "or"},
                    {.summary = "A condition true where either condition holds, with this one on the right: "
                                "`other | self`.",
                     .parameters = {"The other condition."},
                     .tag = "or"}}),
          plain_slot(Py_nb_bool, reinterpret_cast<void*>(ambiguous_truth))
              .doc({{.summary = "Refuse to give a condition a truth value.",
                     .details = "The condition is evaluated by the service, so Python cannot know whether it "
                                "holds: write `&`, `|` and explicit comparisons instead of `and`, `or`, "
                                "`not` and `if`.",
                     .raises = "TypeError: always, with a message that names the replacement."}}),
      },
  };
}

}  // namespace py
