// The methods of NumericSeries that turn a series into another series.
#include "construction/numeric_series.hpp"
#include "python/classes.hpp"
#include "python/classes/numeric_series.hpp"
#include "python/classes/series_methods.hpp"
#include "python/classes/texts.hpp"
#include "python/coercion.hpp"

namespace py {

namespace {

// drop_nan wraps the series, moved in, as the only field of the request that
// `wire::NumericSeries::dropNan` takes, the same way `math` does for the point-wise functions. The
// caller's series is left moved-from.
wire::NumericSeries drop_nan(wire::NumericSeries self) { return wire::NumericSeries::dropNan({std::move(self)}); }

// unit_conversion pairs the series with the target unit symbol, and both are moved into the
// request. The symbol is not checked or parsed here: any string, even one with no known unit,
// reaches the request unchanged.
wire::NumericSeries unit_conversion(wire::NumericSeries self, wire::String output_unit) {
  // Designated initializers must follow the order in which the fields are declared. So `.input`
  // has to come before `.outputUnit`; swapping them would not compile.
  return wire::NumericSeries::unitConversion({.input = std::move(self), .outputUnit = std::move(output_unit)});
}

}  // namespace

// numeric_transform_methods returns the table of Python methods for NumericSeries that map a
// series to another series. In each entry, the template arguments are the class, the C++ function
// and the Python name. The strings passed after the template arguments name, in order, the
// function's parameters after the series itself: for example, `unit_conversion("output_unit")`
// names the `wire::String` parameter. `.doc(...)` attaches the group, summary, parameter texts and
// tag shown for that method. The `Time` alias and `using namespace construction` serve the entries
// below.
Members numeric_transform_methods() {
  using C = NumericSeries;
  using Time = TimeMethods<C, wire::Series::numeric>;
  using namespace construction;
  // The tag need not match the Python name: `head` is tagged `selectOldestPoints`, `time_shift` is
  // tagged `timeShiftV2` and `filter_within` is tagged `filterTransformation`. So a new entry must
  // copy the tag deliberately, not derive it from the name. Every entry uses `Group::transforms`,
  // except `value_map`, which sits in `Group::conversion` because its result is a categorical
  // series. The two `Time::` entries are not written here: TimeMethods makes them for this class
  // and the numeric series kind. Entries that document `texts::count_overflow` take a count, mask,
  // bit index or order.
  return {{
      method<C, math<wire::NumericSeries::abs>, "abs">().doc(
          {.group = Group::transforms, .summary = "The absolute value of every point.", .tag = "abs"}),
      method<C, math<wire::NumericSeries::cos>, "cos">().doc(
          {.group = Group::transforms, .summary = "The cosine of every point (values in radians).", .tag = "cos"}),
      method<C, math<wire::NumericSeries::sin>, "sin">().doc(
          {.group = Group::transforms, .summary = "The sine of every point (values in radians).", .tag = "sin"}),
      method<C, math<wire::NumericSeries::tan>, "tan">().doc(
          {.group = Group::transforms, .summary = "The tangent of every point (values in radians).", .tag = "tan"}),
      method<C, math<wire::NumericSeries::acos>, "acos">().doc(
          {.group = Group::transforms, .summary = "The arc cosine of every point, in radians.", .tag = "acos"}),
      method<C, math<wire::NumericSeries::asin>, "asin">().doc(
          {.group = Group::transforms, .summary = "The arc sine of every point, in radians.", .tag = "asin"}),
      method<C, math<wire::NumericSeries::ln>, "ln">().doc(
          {.group = Group::transforms, .summary = "The natural logarithm of every point.", .tag = "ln"}),
      method<C, math<wire::NumericSeries::log10>, "log10">().doc(
          {.group = Group::transforms, .summary = "The base-10 logarithm of every point.", .tag = "log10"}),
      method<C, math<wire::NumericSeries::sqrt>, "sqrt">().doc(
          {.group = Group::transforms, .summary = "The square root of every point.", .tag = "sqrt"}),
      method<C, drop_nan, "drop_nan">().doc(
          {.group = Group::transforms, .summary = "The series without its NaN points.", .tag = "dropNan"}),
      method<C, unit_conversion, "unit_conversion">("output_unit")
          .doc({.group = Group::transforms,
                .summary = "Convert the values to another unit of measure.",
                .details = "The service converts from the unit the series carries; the unit symbol is "
                           "passed on unchanged.",
                .parameters = {"The symbol of the unit to convert to, for example `\"km/h\"`."},
                .tag = "unitConversion"}),
      method<C, construction::atan2, "atan2">("x").doc(
          {.group = Group::transforms,
           .summary = "The angle of every point as the two-argument arc tangent, with this series "
                      "as y, in radians.",
           .parameters = {"The x coordinate: a series, a number or a constant."},
           .tag = "atan2"}),
      method<C, numeric_series_bit_and, "bit_and">("operand").doc(
          {.group = Group::transforms,
           .summary = "Bitwise AND of every (integer) value with a mask.",
           .parameters = {"The mask."},
           .raises = texts::count_overflow,
           .tag = "bitAnd"}),
      method<C, numeric_series_bit_or, "bit_or">("operand").doc(
          {.group = Group::transforms,
           .summary = "Bitwise OR of every (integer) value with a mask.",
           .parameters = {"The mask."},
           .raises = texts::count_overflow,
           .tag = "bitOr"}),
      method<C, numeric_series_bit_xor, "bit_xor">("operand").doc(
          {.group = Group::transforms,
           .summary = "Bitwise exclusive OR of every (integer) value with a mask.",
           .parameters = {"The mask."},
           .raises = texts::count_overflow,
           .tag = "bitXor"}),
      method<C, numeric_series_bit_shift_left, "bit_shift_left">("operand").doc(
          {.group = Group::transforms,
           .summary = "Shift every (integer) value left by a number of bits.",
           .parameters = {"The number of bits to shift by."},
           .raises = texts::count_overflow,
           .tag = "bitShiftLeft"}),
      method<C, numeric_series_bit_shift_right, "bit_shift_right">("operand").doc(
          {.group = Group::transforms,
           .summary = "Shift every (integer) value right by a number of bits.",
           .parameters = {"The number of bits to shift by."},
           .raises = texts::count_overflow,
           .tag = "bitShiftRight"}),
      method<C, numeric_series_bit_test, "bit_test">("index").doc(
          {.group = Group::transforms,
           .summary = "Test one bit of every (integer) value: the result is that bit, 1 or 0.",
           .parameters = {"The position of the bit, 0 for the least significant."},
           .raises = texts::count_overflow,
           .tag = "bitTest"}),
      method<C, numeric_series_head, "head">("num_points")
          .doc({.group = Group::transforms,
                .summary = "Keep only the oldest points of the series.",
                .parameters = {"How many points to keep."},
                .raises = texts::count_overflow,
                .tag = "selectOldestPoints"}),
      method<C, numeric_series_tail, "tail">("num_points")
          .doc({.group = Group::transforms,
                .summary = "Keep only the newest points of the series.",
                .parameters = {"How many points to keep."},
                .raises = texts::count_overflow,
                .tag = "selectNewestPoints"}),
      method<C, numeric_series_nth_point_downsample, "nth_point_downsample">("n").doc(
          {.group = Group::transforms,
           .summary = "Keep every n-th point and drop the others.",
           .parameters = {"The step: 10 keeps one point in ten."},
           .raises = texts::count_overflow,
           .tag = "nthPointDownsample"}),
      method<C, numeric_series_largest_triangle_three_buckets, "largest_triangle_three_buckets">("max_points_to_return")
          .doc({.group = Group::transforms,
                .summary = "Downsample to a number of points while keeping the visual shape of the "
                           "series.",
                .details = "Uses the largest-triangle-three-buckets algorithm, which keeps the points "
                           "that matter most for a plot (peaks, dips, turns).",
                .parameters = {"The largest number of points in the result."},
                .raises = texts::count_overflow,
                .tag = "largestTriangleThreeBuckets"}),
      method<C, numeric_series_derivative, "derivative">("time_unit", "negative_values_configuration")
          .doc({.group = Group::transforms,
                .summary = "The rate of change between consecutive points, per unit of time.",
                .parameters = {"The unit of time the rate is expressed per (per second, per hour...). None "
                               "leaves it to the service.",
                               "What to do with negative rates, for example when a counter resets. None "
                               "leaves it to the service."},
                .tag = "derivative"}),
      method<C, numeric_series_value_difference, "value_difference">("negative_values_configuration")
          .doc({.group = Group::transforms,
                .summary = "The difference between every value and the one before it.",
                .parameters = {"What to do with negative differences, for example when a counter resets. "
                               "None leaves it to the service."},
                .tag = "valueDifference"}),
      Time::time_difference_method(),
      Time::absolute_timestamp_method(),
      method<C, numeric_series_time_shift, "time_shift">("duration")
          .doc({.group = Group::transforms,
                .summary = "Move every point in time by a duration.",
                .parameters = {texts::time_shift},
                .tag = "timeShiftV2"}),
      method<C, numeric_series_to_start_of_interval, "to_start_of_interval">("window").doc(
          {.group = Group::transforms,
           .summary = "Round every timestamp down to the start of the interval that holds it.",
           .parameters = {"The length of the intervals, for example one minute."},
           .tag = "toStartOfInterval"}),
      method<C, numeric_series_select_tags, "select_tags">("tag_keys")
          .doc({.group = Group::transforms,
                .summary = "Keep only the given tag keys of the series and drop its other tags.",
                .parameters = {"The tag keys to keep; duplicates count once."},
                .tag = "selectTags"}),
      method<C, numeric_series_z_score, "z_score">("group_by_tags")
          .doc({.group = Group::transforms,
                .summary = "Standardise the values: subtract the mean and divide by the standard "
                           "deviation, per group of series.",
                .parameters = {"The tag keys whose values define the groups whose mean and deviation are "
                               "used; an empty list makes one group."},
                .tag = "zScore"}),
      method<C, numeric_series_filter_where, "filter_where">("condition")
          .doc({.group = Group::transforms,
                .summary = "Keep only the points where a condition holds.",
                .parameters = {"The condition, for example `speed > 0`."},
                .tag = "filterWhere"}),
      method<C, numeric_series_phase_unwrap, "phase_unwrap">("period").doc(
          {.group = Group::transforms,
           .summary = "Remove the jumps of a wrapped phase or angle, so that it changes "
                      "continuously.",
           .parameters = {"The period at which the values wrap, for example 360 for degrees."},
           .tag = "phaseUnwrap"}),
      method<C, numeric_series_signal_filter, "signal_filter">("signal_filter_configuration", "order",
                                                               "sampling_frequency")
          .doc({.group = Group::transforms,
                .summary = "Filter the signal by frequency (low-pass, high-pass, band-pass or "
                           "band-stop).",
                .parameters = {"The kind of filter and its frequencies.",
                               "The order of the filter; a higher order gives a sharper cut-off.",
                               "The sampling frequency of the series. None leaves it to the service."},
                .raises = texts::count_overflow,
                .tag = "signalFilter"}),
      method<C, numeric_series_resample, "resample">("duration")
          .doc({.group = Group::transforms,
                .summary = "Resample the series onto a regular time grid.",
                .parameters = {"The spacing of the grid."},
                .tag = "resampleV2"}),
      method<C, numeric_series_filter_within, "filter_within">("ranges").doc(
          {.group = Group::transforms,
           .summary = "Keep only the points that fall inside the given time ranges.",
           .parameters = {"The time ranges to keep."},
           .tag = "filterTransformation"}),
      method<C, numeric_series_value_map, "value_map">("mapping", "default")
          .doc({.group = Group::conversion,
                .summary = "Label every value with the name of the value range it falls in, giving a "
                           "categorical series.",
                .details = "`CategoricalSeries.ValueMap(self, mapping, default)` does the same. The "
                           "ranges are passed on as given, in order.",
                .parameters = {"The value ranges, each with the label it gives.",
                               "The label for values outside every range. None sets no default label."},
                .tag = "valueMap"}),
  }};
}

}  // namespace py
