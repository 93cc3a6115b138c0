import pytest
from conftest import raises_with_note

import _compute as c

FC, IC, SC, D, R = c.FloatConstant, c.IntegerConstant, c.StringConstant, c.Duration, c.RangeSeries
S = c.NumericSeries.Reference("s")
K = c.CategoricalSeries.Reference("k")
X = R.Reference("x")

RAW_S = '{"type":"raw","raw":{"name":"s"}}'
RAW_K = '{"type":"raw","raw":{"name":"k"}}'
RAW_X = '{"type":"raw","raw":{"name":"x"}}'
TEN_SECONDS = '{"type":"seconds","seconds":{"seconds":{"type":"literal","literal":10}}}'
THREE = '{"type":"literal","literal":3}'
SETTINGS = ',"minPoints":%s,"minDuration":%s,"rangeStart":"PERSISTENCE_START"' % (THREE, TEN_SECONDS)


def literal(value):
    return '{"type":"literal","literal":%s}' % value


def threshold(settings, comparison, payload):
    return '{"type":"thresholdRangesV2","thresholdRangesV2":{"input":%s%s,"comparison":{"type":"%s","%s":%s}}}' % (
        RAW_S,
        settings,
        comparison,
        comparison,
        payload,
    )


def category(settings, values, operator):
    values = ',"values":[%s]' % ",".join(literal('"%s"' % v) for v in values) if values else ""
    return '{"type":"categoryFilterRangesV2","categoryFilterRangesV2":{"input":%s%s%s,"operator":"%s"}}' % (
        RAW_K,
        values,
        settings,
        operator,
    )


def duration_filter(behavior, comparison):
    return '{"type":"durationFilterV2","durationFilterV2":{"input":%s,"duration":%s%s,"comparison":"%s"}}' % (
        RAW_X,
        TEN_SECONDS,
        behavior,
        comparison,
    )


PLAIN = S.threshold_ranges()
PERSISTENT = S.threshold_ranges(3, D.Seconds(10), "persistence_start")
CATEGORIES = K.category_ranges()
PERSISTENT_CATEGORIES = K.category_ranges(min_points=3, min_duration=D.Seconds(10), range_start="persistence_start")


