// The methods of NumericSeries, declared by several units.
#pragma once

#include "objects/wire.hpp"
#include "python/binding/class_registry.hpp"

namespace py {

Members numeric_transform_methods();    // numeric_transforms.cpp
Members numeric_range_methods();        // numeric_ranges.cpp
Members numeric_aggregation_methods();  // numeric_aggregation.cpp

// A point-wise function of a series: the method and the module function.
template <wire::NumericSeries (*make)(wire::Abs)>
wire::NumericSeries math(wire::NumericSeries x) {
  return make({std::move(x)});
}

}  // namespace py
