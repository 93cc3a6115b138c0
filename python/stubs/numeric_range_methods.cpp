// Placeholder until the unit declares these methods.
#include "python/numeric_series.hpp"

py::Members py::numeric_range_methods() { return {}; }
