/*
 * Builds dataset nodes: a combination of several datasets, a key/value tag on one dataset, and a
 * time shift whose amount is stored in the record's offset field. Each function moves its
 * arguments into the record.
 */
#include "construction/datasets.hpp"

#include <utility>

namespace construction {

wire::Dataset dataset_combine(std::vector<wire::Dataset> datasets) {
  return wire::Dataset::combine({.inputs = std::move(datasets)});
}

wire::Dataset dataset_tag(wire::Dataset input, wire::StringConstant key, wire::StringConstant value) {
  return wire::Dataset::tag({.input = std::move(input), .key = std::move(key), .value = std::move(value)});
}

wire::Dataset dataset_time_shift(wire::Dataset input, wire::Duration shift) {
  return wire::Dataset::timeShift({.input = std::move(input), .offset = std::move(shift)});
}

}  // namespace construction
