import pytest
from conftest import raises_with_note

import _compute as c

NAO, EAO = c.NumericAggregationOperator, c.EnumAggregationOperator

X = '{"type":"raw","raw":{"name":"x"}}'
R = '{"type":"raw","raw":{"name":"r"}}'
POINTS_10 = '"points":{"type":"literal","literal":10}'
BY_POINTS = (
    '{"type":"rollingPoints","rollingPoints":{"input":{"type":"numeric","numeric":' + X + "}," + POINTS_10 + "}}"
)
CATEGORICAL_BY_POINTS = (
    '{"type":"rollingPoints","rollingPoints":{"input":{"type":"enum","enum":{"type":"raw","raw":{"name":"c"}}},'
    + POINTS_10
    + "}}"
)
FIVE_MINUTES = '{"type":"minutes","minutes":{"minutes":{"type":"literal","literal":5}}}'
RUST_F = '{"type":"rust","rust":{"sourceCode":"f"}}'


def numeric_builder():
    return c.NumericSeries.Reference("x").rolling_points(10)


def categorical_builder():
    return c.CategoricalSeries.Reference("c").rolling_points(10)


def numeric_aggregation(builder_json, operator_json):
    return (
        '{"type":"numericAggregation","numericAggregation":{"input":'
        + builder_json
        + ',"operator":'
        + operator_json
        + "}}"
    )


def enum_aggregation(builder_json, operator_json):
    return (
        '{"type":"enumAggregation","enumAggregation":{"input":' + builder_json + ',"operator":' + operator_json + "}}"
    )


@pytest.mark.parametrize(
    "cls, methods",
    [
        (
            c.NumericAggregationBuilder,
            {
                "sum",
                "mean",
                "min",
                "max",
                "std",
                "root_mean_square",
                "count",
                "percentile",
                "numeric_aggregation",
                "udf",
                "rust_udf",
                "enum_udf",
                "rust_enum_udf",
                "to_json",
                "from_json",
                "variables",
                "tree",
                "equals",
            },
        ),
        (
            c.CategoricalAggregationBuilder,
            {
                "count",
                "udf",
                "rust_udf",
                "enum_udf",
                "rust_enum_udf",
                "enum_aggregation",
                "to_json",
                "from_json",
                "variables",
                "tree",
                "equals",
            },
        ),
        (
            c.StructAggregationBuilder,
            {"count", "udf", "rust_udf", "to_json", "from_json", "variables", "tree", "equals"},
        ),
        (c.GroupWithinRangesBuilder, {"sum", "mean", "min", "max", "count", "std", "root_mean_square", "percentile"}),
    ],
)
def test_each_builder_offers_exactly_its_methods(cls, methods):
    assert {name for name in dir(cls) if not name.startswith("_")} == methods


@pytest.mark.parametrize(
    "finish, operator",
    [
        (lambda b: b.sum(), '{"type":"sum","sum":{}}'),
        (lambda b: b.mean(), '{"type":"average","average":{}}'),
        (lambda b: b.min(), '{"type":"min","min":{}}'),
        (lambda b: b.max(), '{"type":"max","max":{}}'),
        (lambda b: b.std(), '{"type":"standardDeviation","standardDeviation":{}}'),
        (lambda b: b.root_mean_square(), '{"type":"rootMeanSquare","rootMeanSquare":{}}'),
        (lambda b: b.count(), '{"type":"count","count":{}}'),
        (
            lambda b: b.percentile(150),
            '{"type":"percentile","percentile":{"percentile":{"type":"literal","literal":150.0}}}',
        ),
        (
            lambda b: b.percentile(c.FloatConstant.Reference("p")),
            '{"type":"percentile","percentile":{"percentile":{"type":"variable","variable":"p"}}}',
        ),
        (lambda b: b.numeric_aggregation(NAO.RootMeanSquare()), '{"type":"rootMeanSquare","rootMeanSquare":{}}'),
        (lambda b: b.udf(c.UdfSource.Rust("f")), '{"type":"udf","udf":{"source":' + RUST_F + "}}"),
        (lambda b: b.rust_udf(""), '{"type":"udf","udf":{"source":{"type":"rust","rust":{"sourceCode":""}}}}'),
    ],
)
def test_numeric_results(finish, operator):
    result = finish(numeric_builder())
    assert type(result) is c.NumericSeries
    assert result.to_json() == numeric_aggregation(BY_POINTS, operator)


@pytest.mark.parametrize(
    "builder, builder_json",
    [(numeric_builder, BY_POINTS), (categorical_builder, CATEGORICAL_BY_POINTS)],
)
@pytest.mark.parametrize(
    "finish, operator",
    [
        (lambda b: b.enum_udf(c.UdfSource.Rust("f")), '{"type":"udf","udf":{"source":' + RUST_F + "}}"),
        (lambda b: b.rust_enum_udf("g"), '{"type":"udf","udf":{"source":{"type":"rust","rust":{"sourceCode":"g"}}}}'),
    ],
)
def test_categorical_results_of_user_defined_functions(builder, builder_json, finish, operator):
    result = finish(builder())
    assert type(result) is c.CategoricalSeries
    assert result.to_json() == enum_aggregation(builder_json, operator)


