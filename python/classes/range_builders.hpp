// The states held by the range builder classes, and the creation of a
// CategoryRangesBuilder for CategoricalSeries.category_ranges.
#pragma once

#include <optional>
#include <vector>

#include "construction/options.hpp"
#include "objects/wire.hpp"
#include "python/classes.hpp"
#include "python/coercion.hpp"

namespace py {

// The persistence settings shared by the comparisons of one builder.
struct Persistence {
  std::optional<wire::IntegerConstant> min_points;
  std::optional<wire::Duration> min_duration;
  std::optional<construction::RangeStart> range_start;
};

struct ThresholdRangesState {
  wire::NumericSeries input;
  Persistence persistence;
};

struct CategoryRangesState {
  wire::EnumSeries input;
  Persistence persistence;
};

struct DurationFilterState {
  wire::RangeSeries input;
  std::optional<construction::UnboundedBehavior> unbounded_behavior;
};

struct NumericEqualityState {
  std::vector<wire::NumericSeries> inputs;
  std::optional<wire::DoubleConstant> tolerance;
  Persistence persistence;
};

struct CategoricalEqualityState {
  std::vector<wire::EnumSeries> inputs;
  Persistence persistence;
};

// The settings as given to a creating method; a Python int for `min_points`
// becomes a 32-bit literal here, after every argument was converted.
Persistence persistence(std::optional<IntegerConstantInput>&& min_points,
                        std::optional<Instance<Duration>>&& min_duration,
                        std::optional<construction::RangeStart> range_start);

// category_ranges(min_points=None, min_duration=None, range_start=None), to
// bind as a method of CategoricalSeries.
Instance<CategoryRangesBuilder> category_ranges(const wire::EnumSeries& self,
                                                std::optional<IntegerConstantInput> min_points,
                                                std::optional<Instance<Duration>> min_duration,
                                                std::optional<construction::RangeStart> range_start);

}  // namespace py
