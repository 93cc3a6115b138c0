// Placeholder until the unit declares these methods.
#include "python/numeric_series.hpp"

py::Members py::numeric_transform_methods() { return {}; }
