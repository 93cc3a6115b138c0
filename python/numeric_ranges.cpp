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

// The peak type is a template argument, so peaks, troughs and peaks_and_troughs share one body,
// and each registered method takes only minimum_prominence, which may be omitted.
template <PeakType selection>
wire::RangeSeries extrema(wire::NumericSeries self, std::optional<wire::DoubleConstant> minimum_prominence) {
  return construction::numeric_series_extrema_ranges(std::move(self), std::move(minimum_prominence), selection);
}

// Returns a ThresholdRangesBuilder holding the series and its persistence settings rather than
// ranges; the module's example finishes it with a comparison, as in
// threshold_ranges(min_points=3).gt(100.0).
Instance<ThresholdRangesBuilder> threshold_ranges(const wire::NumericSeries& self,
                                                  std::optional<IntegerConstantInput> min_points,
                                                  std::optional<Instance<Duration>> min_duration,
                                                  std::optional<construction::RangeStart> range_start) {
  return {{self, persistence(std::move(min_points), std::move(min_duration), range_start)}};
}

}  // namespace

// Each entry binds a function whose first parameter is the series itself; the quoted names are the
// Python parameter names of the remaining parameters, and the string in the template is the method
// name.
Members numeric_range_methods() {
  using C = NumericSeries;
  using namespace construction;
  return {{
      method<C, extrema<PeakType::peak>, "peaks">("minimum_prominence"),
      method<C, extrema<PeakType::trough>, "troughs">("minimum_prominence"),
      method<C, extrema<PeakType::both>, "peaks_and_troughs">("minimum_prominence"),
      method<C, numeric_series_crossover_ranges, "crossover_ranges">("other"),
      method<C, numeric_series_stale_ranges, "stale_ranges">("threshold"),
      method<C, range_series_stability_detection_v2_absolute, "stability_ranges_absolute">("value", "window",
                                                                                          "min_points"),
      method<C, range_series_stability_detection_v2_percentage, "stability_ranges_percentage">("value", "window",
                                                                                              "min_points"),
      method<C, threshold_ranges, "threshold_ranges">("min_points", "min_duration", "range_start"),
  }};
}

}  // namespace py
