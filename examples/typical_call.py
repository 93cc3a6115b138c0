"""Builds a few expressions over time series and prints their wire JSON, and one whole request."""

import datetime
import pickle

import _compute as c

run = c.Dataset.Run("ri.run.42")
speed = c.NumericSeries.SelectNumeric(name="speed", dataset=run)
temperature = c.NumericSeries.SelectNumeric(name="engine_temperature", dataset=run)

# The typical call: where twice the speed stays above 10 for three points.
fast = (c.NumericSeries.SelectNumeric(name="speed") * 2).threshold_ranges(min_points=3).gt(10.0)

# Ranges combined and used as a filter.
moving = speed.threshold_ranges(min_duration=c.Duration.Seconds(5)).gt(0.5)
hot = temperature.threshold_ranges().ge(c.FloatConstant.Reference("max_temperature"))
hot_while_moving = c.RangeSeries.Intersect([moving, hot])

# Derivatives, rolling windows and aggregations.
acceleration = speed.derivative(time_unit="seconds")
smoothed = acceleration.rolling_time(c.Duration.Seconds(30)).mean()

# Numbers mapped to categories, and categories back to ranges.
gear = speed.value_map(
    [c.RangeMap("low", end=20.0), c.RangeMap("high", start=20.0)],
    default="unknown",
)
in_high_gear = gear.category_ranges(min_points=2).is_in(["high"])

# JSON and pickles read back into the same expression.
read_back = c.RangeSeries.from_json(hot_while_moving.to_json())
unpickled = pickle.loads(pickle.dumps(in_high_gear))

# A template whose variables a request binds.
template = c.NumericSeries.Reference("speed").rolling_time(c.Duration.Reference("window")).mean()
request = (
    template.threshold_ranges(min_points=3)
    .gt(c.FloatConstant.Reference("speed_limit"))
    .with_context(
        {
            "speed": speed,
            "speed_limit": 30.0,
            "window": datetime.timedelta(seconds=30),
        }
    )
)

examples = {
    "the typical call": fast.to_json(),
    "hot while moving": hot_while_moving.to_json(),
    "smoothed acceleration within those ranges": smoothed.filter_within(hot_while_moving).to_json(),
    "time in high gear": in_high_gear.to_json(),
    "a duration bound later": (
        c.Duration.Minutes(5) - c.Duration.Seconds(c.IntegerConstant.Reference("grace"))
    ).to_json(),
    "hot while moving, read back from its JSON": read_back.to_json(),
    "time in high gear, unpickled": unpickled.to_json(),
    "a whole request: the template with its variables bound": request.to_json(),
}

for title, json in examples.items():
    print(f"# {title}")
    print(json)
