// The methods of NumericSeries, declared by several units.
#pragma once

#include "python/binding.hpp"

namespace py {

Members numeric_transform_methods();    // numeric_transforms.cpp
Members numeric_range_methods();        // numeric_ranges.cpp
Members numeric_aggregation_methods();  // numeric_aggregation.cpp

}  // namespace py
