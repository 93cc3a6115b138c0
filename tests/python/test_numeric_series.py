import pytest
from conftest import raises_with_note

import _compute as c

N = c.NumericSeries
s = N.Reference("a")
t = N.Reference("b")

A = '{"type":"raw","raw":{"name":"a"}}'
B = '{"type":"raw","raw":{"name":"b"}}'


def number(value: str) -> str:
    return '{"type":"constant","constant":{"type":"double","double":{"type":"literal","literal":' + value + "}}}"


ONE, TWO = number("1.0"), number("2.0")


@pytest.mark.parametrize(
    "build, json",
    [
        (lambda: N.Reference(""), '{"type":"raw","raw":{"name":""}}'),
        (lambda: N.Constant(2), TWO),
        (lambda: N.Constant(c.FloatConstant.Literal(2.0)), TWO),
        (
            lambda: N.Constant(c.ConstantNumericSeries.Float(c.FloatConstant.Reference("k"))),
            '{"type":"constant","constant":{"type":"double","double":{"type":"variable","variable":"k"}}}',
        ),
        (lambda: N.SelectNumeric(), '{"type":"selectNumeric","selectNumeric":{}}'),
        (
            lambda: N.SelectNumeric(name="speed", storage="iceberg"),
            '{"type":"selectNumeric","selectNumeric":{"name":{"type":"literal","literal":"speed"},"storage":"ICEBERG"}}',
        ),
        (
            lambda: N.SelectNumeric(
                c.StringConstant.Reference("n"), c.Dataset.Run("r"), c.Sampling.HashSubsample(3), None
            ),
            '{"type":"selectNumeric","selectNumeric":{"name":{"type":"variable","variable":"n"},'
            '"dataset":{"type":"run","run":{"rid":{"type":"literal","literal":"r"}}},'
            '"sampling":{"type":"hashSubsample","hashSubsample":{"n":{"type":"literal","literal":3}}}}}',
        ),
        (
            lambda: N.SelectNumericProperty("p"),
            '{"type":"selectNumericProperty","selectNumericProperty":{"propertyName":"p"}}',
        ),
        (
            lambda: N.SelectNumericProperty("p", c.Dataset.Run("r")),
            '{"type":"selectNumericProperty","selectNumericProperty":{"propertyName":"p",'
            '"dataset":{"type":"run","run":{"rid":{"type":"literal","literal":"r"}}}}}',
        ),
        (
            lambda: N.Udf([s, c.CategoricalSeries.Reference("e")], c.UdfSource.Rust("f")),
            '{"type":"scalarUdf","scalarUdf":{"inputs":[{"type":"numeric","numeric":' + A + "},"
            '{"type":"enum","enum":{"type":"raw","raw":{"name":"e"}}}],'
            '"source":{"type":"rust","rust":{"sourceCode":"f"}}}}',
        ),
        (
            lambda: N.RustUdf((s,), "|x| x"),
            '{"type":"scalarUdf","scalarUdf":{"inputs":[{"type":"numeric","numeric":' + A + "}],"
            '"source":{"type":"rust","rust":{"sourceCode":"|x| x"}}}}',
        ),
        (
            lambda: N.Refprop({"pressure": t, "temperature": s}, "water", "mass_density"),
            '{"type":"refpropV2","refpropV2":{"inputs":{"TEMPERATURE":' + A + ',"PRESSURE":' + B + "},"
            '"substance":"WATER","outputProperty":"MASS_DENSITY"}}',
        ),
        (
            lambda: N.Refprop({}, "water", "viscosity"),
            '{"type":"refpropV2","refpropV2":{"substance":"WATER","outputProperty":"VISCOSITY"}}',
        ),
        (
            lambda: N.IfElse(s > t, s, 2),
            '{"type":"ifElse","ifElse":{"condition":{"type":"greaterThan","greaterThan":{"left":'
            + A
            + ',"right":'
            + B
            + '}},"trueValue":'
            + A
            + ',"falseValue":'
            + TWO
            + "}}",
        ),
        (lambda: N.Max([]), '{"type":"max","max":{}}'),
        (lambda: N.Max([s, 2]), '{"type":"max","max":{"inputs":[' + A + "," + TWO + "]}}"),
        (lambda: N.Min([t, s]), '{"type":"min","min":{"inputs":[' + B + "," + A + "]}}"),
        (lambda: N.Sum([s]), '{"type":"sum","sum":{"inputs":[' + A + "]}}"),
        (lambda: N.Mean((s, t)), '{"type":"mean","mean":{"inputs":[' + A + "," + B + "]}}"),
        (lambda: N.Product([1, s]), '{"type":"product","product":{"inputs":[' + ONE + "," + A + "]}}"),
        (lambda: N.Union([s, t]), '{"type":"union","union":{"input":[' + A + "," + B + "]}}"),
        (
            lambda: N.NumericAggregation(s.rolling_points(3), c.NumericAggregationOperator.Max()),
            '{"type":"numericAggregation","numericAggregation":{"input":{"type":"rollingPoints","rollingPoints":'
            '{"input":{"type":"numeric","numeric":' + A + '},"points":{"type":"literal","literal":3}}},'
            '"operator":{"type":"max","max":{}}}}',
        ),
    ],
)
def test_constructors(build, json):
    series = build()
    assert type(series) is N
    assert series.to_json() == json


