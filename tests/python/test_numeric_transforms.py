import pytest
from conftest import raises_with_note

import _compute as c

N, IC, SC, D = c.NumericSeries, c.IntegerConstant, c.StringConstant, c.Duration
s = N.Reference("a")

A = '{"type":"raw","raw":{"name":"a"}}'
AS_SERIES = '{"type":"numeric","numeric":' + A + "}"
MINUS_FIVE = '{"type":"seconds","seconds":{"seconds":{"type":"literal","literal":-5}}}'
VARIABLE_N = '{"type":"variable","variable":"n"}'
VARIABLE_K = '{"type":"variable","variable":"k"}'
LOW_PASS = '{"type":"lowPass","lowPass":{"cutoffFrequency":{"type":"literal","literal":2.0}}}'


def node(tag: str, fields: str) -> str:
    return f'{{"type":"{tag}","{tag}":{{{fields}}}}}'


def literal(value) -> str:
    return '{"type":"literal","literal":' + value + "}"


def number(value) -> str:
    return '{"type":"constant","constant":{"type":"double","double":' + literal(value) + "}}"


@pytest.mark.parametrize("name", ["abs", "cos", "sin", "tan", "acos", "asin", "ln", "log10", "sqrt"])
def test_math(name):
    assert getattr(s, name)().to_json() == node(name, '"x":' + A)


@pytest.mark.parametrize(
    "name, tag, field",
    [
        ("bit_and", "bitAnd", "operand"),
        ("bit_or", "bitOr", "operand"),
        ("bit_xor", "bitXor", "operand"),
        ("bit_shift_left", "bitShiftLeft", "operand"),
        ("bit_shift_right", "bitShiftRight", "operand"),
        ("bit_test", "bitTest", "index"),
        ("head", "selectOldestPoints", "numPoints"),
        ("tail", "selectNewestPoints", "numPoints"),
        ("nth_point_downsample", "nthPointDownsample", "n"),
        ("largest_triangle_three_buckets", "largestTriangleThreeBuckets", "maxPointsToReturn"),
    ],
)
def test_integer_arguments(name, tag, field):
    method = getattr(s, name)
    assert method(5).to_json() == node(tag, f'"input":{A},"{field}":{literal("5")}')
    assert method(IC.Reference("n")).to_json() == node(tag, f'"input":{A},"{field}":{VARIABLE_N}')


NEGATIVE = '{"type":"setNegativeValuesToZero","setNegativeValuesToZero":{}}'


