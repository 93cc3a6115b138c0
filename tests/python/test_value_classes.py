import pytest
from conftest import raises_with_note

import _compute as c

FC, IC, SC, D = c.FloatConstant, c.IntegerConstant, c.StringConstant, c.Duration
S = c.NumericSeries.Reference("s")

A = '{"type":"raw","raw":{"name":"s"}}'
ONE = '{"type":"constant","constant":{"type":"double","double":{"type":"literal","literal":1.0}}}'
FIVE = '{"type":"constant","constant":{"type":"double","double":{"type":"literal","literal":5.0}}}'
GREATER = '{"type":"greaterThan","greaterThan":{"left":%s,"right":%s}}' % (A, ONE)
LESS = '{"type":"lessThan","lessThan":{"left":%s,"right":%s}}' % (A, FIVE)
TEN_SECONDS = '{"type":"seconds","seconds":{"seconds":{"type":"literal","literal":10}}}'


@pytest.mark.parametrize(
    "build, json",
    [
        (lambda: c.ConstantNumericSeries.Float(1.5), '{"type":"double","double":{"type":"literal","literal":1.5}}'),
        (
            lambda: c.ConstantNumericSeries.Float(FC.Reference("c")),
            '{"type":"double","double":{"type":"variable","variable":"c"}}',
        ),
        (
            lambda: c.Sampling.EveryNthPerSeries(3),
            '{"type":"everyNthPerSeries","everyNthPerSeries":{"n":{"type":"literal","literal":3}}}',
        ),
        (
            lambda: c.Sampling.HashSubsample(10),
            '{"type":"hashSubsample","hashSubsample":{"n":{"type":"literal","literal":10}}}',
        ),
        (
            lambda: c.Sampling.HashSubsample(IC.Reference("n")),
            '{"type":"hashSubsample","hashSubsample":{"n":{"type":"variable","variable":"n"}}}',
        ),
        (lambda: c.UdfSource.Rust("x + 1"), '{"type":"rust","rust":{"sourceCode":"x + 1"}}'),
        (
            lambda: c.SignalFilterConfiguration.LowPass(2),
            '{"type":"lowPass","lowPass":{"cutoffFrequency":{"type":"literal","literal":2.0}}}',
        ),
        (
            lambda: c.SignalFilterConfiguration.HighPass(FC.Reference("f")),
            '{"type":"highPass","highPass":{"cutoffFrequency":{"type":"variable","variable":"f"}}}',
        ),
        (
            lambda: c.SignalFilterConfiguration.BandPass(1.0, 5),
            '{"type":"bandPass","bandPass":{"lowPassbandFrequency":{"type":"literal","literal":1.0},'
            '"highPassbandFrequency":{"type":"literal","literal":5.0}}}',
        ),
        (
            lambda: c.SignalFilterConfiguration.BandStop(high_stopband_frequency=1, low_stopband_frequency=9),
            '{"type":"bandStop","bandStop":{"lowStopbandFrequency":{"type":"literal","literal":9.0},'
            '"highStopbandFrequency":{"type":"literal","literal":1.0}}}',
        ),
        (
            lambda: c.NegativeValueConfiguration.AllowNegativeValues(),
            '{"type":"allowNegativeValues","allowNegativeValues":{}}',
        ),
        (
            lambda: c.NegativeValueConfiguration.SetNegativeValuesToZero(),
            '{"type":"setNegativeValuesToZero","setNegativeValuesToZero":{}}',
        ),
        (
            lambda: c.NegativeValueConfiguration.ExcludeNegativeValues(),
            '{"type":"excludeNegativeValues","excludeNegativeValues":{}}',
        ),
        (lambda: c.UnboundedRangeBehavior.ClampToWindow(), '{"type":"clampToWindow","clampToWindow":{}}'),
        (lambda: c.UnboundedRangeBehavior.Drop(), '{"type":"drop","drop":{}}'),
        (lambda: c.GroupByTags.Current(), '{"type":"current","current":{}}'),
        (
            lambda: c.GroupByTags.Subset(["b", "a", "b"]),
            '{"type":"subset","subset":{"tags":[{"type":"literal","literal":"a"},{"type":"literal","literal":"b"}]}}',
        ),
        (lambda: c.GroupByTags.Subset([]), '{"type":"subset","subset":{}}'),
        (lambda: c.GroupByTimestamp.Current(), '{"type":"current","current":{}}'),
        (
            lambda: c.GroupByTimestamp.Every(D.Minutes(1)),
            '{"type":"every","every":{"type":"minutes","minutes":{"minutes":{"type":"literal","literal":1}}}}',
        ),
        (lambda: c.GroupByAlignment.ContextDefaults(), '{"type":"contextDefaults","contextDefaults":{}}'),
        (
            lambda: c.RangeMap("high", start=10),
            '{"start":{"type":"literal","literal":10.0},"output":{"type":"literal","literal":"high"}}',
        ),
        (lambda: c.RangeMap("all"), '{"output":{"type":"literal","literal":"all"}}'),
        (
            lambda: c.RangeMap(SC.Reference("label"), None, FC.Reference("top")),
            '{"end":{"type":"variable","variable":"top"},"output":{"type":"variable","variable":"label"}}',
        ),
        (
            lambda: c.RangeMap(output="x", start=5, end=1),
            '{"start":{"type":"literal","literal":5.0},"end":{"type":"literal","literal":1.0},'
            '"output":{"type":"literal","literal":"x"}}',
        ),
        (lambda: (S > 1) & (S < 5), '{"type":"and","and":{"left":%s,"right":%s}}' % (GREATER, LESS)),
        (lambda: (S < 5) | (S > 1), '{"type":"or","or":{"left":%s,"right":%s}}' % (LESS, GREATER)),
        (lambda: (S > 1).ranges(), '{"type":"booleanRanges","booleanRanges":{"input":%s}}' % GREATER),
        (
            lambda: (S > 1).ranges(range_start="persistence_start"),
            '{"type":"booleanRanges","booleanRanges":{"input":%s,"rangeStart":"PERSISTENCE_START"}}' % GREATER,
        ),
        (
            lambda: (S > 1).ranges(3, D.Seconds(10), "condition_start"),
            '{"type":"booleanRanges","booleanRanges":{"input":%s,"minPoints":{"type":"literal","literal":3},'
            '"minDuration":%s,"rangeStart":"CONDITION_START"}}' % (GREATER, TEN_SECONDS),
        ),
    ],
)
def test_json(build, json):
    assert build().to_json() == json


