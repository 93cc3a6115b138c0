// The methods of NumericSeries that start an aggregation.
#include "python/classes/aggregation_builders.hpp"
#include "python/classes/numeric_series.hpp"

namespace py {

namespace {

// Moves the series and only the node of the ranges instance into the builder's input and ranges
// fields; nothing is aggregated until the returned builder is used.
Instance<GroupWithinRangesBuilder> group_within_ranges(wire::NumericSeries self, Instance<RangeSeries> ranges) {
  return {{.input = std::move(self), .ranges = std::move(ranges.node)}};
}

using Aggregation = AggregationEntryPoints<NumericAggregationBuilder, wire::NumericSeries, wire::Series::numeric>;

}  // namespace

Members numeric_aggregation_methods() {
  Members members{{method<NumericSeries, group_within_ranges, "group_within_ranges">("ranges").doc(
      {.group = Group::aggregation,
       .summary = "Start aggregating the series within each of the given time ranges.",
       .parameters = {"The time ranges; each range gives one aggregated value."}})}};
  // The shared aggregation entry points, set up for NumericAggregationBuilder and the numeric
  // series kind, come after group_within_ranges.
  members.append({Aggregation::methods<NumericSeries>()});
  return members;
}

}  // namespace py
