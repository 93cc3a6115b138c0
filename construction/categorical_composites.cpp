/*
 * Each function builds one enum-series or range-series record around its input by moving the
 * arguments in. Only the numeric mapping does more: it first turns its pairs into map entries.
 */
#include "construction/categorical_composites.hpp"

namespace construction {

wire::EnumSeries categorical_series_resample(wire::EnumSeries input, wire::Duration interval) {
  return wire::EnumSeries::resampleV2({.input = std::move(input), .interval = std::move(interval)});
}

wire::EnumSeries categorical_series_nth_point_downsample(wire::EnumSeries input, wire::IntegerConstant n) {
  return wire::EnumSeries::nthPointDownsample({.input = std::move(input), .n = std::move(n)});
}

// The ranges are stored in the record's filter field, the same field the numeric filter_within
// fills.
wire::EnumSeries categorical_series_filter_within(wire::EnumSeries input, wire::RangeSeries ranges) {
  return wire::EnumSeries::filterTransformation({.input = std::move(input), .filter = std::move(ranges)});
}

wire::RangeSeries categorical_series_stale_ranges(wire::EnumSeries input, wire::Duration threshold) {
  return wire::RangeSeries::categoricalStaleRangesV2({.input = std::move(input), .threshold = std::move(threshold)});
}

wire::NumericSeries categorical_series_to_numeric(wire::EnumSeries input,
                                                  std::vector<std::pair<wire::String, wire::DoubleConstant>> mapping,
                                                  std::optional<wire::DoubleConstant> default_value) {
  // The entries keep the order of mapping, and reserve sizes the vector once so the pushes do not
  // reallocate. Each pair is moved out of mapping, which is a by-value parameter owned here, so a
  // caller that passed a copy keeps its own data.
  std::vector<wire::Map<wire::String, wire::DoubleConstant>::Entry> entries;
  entries.reserve(mapping.size());
  for (auto& [category, value] : mapping) entries.push_back({std::move(category), std::move(value)});
  return wire::NumericSeries::enumToNumeric(
      {.input = std::move(input), .mapping = std::move(entries), .defaultValue = std::move(default_value)});
}

}  // namespace construction
