// Builders of struct series and of numeric series read from their fields.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "construction/options.hpp"
#include "objects/wire.hpp"

namespace construction {

// One field per distinct name; of repeated names the last series wins.
wire::StructSeries struct_series_combine(std::vector<std::pair<wire::String, wire::Series>> inputs);

wire::NumericSeries struct_series_extract_numeric(wire::StructSeries input,
                                                  std::vector<wire::StringConstant> field_path,
                                                  std::optional<NumericDataType> data_type);

}  // namespace construction
