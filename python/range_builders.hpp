// The states held by the range builder classes.
#pragma once

namespace py {

struct CategoricalEqualityState {};
struct CategoryRangesState {};
struct DurationFilterState {};
struct NumericEqualityState {};
struct ThresholdRangesState {};

}  // namespace py
