"""What the stub's types promise is accepted: any Mapping where a dict is taken, a timedelta where a Duration is; and
a name that repeats in a mapping (or a keyword given twice) is refused instead of silently merged."""

import collections
import collections.abc
import datetime
import itertools
import signal
import types

import pytest

import _compute as c

N, CS, D = c.NumericSeries, c.CategoricalSeries, c.Duration
speed = N.SelectNumeric(name="speed")
gear = CS.Reference("gear")
run = c.Dataset.Run("ri.run.42")
template = N.Reference("speed") * c.FloatConstant.Reference("gain")


class Twin(str):
    """A str that hashes apart from the str of the same text, so one dict can hold both."""

    def __hash__(self):
        return id(self)

    def __eq__(self, other):
        return self is other


class Pairs(collections.abc.Mapping):
    """A mapping that is no dict, read through keys() and __getitem__."""

    def __init__(self, pairs):
        self.pairs = list(pairs)

    def keys(self):
        return [key for key, _ in self.pairs]

    def __getitem__(self, key):
        return next(value for name, value in self.pairs if name == key)

    def __iter__(self):
        return iter(self.keys())

    def __len__(self):
        return len(self.pairs)


class Ordered(dict):
    def items(self):
        raise AssertionError("a dict subclass is read through the dict's own items")


# Each parameter that takes a mapping: a call with it, the entries it is given, and the noun of its names.
MAPPING_PARAMETERS = {
    "variables": (lambda m: template.with_context(m, allow_unbound=True), {"gain": 3.6, "speed": speed}, "variable"),
    "dataset_references": (
        lambda m: template.with_context(None, m, allow_unbound=True),
        {"a": run},
        "dataset reference",
    ),
    "StructSeries.Combine": (lambda m: c.StructSeries.Combine(m), {"x": speed, "g": gear}, "field"),
    "to_numeric": (lambda m: gear.to_numeric(m), {"low": 1.0, "high": 2.0}, "label"),
    "Refprop": (lambda m: N.Refprop(m, "water", "mass_density"), {"temperature": speed, "pressure": 1.0}, "property"),
}
MAPPINGS = {
    "dict subclass": Ordered,
    "mappingproxy": lambda d: types.MappingProxyType(dict(d)),
    "ChainMap": lambda d: collections.ChainMap(dict(d)),
    "Mapping": lambda d: Pairs(d.items()),
}


@pytest.mark.parametrize("kind", MAPPINGS)
@pytest.mark.parametrize("parameter", MAPPING_PARAMETERS)
def test_any_mapping_is_read_like_a_dict(parameter, kind):
    call, entries, _ = MAPPING_PARAMETERS[parameter]
    assert call(MAPPINGS[kind](entries)).to_json() == call(dict(entries)).to_json()


@pytest.mark.parametrize("parameter", MAPPING_PARAMETERS)
def test_what_is_no_mapping_keeps_its_message(parameter):
    call, entries, _ = MAPPING_PARAMETERS[parameter]
    with pytest.raises(TypeError, match=r"^'list' object is not an instance of 'dict'(\n|$)"):
        call(list(entries.items()))


@pytest.mark.parametrize("parameter", MAPPING_PARAMETERS)
def test_a_name_given_twice_is_refused(parameter):
    call, entries, noun = MAPPING_PARAMETERS[parameter]
    name, value = next(iter(entries.items()))
    with pytest.raises(ValueError, match=rf"^duplicate {noun} name '{name}'(\n|$)"):
        call({Twin(name): value, **entries})
    with pytest.raises(ValueError, match=rf"^duplicate {noun} name '{name}'(\n|$)"):
        call(Pairs([*entries.items(), (name, value)]))  # keys() that repeat


def test_the_binding_that_would_have_been_dropped_is_refused_not_merged():
    with pytest.raises(ValueError, match=r"^duplicate variable name 'limit'(\n|$)"):
        N.Reference("x").with_context({Twin("limit"): 1.0, "limit": 2.0}, allow_unbound=True)


@pytest.mark.parametrize(
    "call",
    [
        lambda: c.RangeMap("low", **{Twin("start"): 1.0, "start": 2.0}),
        lambda: speed.threshold_ranges(**{Twin("min_points"): 1, "min_points": 2}),
    ],
    ids=["RangeMap", "method"],
)
def test_a_keyword_given_twice_is_refused(call):
    with pytest.raises(ValueError, match=r"^duplicate keyword name '(start|min_points)'(\n|$)"):
        call()


def test_a_mapping_that_fails_keeps_its_error():
    class Broken(Pairs):
        def __getitem__(self, key):
            raise LookupError(key)

    with pytest.raises(LookupError):
        gear.to_numeric(Broken([("low", 1.0)]))


