"""Expression-building code shared by `_compute` and its pure-Python peers.

Every function takes the API (the module or a peer) as its first argument, so all three
run the same Python-level calls.
"""


def typical_call(api):
    return (api.NumericSeries.SelectNumeric(name="speed") * 2).threshold_ranges(min_points=3).gt(10.0).to_json()


WORKLOAD_OPERATIONS = 17


def workload(api):
    """A vehicle-monitoring request of 17 chained operations over one run; returns its two outputs."""
    run = api.Dataset.Run("ri.run.7")
    speed = api.NumericSeries.SelectNumeric(name="speed", dataset=run)
    temperature = api.NumericSeries.SelectNumeric(name="temperature", dataset=run)
    pressure = api.NumericSeries.SelectNumeric(name="pressure", dataset=run)

    kmh = speed * 3.6
    acceleration = kmh.derivative("seconds")
    smooth = acceleration.rolling_time(api.Duration.Seconds(30)).mean()
    celsius = temperature - 273.15
    hot = celsius.threshold_ranges(min_points=3).gt(80.0)
    accelerating = smooth.threshold_ranges(min_points=5, min_duration=api.Duration.Seconds(10)).ge(2.5)
    low_pressure = (pressure / 100.0).threshold_ranges().lt(0.5)
    alarm = api.RangeSeries.Union([hot, low_pressure])
    window = api.RangeSeries.Intersect([alarm, accelerating])
    bands = celsius.value_map(
        [api.RangeMap("cold", end=20.0), api.RangeMap("warm", start=20.0, end=80.0), api.RangeMap("hot", start=80.0)],
        "unknown",
    )
    warm = bands.category_ranges().is_in(["warm", "hot"])
    focus = api.RangeSeries.Intersect([window, warm])
    load = (kmh * 0.5 + celsius).filter_within(focus)
    per_minute = load.group_by(api.GroupByTags.Current(), api.GroupByTimestamp.Every(api.Duration.Minutes(1))).mean()
    return per_minute, focus


def workload_json(api):
    per_minute, focus = workload(api)
    return per_minute.to_json(), focus.to_json()


def plus_one_chain(api, operations):
    series = api.NumericSeries.SelectNumeric(name="x")
    for _ in range(operations):
        series = series + 1
    return series


def varying_chain(api, operations):
    """Two operations per step, each step with its own constant."""
    series = api.NumericSeries.SelectNumeric(name="x")
    for step in range(operations // 2):
        series = series * 1.5 + step
    return series


def balanced_tree(api, depth):
    """Sums of sums over 2**depth selected signals: 2**(depth + 1) - 1 series nodes, depth + 1 deep."""
    level = [api.NumericSeries.SelectNumeric(name=f"signal{i}") for i in range(2**depth)]
    while len(level) > 1:
        level = [level[i] + level[i + 1] for i in range(0, len(level), 2)]
    return level[0]


def wide_sum(api, terms):
    """One sum over `terms` small expressions, each two operations on a selected signal: a wide, shallow tree."""
    return api.NumericSeries.Sum([api.NumericSeries.SelectNumeric(name=f"signal{i}") * 1.5 + i for i in range(terms)])


def derivative_sum(api, terms):
    """One sum over `terms` derivatives of scaled and shifted selected signals: the large tree of the peer tables."""
    return api.NumericSeries.Sum(
        [(api.NumericSeries.SelectNumeric(name=f"ch{i}") * 3.6 + i).derivative("seconds") for i in range(terms)]
    )
