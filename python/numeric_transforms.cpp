// The methods of NumericSeries that turn a series into another series.
#include "construction/numeric_series.hpp"
#include "python/classes.hpp"
#include "python/coercion.hpp"
#include "python/numeric_series.hpp"

namespace py {

namespace {

using construction::TimeUnit;

template <wire::NumericSeries (*make)(wire::Abs)>
Instance<NumericSeries> math(wire::NumericSeries self) {
  return {make({std::move(self)})};
}

Instance<NumericSeries> drop_nan(wire::NumericSeries self) {
  return {wire::NumericSeries::dropNan({std::move(self)})};
}

Instance<NumericSeries> unit_conversion(wire::NumericSeries self, wire::String output_unit) {
  return {wire::NumericSeries::unitConversion({.input = std::move(self), .outputUnit = std::move(output_unit)})};
}

Instance<NumericSeries> atan2_method(wire::NumericSeries self, NumericSeriesInput x) {
  return {construction::atan2(std::move(self), std::move(x.node))};
}

// Methods taking one integer input: bitwise operations and point counts.
template <wire::NumericSeries (*build)(wire::NumericSeries, wire::IntegerConstant)>
Instance<NumericSeries> with_integer(wire::NumericSeries self, IntegerConstantInput integer) {
  return {build(std::move(self), integer.build())};
}

// Methods taking one Duration.
template <wire::NumericSeries (*build)(wire::NumericSeries, wire::Duration)>
Instance<NumericSeries> with_duration(wire::NumericSeries self, Instance<Duration> duration) {
  return {build(std::move(self), std::move(duration.node))};
}

template <wire::NumericSeries (*build)(wire::NumericSeries, std::vector<wire::StringConstant>)>
Instance<NumericSeries> with_tags(wire::NumericSeries self, std::vector<StringConstantInput> tags) {
  return {build(std::move(self), nodes_of(std::move(tags)))};
}

Instance<NumericSeries> derivative(wire::NumericSeries self, std::optional<TimeUnit> time_unit,
                                   std::optional<Instance<NegativeValueConfiguration>> negative_values_configuration) {
  return {construction::numeric_series_derivative(std::move(self), time_unit,
                                                  node_if(std::move(negative_values_configuration)))};
}

Instance<NumericSeries> value_difference(
    wire::NumericSeries self, std::optional<Instance<NegativeValueConfiguration>> negative_values_configuration) {
  return {construction::numeric_series_value_difference(std::move(self),
                                                        node_if(std::move(negative_values_configuration)))};
}

Instance<NumericSeries> time_difference(wire::NumericSeries self, std::optional<TimeUnit> time_unit) {
  return {construction::numeric_series_time_difference(wire::Series::numeric(std::move(self)), time_unit)};
}

Instance<NumericSeries> absolute_timestamp(wire::NumericSeries self, TimeUnit time_unit) {
  return {construction::numeric_series_absolute_timestamp(wire::Series::numeric(std::move(self)), time_unit)};
}

Instance<NumericSeries> filter_where(wire::NumericSeries self, Instance<BooleanSeries> condition) {
  return {construction::numeric_series_filter_where(std::move(self), std::move(condition.node))};
}

Instance<NumericSeries> filter_within(wire::NumericSeries self, Instance<RangeSeries> ranges) {
  return {construction::numeric_series_filter_within(std::move(self), std::move(ranges.node))};
}

Instance<NumericSeries> phase_unwrap(wire::NumericSeries self, FloatConstantInput period) {
  return {construction::numeric_series_phase_unwrap(std::move(self), std::move(period.node))};
}

Instance<NumericSeries> signal_filter(wire::NumericSeries self,
                                      Instance<SignalFilterConfiguration> signal_filter_configuration,
                                      IntegerConstantInput order,
                                      std::optional<FloatConstantInput> sampling_frequency) {
  return {construction::numeric_series_signal_filter(std::move(self), std::move(signal_filter_configuration.node),
                                                     order.build(), node_if(std::move(sampling_frequency)))};
}

Instance<CategoricalSeries> value_map(wire::NumericSeries self, std::vector<Instance<RangeMap>> mapping,
                                      std::optional<StringConstantInput> default_label) {
  return {construction::numeric_series_value_map(std::move(self), nodes_of(std::move(mapping)),
                                                 node_if(std::move(default_label)))};
}

}  // namespace

Members numeric_transform_methods() {
  using C = NumericSeries;
  using namespace construction;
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
      method<C, atan2_method, "atan2">("x"),
      method<C, with_integer<numeric_series_bit_and>, "bit_and">("operand"),
      method<C, with_integer<numeric_series_bit_or>, "bit_or">("operand"),
      method<C, with_integer<numeric_series_bit_xor>, "bit_xor">("operand"),
      method<C, with_integer<numeric_series_bit_shift_left>, "bit_shift_left">("operand"),
      method<C, with_integer<numeric_series_bit_shift_right>, "bit_shift_right">("operand"),
      method<C, with_integer<numeric_series_bit_test>, "bit_test">("index"),
      method<C, with_integer<numeric_series_head>, "head">("num_points"),
      method<C, with_integer<numeric_series_tail>, "tail">("num_points"),
      method<C, with_integer<numeric_series_nth_point_downsample>, "nth_point_downsample">("n"),
      method<C, with_integer<numeric_series_largest_triangle_three_buckets>, "largest_triangle_three_buckets">("max_points_to_return"),
      method<C, derivative, "derivative">("time_unit", "negative_values_configuration"),
      method<C, value_difference, "value_difference">("negative_values_configuration"),
      method<C, time_difference, "time_difference">("time_unit"),
      method<C, absolute_timestamp, "absolute_timestamp">("time_unit"),
      method<C, with_duration<numeric_series_time_shift>, "time_shift">("duration"),
      method<C, with_duration<numeric_series_to_start_of_interval>, "to_start_of_interval">("window"),
      method<C, with_tags<numeric_series_select_tags>, "select_tags">("tag_keys"),
      method<C, with_tags<numeric_series_z_score>, "z_score">("group_by_tags"),
      method<C, filter_where, "filter_where">("condition"),
      method<C, phase_unwrap, "phase_unwrap">("period"),
      method<C, signal_filter, "signal_filter">("signal_filter_configuration", "order", "sampling_frequency"),
      method<C, with_duration<numeric_series_resample>, "resample">("duration"),
      method<C, filter_within, "filter_within">("ranges"),
      method<C, value_map, "value_map">("mapping", "default"),
  }};
}

}  // namespace py
