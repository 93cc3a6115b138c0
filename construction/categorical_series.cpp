/*
 * Wraps an enum series in a time-shift record, with the shift stored in the duration field, or in
 * an aggregation record. The aggregation operator is applied to an AggregationBuilder, not to a
 * series directly.
 */
#include "construction/categorical_series.hpp"

#include <utility>

namespace construction {

wire::EnumSeries categorical_series_time_shift(wire::EnumSeries input, wire::Duration shift) {
  return wire::EnumSeries::timeShiftV2({.input = std::move(input), .duration = std::move(shift)});
}

wire::EnumSeries categorical_series_enum_aggregation(wire::AggregationBuilder builder,
                                                     wire::EnumAggregationOperator aggregation_operator) {
  return wire::EnumSeries::enumAggregation({.input = std::move(builder), .operator_ = std::move(aggregation_operator)});
}

}  // namespace construction
