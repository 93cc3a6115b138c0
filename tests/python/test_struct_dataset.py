import pytest
from conftest import raises_with_note

import _compute as c

SS, DS, D = c.StructSeries, c.Dataset, c.Duration

X = '{"type":"raw","raw":{"name":"x"}}'
NUMERIC_X = '{"type":"numeric","numeric":' + X + "}"
ENUM_C = '{"type":"enum","enum":{"type":"raw","raw":{"name":"c"}}}'
FIELDS = '{"type":"combine","combine":{"inputs":{"x":' + NUMERIC_X + "}}}"
STRUCT = '{"type":"struct","struct":' + FIELDS + "}"
FIVE_MINUTES = '{"type":"minutes","minutes":{"minutes":{"type":"literal","literal":5}}}'
SERIES_INPUT = (
    "Expected one of: enum (Class(CategoricalSeries)), numeric (Class(NumericSeries)), struct (Class(StructSeries))"
)


def literal(text):
    return '{"type":"literal","literal":"' + text + '"}'


def fields():
    return SS.Combine({"x": c.NumericSeries.Reference("x")})


def run(rid="r1"):
    return '{"type":"run","run":{"rid":' + literal(rid) + "}}"


@pytest.mark.parametrize(
    "build, json",
    [
        (fields, FIELDS),
        (lambda: SS.Combine({}), '{"type":"combine","combine":{}}'),
        (
            lambda: SS.Combine({"s": fields(), "c": c.CategoricalSeries.Reference("c")}),
            '{"type":"combine","combine":{"inputs":{"c":' + ENUM_C + ',"s":' + STRUCT + "}}}",
        ),
        (
            lambda: fields().extract_numeric(["a"]),
            '{"type":"extractFromStruct","extractFromStruct":{"input":'
            + FIELDS
            + ',"fieldPath":['
            + literal("a")
            + "]}}",
        ),
        (
            lambda: fields().extract_numeric(("a", c.StringConstant.Reference("f"), "a"), "int64"),
            '{"type":"extractFromStruct","extractFromStruct":{"input":'
            + FIELDS
            + ',"fieldPath":['
            + literal("a")
            + ',{"type":"variable","variable":"f"},'
            + literal("a")
            + '],"dataType":"INT64"}}',
        ),
        (
            lambda: fields().extract_numeric([], data_type="float64"),
            '{"type":"extractFromStruct","extractFromStruct":{"input":' + FIELDS + ',"dataType":"FLOAT64"}}',
        ),
        (lambda: fields().time_difference(), '{"type":"timeDifference","timeDifference":{"input":' + STRUCT + "}}"),
        (
            lambda: fields().absolute_timestamp("days"),
            '{"type":"absoluteTimestamp","absoluteTimestamp":{"input":' + STRUCT + ',"timeUnit":"DAYS"}}',
        ),
        (
            lambda: fields().group_by(
                c.GroupByTags.Current(), c.GroupByTimestamp.Current(), c.GroupByAlignment.ContextDefaults()
            ),
            '{"type":"groupBy","groupBy":{"input":' + STRUCT + ',"tags":{"type":"current","current":{}},'
            '"timestamp":{"type":"current","current":{}},"alignment":{"type":"contextDefaults","contextDefaults":{}}}}',
        ),
        (
            lambda: fields().rolling_time(D.Minutes(5)),
            '{"type":"rollingTime","rollingTime":{"input":' + STRUCT + ',"window":' + FIVE_MINUTES + "}}",
        ),
        (
            lambda: fields().rolling_points(c.IntegerConstant.Reference("n")),
            '{"type":"rollingPoints","rollingPoints":{"input":'
            + STRUCT
            + ',"points":{"type":"variable","variable":"n"}}}',
        ),
        (lambda: DS.Run("r1"), run()),
        (
            lambda: DS.Run(c.StringConstant.Reference("rid")),
            '{"type":"run","run":{"rid":{"type":"variable","variable":"rid"}}}',
        ),
        (lambda: DS.Asset("a1"), '{"type":"asset","asset":{"rid":' + literal("a1") + "}}"),
        (lambda: DS.Saved("s1"), '{"type":"saved","saved":{"rid":' + literal("s1") + "}}"),
        (lambda: DS.Combine([]), '{"type":"combine","combine":{}}'),
        (
            lambda: DS.Combine([DS.Run("b"), DS.Run("a")]),
            '{"type":"combine","combine":{"inputs":[' + run("b") + "," + run("a") + "]}}",
        ),
        (
            lambda: DS.Run("r1").tag("k", "v"),
            '{"type":"tag","tag":{"input":' + run() + ',"key":' + literal("k") + ',"value":' + literal("v") + "}}",
        ),
        (
            lambda: DS.Run("r1").tag("k", "1").tag("k", "1"),
            '{"type":"tag","tag":{"input":{"type":"tag","tag":{"input":'
            + run()
            + ',"key":'
            + literal("k")
            + ',"value":'
            + literal("1")
            + '}},"key":'
            + literal("k")
            + ',"value":'
            + literal("1")
            + "}}",
        ),
        (
            lambda: DS.Run("r1").time_shift(D.Minutes(5)),
            '{"type":"timeShift","timeShift":{"input":' + run() + ',"offset":' + FIVE_MINUTES + "}}",
        ),
    ],
)
def test_json(build, json):
    assert build().to_json() == json


