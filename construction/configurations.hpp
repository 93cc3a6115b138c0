// Builders of the parameter records that value classes hold: signal-filter
// configurations and the value-to-label ranges of value maps.
#pragma once

#include <optional>

#include "objects/wire.hpp"

namespace construction {

wire::SignalFilterConfiguration signal_filter_configuration_band_pass(wire::DoubleConstant low_passband_frequency,
                                                                      wire::DoubleConstant high_passband_frequency);
wire::SignalFilterConfiguration signal_filter_configuration_band_stop(wire::DoubleConstant low_stopband_frequency,
                                                                      wire::DoubleConstant high_stopband_frequency);

// Values from `start` to `end` map to `output`; an absent bound leaves that
// side open.
wire::RangeMap range_map_create(wire::StringConstant output, std::optional<wire::DoubleConstant> start,
                                std::optional<wire::DoubleConstant> end);

}  // namespace construction