@pytest.mark.parametrize(
    "build, json",
    [
        (lambda: PLAIN.gt(10), threshold("", "gt", '{"threshold":%s}' % literal("10.0"))),
        (lambda: PLAIN.ge(FC.Reference("t")), threshold("", "ge", '{"threshold":{"type":"variable","variable":"t"}}')),
        (lambda: PLAIN.lt(-1.5), threshold("", "lt", '{"threshold":%s}' % literal("-1.5"))),
        (lambda: PERSISTENT.le(True), threshold(SETTINGS, "le", '{"threshold":%s}' % literal("1.0"))),
        (lambda: PLAIN.eq(2), threshold("", "eq", '{"threshold":%s}' % literal("2.0"))),
        (
            lambda: PERSISTENT.eq(2, tolerance=0.0),
            threshold(SETTINGS, "eq", '{"threshold":%s,"tolerance":%s}' % (literal("2.0"), literal("0.0"))),
        ),
        (
            lambda: PLAIN.ne(2, 0.5),
            threshold("", "ne", '{"threshold":%s,"tolerance":%s}' % (literal("2.0"), literal("0.5"))),
        ),
        (lambda: CATEGORIES.eq("on"), category("", ["on"], "IS_IN")),
        (lambda: CATEGORIES.ne("on"), category("", ["on"], "IS_NOT_IN")),
        (lambda: CATEGORIES.is_in([]), category("", [], "IS_IN")),
        (lambda: CATEGORIES.is_in(("on", "on")), category("", ["on", "on"], "IS_IN")),
        (lambda: PERSISTENT_CATEGORIES.is_not_in(["a", "b"]), category(SETTINGS, ["a", "b"], "IS_NOT_IN")),
        (lambda: CATEGORIES.matches_regex(["[unclosed"]), category("", ["[unclosed"], "MATCHES_ANY_REGEX")),
        (
            lambda: CATEGORIES.eq(SC.Reference("v")),
            '{"type":"categoryFilterRangesV2","categoryFilterRangesV2":{"input":%s,'
            '"values":[{"type":"variable","variable":"v"}],"operator":"IS_IN"}}' % RAW_K,
        ),
        (lambda: X.duration_filter().gt(D.Seconds(10)), duration_filter("", "GREATER_THAN")),
        (lambda: X.duration_filter().ge(D.Seconds(10)), duration_filter("", "GREATER_THAN_OR_EQUAL_TO")),
        (lambda: X.duration_filter().lt(D.Seconds(10)), duration_filter("", "LESS_THAN")),
        (lambda: X.duration_filter().le(D.Seconds(10)), duration_filter("", "LESS_THAN_OR_EQUAL_TO")),
        (lambda: X.duration_filter().eq(D.Seconds(10)), duration_filter("", "EQUAL_TO")),
        (
            lambda: X.duration_filter("window_bound").ne(duration=D.Seconds(10)),
            duration_filter(',"unboundedBehavior":"WINDOW_BOUND"', "NOT_EQUAL_TO"),
        ),
        (
            lambda: R.NumericEquality([]).all_equal(),
            '{"type":"numericEqualityRangesV2","numericEqualityRangesV2":{"equalityOperator":"ALL_EQUAL"}}',
        ),
        (
            lambda: R.NumericEquality([S, 1.5]).not_all_equal(),
            '{"type":"numericEqualityRangesV2","numericEqualityRangesV2":{"inputs":[%s,'
            '{"type":"constant","constant":{"type":"double","double":%s}}],"equalityOperator":"NOT_ALL_EQUAL"}}'
            % (RAW_S, literal("1.5")),
        ),
        (
            lambda: R.NumericEquality((S,), 0.1, 3, D.Seconds(10), "persistence_start").all_equal(),
            '{"type":"numericEqualityRangesV2","numericEqualityRangesV2":{"inputs":[%s],"tolerance":%s%s,'
            '"equalityOperator":"ALL_EQUAL"}}' % (RAW_S, literal("0.1"), SETTINGS),
        ),
        (
            lambda: R.NumericEquality([S], min_points=2147483647).all_equal(),
            '{"type":"numericEqualityRangesV2","numericEqualityRangesV2":{"inputs":[%s],"minPoints":%s,'
            '"equalityOperator":"ALL_EQUAL"}}' % (RAW_S, literal("2147483647")),
        ),
        (
            lambda: R.CategoricalEquality([K, K]).not_all_equal(),
            '{"type":"categoricalEqualityRangesV2","categoricalEqualityRangesV2":{"inputs":[%s,%s],'
            '"equalityOperator":"NOT_ALL_EQUAL"}}' % (RAW_K, RAW_K),
        ),
        (
            lambda: R.CategoricalEquality([K], IC.Reference("n"), D.Seconds(10), "condition_start").all_equal(),
            '{"type":"categoricalEqualityRangesV2","categoricalEqualityRangesV2":{"inputs":[%s],'
            '"minPoints":{"type":"variable","variable":"n"},"minDuration":%s,"rangeStart":"CONDITION_START",'
            '"equalityOperator":"ALL_EQUAL"}}' % (RAW_K, TEN_SECONDS),
        ),
    ],
)
def test_json(build, json):
    assert build().to_json() == json


def test_builders_serve_independent_results():
    low, high = PERSISTENT.gt(1), PERSISTENT.gt(2)
    assert low.to_json() == threshold(SETTINGS, "gt", '{"threshold":%s}' % literal("1.0"))
    assert high.to_json() == threshold(SETTINGS, "gt", '{"threshold":%s}' % literal("2.0"))
    with pytest.raises(TypeError):
        PERSISTENT.lt("x")  # a failed call leaves the builder usable
    assert PERSISTENT.gt(1).to_json() == low.to_json()


def test_builders_compare_by_identity():
    assert S.threshold_ranges() != S.threshold_ranges()


def test_single_value_category_methods_match_the_list_forms():
    assert CATEGORIES.eq("a").to_json() == CATEGORIES.is_in(["a"]).to_json()
    assert PERSISTENT_CATEGORIES.ne("a").to_json() == PERSISTENT_CATEGORIES.is_not_in(["a"]).to_json()


