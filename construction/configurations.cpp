/*
 * Builds parameter records: band-pass and band-stop filter configurations, each from a low and a
 * high frequency, and the RangeMap entries that numeric_series_value_map turns into labels.
 */
#include "construction/configurations.hpp"

#include <utility>

namespace construction {

wire::SignalFilterConfiguration signal_filter_configuration_band_pass(wire::DoubleConstant low_passband_frequency,
                                                                      wire::DoubleConstant high_passband_frequency) {
  return wire::SignalFilterConfiguration::bandPass({.lowPassbandFrequency = std::move(low_passband_frequency),
                                                    .highPassbandFrequency = std::move(high_passband_frequency)});
}

wire::SignalFilterConfiguration signal_filter_configuration_band_stop(wire::DoubleConstant low_stopband_frequency,
                                                                      wire::DoubleConstant high_stopband_frequency) {
  return wire::SignalFilterConfiguration::bandStop({.lowStopbandFrequency = std::move(low_stopband_frequency),
                                                    .highStopbandFrequency = std::move(high_stopband_frequency)});
}

// The parameters put output first, but the fields are declared start, end, output. The initializer
// must follow that declaration order, as C++ designated initializers require, so moving output
// first here would not compile.
wire::RangeMap range_map_create(wire::StringConstant output, std::optional<wire::DoubleConstant> start,
                                std::optional<wire::DoubleConstant> end) {
  return {.start = std::move(start), .end = std::move(end), .output = std::move(output)};
}

}  // namespace construction