def binary(tag: str, left: str, right: str, fields=("left", "right")) -> str:
    return f'{{"type":"{tag}","{tag}":{{"{fields[0]}":{left},"{fields[1]}":{right}}}}}'


@pytest.mark.parametrize(
    "build, json",
    [
        (lambda: s + 1, binary("add", A, ONE)),
        (lambda: 1 + s, binary("add", ONE, A)),
        (lambda: s - t, binary("subtract", A, B)),
        (lambda: 1 - s, binary("subtract", ONE, A)),
        (lambda: s * True, binary("multiply", A, ONE)),
        (lambda: c.FloatConstant.Literal(2) * s, binary("multiply", TWO, A)),
        (lambda: s / c.ConstantNumericSeries.Float(2), binary("divide", A, TWO)),
        (lambda: 2 // s, binary("floorDivide", TWO, A)),
        (lambda: s % 2, binary("modulo", A, TWO)),
        (lambda: s**2, binary("power", A, TWO, ("base", "exponent"))),
        (lambda: 2**s, binary("power", TWO, A, ("base", "exponent"))),
        (lambda: pow(s, t, None), binary("power", A, B, ("base", "exponent"))),
        (lambda: -s, '{"type":"negate","negate":{"x":' + A + "}}"),
        (
            lambda: -(-s),  # noqa: B002 - a negation of a negation
            '{"type":"negate","negate":{"x":{"type":"negate","negate":{"x":' + A + "}}}}",
        ),
    ],
)
def test_operators(build, json):
    series = build()
    assert type(series) is N
    assert series.to_json() == json


def test_doubles_repeated_in_one_text_write_the_digits_they_write_alone():
    # The writer keeps the digits of recent doubles: repeats, signs and
    # neighbours in its table must not mix.
    values = [0.1, -0.1, 3.6, 3.6, -3.6, 1e-7, -1e-7, 2.5e20, 0.1, 1 / 3, -(2**60) - 0.0, 1e15 + 0.5]
    values += [i / 7 for i in range(1, 60)] * 2
    terms = [s * value for value in values]
    expected = '{"type":"sum","sum":{"inputs":[' + ",".join(term.to_json() for term in terms) + "]}}"
    assert c.NumericSeries.Sum(terms).to_json() == expected


def test_augmented_assignment_rebinds_and_leaves_the_operand_unchanged():
    u = s
    u += 1
    assert u.to_json() == binary("add", A, ONE)
    assert s.to_json() == A


@pytest.mark.parametrize(
    "build, tag, right",
    [
        (lambda: s < 1, "lessThan", ONE),
        (lambda: s <= t, "lessThanOrEqualTo", B),
        (lambda: s == 2, "equalTo", TWO),
        (lambda: s != 2, "notEqualTo", TWO),
        (lambda: s > 1, "greaterThan", ONE),
        (lambda: s >= c.FloatConstant.Literal(1), "greaterThanOrEqualTo", ONE),
        (lambda: 1 < s, "greaterThan", ONE),  # noqa: SIM300 - the reflected comparisons
        (lambda: 2 >= s, "lessThanOrEqualTo", TWO),  # noqa: SIM300
        (lambda: 2 == s, "equalTo", TWO),  # noqa: SIM300
    ],
)
def test_comparisons(build, tag, right):
    condition = build()
    assert type(condition) is c.BooleanSeries
    assert condition.to_json() == binary(tag, A, right)


@pytest.mark.parametrize(
    "call",
    [
        lambda: s + "x",
        lambda: "x" + s,
        lambda: s * None,
        lambda: s & s,
        lambda: s | 1,
        lambda: s << 1,
        lambda: ~s,
        lambda: +s,
        lambda: abs(s),
        lambda: s @ s,
        lambda: divmod(s, 1),
        lambda: s < "x",
        lambda: None >= s,  # noqa: SIM300 - the reflected comparison
        lambda: s + c.IntegerConstant.Literal(1),
        lambda: pow(2, 3, s),
        lambda: hash(s),
        lambda: {s},
        lambda: N(),
    ],
)
def test_unsupported_operations_raise_type_error(call):
    with pytest.raises(TypeError):
        call()


@pytest.mark.parametrize("call", [lambda: pow(s, 2, 7), lambda: pow(2, s, 7), lambda: pow(s, s, 0)])
def test_power_refuses_a_modulus(call):
    with pytest.raises(TypeError, match=r"^pow\(\) 3rd argument not allowed with a NumericSeries$"):
        call()


def test_equality_with_an_unconvertible_object_falls_back_to_identity():
    assert (s == "x") is False
    assert (s != None) is True  # noqa: E711


@pytest.mark.parametrize(
    "name, tag",
    [
        ("abs", "abs"),
        ("cos", "cos"),
        ("sin", "sin"),
        ("tan", "tan"),
        ("acos", "acos"),
        ("asin", "asin"),
        ("ln", "ln"),
        ("log10", "log10"),
        ("sqrt", "sqrt"),
    ],
)
def test_single_input_module_functions(name, tag):
    function = getattr(c, name)
    assert function(s).to_json() == f'{{"type":"{tag}","{tag}":{{"x":{A}}}}}'
    assert function(x=1).to_json() == f'{{"type":"{tag}","{tag}":{{"x":{ONE}}}}}'


@pytest.mark.parametrize(
    "build, json",
    [
        (lambda: c.atan2(s, 2), binary("atan2", A, TWO, ("y", "x"))),
        (lambda: c.atan2(x=s, y=1), binary("atan2", ONE, A, ("y", "x"))),
        (lambda: c.max([]), '{"type":"max","max":{}}'),
        (lambda: c.max([s, 2]), '{"type":"max","max":{"inputs":[' + A + "," + TWO + "]}}"),
        (lambda: c.mean([t]), '{"type":"mean","mean":{"inputs":[' + B + "]}}"),
        (lambda: c.min((s, t)), '{"type":"min","min":{"inputs":[' + A + "," + B + "]}}"),
        (lambda: c.sum([1]), '{"type":"sum","sum":{"inputs":[' + ONE + "]}}"),
        (lambda: c.product([t, s]), '{"type":"product","product":{"inputs":[' + B + "," + A + "]}}"),
        (
            lambda: c.numeric_if_else(s < 1, 1, t),
            '{"type":"ifElse","ifElse":{"condition":'
            + binary("lessThan", A, ONE)
            + ',"trueValue":'
            + ONE
            + ',"falseValue":'
            + B
            + "}}",
        ),
    ],
)
def test_module_functions(build, json):
    assert build().to_json() == json


def test_module_functions_are_registered_after_the_classes():
    functions = ["abs", "cos", "sin", "tan", "acos", "asin", "ln", "log10", "sqrt", "atan2", "max", "mean", "min"]
    functions += ["sum", "product", "numeric_if_else"]
    assert c.__all__[31:47] == functions
    assert c.__all__[0] == "NumericSeries"
    assert c.atan2.__text_signature__ == "(y, x)"
    assert c.numeric_if_else.__module__ == "_compute"


def test_signatures():
    assert N.SelectNumeric.__text_signature__ == "(name=None, dataset=None, sampling=None, storage=None)"
    assert N.Refprop.__text_signature__ == "(inputs, substance, output)"
    assert N.NumericAggregation.__text_signature__ == "(input, operator)"


NUMERIC_INPUT = "failed to extract enum NumericSeriesInput ('Wrapped | Number | FloatConstant | ConstantNumericSeries')"
CONSTANT_INPUT = "failed to extract enum ConstantNumericSeriesInput ('Wrapped | Number | FloatConstant')"
SERIES_INPUT = (
    "Expected one of: enum (Class(CategoricalSeries)), numeric (Class(NumericSeries)), struct (Class(StructSeries))"
)


@pytest.mark.parametrize(
    "call, exception, message, parameter",
    [
        (lambda: N.Reference(3), TypeError, "'int' object is not an instance of 'str'", "name"),
        (lambda: N.Constant(s), TypeError, CONSTANT_INPUT, "constant"),
        (lambda: N.SelectNumeric(name=1), TypeError, "failed to extract enum StringConstantInput", "name"),
        (lambda: N.SelectNumeric(dataset="d"), TypeError, "'str' object is not an instance of 'Dataset'", "dataset"),
        (
            lambda: N.SelectNumeric(storage="ICEBERG"),
            ValueError,
            "Failed to convert 'ICEBERG' to SeriesStorage enum: Invalid custom type: ICEBERG",
            "storage",
        ),
        (lambda: N.SelectNumericProperty(None), TypeError, "'None' is not an instance of 'str'", "property_name"),
        (lambda: N.Udf([s, s < 1], c.UdfSource.Rust("f")), TypeError, SERIES_INPUT, "inputs"),
        (lambda: N.Udf([s], "f"), TypeError, "'str' object is not an instance of 'UdfSource'", "source"),
        (lambda: N.RustUdf("ab", "f"), TypeError, "Can't extract `str` to `Vec`", "inputs"),
        (
            lambda: N.Refprop([], "water", "viscosity"),
            TypeError,
            "'list' object is not an instance of 'dict'",
            "inputs",
        ),
        (lambda: N.Refprop({"temperature": "x"}, "water", "viscosity"), TypeError, NUMERIC_INPUT, "inputs"),
        (
            lambda: N.Refprop({1: s}, "water", "viscosity"),
            TypeError,
            "'int' object is not an instance of 'str'",
            "inputs",
        ),
        (
            lambda: N.Refprop({"Temperature": s}, "water", "viscosity"),
            ValueError,
            "Invalid enum key 'Temperature' for RefpropProperty in map: Invalid custom type: Temperature",
            None,
        ),
        (
            lambda: N.Refprop({"Temperature": s}, "steam", "viscosity"),
            ValueError,
            "Failed to convert 'steam' to RefpropSubstance enum: Invalid custom type: steam",
            "substance",
        ),
        (
            lambda: N.Refprop({}, "water", None),
            ValueError,
            "Failed to convert 'None' to RefpropProperty enum: Invalid custom type: None",
            "output",
        ),
        (
            lambda: N.IfElse(s, 1, 2),
            TypeError,
            "'NumericSeries' object is not an instance of 'BooleanSeries'",
            "condition",
        ),
        (lambda: N.IfElse(s < 1, 1, "x"), TypeError, NUMERIC_INPUT, "false_value"),
        (lambda: N.Max(s), TypeError, "'NumericSeries' object is not an instance of 'Sequence'", "inputs"),
        (lambda: N.Union({1}), TypeError, "'set' object is not an instance of 'Sequence'", "inputs"),
        (
            lambda: N.NumericAggregation(s, c.NumericAggregationOperator.Sum()),
            TypeError,
            "'NumericSeries' object is not an instance of 'NumericAggregationBuilder'",
            "input",
        ),
        (lambda: c.sin("x"), TypeError, NUMERIC_INPUT + "\n- variant Wrapped (Wrapped): ", "x"),
        (lambda: c.atan2(s, None), TypeError, NUMERIC_INPUT, "x"),
        (lambda: c.max(s), TypeError, "'NumericSeries' object is not an instance of 'Sequence'", "inputs"),
        (lambda: c.max("ab"), TypeError, "Can't extract `str` to `Vec`", "inputs"),
        (lambda: c.product([s, "x"]), TypeError, NUMERIC_INPUT, "inputs"),
        (
            lambda: c.numeric_if_else(1, s, s),
            TypeError,
            "'int' object is not an instance of 'BooleanSeries'",
            "condition",
        ),
    ],
)
def test_argument_errors(call, exception, message, parameter):
    with raises_with_note(exception, message, parameter):
        call()


def test_numeric_input_explains_every_alternative():
    with pytest.raises(TypeError) as error:
        c.sqrt([])
    lines = str(error.value).split("\n")
    assert lines[0] == NUMERIC_INPUT
    assert [line.split(":")[0] for line in lines[1:]] == [
        "- variant Wrapped (Wrapped)",
        "- variant Number (Number)",
        "- variant FloatConstant (FloatConstant)",
        "- variant ConstantNumericSeries (ConstantNumericSeries)",
    ]