@pytest.mark.parametrize(
    "call, exception, message, parameter",
    [
        (
            lambda: PLAIN.gt("10"),
            TypeError,
            "failed to extract enum FloatConstantInput ('Wrapped | Number')",
            "threshold",
        ),
        (lambda: PLAIN.eq(1, "0"), TypeError, "failed to extract enum FloatConstantInput", "tolerance"),
        (
            lambda: CATEGORIES.eq(5),
            TypeError,
            "failed to extract enum StringConstantInput ('Wrapped | String')",
            "value",
        ),
        (lambda: CATEGORIES.is_in("on"), TypeError, "Can't extract `str` to `Vec`", "values"),
        (lambda: CATEGORIES.matches_regex(["a", 1]), TypeError, "failed to extract enum StringConstantInput", "values"),
        (lambda: X.duration_filter().gt(10), TypeError, "'int' object is not an instance of 'Duration'", "duration"),
        # Creating the builders.
        (lambda: S.threshold_ranges(min_points=2**31), OverflowError, "integer value exceeds i32 range", None),
        (
            lambda: S.threshold_ranges(min_points=1.5),
            TypeError,
            "failed to extract enum IntegerConstantInput",
            "min_points",
        ),
        (
            lambda: S.threshold_ranges(min_duration=10),
            TypeError,
            "'int' object is not an instance of 'Duration'",
            "min_duration",
        ),
        (
            lambda: S.threshold_ranges(range_start="CONDITION_START"),
            ValueError,
            "Failed to convert 'CONDITION_START' to RangeStart enum: Invalid custom type: CONDITION_START",
            "range_start",
        ),
        (lambda: R.NumericEquality("s"), TypeError, "Can't extract `str` to `Vec`", "inputs"),
        (
            lambda: R.NumericEquality([S, "t"]),
            TypeError,
            "failed to extract enum NumericSeriesInput ('Wrapped | Number | FloatConstant | ConstantNumericSeries')",
            "inputs",
        ),
        (
            lambda: R.NumericEquality([S], tolerance="x"),
            TypeError,
            "failed to extract enum FloatConstantInput",
            "tolerance",
        ),
        (lambda: R.NumericEquality([S], min_points=2147483648), OverflowError, "integer value exceeds i32 range", None),
        # The point count is built only after every argument was converted.
        (
            lambda: R.NumericEquality([S], None, 2**31, None, "start"),
            ValueError,
            "Failed to convert 'start' to RangeStart enum",
            "range_start",
        ),
        (
            lambda: R.CategoricalEquality([K, S]),
            TypeError,
            "'NumericSeries' object is not an instance of 'CategoricalSeries'",
            "inputs",
        ),
        (
            lambda: R.CategoricalEquality([K], min_points=-(2**31) - 1),
            OverflowError,
            "integer value exceeds i32 range",
            None,
        ),
        (
            lambda: R.CategoricalEquality([K], min_points=2**31, min_duration=5),
            TypeError,
            "'int' object is not an instance of 'Duration'",
            "min_duration",
        ),
        (lambda: K.category_ranges(min_points=2**31), OverflowError, "integer value exceeds i32 range", None),
        (
            lambda: K.category_ranges(range_start="x"),
            ValueError,
            "Failed to convert 'x' to RangeStart enum",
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
        (lambda: PLAIN.gt(), "gt() missing required argument 'threshold' (pos 1)"),
        (lambda: PLAIN.ge(1, 2), "ge() takes exactly 1 positional argument (2 given)"),
        (lambda: CATEGORIES.is_in(value=["a"]), "is_in() got an unexpected keyword argument 'value'"),
        (lambda: R.NumericEquality([S]).all_equal(True), "all_equal() takes no arguments (1 given)"),
        (lambda: R.CategoricalEquality([K]).not_all_equal(1), "not_all_equal() takes no arguments (1 given)"),
    ],
)
def test_argument_errors(call, message):
    with pytest.raises(TypeError) as info:
        call()
    assert str(info.value) == message


@pytest.mark.parametrize(
    "builder",
    [PLAIN, CATEGORIES, X.duration_filter(), R.NumericEquality([]), R.CategoricalEquality([])],
    ids=lambda builder: type(builder).__name__,
)
def test_builders_are_inert(builder):
    cls = type(builder)
    assert not hasattr(builder, "to_json")
    assert builder == builder
    with pytest.raises(TypeError):
        cls()
    with pytest.raises(TypeError):
        type("Sub", (cls,), {})
