import pytest
from conftest import raises_with_note

import _compute as c

CS, D = c.CategoricalSeries, c.Duration

C = '{"type":"raw","raw":{"name":"c"}}'
X = '{"type":"raw","raw":{"name":"x"}}'
R = '{"type":"raw","raw":{"name":"r"}}'
FIVE_MINUTES = '{"type":"minutes","minutes":{"minutes":{"type":"literal","literal":5}}}'
RUN = '{"type":"run","run":{"rid":{"type":"literal","literal":"r1"}}}'


def literal(value):
    return '{"type":"literal","literal":' + value + "}"


def c_series():
    return CS.Reference("c")


@pytest.mark.parametrize(
    "build, json",
    [
        (lambda: CS.Reference("c"), C),
        (
            lambda: CS.SelectCategoricalProperty("p"),
            '{"type":"selectCategoricalProperty","selectCategoricalProperty":{"propertyName":"p"}}',
        ),
        (
            lambda: CS.SelectCategoricalProperty("p", c.Dataset.Run("r1")),
            '{"type":"selectCategoricalProperty","selectCategoricalProperty":{"propertyName":"p","dataset":'
            + RUN
            + "}}",
        ),
        (
            lambda: CS.ValueMap(
                c.NumericSeries.Reference("x"), [c.RangeMap("low", end=1.0), c.RangeMap("high", start=1.0)], "other"
            ),
            '{"type":"valueMap","valueMap":{"input":'
            + X
            + ',"mapping":[{"end":'
            + literal("1.0")
            + ',"output":'
            + literal('"low"')
            + '},{"start":'
            + literal("1.0")
            + ',"output":'
            + literal('"high"')
            + '}],"default":'
            + literal('"other"')
            + "}}",
        ),
        (
            lambda: CS.ValueMap(2, (), None),
            '{"type":"valueMap","valueMap":{"input":{"type":"constant","constant":{"type":"double","double":'
            + literal("2.0")
            + "}}}}",
        ),
        (
            lambda: c_series().time_shift(D.Minutes(5)),
            '{"type":"timeShiftV2","timeShiftV2":{"input":' + C + ',"duration":' + FIVE_MINUTES + "}}",
        ),
        (
            lambda: c_series().resample(D.Minutes(5)),
            '{"type":"resampleV2","resampleV2":{"input":' + C + ',"interval":' + FIVE_MINUTES + "}}",
        ),
        (
            lambda: c_series().nth_point_downsample(2147483647),
            '{"type":"nthPointDownsample","nthPointDownsample":{"input":' + C + ',"n":' + literal("2147483647") + "}}",
        ),
        (
            lambda: c_series().nth_point_downsample(c.IntegerConstant.Reference("n")),
            '{"type":"nthPointDownsample","nthPointDownsample":{"input":'
            + C
            + ',"n":{"type":"variable","variable":"n"}}}',
        ),
        (
            lambda: c_series().filter_within(c.RangeSeries.Reference("r")),
            '{"type":"filterTransformation","filterTransformation":{"input":' + C + ',"filter":' + R + "}}",
        ),
        (lambda: c_series().to_numeric({}), '{"type":"enumToNumeric","enumToNumeric":{"input":' + C + "}}"),
        (
            lambda: c_series().to_numeric({"on": c.FloatConstant.Reference("v")}, -1),
            '{"type":"enumToNumeric","enumToNumeric":{"input":'
            + C
            + ',"mapping":{"on":{"type":"variable","variable":"v"}},'
            '"defaultValue":' + literal("-1.0") + "}}",
        ),
        (
            lambda: c_series().time_difference(),
            '{"type":"timeDifference","timeDifference":{"input":{"type":"enum","enum":' + C + "}}}",
        ),
        (
            lambda: c_series().time_difference("nanoseconds"),
            '{"type":"timeDifference","timeDifference":{"input":{"type":"enum","enum":'
            + C
            + '},"timeUnit":"NANOSECONDS"}}',
        ),
        (
            lambda: c_series().absolute_timestamp("seconds"),
            '{"type":"absoluteTimestamp","absoluteTimestamp":{"input":{"type":"enum","enum":'
            + C
            + '},"timeUnit":"SECONDS"}}',
        ),
        (
            lambda: c_series().stale_ranges(D.Minutes(5)),
            '{"type":"categoricalStaleRangesV2","categoricalStaleRangesV2":{"input":'
            + C
            + ',"threshold":'
            + FIVE_MINUTES
            + "}}",
        ),
        (
            lambda: c_series().on_change_ranges(),
            '{"type":"categoricalOnChangeRangesV2","categoricalOnChangeRangesV2":{"input":' + C + "}}",
        ),
        (
            lambda: c_series().category_ranges().eq("a"),
            '{"type":"categoryFilterRangesV2","categoryFilterRangesV2":{"input":'
            + C
            + ',"values":['
            + literal('"a"')
            + '],"operator":"IS_IN"}}',
        ),
        (
            lambda: c_series().group_by(c.GroupByTags.Subset(["k"]), c.GroupByTimestamp.Current()),
            '{"type":"groupBy","groupBy":{"input":{"type":"enum","enum":'
            + C
            + '},"tags":{"type":"subset","subset":{"tags":['
            + literal('"k"')
            + ']}},"timestamp":{"type":"current","current":{}}}}',
        ),
        (
            lambda: c_series().rolling_time(D.Minutes(5)),
            '{"type":"rollingTime","rollingTime":{"input":{"type":"enum","enum":'
            + C
            + '},"window":'
            + FIVE_MINUTES
            + "}}",
        ),
        (
            lambda: c_series().rolling_points(3),
            '{"type":"rollingPoints","rollingPoints":{"input":{"type":"enum","enum":'
            + C
            + '},"points":'
            + literal("3")
            + "}}",
        ),
    ],
)
def test_json(build, json):
    assert build().to_json() == json


