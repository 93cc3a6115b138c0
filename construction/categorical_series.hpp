// Builders of categorical (enum) series nodes.
#pragma once

#include "objects/wire.hpp"

namespace construction {

wire::EnumSeries categorical_series_time_shift(wire::EnumSeries input, wire::Duration shift);
wire::EnumSeries categorical_series_enum_aggregation(wire::AggregationBuilder builder,
                                                     wire::EnumAggregationOperator aggregation_operator);

}  // namespace construction
