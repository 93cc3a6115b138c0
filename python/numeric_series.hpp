// The methods of NumericSeries, declared by several units.
#pragma once

#include "python/binding.hpp"

namespace py {

Members numeric_transform_methods();    // numeric_transforms.cpp
Members numeric_range_methods();        // numeric_ranges.cpp
Members numeric_aggregation_methods();  // numeric_aggregation.cpp

// Appends the methods and slots of `more` to `members`.
inline void append(Members& members, Members&& more) {
  members.methods.insert(members.methods.end(), more.methods.begin(), more.methods.end());
  members.slots.insert(members.slots.end(), more.slots.begin(), more.slots.end());
}

}  // namespace py