@pytest.mark.parametrize(
    "call, cls",
    [
        (lambda s: s.time_shift(D.Minutes(1)), c.CategoricalSeries),
        (lambda s: s.to_numeric({}), c.NumericSeries),
        (lambda s: s.time_difference(), c.NumericSeries),
        (lambda s: s.stale_ranges(D.Minutes(1)), c.RangeSeries),
        (lambda s: s.on_change_ranges(), c.RangeSeries),
        (lambda s: s.category_ranges(), c.CategoryRangesBuilder),
        (lambda s: s.rolling_points(1), c.CategoricalAggregationBuilder),
    ],
)
def test_result_classes(call, cls):
    assert type(call(c_series())) is cls


def test_to_numeric_ignores_dictionary_order():
    forward = c_series().to_numeric({"on": 1, "off": 0, "idle": 0.5})
    backward = c_series().to_numeric({"idle": 0.5, "off": 0, "on": 1})
    expected = (
        '{"type":"enumToNumeric","enumToNumeric":{"input":'
        + C
        + ',"mapping":{"idle":'
        + literal("0.5")
        + ',"off":'
        + literal("0.0")
        + ',"on":'
        + literal("1.0")
        + "}}}"
    )
    assert (forward.to_json(), backward.to_json()) == (expected, expected)


def test_on_change_ranges_twice_gives_equal_nodes():
    series = c_series()
    first, second = series.on_change_ranges(), series.on_change_ranges()
    assert first is not second
    assert (
        first.to_json()
        == second.to_json()
        == '{"type":"categoricalOnChangeRangesV2","categoricalOnChangeRangesV2":{"input":' + C + "}}"
    )


def test_enum_aggregation_equals_the_builder_method():
    builder = c_series().rolling_time(D.Minutes(5))
    expected = (
        '{"type":"enumAggregation","enumAggregation":{"input":{"type":"rollingTime","rollingTime":{"input":{"type":"enum","enum":'
        + C
        + '},"window":'
        + FIVE_MINUTES
        + '}},"operator":{"type":"max","max":{}}}}'
    )
    assert CS.EnumAggregation(builder, c.EnumAggregationOperator.Max()).to_json() == expected
    assert builder.enum_aggregation(c.EnumAggregationOperator.Max()).to_json() == expected