def test_enum_aggregation_and_udfs_over_a_categorical_builder():
    builder = categorical_builder()
    assert builder.to_json() == CATEGORICAL_BY_POINTS
    assert builder.enum_aggregation(EAO.Min()).to_json() == enum_aggregation(
        CATEGORICAL_BY_POINTS, '{"type":"min","min":{}}'
    )
    assert builder.rust_udf("f").to_json() == numeric_aggregation(
        CATEGORICAL_BY_POINTS, '{"type":"udf","udf":{"source":' + RUST_F + "}}"
    )


def test_count_differs_across_builders_only_in_the_kind_of_input():
    tags, timestamp = c.GroupByTags.Current(), c.GroupByTimestamp.Current()
    x = c.NumericSeries.Reference("x")
    categories = c.CategoricalSeries.Reference("x")
    fields = c.StructSeries.Combine({"x": x})
    counts = [s.group_by(tags, timestamp).count().to_json() for s in (x, categories, fields)]

    def expected(series):
        return numeric_aggregation(
            '{"type":"groupBy","groupBy":{"input":' + series + ',"tags":{"type":"current","current":{}},'
            '"timestamp":{"type":"current","current":{}}}}',
            '{"type":"count","count":{}}',
        )

    assert counts == [
        expected('{"type":"numeric","numeric":' + X + "}"),
        expected('{"type":"enum","enum":' + X + "}"),
        expected(
            '{"type":"struct","struct":{"type":"combine","combine":{"inputs":{"x":{"type":"numeric","numeric":'
            + X
            + "}}}}}"
        ),
    ]


def test_struct_builder_user_defined_function():
    builder = c.StructSeries.Combine({"x": c.NumericSeries.Reference("x")}).rolling_points(10)
    assert builder.udf(c.UdfSource.Rust("f")).to_json() == numeric_aggregation(
        '{"type":"rollingPoints","rollingPoints":{"input":{"type":"struct","struct":{"type":"combine","combine":'
        '{"inputs":{"x":{"type":"numeric","numeric":' + X + "}}}}}," + POINTS_10 + "}}",
        '{"type":"udf","udf":{"source":' + RUST_F + "}}",
    )


def test_a_named_operator_equals_the_method():
    builder = numeric_builder()
    assert builder.numeric_aggregation(NAO.Sum()).to_json() == builder.sum().to_json()


@pytest.mark.parametrize(
    "build, json",
    [
        (NAO.Sum, '{"type":"sum","sum":{}}'),
        (NAO.Average, '{"type":"average","average":{}}'),
        (NAO.Min, '{"type":"min","min":{}}'),
        (NAO.Max, '{"type":"max","max":{}}'),
        (NAO.Count, '{"type":"count","count":{}}'),
        (NAO.StandardDeviation, '{"type":"standardDeviation","standardDeviation":{}}'),
        (NAO.RootMeanSquare, '{"type":"rootMeanSquare","rootMeanSquare":{}}'),
        (
            lambda: NAO.Percentile(-1),
            '{"type":"percentile","percentile":{"percentile":{"type":"literal","literal":-1.0}}}',
        ),
        (lambda: NAO.Udf(c.UdfSource.Rust("f")), '{"type":"udf","udf":{"source":' + RUST_F + "}}"),
        (EAO.Max, '{"type":"max","max":{}}'),
        (EAO.Min, '{"type":"min","min":{}}'),
        (lambda: EAO.Udf(c.UdfSource.Rust("f")), '{"type":"udf","udf":{"source":' + RUST_F + "}}"),
    ],
)
def test_operators(build, json):
    assert build().to_json() == json


@pytest.mark.parametrize(
    "finish, aggregation",
    [
        (lambda b: b.sum(), '{"type":"sum","sum":{}}'),
        (lambda b: b.mean(), '{"type":"average","average":{}}'),
        (lambda b: b.min(), '{"type":"min","min":{}}'),
        (lambda b: b.max(), '{"type":"max","max":{}}'),
        (lambda b: b.count(), '{"type":"count","count":{}}'),
        (lambda b: b.std(), '{"type":"standardDeviation","standardDeviation":{}}'),
        (lambda b: b.root_mean_square(), '{"type":"rootMeanSquare","rootMeanSquare":{}}'),
        (
            lambda b: b.percentile(99.5),
            '{"type":"percentile","percentile":{"percentile":{"type":"literal","literal":99.5}}}',
        ),
    ],
)
def test_group_within_ranges(finish, aggregation):
    builder = c.NumericSeries.Reference("x").group_within_ranges(c.RangeSeries.Reference("r"))
    result = finish(builder)
    assert type(result) is c.NumericSeries
    assert result.to_json() == (
        '{"type":"groupWithinRangesV2","groupWithinRangesV2":{"input":'
        + X
        + ',"ranges":'
        + R
        + ',"aggregation":'
        + aggregation
        + "}}"
    )


