// The module's entries, in registration order: the classes, their order in
// __all__ and in the type stub, and the module functions all come from this
// one list. ENTRY_CLASS(Name, Node) is a class whose instances hold a Node;
// ENTRY_FUNCTION(name) a module function, declared in module_functions.hpp.
#pragma once

// An X-macro: each user passes two macros, and every entry expands through one of them in the
// order listed. Several classes can share a node type, as the three aggregation builders share
// wire::AggregationBuilder. The builder classes hold State structs, not wire nodes. A new entry
// should go at the end, so that earlier entries keep their positions.
#define COMPUTE_REGISTRY(ENTRY_CLASS, ENTRY_FUNCTION)                       \
  ENTRY_CLASS(NumericSeries, wire::NumericSeries)                           \
  ENTRY_CLASS(CategoricalSeries, wire::EnumSeries)                          \
  ENTRY_CLASS(RangeSeries, wire::RangeSeries)                               \
  ENTRY_CLASS(StructSeries, wire::StructSeries)                             \
  ENTRY_CLASS(ConstantNumericSeries, wire::ConstantNumericSeries)           \
  ENTRY_CLASS(IntegerConstant, wire::IntegerConstant)                       \
  ENTRY_CLASS(StringConstant, wire::StringConstant)                         \
  ENTRY_CLASS(Dataset, wire::Dataset)                                       \
  ENTRY_CLASS(Sampling, wire::Sampling)                                     \
  ENTRY_CLASS(BooleanSeries, wire::BooleanSeries)                           \
  ENTRY_CLASS(NumericAggregationBuilder, wire::AggregationBuilder)          \
  ENTRY_CLASS(CategoricalAggregationBuilder, wire::AggregationBuilder)      \
  ENTRY_CLASS(StructAggregationBuilder, wire::AggregationBuilder)           \
  ENTRY_CLASS(NumericAggregationOperator, wire::NumericAggregationOperator) \
  ENTRY_CLASS(NegativeValueConfiguration, wire::NegativeValueConfiguration) \
  ENTRY_CLASS(Duration, wire::Duration)                                     \
  ENTRY_CLASS(SignalFilterConfiguration, wire::SignalFilterConfiguration)   \
  ENTRY_CLASS(FloatConstant, wire::DoubleConstant)                          \
  ENTRY_CLASS(UnboundedRangeBehavior, wire::UnboundedRangeBehavior)         \
  ENTRY_CLASS(UdfSource, wire::UdfSource)                                   \
  ENTRY_CLASS(EnumAggregationOperator, wire::EnumAggregationOperator)       \
  ENTRY_CLASS(GroupByTags, wire::GroupByTags)                               \
  ENTRY_CLASS(GroupByTimestamp, wire::GroupByTimestamp)                     \
  ENTRY_CLASS(GroupByAlignment, wire::GroupByAlignment)                     \
  ENTRY_CLASS(RangeMap, wire::RangeMap)                                     \
  ENTRY_CLASS(CategoricalEqualityBuilder, CategoricalEqualityState)         \
  ENTRY_CLASS(CategoryRangesBuilder, CategoryRangesState)                   \
  ENTRY_CLASS(DurationFilterBuilder, DurationFilterState)                   \
  ENTRY_CLASS(NumericEqualityBuilder, NumericEqualityState)                 \
  ENTRY_CLASS(GroupWithinRangesBuilder, GroupWithinRangesState)             \
  ENTRY_CLASS(ThresholdRangesBuilder, ThresholdRangesState)                 \
  ENTRY_FUNCTION(abs)                                                       \
  ENTRY_FUNCTION(cos)                                                       \
  ENTRY_FUNCTION(sin)                                                       \
  ENTRY_FUNCTION(tan)                                                       \
  ENTRY_FUNCTION(acos)                                                      \
  ENTRY_FUNCTION(asin)                                                      \
  ENTRY_FUNCTION(ln)                                                        \
  ENTRY_FUNCTION(log10)                                                     \
  ENTRY_FUNCTION(sqrt)                                                      \
  ENTRY_FUNCTION(atan2)                                                     \
  ENTRY_FUNCTION(max)                                                       \
  ENTRY_FUNCTION(mean)                                                      \
  ENTRY_FUNCTION(min)                                                       \
  ENTRY_FUNCTION(sum)                                                       \
  ENTRY_FUNCTION(product)                                                   \
  ENTRY_FUNCTION(numeric_if_else)                                           \
  /* After the functions, so that every earlier entry keeps its place. */   \
  ENTRY_CLASS(ComputeNodeWithContext, wire::ComputeNodeWithContext)

// Takes any arguments and expands to nothing. Passing it as one of COMPUTE_REGISTRY's parameters
// walks only the other kind of entry, for example COMPUTE_REGISTRY(X, COMPUTE_NO_ENTRY) for the
// classes alone.
#define COMPUTE_NO_ENTRY(...)
