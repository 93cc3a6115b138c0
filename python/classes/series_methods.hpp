// Methods that several series classes share, each declared once.
#pragma once

#include <optional>
#include <utility>

#include "construction/numeric_series.hpp"
#include "objects/wire.hpp"
#include "python/classes.hpp"
#include "python/coercion.hpp"

namespace py {

// time_difference and absolute_timestamp of the series class C, whose node
// enters their builders as the Series variant `as_series`.
template <class C, wire::Series (*as_series)(typename C::Node)>
struct TimeMethods {
  // as_series wraps the class's node in the Series variant that the numeric builders take, for
  // example wire::Series::struct_ for StructSeries; an absent time_unit is passed on as empty.
  static Instance<NumericSeries> time_difference(typename C::Node self,
                                                 std::optional<construction::TimeUnit> time_unit) {
    return {construction::numeric_series_time_difference(as_series(std::move(self)), time_unit)};
  }

  // Unlike in time_difference, time_unit is not optional here, which matches the parameter text
  // saying None is not accepted.
  static Instance<NumericSeries> absolute_timestamp(typename C::Node self, construction::TimeUnit time_unit) {
    return {construction::numeric_series_absolute_timestamp(as_series(std::move(self)), time_unit)};
  }

  // These builders let a series class add both methods with one line each; the template arguments
  // fix the class and its node conversion.
  static Method time_difference_method() {
    return method<C, time_difference, "time_difference">("time_unit")
        .doc({.group = Group::conversion,
              .summary = "The time elapsed since the previous point, at every point.",
              .parameters = {"The unit in which the elapsed time is counted. None leaves it to the "
                             "service."},
              .tag = "timeDifference"});
  }

  static Method absolute_timestamp_method() {
    return method<C, absolute_timestamp, "absolute_timestamp">("time_unit")
        .doc({.group = Group::conversion,
              .summary = "The timestamp of every point, as a number counted in a unit of time.",
              .parameters = {"The unit the timestamps are counted in. Required: `None` is not accepted."},
              .tag = "absoluteTimestamp"});
  }
};

}  // namespace py
