// Placeholder until the class's unit declares its members.
#include "python/aggregation_builders.hpp"
#include "python/classes.hpp"
#include "python/range_builders.hpp"

py::Members py::GroupByTimestamp::members() { return {}; }