def test_group_within_ranges_builder_is_reusable():
    builder = c.NumericSeries.Reference("x").group_within_ranges(c.RangeSeries.Reference("r"))
    first, second = builder.max().to_json(), builder.min().to_json()
    prefix = '{"type":"groupWithinRangesV2","groupWithinRangesV2":{"input":' + X + ',"ranges":' + R + ',"aggregation":'
    assert (first, second) == (prefix + '{"type":"max","max":{}}}}', prefix + '{"type":"min","min":{}}}}')


@pytest.mark.parametrize(
    "build, json",
    [
        (
            lambda s: s.group_by(c.GroupByTags.Current(), c.GroupByTimestamp.Current()),
            '{"type":"groupBy","groupBy":{"input":{"type":"numeric","numeric":'
            + X
            + '},"tags":{"type":"current","current":{}},'
            '"timestamp":{"type":"current","current":{}}}}',
        ),
        (
            lambda s: s.group_by(
                c.GroupByTags.Current(),
                c.GroupByTimestamp.Every(c.Duration.Minutes(5)),
                c.GroupByAlignment.ContextDefaults(),
            ),
            '{"type":"groupBy","groupBy":{"input":{"type":"numeric","numeric":'
            + X
            + '},"tags":{"type":"current","current":{}},'
            '"timestamp":{"type":"every","every":'
            + FIVE_MINUTES
            + '},"alignment":{"type":"contextDefaults","contextDefaults":{}}}}',
        ),
        (
            lambda s: s.rolling_time(c.Duration.Minutes(5)),
            '{"type":"rollingTime","rollingTime":{"input":{"type":"numeric","numeric":'
            + X
            + '},"window":'
            + FIVE_MINUTES
            + "}}",
        ),
        (lambda s: s.rolling_points(10), BY_POINTS),
        (
            lambda s: s.rolling_points(c.IntegerConstant.Reference("n")),
            '{"type":"rollingPoints","rollingPoints":{"input":{"type":"numeric","numeric":'
            + X
            + '},"points":{"type":"variable","variable":"n"}}}',
        ),
    ],
)
def test_numeric_series_aggregation_entry_points(build, json):
    builder = build(c.NumericSeries.Reference("x"))
    assert type(builder) is c.NumericAggregationBuilder
    assert builder.to_json() == json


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
        (
            lambda: numeric_builder().numeric_aggregation(EAO.Max()),
            TypeError,
            "'EnumAggregationOperator' object is not an instance of 'NumericAggregationOperator'",
            "operator",
        ),
        (
            lambda: categorical_builder().enum_aggregation(NAO.Max()),
            TypeError,
            "'NumericAggregationOperator' object is not an instance of 'EnumAggregationOperator'",
            "operator",
        ),
        (lambda: numeric_builder().percentile("1"), TypeError, FLOAT_INPUT_FROM_STR, "percentile"),
        (lambda: NAO.Percentile("1"), TypeError, FLOAT_INPUT_FROM_STR, "percentile"),
        (lambda: numeric_builder().udf("f"), TypeError, "'str' object is not an instance of 'UdfSource'", "source"),
        (lambda: EAO.Udf(None), TypeError, "'None' is not an instance of 'UdfSource'", "source"),
        (
            lambda: categorical_builder().rust_enum_udf(1),
            TypeError,
            "'int' object is not an instance of 'str'",
            "source_code",
        ),
        (lambda: numeric_builder().sum(1), TypeError, "sum() takes no arguments (1 given)", None),
        (
            lambda: c.NumericSeries.Reference("x").group_within_ranges(1).max(),
            TypeError,
            "'int' object is not an instance of 'RangeSeries'",
            "ranges",
        ),
        (
            lambda: c.NumericSeries.Reference("x").group_within_ranges(c.RangeSeries.Reference("r")).percentile("1"),
            TypeError,
            FLOAT_INPUT_FROM_STR,
            "percentile",
        ),
        (
            lambda: c.NumericSeries.Reference("x").group_by(c.GroupByTimestamp.Current(), c.GroupByTimestamp.Current()),
            TypeError,
            "'GroupByTimestamp' object is not an instance of 'GroupByTags'",
            "tags",
        ),
        (
            lambda: c.NumericSeries.Reference("x").group_by(
                c.GroupByTags.Current(), c.GroupByTimestamp.Current(), c.GroupByTags.Current()
            ),
            TypeError,
            "'GroupByTags' object is not an instance of 'GroupByAlignment'",
            "alignment",
        ),
        (
            lambda: c.NumericSeries.Reference("x").rolling_time(5),
            TypeError,
            "'int' object is not an instance of 'Duration'",
            "window",
        ),
        (
            lambda: c.NumericSeries.Reference("x").rolling_points(10.0),
            TypeError,
            "failed to extract enum IntegerConstantInput ('Wrapped | Integer')",
            "points",
        ),
        (
            lambda: c.NumericSeries.Reference("x").rolling_points(2**31),
            OverflowError,
            "integer value exceeds i32 range",
            None,
        ),
    ],
)
def test_errors(call, exception, message, parameter):
    with raises_with_note(exception, message, parameter):
        call()