@pytest.mark.parametrize(
    "call, exception, message, parameter",
    [
        (lambda: c.UdfSource.Rust(5), TypeError, "'int' object is not an instance of 'str'", "source_code"),
        (lambda: c.GroupByTimestamp.Every(5), TypeError, "'int' object is not an instance of 'Duration'", "every"),
        (
            lambda: c.Sampling.HashSubsample(1.5),
            TypeError,
            "failed to extract enum IntegerConstantInput ('Wrapped | Integer')",
            "n",
        ),
        (lambda: c.GroupByTags.Subset("env"), TypeError, "Can't extract `str` to `Vec`", "tags"),
        (
            lambda: c.GroupByTags.Subset(["a", 1]),
            TypeError,
            "failed to extract enum StringConstantInput ('Wrapped | String')",
            "tags",
        ),
        (
            lambda: c.ConstantNumericSeries.Float("1"),
            TypeError,
            "failed to extract enum FloatConstantInput ('Wrapped | Number')",
            "value",
        ),
        (
            lambda: c.SignalFilterConfiguration.BandPass(1, None),
            TypeError,
            "failed to extract enum FloatConstantInput",
            "high_passband_frequency",
        ),
        (lambda: c.RangeMap(3), TypeError, "failed to extract enum StringConstantInput", "output"),
        (lambda: c.RangeMap("x", end="y"), TypeError, "failed to extract enum FloatConstantInput", "end"),
        (lambda: c.Sampling.EveryNthPerSeries(2**31), OverflowError, "integer value exceeds i32 range", None),
        (lambda: (S > 1).ranges(min_points=2**31), OverflowError, "integer value exceeds i32 range", None),
        (
            lambda: (S > 1).ranges(min_duration=10),
            TypeError,
            "'int' object is not an instance of 'Duration'",
            "min_duration",
        ),
        (
            lambda: (S > 1).ranges(range_start="CONDITION_START"),
            ValueError,
            "Failed to convert 'CONDITION_START' to RangeStart enum: Invalid custom type: CONDITION_START",
            "range_start",
        ),
        # Every argument is converted before the point count is built.
        (
            lambda: (S > 1).ranges(2**31, None, "start"),
            ValueError,
            "Failed to convert 'start' to RangeStart enum",
            "range_start",
        ),
    ],
)
def test_conversion_errors(call, exception, message, parameter):
    with raises_with_note(exception, message, parameter):
        call()


@pytest.mark.parametrize(
    "call, message",
    [
        (lambda: c.GroupByAlignment.ContextDefaults(1), "ContextDefaults() takes no arguments (1 given)"),
        (lambda: c.UnboundedRangeBehavior.Drop(None), "Drop() takes no arguments (1 given)"),
        (lambda: c.RangeMap(), "RangeMap() missing required argument 'output' (pos 1)"),
        (lambda: c.RangeMap("a", 1, 2, 3), "RangeMap() takes at most 3 positional arguments (4 given)"),
    ],
)
def test_argument_errors(call, message):
    with pytest.raises(TypeError) as info:
        call()
    assert str(info.value) == message


class TestBooleanOperators:
    @pytest.mark.parametrize(
        "operation",
        [
            lambda b: b & True,
            lambda b: True & b,
            lambda b: b | S,
            lambda b: S | b,
            lambda b: b & c.RangeSeries.Reference("r"),
            lambda b: ~b,
            lambda b: b ^ b,
        ],
    )
    def test_need_two_boolean_series(self, operation):
        with pytest.raises(TypeError, match=r"unsupported operand|bad operand"):
            operation(S > 1)

    def test_operands_are_unchanged(self):
        left, right = S > 1, S < 5
        before = left.to_json(), right.to_json()
        _ = (left & right) | left
        assert (left.to_json(), right.to_json()) == before


def test_range_map_is_the_one_callable_class():
    assert c.RangeMap.__text_signature__ == "(output, start=None, end=None)"
    assert c.RangeMap.to_json.__text_signature__ == "($self, indent=None)"
    with pytest.raises(TypeError):
        type("Sub", (c.RangeMap,), {})
    for cls in [
        c.BooleanSeries,
        c.ConstantNumericSeries,
        c.Sampling,
        c.UdfSource,
        c.SignalFilterConfiguration,
        c.NegativeValueConfiguration,
        c.UnboundedRangeBehavior,
        c.GroupByTags,
        c.GroupByTimestamp,
        c.GroupByAlignment,
    ]:
        with pytest.raises(TypeError):
            cls()
