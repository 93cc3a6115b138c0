// The Python classes of the module and the wire node (or builder state) an
// instance of each holds. Each class family's unit defines `members()`.
#pragma once

#include "objects/wire.hpp"
#include "python/binding.hpp"

namespace py {

// Builder states, defined by the units of the builder classes.
struct CategoricalEqualityState;
struct CategoryRangesState;
struct DurationFilterState;
struct NumericEqualityState;
struct GroupWithinRangesState;
struct ThresholdRangesState;

#define COMPUTE_CLASS(Name, NodeType)           \
  struct Name {                                 \
    using Node = NodeType;                      \
    static constexpr const char* name = #Name;  \
    static inline PyTypeObject* type = nullptr; \
    static Members members();                   \
  }

COMPUTE_CLASS(NumericSeries, wire::NumericSeries);
COMPUTE_CLASS(CategoricalSeries, wire::EnumSeries);
COMPUTE_CLASS(RangeSeries, wire::RangeSeries);
COMPUTE_CLASS(StructSeries, wire::StructSeries);
COMPUTE_CLASS(ConstantNumericSeries, wire::ConstantNumericSeries);
COMPUTE_CLASS(IntegerConstant, wire::IntegerConstant);
COMPUTE_CLASS(StringConstant, wire::StringConstant);
COMPUTE_CLASS(Dataset, wire::Dataset);
COMPUTE_CLASS(Sampling, wire::Sampling);
COMPUTE_CLASS(BooleanSeries, wire::BooleanSeries);
COMPUTE_CLASS(NumericAggregationBuilder, wire::AggregationBuilder);
COMPUTE_CLASS(CategoricalAggregationBuilder, wire::AggregationBuilder);
COMPUTE_CLASS(StructAggregationBuilder, wire::AggregationBuilder);
COMPUTE_CLASS(NumericAggregationOperator, wire::NumericAggregationOperator);
COMPUTE_CLASS(NegativeValueConfiguration, wire::NegativeValueConfiguration);
COMPUTE_CLASS(Duration, wire::Duration);
COMPUTE_CLASS(SignalFilterConfiguration, wire::SignalFilterConfiguration);
COMPUTE_CLASS(FloatConstant, wire::DoubleConstant);
COMPUTE_CLASS(UnboundedRangeBehavior, wire::UnboundedRangeBehavior);
COMPUTE_CLASS(UdfSource, wire::UdfSource);
COMPUTE_CLASS(EnumAggregationOperator, wire::EnumAggregationOperator);
COMPUTE_CLASS(GroupByTags, wire::GroupByTags);
COMPUTE_CLASS(GroupByTimestamp, wire::GroupByTimestamp);
COMPUTE_CLASS(GroupByAlignment, wire::GroupByAlignment);
COMPUTE_CLASS(RangeMap, wire::RangeMap);
COMPUTE_CLASS(CategoricalEqualityBuilder, CategoricalEqualityState);
COMPUTE_CLASS(CategoryRangesBuilder, CategoryRangesState);
COMPUTE_CLASS(DurationFilterBuilder, DurationFilterState);
COMPUTE_CLASS(NumericEqualityBuilder, NumericEqualityState);
COMPUTE_CLASS(GroupWithinRangesBuilder, GroupWithinRangesState);
COMPUTE_CLASS(ThresholdRangesBuilder, ThresholdRangesState);
COMPUTE_CLASS(ComputeNodeWithContext, wire::ComputeNodeWithContext);

#undef COMPUTE_CLASS

}  // namespace py