def test_an_endless_mapping_can_be_interrupted():
    # keys() and __getitem__ are C functions here, so no Python code runs that would check for signals.
    class Endless(collections.abc.Mapping):
        keys = staticmethod(lambda: itertools.repeat("a"))
        __getitem__ = {"a": 1.0}.__getitem__
        __iter__ = __len__ = None

    class Stop(Exception):
        pass

    def stop(*_):
        raise Stop

    previous = signal.signal(signal.SIGALRM, stop)
    try:
        signal.setitimer(signal.ITIMER_REAL, 0.2)
        with pytest.raises(Stop):
            gear.to_numeric(Endless())
    finally:
        signal.setitimer(signal.ITIMER_REAL, 0)
        signal.signal(signal.SIGALRM, previous)


# --- durations -------------------------------------------------------------------------


@pytest.mark.parametrize(
    "delta, duration",
    [
        (datetime.timedelta(seconds=30), D.Seconds(30)),
        (datetime.timedelta(milliseconds=1500), D.Milliseconds(1500)),
        (datetime.timedelta(seconds=-5), D.Seconds(-5)),
        (datetime.timedelta(days=-1), D.Days(-1)),
        (datetime.timedelta(days=2), D.Days(2)),
        (datetime.timedelta(hours=30), D.Hours(30)),
        (datetime.timedelta(minutes=90), D.Minutes(90)),
        (datetime.timedelta(microseconds=1), D.Nanoseconds(1000)),
        (datetime.timedelta(0), D.Days(0)),
        (datetime.timedelta(seconds=2**31 - 1), D.Seconds(2**31 - 1)),
        (datetime.timedelta(seconds=-(2**31)), D.Seconds(-(2**31))),
        (datetime.timedelta(days=999_999_999), D.Days(999_999_999)),
        (datetime.timedelta.min, D.Days(-999_999_999)),
    ],
    ids=str,
)
def test_a_timedelta_becomes_the_largest_exact_unit(delta, duration):
    assert speed.rolling_time(delta).mean().to_json() == speed.rolling_time(duration).mean().to_json()


@pytest.mark.parametrize(
    "delta, message",
    [
        (
            datetime.timedelta(seconds=3, microseconds=1),
            "datetime.timedelta(seconds=3, microseconds=1) has no exact Duration: 3,000,001,000 ns does not fit in 32 "
            "bits, and no larger unit divides it",
        ),
        (
            datetime.timedelta(seconds=2**31),
            "datetime.timedelta(days=24855, seconds=11648) has no exact Duration: 2,147,483,648 s does not fit in 32 "
            "bits, and no larger unit divides it",
        ),
        (
            datetime.timedelta.max,
            "datetime.timedelta(days=999999999, seconds=86399, microseconds=999999) has no exact Duration: "
            "86,399,999,999,999,999,999,000 ns does not fit in 32 bits, and no larger unit divides it",
        ),
    ],
    ids=["3 s 1 us", "2**31 s", "max"],
)
def test_a_timedelta_without_an_exact_duration_is_refused_by_name(delta, message):
    with pytest.raises(ValueError) as raised:
        speed.rolling_time(delta)
    assert str(raised.value) == message


def test_a_timedelta_subclass_is_read_through_the_base_type():
    class Lying(datetime.timedelta):
        days = seconds = microseconds = property(lambda self: 7)

        def __repr__(self):
            return "lying"

    assert speed.time_shift(Lying(seconds=30)).to_json() == speed.time_shift(D.Seconds(30)).to_json()
    with pytest.raises(ValueError, match=r"^([\w.]+\.)?Lying\(seconds=3, microseconds=1\) has no exact Duration"):
        speed.time_shift(Lying(seconds=3, microseconds=1))


# Every kind of parameter that takes a Duration: required, optional, of a builder, of another class.
DURATION_CALLS = [
    lambda d: speed.rolling_time(d).mean(),
    lambda d: speed.threshold_ranges(min_duration=d).gt(1.0),
    lambda d: (speed > 1).ranges(min_duration=d),
    lambda d: speed.threshold_ranges().gt(1.0).pad_both(d),
    lambda d: speed.stale_ranges(d),
    lambda d: run.time_shift(d),
    lambda d: c.GroupByTimestamp.Every(d),
    lambda d: gear.resample(d),
]


@pytest.mark.parametrize("call", DURATION_CALLS)
def test_every_duration_parameter_takes_a_timedelta(call):
    assert call(datetime.timedelta(minutes=5)).to_json() == call(D.Minutes(5)).to_json()


@pytest.mark.parametrize(
    "combine",
    [lambda a, b: a + b, lambda a, b: a - b, lambda a, b: b + a, lambda a, b: b - a],
    ids=["d + t", "d - t", "t + d", "t - d"],
)
def test_duration_operators_take_a_timedelta(combine):
    made = combine(D.Seconds(1), datetime.timedelta(seconds=2))
    assert type(made) is D
    assert made.to_json() == combine(D.Seconds(1), D.Seconds(2)).to_json()


def test_duration_operators_refuse_other_operands():
    with pytest.raises(TypeError, match="unsupported operand"):
        D.Seconds(1) + 2
    with pytest.raises(ValueError, match="has no exact Duration"):
        D.Seconds(1) + datetime.timedelta(seconds=3, microseconds=1)