@pytest.mark.parametrize(
    "build, json",
    [
        (lambda: s.drop_nan(), node("dropNan", '"input":' + A)),
        (lambda: s.unit_conversion(""), node("unitConversion", '"input":' + A + ',"outputUnit":""')),
        (lambda: s.unit_conversion("m/s"), node("unitConversion", '"input":' + A + ',"outputUnit":"m/s"')),
        (lambda: s.atan2(2), node("atan2", '"y":' + A + ',"x":' + number("2.0"))),
        (lambda: s.atan2(x=s), node("atan2", '"y":' + A + ',"x":' + A)),
        (lambda: s.derivative(), node("derivative", '"input":' + A)),
        (lambda: s.derivative(time_unit=None), node("derivative", '"input":' + A)),
        (lambda: s.derivative("seconds"), node("derivative", '"input":' + A + ',"timeUnit":"SECONDS"')),
        (
            lambda: s.derivative(negative_values_configuration=c.NegativeValueConfiguration.SetNegativeValuesToZero()),
            node("derivative", '"input":' + A + ',"negativeValuesConfiguration":' + NEGATIVE),
        ),
        (lambda: s.value_difference(), node("valueDifference", '"input":' + A)),
        (
            lambda: s.value_difference(c.NegativeValueConfiguration.SetNegativeValuesToZero()),
            node("valueDifference", '"input":' + A + ',"negativeValuesConfiguration":' + NEGATIVE),
        ),
        (lambda: s.time_difference(), node("timeDifference", '"input":' + AS_SERIES)),
        (lambda: s.time_difference("hours"), node("timeDifference", '"input":' + AS_SERIES + ',"timeUnit":"HOURS"')),
        (
            lambda: s.absolute_timestamp("milliseconds"),
            node("absoluteTimestamp", '"input":' + AS_SERIES + ',"timeUnit":"MILLISECONDS"'),
        ),
        (lambda: s.time_shift(D.Seconds(-5)), node("timeShiftV2", '"input":' + A + ',"duration":' + MINUS_FIVE)),
        (
            lambda: s.to_start_of_interval(D.Seconds(-5)),
            node("toStartOfInterval", '"input":' + A + ',"window":' + MINUS_FIVE),
        ),
        (lambda: s.resample(D.Seconds(-5)), node("resampleV2", '"input":' + A + ',"interval":' + MINUS_FIVE)),
        (
            lambda: s.select_tags(["a", "a", SC.Reference("k")]),
            node("selectTags", '"input":' + A + ',"tagKeys":[' + literal('"a"') + "," + VARIABLE_K + "]"),
        ),
        (lambda: s.select_tags(()), node("selectTags", '"input":' + A)),
        (lambda: s.z_score([]), node("zScore", '"input":' + A)),
        (
            lambda: s.z_score(["b", "a", "b"]),
            node("zScore", '"input":' + A + ',"groupByTags":[' + literal('"a"') + "," + literal('"b"') + "]"),
        ),
        (
            lambda: s.filter_where(s > 0),
            node(
                "filterWhere", f'"input":{A},"condition":' + node("greaterThan", f'"left":{A},"right":{number("0.0")}')
            ),
        ),
        (lambda: s.phase_unwrap(3), node("phaseUnwrap", '"input":' + A + ',"period":' + literal("3.0"))),
        (
            lambda: s.phase_unwrap(c.FloatConstant.Reference("p")),
            node("phaseUnwrap", '"input":' + A + ',"period":{"type":"variable","variable":"p"}'),
        ),
        (
            lambda: s.signal_filter(LOW, 4),
            node("signalFilter", f'"input":{A},"signalFilterConfiguration":{LOW_PASS},"order":{literal("4")}'),
        ),
        (
            lambda: s.signal_filter(LOW, 4, 100),
            node(
                "signalFilter",
                '"input":'
                + A
                + ',"signalFilterConfiguration":'
                + LOW_PASS
                + ',"order":'
                + literal("4")
                + ',"samplingFrequency":'
                + literal("100.0"),
            ),
        ),
        (
            lambda: s.filter_within(c.RangeSeries.Reference("r")),
            node("filterTransformation", '"input":' + A + ',"filter":{"type":"raw","raw":{"name":"r"}}'),
        ),
    ],
)
def test_transforms(build, json):
    series = build()
    assert type(series) is N
    assert series.to_json() == json


@pytest.mark.parametrize(
    "build, json",
    [
        (lambda: s.value_map([]), node("valueMap", '"input":' + A)),
        (
            lambda: s.value_map(
                [c.RangeMap("high", start=10), c.RangeMap("low", end=10), c.RangeMap("x", 5, 1)], "other"
            ),
            node(
                "valueMap",
                '"input":' + A + ',"mapping":['
                '{"start":' + literal("10.0") + ',"output":' + literal('"high"') + "},"
                '{"end":' + literal("10.0") + ',"output":' + literal('"low"') + "},"
                '{"start":' + literal("5.0") + ',"end":' + literal("1.0") + ',"output":' + literal('"x"') + "}],"
                '"default":' + literal('"other"'),
            ),
        ),
        (
            lambda: s.value_map([], default=SC.Reference("d")),
            node("valueMap", '"input":' + A + ',"default":{"type":"variable","variable":"d"}'),
        ),
    ],
)
def test_value_map_gives_a_categorical_series(build, json):
    series = build()
    assert type(series) is c.CategoricalSeries
    assert series.to_json() == json


