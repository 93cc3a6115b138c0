"""Common mistakes and the notes that explain them: what the parameter accepts, what it was given, and what
finishes an unfinished builder. The messages themselves stay as they were."""

import datetime
import sys

import pytest
from conftest import notes

import _compute as c

N, R = c.NumericSeries, c.RangeSeries
speed = N.SelectNumeric(name="speed")
builder = speed.threshold_ranges(min_points=3)
THRESHOLD_FINISHED = "a ThresholdRangesBuilder is finished with .gt(), .ge(), .lt(), .le(), .eq() or .ne()"

# (call, exception, start of the message, notes after "while processing '<parameter>'")
MISTAKES = {
    "float for an integer": (
        lambda: speed.head(2.5),
        TypeError,
        "failed to extract enum IntegerConstantInput ('Wrapped | Integer')",
        "num_points",
        ["'num_points' accepts an int or an IntegerConstant; got float (2.5)"],
    ),
    "str for a list": (
        lambda: R.Intersect("abc"),
        TypeError,
        "Can't extract `str` to `Vec`",
        "inputs",
        ["'inputs' accepts a list of RangeSeries; got str"],
    ),
    "builder for a series": (
        lambda: speed.filter_within(builder),
        TypeError,
        "'ThresholdRangesBuilder' object is not an instance of",
        "ranges",
        ["'ranges' accepts a RangeSeries; got ThresholdRangesBuilder", THRESHOLD_FINISHED],
    ),
    "builder in a list": (
        lambda: R.Intersect([builder.gt(1.0), builder]),
        TypeError,
        "'ThresholdRangesBuilder' object is not",
        "inputs",
        ["'inputs' accepts a list of RangeSeries; got ThresholdRangesBuilder at index 1 of a list", THRESHOLD_FINISHED],
    ),
    "aggregation builder for a series": (
        lambda: N.Sum((speed, speed.rolling_time(c.Duration.Seconds(5)))),
        TypeError,
        "failed to extract enum NumericSeriesInput",
        "inputs",
        [
            "'inputs' accepts a list of NumericSeries, numbers, FloatConstants or ConstantNumericSeries; "
            "got NumericAggregationBuilder at index 1 of a tuple",
            "a NumericAggregationBuilder is finished with .sum(), .mean(), .min(), .max(), .std(), "
            ".root_mean_square(), .count(), .percentile(), .numeric_aggregation(), .udf(), .rust_udf(), "
            ".enum_udf() or .rust_enum_udf()",
        ],
    ),
    "str in a list of numbers": (
        lambda: N.Sum([1.0, "x"]),
        TypeError,
        "failed to extract enum NumericSeriesInput",
        "inputs",
        [
            "'inputs' accepts a list of NumericSeries, numbers, FloatConstants or ConstantNumericSeries; "
            "got str at index 1 of a list"
        ],
    ),
    "value of a mapping": (
        lambda: c.StructSeries.Combine({"a": speed, "b": 1}),
        TypeError,
        "Expected one of: enum",
        "inputs",
        [
            "'inputs' accepts a mapping from str to CategoricalSeries, NumericSeries or StructSeries; "
            "got int (1) at key 'b' of a dict"
        ],
    ),
    "key of a mapping": (
        lambda: c.CategoricalSeries.Reference("gear").to_numeric({1: 2.0}),
        TypeError,
        "'int' object is not an instance of 'str'",
        "mapping",
        ["'mapping' accepts a mapping from str to FloatConstants or numbers; got int (1) as a key of a dict"],
    ),
    "list for a mapping": (
        lambda: speed.with_context([("limit", 1.0)]),
        TypeError,
        "'list' object is not an instance of 'dict'",
        "variables",
        [
            "'variables' accepts a mapping from str to a float, an int (not a bool), a str, a set or "
            "frozenset of str, a datetime.timedelta, a timezone-aware datetime.datetime, a NumericSeries, "
            "CategoricalSeries, RangeSeries or StructSeries, or a ComputeNodeWithContext, or None; got list"
        ],
    ),
    "int for a duration": (
        lambda: speed.rolling_time(30),
        TypeError,
        "'int' object is not an instance of 'Duration'",
        "window",
        ["'window' accepts a Duration or a datetime.timedelta; got int (30)"],
    ),
    "str for an optional duration": (
        lambda: speed.threshold_ranges(min_duration="5s"),
        TypeError,
        "'str' object is not an instance of 'Duration'",
        "min_duration",
        ["'min_duration' accepts a Duration or a datetime.timedelta, or None; got str"],
    ),
    "int for a bool": (
        lambda: speed.with_context({}, allow_unbound=1),
        TypeError,
        "'int' object is not an instance of 'bool'",
        "allow_unbound",
        ["'allow_unbound' accepts True or False; got int (1)"],
    ),
    "None for a series": (
        lambda: speed.filter_within(None),
        TypeError,
        "'None' is not an instance of 'RangeSeries'",
        "ranges",
        ["'ranges' accepts a RangeSeries; got None"],
    ),
    "int for JSON": (
        lambda: N.from_json(5),
        TypeError,
        "'int' object is not str or a bytes-like object",
        "text",
        ["'text' accepts a str or a bytes-like object; got int (5)"],
    ),
    "huge int": (
        lambda: speed.head(2**64),
        TypeError,
        "failed to extract enum IntegerConstantInput",
        "num_points",
        ["'num_points' accepts an int or an IntegerConstant; got int (18446744073709551616)"],
    ),
    "long number shown by type only": (
        lambda: speed.head(10**50),
        TypeError,
        "failed to extract enum IntegerConstantInput",
        "num_points",
        ["'num_points' accepts an int or an IntegerConstant; got int"],
    ),
    "huge number": (
        lambda: c.FloatConstant.Literal(10**400),
        OverflowError,
        "int too large to convert to float",
        "literal",
        ["'literal' accepts a number; got int"],
    ),
    # A value of an accepted kind that is wrong in itself: its message says why, with no note on kinds.
    "unknown option text": (
        lambda: speed.derivative(time_unit="SECONDS"),
        ValueError,
        "Failed to convert 'SECONDS' to TimeUnit enum",
        "time_unit",
        ["expected one of: 'days', 'hours', 'minutes', 'seconds', 'milliseconds', 'microseconds', 'nanoseconds'"],
    ),
    "inexact timedelta": (
        lambda: speed.rolling_time(datetime.timedelta(seconds=3, microseconds=1)),
        ValueError,
        "datetime.timedelta(seconds=3, microseconds=1) has no exact Duration",
        "window",
        [],
    ),
    "bad JSON": (lambda: N.from_json("{"), ValueError, "", "text", []),
}


