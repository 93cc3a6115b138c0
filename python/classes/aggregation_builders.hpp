// The state held by GroupWithinRangesBuilder, and the aggregation entry
// points that the series classes share.
#pragma once

#include <optional>
#include <utility>

#include "construction/aggregation.hpp"
#include "objects/wire.hpp"
#include "python/classes.hpp"
#include "python/classes/texts.hpp"
#include "python/coercion.hpp"

namespace py {

// The series to aggregate and the ranges to aggregate it within.
struct GroupWithinRangesState {
  wire::NumericSeries input;
  wire::RangeSeries ranges;
};

// group_by, rolling_time and rolling_points of a series class whose node
// `Self` enters the aggregation as the Series variant `as_series`; the result
// is an instance of the aggregation builder class `Builder`.
template <class Builder, class Self, wire::Series (*as_series)(Self)>
struct AggregationEntryPoints {
  static Instance<Builder> group_by(Self self, Instance<GroupByTags> tags, Instance<GroupByTimestamp> timestamp,
                                    std::optional<Instance<GroupByAlignment>> alignment) {
    return {construction::aggregation_builder_group_by(as_series(std::move(self)), std::move(tags.node),
                                                       std::move(timestamp.node), node_if(std::move(alignment)))};
  }

  static Instance<Builder> rolling_time(Self self, Instance<Duration> window) {
    return {construction::aggregation_builder_rolling_time(as_series(std::move(self)), std::move(window.node))};
  }

  static Instance<Builder> rolling_points(Self self, IntegerConstantInput points) {
    return {construction::aggregation_builder_rolling_points(as_series(std::move(self)), points.build())};
  }

  // The three methods of the series class C.
  template <class C>
  static std::vector<Method> methods() {
    return {
        method<C, group_by, "group_by">("tags", "timestamp", "alignment")
            .doc({.group = Group::aggregation,
                  .summary = "Start an aggregation over groups of series and buckets of time.",
                  .parameters = {"Which series are aggregated together: each series on its own, or all series "
                                 "sharing the values of some tags.",
                                 "How time is bucketed: each timestamp on its own, or buckets of a fixed "
                                 "length.",
                                 "How series with different timestamps are aligned before they are combined. "
                                 "None uses the evaluation context's defaults."},
                  .tag = "groupBy"}),
        method<C, rolling_time, "rolling_time">("window").doc(
            {.group = Group::aggregation,
             .summary = "Start a rolling aggregation over a sliding window of time.",
             .parameters = {"The length of the window that ends at each point."},
             .tag = "rollingTime"}),
        method<C, rolling_points, "rolling_points">("points").doc(
            {.group = Group::aggregation,
             .summary = "Start a rolling aggregation over a sliding window of points.",
             .parameters = {"How many points, up to and including each point, the window holds."},
             .raises = texts::count_overflow,
             .tag = "rollingPoints"}),
    };
  }
};

}  // namespace py