@pytest.mark.parametrize(
    "call, cls",
    [
        (lambda s: s.extract_numeric(["a"]), c.NumericSeries),
        (lambda s: s.absolute_timestamp("seconds"), c.NumericSeries),
        (lambda s: s.rolling_points(1), c.StructAggregationBuilder),
    ],
)
def test_result_classes(call, cls):
    assert type(call(fields())) is cls


def test_combine_ignores_dictionary_order():
    x, y = c.NumericSeries.Reference("x"), c.CategoricalSeries.Reference("c")
    expected = '{"type":"combine","combine":{"inputs":{"a":' + ENUM_C + ',"b":' + NUMERIC_X + "}}}"
    assert SS.Combine({"b": x, "a": y}).to_json() == SS.Combine({"a": y, "b": x}).to_json() == expected


@pytest.mark.parametrize(
    "call, exception, message, parameter",
    [
        (lambda: SS.Combine({"r": c.RangeSeries.Reference("r")}), TypeError, SERIES_INPUT, "inputs"),
        (lambda: SS.Combine({"n": 1.0}), TypeError, SERIES_INPUT, "inputs"),
        (lambda: SS.Combine([]), TypeError, "'list' object is not an instance of 'dict'", "inputs"),
        (
            lambda: SS.Combine({1: c.NumericSeries.Reference("x")}),
            TypeError,
            "'int' object is not an instance of 'str'",
            "inputs",
        ),
        (lambda: fields().extract_numeric("a"), TypeError, "Can't extract `str` to `Vec`", "field_path"),
        (lambda: fields().extract_numeric([1]), TypeError, "failed to extract enum StringConstantInput", "field_path"),
        (
            lambda: fields().extract_numeric(["a"], "double"),
            ValueError,
            "Failed to convert 'double' to NumericDataType enum: Invalid custom type: double",
            "data_type",
        ),
        (
            lambda: fields().time_difference("s"),
            ValueError,
            "Failed to convert 's' to TimeUnit enum: Invalid custom type: s",
            "time_unit",
        ),
        (
            lambda: fields().group_by(None, c.GroupByTimestamp.Current()),
            TypeError,
            "'None' is not an instance of 'GroupByTags'",
            "tags",
        ),
        (lambda: fields().rolling_time(D), TypeError, "'type' object is not an instance of 'Duration'", "window"),
        (lambda: fields().rolling_points(2**31), OverflowError, "integer value exceeds i32 range", None),
        (lambda: DS.Run(5), TypeError, "failed to extract enum StringConstantInput ('Wrapped | String')", "rid"),
        (lambda: DS.Combine([DS.Run("r"), "r"]), TypeError, "'str' object is not an instance of 'Dataset'", "inputs"),
        (lambda: DS.Combine({DS.Run("r")}), TypeError, "'set' object is not an instance of 'Sequence'", "inputs"),
        (lambda: DS.Run("r").tag("k", 1), TypeError, "failed to extract enum StringConstantInput", "value"),
        (lambda: DS.Run("r").time_shift("1m"), TypeError, "'str' object is not an instance of 'Duration'", "offset"),
        (lambda: DS(), TypeError, "cannot create '_compute.Dataset' instances", None),
    ],
)
def test_errors(call, exception, message, parameter):
    with raises_with_note(exception, message, parameter):
        call()