@pytest.mark.parametrize("name", MISTAKES)
def test_a_mistake_is_explained_by_its_notes(name):
    call, exception, message, parameter, explained = MISTAKES[name]
    with pytest.raises(exception) as raised:
        call()
    assert type(raised.value) is exception and str(raised.value).startswith(message), str(raised.value)
    if sys.version_info >= (3, 11):
        assert notes(raised.value) == [f"while processing '{parameter}'", *explained]
    else:
        assert notes(raised.value) == []  # no notes before 3.11: the message stands alone


def test_an_interrupt_while_converting_is_not_explained():
    class Interrupting:
        def __float__(self):
            raise KeyboardInterrupt

    with pytest.raises(KeyboardInterrupt) as raised:
        N.Sum([Interrupting()])
    assert notes(raised.value) == (["while processing 'inputs'"] if sys.version_info >= (3, 11) else [])


@pytest.mark.skipif(sys.version_info < (3, 11), reason="exception notes")
def test_the_note_names_the_item_that_failed_when_another_call_ran_meanwhile():
    # Converting an item runs Python code, which may call into the module and fail there: the outer note still
    # names the outer parameter's own failed item.
    class Sneaky:
        def __float__(self):
            with pytest.raises(TypeError):
                R.Intersect([builder])
            raise TypeError("sneaky")

    with pytest.raises(TypeError) as raised:
        N.Sum([1.0, 2.0, Sneaky()])
    assert notes(raised.value)[1] == (
        "'inputs' accepts a list of NumericSeries, numbers, FloatConstants or "
        "ConstantNumericSeries; got Sneaky at index 2 of a list"
    )