FLOAT_INPUT_FROM_STR = (
    "failed to extract enum FloatConstantInput ('Wrapped | Number')\n"
    "- variant Wrapped (Wrapped): TypeError: failed to extract field FloatConstantInput::Wrapped.0, caused by "
    "TypeError: 'str' object is not an instance of 'FloatConstant'\n"
    "- variant Number (Number): TypeError: failed to extract field FloatConstantInput::Number.0, caused by "
    "TypeError: must be real number, not str"
)


@pytest.mark.parametrize(
    "call, exception, message, parameter",
    [
        (lambda: CS.Reference(1), TypeError, "'int' object is not an instance of 'str'", "name"),
        (
            lambda: CS.SelectCategoricalProperty("p", "d"),
            TypeError,
            "'str' object is not an instance of 'Dataset'",
            "dataset",
        ),
        (lambda: CS.ValueMap("x", []), TypeError, "failed to extract enum NumericSeriesInput", "input"),
        (lambda: CS.ValueMap(1, [1.0]), TypeError, "'float' object is not an instance of 'RangeMap'", "mapping"),
        (lambda: CS.ValueMap(1, [], 2), TypeError, "failed to extract enum StringConstantInput", "default"),
        (
            lambda: CS.EnumAggregation(
                c.NumericSeries.Reference("x").rolling_points(1), c.EnumAggregationOperator.Max()
            ),
            TypeError,
            "'NumericAggregationBuilder' object is not an instance of 'CategoricalAggregationBuilder'",
            "input",
        ),
        (lambda: c_series().time_shift(5), TypeError, "'int' object is not an instance of 'Duration'", "duration"),
        (lambda: c_series().nth_point_downsample(2.0), TypeError, "failed to extract enum IntegerConstantInput", "n"),
        (lambda: c_series().nth_point_downsample(2147483648), OverflowError, "integer value exceeds i32 range", None),
        (
            lambda: c_series().filter_within(c_series()),
            TypeError,
            "'CategoricalSeries' object is not an instance of 'RangeSeries'",
            "ranges",
        ),
        (
            lambda: c_series().to_numeric([("on", 1)]),
            TypeError,
            "'list' object is not an instance of 'dict'",
            "mapping",
        ),
        (lambda: c_series().to_numeric({1: 1}), TypeError, "'int' object is not an instance of 'str'", "mapping"),
        (lambda: c_series().to_numeric({"on": "1"}), TypeError, FLOAT_INPUT_FROM_STR, "mapping"),
        (lambda: c_series().to_numeric({}, "1"), TypeError, FLOAT_INPUT_FROM_STR, "default"),
        (
            lambda: c_series().time_difference("SECONDS"),
            ValueError,
            "Failed to convert 'SECONDS' to TimeUnit enum: Invalid custom type: SECONDS",
            "time_unit",
        ),
        (
            lambda: c_series().absolute_timestamp(),
            TypeError,
            "absolute_timestamp() missing required argument 'time_unit'",
            None,
        ),
        (lambda: c_series().stale_ranges(None), TypeError, "'None' is not an instance of 'Duration'", "threshold"),
        (lambda: c_series().on_change_ranges(1), TypeError, "on_change_ranges() takes no arguments (1 given)", None),
        (
            lambda: c_series().category_ranges(range_start="CONDITION_START"),
            ValueError,
            "Failed to convert 'CONDITION_START' to RangeStart enum: Invalid custom type: CONDITION_START",
            "range_start",
        ),
        (lambda: c_series().category_ranges(min_points=2**31), OverflowError, "integer value exceeds i32 range", None),
        (
            lambda: c_series().group_by(c.GroupByTags.Current(), None),
            TypeError,
            "'None' is not an instance of 'GroupByTimestamp'",
            "timestamp",
        ),
        (lambda: c_series().rolling_time(1), TypeError, "'int' object is not an instance of 'Duration'", "window"),
        (lambda: c_series().rolling_points(2**31), OverflowError, "integer value exceeds i32 range", None),
    ],
)
def test_errors(call, exception, message, parameter):
    with raises_with_note(exception, message, parameter):
        call()