def test_signatures():
    assert N.signal_filter.__text_signature__ == "($self, signal_filter_configuration, order, sampling_frequency=None)"
    assert N.value_map.__text_signature__ == "($self, mapping, default=None)"
    assert N.derivative.__text_signature__ == "($self, time_unit=None, negative_values_configuration=None)"
    assert N.sqrt.__text_signature__ == "($self)"


LOW = c.SignalFilterConfiguration.LowPass(2)
INTEGER_INPUT = "failed to extract enum IntegerConstantInput ('Wrapped | Integer')"
FLOAT_INPUT = "failed to extract enum FloatConstantInput ('Wrapped | Number')"
STRING_INPUT = "failed to extract enum StringConstantInput ('Wrapped | String')"


@pytest.mark.parametrize(
    "call, exception, message, parameter",
    [
        (lambda: s.head(2.0), TypeError, INTEGER_INPUT, "num_points"),
        (lambda: s.bit_and(2**63), TypeError, INTEGER_INPUT, "operand"),
        (lambda: s.tail(2**31), OverflowError, "integer value exceeds i32 range", None),
        (lambda: s.signal_filter(LOW, -(2**31) - 1), OverflowError, "integer value exceeds i32 range", None),
        (lambda: s.atan2("x"), TypeError, "failed to extract enum NumericSeriesInput", "x"),
        (lambda: s.unit_conversion(None), TypeError, "'None' is not an instance of 'str'", "output_unit"),
        (
            lambda: s.derivative("SECONDS"),
            ValueError,
            "Failed to convert 'SECONDS' to TimeUnit enum: Invalid custom type: SECONDS",
            "time_unit",
        ),
        (
            lambda: s.derivative(3),
            ValueError,
            "Failed to convert '3' to TimeUnit enum: Invalid custom type: 3",
            "time_unit",
        ),
        (
            lambda: s.derivative("seconds", "zero"),
            TypeError,
            "'str' object is not an instance of 'NegativeValueConfiguration'",
            "negative_values_configuration",
        ),
        (lambda: s.time_difference("sec"), ValueError, "Failed to convert 'sec' to TimeUnit enum", "time_unit"),
        (
            lambda: s.absolute_timestamp(None),
            ValueError,
            "Failed to convert 'None' to TimeUnit enum: Invalid custom type: None",
            "time_unit",
        ),
        (lambda: s.time_shift(5), TypeError, "'int' object is not an instance of 'Duration'", "duration"),
        (lambda: s.resample(None), TypeError, "'None' is not an instance of 'Duration'", "duration"),
        (lambda: s.select_tags("a"), TypeError, "Can't extract `str` to `Vec`", "tag_keys"),
        (lambda: s.select_tags({"a"}), TypeError, "'set' object is not an instance of 'Sequence'", "tag_keys"),
        (lambda: s.z_score(["a", 1]), TypeError, STRING_INPUT, "group_by_tags"),
        (
            lambda: s.filter_where(s),
            TypeError,
            "'NumericSeries' object is not an instance of 'BooleanSeries'",
            "condition",
        ),
        (lambda: s.filter_within(s), TypeError, "'NumericSeries' object is not an instance of 'RangeSeries'", "ranges"),
        (lambda: s.phase_unwrap("1"), TypeError, FLOAT_INPUT, "period"),
        (
            lambda: s.signal_filter(None, 4),
            TypeError,
            "'None' is not an instance of 'SignalFilterConfiguration'",
            "signal_filter_configuration",
        ),
        (lambda: s.signal_filter(LOW, 4, "x"), TypeError, FLOAT_INPUT, "sampling_frequency"),
        (
            lambda: s.value_map(c.RangeMap("x")),
            TypeError,
            "'RangeMap' object is not an instance of 'Sequence'",
            "mapping",
        ),
        (lambda: s.value_map([("x", 1)]), TypeError, "'tuple' object is not an instance of 'RangeMap'", "mapping"),
        (lambda: s.value_map([], 1), TypeError, STRING_INPUT, "default"),
    ],
)
def test_argument_errors(call, exception, message, parameter):
    with raises_with_note(exception, message, parameter):
        call()
