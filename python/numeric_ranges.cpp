// The methods of NumericSeries that detect ranges: extrema, crossings, stale
// data, stability, and the threshold builder.
#include "construction/range_series.hpp"
#include "python/classes.hpp"
#include "python/coercion.hpp"
#include "python/numeric_series.hpp"
#include "python/range_builders.hpp"

namespace py {

namespace {

using construction::PeakType;

std::optional<wire::DoubleConstant> double_node(std::optional<FloatConstantInput>&& input) {
  if (!input) return std::nullopt;
  return std::move(input->node);
}

std::optional<wire::IntegerConstant> integer_node(std::optional<IntegerConstantInput>&& input) {
  if (!input) return std::nullopt;
  return input->build();
}

template <PeakType selection>
Instance<RangeSeries> extrema(const wire::NumericSeries& self, std::optional<FloatConstantInput> minimum_prominence) {
  return {construction::numeric_series_extrema_ranges(self, double_node(std::move(minimum_prominence)), selection)};
}

Instance<RangeSeries> crossover_ranges(const wire::NumericSeries& self, NumericSeriesInput other) {
  return {construction::numeric_series_crossover_ranges(self, std::move(other.node))};
}

Instance<RangeSeries> stale_ranges(const wire::NumericSeries& self, Instance<Duration> threshold) {
  return {construction::numeric_series_stale_ranges(self, std::move(threshold.node))};
}

template <auto detect>
Instance<RangeSeries> stability_ranges(const wire::NumericSeries& self, FloatConstantInput value,
                                       Instance<Duration> window, std::optional<IntegerConstantInput> min_points) {
  return {detect(self, std::move(value.node), std::move(window.node), integer_node(std::move(min_points)))};
}

Instance<ThresholdRangesBuilder> threshold_ranges(const wire::NumericSeries& self,
                                                  std::optional<IntegerConstantInput> min_points,
                                                  std::optional<Instance<Duration>> min_duration,
                                                  std::optional<construction::RangeStart> range_start) {
  return {{self, persistence(std::move(min_points), std::move(min_duration), range_start)}};
}

}  // namespace

Members numeric_range_methods() {
  using C = NumericSeries;
  return {{
      method<C, extrema<PeakType::peak>, "peaks">("minimum_prominence"),
      method<C, extrema<PeakType::trough>, "troughs">("minimum_prominence"),
      method<C, extrema<PeakType::both>, "peaks_and_troughs">("minimum_prominence"),
      method<C, crossover_ranges, "crossover_ranges">("other"),
      method<C, stale_ranges, "stale_ranges">("threshold"),
      method<C, stability_ranges<construction::range_series_stability_detection_v2_absolute>, "stability_ranges_absolute">("value", "window", "min_points"),
      method<C, stability_ranges<construction::range_series_stability_detection_v2_percentage>, "stability_ranges_percentage">("value", "window", "min_points"),
      method<C, threshold_ranges, "threshold_ranges">("min_points", "min_duration", "range_start"),
  }};
}

}  // namespace py
