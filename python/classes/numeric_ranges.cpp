// The methods of NumericSeries that detect ranges: extrema, crossings, stale
// data, stability, and the threshold builder.
#include "construction/range_series.hpp"
#include "python/classes.hpp"
#include "python/classes/numeric_series.hpp"
#include "python/classes/range_builders.hpp"
#include "python/classes/texts.hpp"
#include "python/coercion.hpp"

namespace py {

namespace {

using construction::PeakType;

// One body serves peaks, troughs and peaks_and_troughs. PeakType is a template argument, so each
// registration below gets its own instantiation with the same Python signature: a series and an
// optional minimum_prominence. When the prominence is left out, it is passed on as an empty
// optional.
template <PeakType selection>
wire::RangeSeries extrema(wire::NumericSeries self, std::optional<wire::DoubleConstant> minimum_prominence) {
  // The selection is the only thing that differs between the three methods' results. The series
  // and the prominence reach numeric_series_extrema_ranges unchanged, moved rather than copied.
  return construction::numeric_series_extrema_ranges(std::move(self), std::move(minimum_prominence), selection);
}

// Starts a builder instead of returning ranges. Only the series and the persistence settings are
// fixed here; the threshold and the comparison come later through builder methods, as in the doc
// example's gt(0.5). The series is taken by const reference and copied into the builder.
Instance<ThresholdRangesBuilder> threshold_ranges(const wire::NumericSeries& self,
                                                  std::optional<IntegerConstantInput> min_points,
                                                  std::optional<Instance<Duration>> min_duration,
                                                  std::optional<construction::RangeStart> range_start) {
  // persistence folds the optional point count, the optional duration and the optional range start
  // into one value. min_points and min_duration are moved in, while range_start, a plain optional
  // enum, is passed as it is.
  return {{self, persistence(std::move(min_points), std::move(min_duration), range_start)}};
}

}  // namespace

// Each entry binds a function to a Python name and lists its keyword names in the order of the
// function's parameters after self. The strings in .parameters follow that same order, one per
// name, so adding or reordering a parameter means editing both lists together.
Members numeric_range_methods() {
  using C = NumericSeries;
  using namespace construction;
  // The three extrema entries differ only in PeakType and texts, and they share one tag.
  // crossover_ranges also accepts a number as other, which becomes a level to cross:
  // s.crossover_ranges(100) finds where s crosses 100. Both stability entries and threshold_ranges
  // list texts::count_overflow, because each of them takes a min_points count.
  return {{
      method<C, extrema<PeakType::peak>, "peaks">("minimum_prominence")
          .doc({.group = Group::ranges,
                .summary = "The time ranges of the peaks (local maxima) of the series.",
                .parameters = {texts::prominence},
                .tag = "extremaRangesV2"}),
      method<C, extrema<PeakType::trough>, "troughs">("minimum_prominence")
          .doc({.group = Group::ranges,
                .summary = "The time ranges of the troughs (local minima) of the series.",
                .parameters = {texts::prominence},
                .tag = "extremaRangesV2"}),
      method<C, extrema<PeakType::both>, "peaks_and_troughs">("minimum_prominence")
          .doc({.group = Group::ranges,
                .summary = "The time ranges of the peaks and troughs (local maxima and minima) of the "
                           "series.",
                .parameters = {texts::prominence},
                .tag = "extremaRangesV2"}),
      method<C, numeric_series_crossover_ranges, "crossover_ranges">("other").doc(
          {.group = Group::ranges,
           .summary = "The time ranges where this series and another cross each other.",
           .parameters = {"The series to cross: a series, a number or a constant (a number gives a "
                          "level to cross)."},
           .tag = "seriesCrossoverRangesNode"}),
      method<C, numeric_series_stale_ranges, "stale_ranges">("threshold")
          .doc({.group = Group::ranges,
                .summary = "The time ranges where the series has no new point for longer than a "
                           "threshold.",
                .details = "Finds gaps in the data, for example a sensor that stopped reporting.",
                .parameters = {"The longest gap that still counts as live data."},
                .tag = "numericStaleRangesV2"}),
      method<C, range_series_stability_detection_v2_absolute, "stability_ranges_absolute">("value", "window",
                                                                                           "min_points")
          .doc({.group = Group::ranges,
                .summary = "The time ranges where the series is stable: within a sliding window its "
                           "values vary by at most a fixed amount.",
                .parameters = {"The largest variation, in the units of the series, that still counts as "
                               "stable.",
                               "The length of the sliding window over which the variation is measured.",
                               "The fewest points a window must hold to be judged. None leaves it to the "
                               "service."},
                .raises = texts::count_overflow,
                .tag = "stabilityDetectionV2"}),
      method<C, range_series_stability_detection_v2_percentage, "stability_ranges_percentage">("value", "window",
                                                                                               "min_points")
          .doc({.group = Group::ranges,
                .summary = "The time ranges where the series is stable: within a sliding window its "
                           "values vary by at most a percentage.",
                .parameters = {"The largest variation, in percent, that still counts as stable.",
                               "The length of the sliding window over which the variation is measured.",
                               "The fewest points a window must hold to be judged. None leaves it to the "
                               "service."},
                .raises = texts::count_overflow,
                .tag = "stabilityDetectionV2"}),
      method<C, threshold_ranges, "threshold_ranges">("min_points", "min_duration", "range_start")
          .doc({.group = Group::ranges,
                .summary = "Start finding the time ranges where the series is above, below or equal to "
                           "a threshold.",
                .details = "The threshold and the comparison come from the builder, so one call can "
                           "serve several thresholds.",
                .example = "speed = NumericSeries.Reference(\"speed\")\n"
                           "moving = speed.threshold_ranges(min_duration=Duration.Seconds(5)).gt(0.5)",
                .parameters = {texts::min_points, texts::min_duration, texts::range_start},
                .raises = texts::count_overflow}),
  }};
}

}  // namespace py
