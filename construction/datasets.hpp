// Builders of datasets: combinations, tags and time shifts of the datasets
// that selections read from.
#pragma once

#include <vector>

#include "objects/wire.hpp"

namespace construction {

// The datasets in the order given.
wire::Dataset dataset_combine(std::vector<wire::Dataset> datasets);
wire::Dataset dataset_tag(wire::Dataset input, wire::StringConstant key, wire::StringConstant value);
wire::Dataset dataset_time_shift(wire::Dataset input, wire::Duration shift);

}  // namespace construction
