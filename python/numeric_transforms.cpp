// The methods of NumericSeries that turn a series into another series.
#include "construction/numeric_series.hpp"
#include "python/classes.hpp"
#include "python/coercion.hpp"
#include "python/numeric_series.hpp"

namespace py {

namespace {

using construction::TimeUnit;

// The receiver is the only input of the dropNan node, so the Python method takes no arguments
// besides self.
wire::NumericSeries drop_nan(wire::NumericSeries self) { return wire::NumericSeries::dropNan({std::move(self)}); }

// The receiver becomes the input and output_unit the target unit; the node holds both as given.
wire::NumericSeries unit_conversion(wire::NumericSeries self, wire::String output_unit) {
  return wire::NumericSeries::unitConversion({.input = std::move(self), .outputUnit = std::move(output_unit)});
}

// The builders of these take any series.
wire::NumericSeries time_difference(wire::NumericSeries self, std::optional<TimeUnit> time_unit) {
  // These builders accept a general series, so the numeric node is first wrapped in the numeric
  // variant of wire::Series. StructSeries wraps its node in the struct variant and calls the same
  // builder, so both classes share one construction path. time_unit may be left out here.
  return construction::numeric_series_time_difference(wire::Series::numeric(std::move(self)), time_unit);
}

// The same wrapping as time_difference, but time_unit is required, since the parameter is not
// optional.
wire::NumericSeries absolute_timestamp(wire::NumericSeries self, TimeUnit time_unit) {
  return construction::numeric_series_absolute_timestamp(wire::Series::numeric(std::move(self)), time_unit);
}

}  // namespace

// Each string list names, in order, the Python parameters of the bound function after the
// receiver. For example, value_map's ("mapping", "default") fills numeric_series_value_map's two
// parameters after self. An empty list, as for abs, gives a method that takes only self. Bit
// operations take "operand", while bit_test takes "index".
Members numeric_transform_methods() {
  using C = NumericSeries;
  using namespace construction;
  // The unary math names here (abs through sqrt) and atan2 also appear as module functions in the
  // registry. This list adds them as methods on the series.
  return {{
      method<C, math<wire::NumericSeries::abs>, "abs">(),
      method<C, math<wire::NumericSeries::cos>, "cos">(),
      method<C, math<wire::NumericSeries::sin>, "sin">(),
      method<C, math<wire::NumericSeries::tan>, "tan">(),
      method<C, math<wire::NumericSeries::acos>, "acos">(),
      method<C, math<wire::NumericSeries::asin>, "asin">(),
      method<C, math<wire::NumericSeries::ln>, "ln">(),
      method<C, math<wire::NumericSeries::log10>, "log10">(),
      method<C, math<wire::NumericSeries::sqrt>, "sqrt">(),
      method<C, drop_nan, "drop_nan">(),
      method<C, unit_conversion, "unit_conversion">("output_unit"),
      method<C, construction::atan2, "atan2">("x"),
      method<C, numeric_series_bit_and, "bit_and">("operand"),
      method<C, numeric_series_bit_or, "bit_or">("operand"),
      method<C, numeric_series_bit_xor, "bit_xor">("operand"),
      method<C, numeric_series_bit_shift_left, "bit_shift_left">("operand"),
      method<C, numeric_series_bit_shift_right, "bit_shift_right">("operand"),
      method<C, numeric_series_bit_test, "bit_test">("index"),
      method<C, numeric_series_head, "head">("num_points"),
      method<C, numeric_series_tail, "tail">("num_points"),
      method<C, numeric_series_nth_point_downsample, "nth_point_downsample">("n"),
      method<C, numeric_series_largest_triangle_three_buckets, "largest_triangle_three_buckets">(
          "max_points_to_return"),
      method<C, numeric_series_derivative, "derivative">("time_unit", "negative_values_configuration"),
      method<C, numeric_series_value_difference, "value_difference">("negative_values_configuration"),
      method<C, time_difference, "time_difference">("time_unit"),
      method<C, absolute_timestamp, "absolute_timestamp">("time_unit"),
      method<C, numeric_series_time_shift, "time_shift">("duration"),
      method<C, numeric_series_to_start_of_interval, "to_start_of_interval">("window"),
      method<C, numeric_series_select_tags, "select_tags">("tag_keys"),
      method<C, numeric_series_z_score, "z_score">("group_by_tags"),
      method<C, numeric_series_filter_where, "filter_where">("condition"),
      method<C, numeric_series_phase_unwrap, "phase_unwrap">("period"),
      method<C, numeric_series_signal_filter, "signal_filter">("signal_filter_configuration", "order",
                                                               "sampling_frequency"),
      method<C, numeric_series_resample, "resample">("duration"),
      method<C, numeric_series_filter_within, "filter_within">("ranges"),
      method<C, numeric_series_value_map, "value_map">("mapping", "default"),
  }};
}

}  // namespace py
