import inspect
import math
import random
import struct

import pytest
from conftest import raises_with_note

import _compute as c

FC, IC, SC, D = c.FloatConstant, c.IntegerConstant, c.StringConstant, c.Duration


class Index:
    def __init__(self, value):
        self.value = value

    def __index__(self):
        return self.value


@pytest.mark.parametrize(
    "build, json",
    [
        (lambda: FC.Literal(1.5), '{"type":"literal","literal":1.5}'),
        (lambda: FC.Literal(2), '{"type":"literal","literal":2.0}'),
        (lambda: FC.Literal(True), '{"type":"literal","literal":1.0}'),
        (lambda: FC.Literal(Index(7)), '{"type":"literal","literal":7.0}'),
        (lambda: FC.Literal(1e16), '{"type":"literal","literal":1e+16}'),
        (lambda: FC.Literal(float("nan")), '{"type":"literal","literal":null}'),
        (lambda: FC.Literal(-math.inf), '{"type":"literal","literal":null}'),
        (lambda: FC.Reference("gain"), '{"type":"variable","variable":"gain"}'),
        (lambda: IC.Literal(5), '{"type":"literal","literal":5}'),
        (lambda: IC.Literal(2147483647), '{"type":"literal","literal":2147483647}'),
        (lambda: IC.Literal(-2147483648), '{"type":"literal","literal":-2147483648}'),
        (lambda: IC.Literal(Index(-3)), '{"type":"literal","literal":-3}'),
        (lambda: IC.Reference("n"), '{"type":"variable","variable":"n"}'),
        (lambda: SC.Literal(""), '{"type":"literal","literal":""}'),
        (lambda: SC.Literal('q"\\\n\t\x01/é'), '{"type":"literal","literal":"q\\"\\\\\\n\\t\\u0001/é"}'),
        (lambda: SC.Reference("v"), '{"type":"variable","variable":"v"}'),
        (lambda: D.Seconds(30), '{"type":"seconds","seconds":{"seconds":{"type":"literal","literal":30}}}'),
        (lambda: D.Seconds(-5), '{"type":"seconds","seconds":{"seconds":{"type":"literal","literal":-5}}}'),
        (
            lambda: D.Nanoseconds(0),
            '{"type":"nanoseconds","nanoseconds":{"nanoseconds":{"type":"literal","literal":0}}}',
        ),
        (
            lambda: D.Milliseconds(True),
            '{"type":"milliseconds","milliseconds":{"milliseconds":{"type":"literal","literal":1}}}',
        ),
        (lambda: D.Minutes(2), '{"type":"minutes","minutes":{"minutes":{"type":"literal","literal":2}}}'),
        (lambda: D.Hours(1), '{"type":"hours","hours":{"hours":{"type":"literal","literal":1}}}'),
        (lambda: D.Days(IC.Reference("n")), '{"type":"days","days":{"days":{"type":"variable","variable":"n"}}}'),
        (lambda: D.Reference("window"), '{"type":"reference","reference":{"name":"window"}}'),
        (
            lambda: -D.Seconds(1),
            '{"type":"negate","negate":{"input":{"type":"seconds","seconds":{"seconds":{"type":"literal","literal":1}}}}}',
        ),
        (
            lambda: -(-D.Reference("w")),  # noqa: B002 - a negation of a negation
            '{"type":"negate","negate":{"input":{"type":"negate","negate":{"input":'
            '{"type":"reference","reference":{"name":"w"}}}}}}',
        ),
        (
            lambda: D.Seconds(2) + D.Minutes(3),
            '{"type":"add","add":{"left":{"type":"seconds","seconds":{"seconds":{"type":"literal","literal":2}}},'
            '"right":{"type":"minutes","minutes":{"minutes":{"type":"literal","literal":3}}}}}',
        ),
        (
            lambda: D.Seconds(1) - D.Minutes(2),
            '{"type":"subtract","subtract":{"left":{"type":"seconds","seconds":{"seconds":{"type":"literal","literal":1}}},'
            '"right":{"type":"minutes","minutes":{"minutes":{"type":"literal","literal":2}}}}}',
        ),
    ],
)
def test_json(build, json):
    assert build().to_json() == json


@pytest.mark.parametrize(
    "call, exception, message, parameter",
    [
        (lambda: FC.Literal("1.5"), TypeError, "must be real number, not str", "literal"),
        (lambda: FC.Reference(3), TypeError, "'int' object is not an instance of 'str'", "variable"),
        (lambda: FC.Reference(None), TypeError, "'None' is not an instance of 'str'", "variable"),
        (lambda: IC.Literal(1.0), TypeError, "'float' object cannot be interpreted as an integer", "literal"),
        (lambda: IC.Literal(2**63), OverflowError, "", "literal"),
        (lambda: SC.Literal(3), TypeError, "'int' object is not an instance of 'str'", "literal"),
        (lambda: SC.Literal("\ud800"), UnicodeEncodeError, "", "literal"),
        (lambda: D.Reference(FC.Literal(1)), TypeError, "'FloatConstant' object is not an instance of 'str'", "name"),
        # The 32-bit check happens when the node is built, after conversion.
        (lambda: IC.Literal(2147483648), OverflowError, "integer value exceeds i32 range", None),
        (lambda: IC.Literal(-2147483649), OverflowError, "integer value exceeds i32 range", None),
        (lambda: D.Hours(2**40), OverflowError, "integer value exceeds i32 range", None),
    ],
)
def test_conversion_errors(call, exception, message, parameter):
    with raises_with_note(exception, message, parameter):
        call()


def test_integer_input_lists_each_alternative():
    with raises_with_note(
        TypeError, "failed to extract enum IntegerConstantInput ('Wrapped | Integer')", "seconds"
    ) as info:
        D.Seconds(1.5)
    assert str(info.value).splitlines()[1:] == [
        "- variant Wrapped (Wrapped): TypeError: failed to extract field IntegerConstantInput::Wrapped.0, "
        "caused by TypeError: 'float' object is not an instance of 'IntegerConstant'",
        "- variant Integer (Integer): TypeError: failed to extract field IntegerConstantInput::Integer.0, "
        "caused by TypeError: 'float' object cannot be interpreted as an integer",
    ]


def test_alternative_errors_name_their_causes():
    class Broken:
        def __index__(self):  # noqa: PLE0305 - raises instead of returning
            try:
                raise KeyError("inner")
            except KeyError as error:
                raise ValueError("outer") from error

    with pytest.raises(TypeError) as info:
        D.Days(Broken())
    assert str(info.value).endswith("caused by ValueError: outer, caused by KeyError: 'inner'")
    assert info.value.__cause__ is None


@pytest.mark.parametrize(
    "call, message",
    [
        (lambda: FC.Literal(), "Literal() missing required argument 'literal' (pos 1)"),
        (lambda: FC.Literal(1, 2), "Literal() takes exactly 1 positional argument (2 given)"),
        (lambda: FC.Literal(1, literal=2), "argument for Literal() given by name ('literal') and position (1)"),
        (lambda: FC.Literal(value=1), "Literal() got an unexpected keyword argument 'value'"),
        (lambda: FC.Literal(1.5).to_json(1, 2), "to_json() takes at most 1 argument (2 given)"),
    ],
)
def test_argument_errors(call, message):
    with pytest.raises(TypeError, match=None) as info:
        call()
    assert str(info.value).endswith(message)


def test_keyword_arguments():
    assert D.Seconds(seconds=3).to_json() == D.Seconds(3).to_json()
    assert FC.Literal(literal=0.5).to_json() == '{"type":"literal","literal":0.5}'


@pytest.mark.parametrize(
    "operation",
    [
        lambda: D.Seconds(1) + 5,
        lambda: 5 + D.Seconds(1),
        lambda: D.Seconds(1) - 5,
        lambda: D.Seconds(1) + FC.Literal(1),
    ],
)
def test_duration_operators_need_durations(operation):
    with pytest.raises(TypeError, match="unsupported operand"):
        operation()


def python_layout(value: float) -> str:
    """The wire layout of a double, from Python's own shortest repr."""
    if not math.isfinite(value):
        return "null"
    sign = "-" if math.copysign(1, value) < 0 else ""
    value = abs(value)
    if value == 0:
        return sign + "0.0"
    mantissa, _, exponent = f"{value!r}".partition("e")
    digits = mantissa.replace(".", "")
    point = mantissa.index(".") if "." in mantissa else len(mantissa)
    exp = int(exponent or 0) + point - 1 - (len(digits) - len(digits.lstrip("0")))
    digits = digits.strip("0")
    n = len(digits)
    if -5 <= exp <= 15:
        if exp >= n - 1:
            return sign + digits + "0" * (exp - n + 1) + ".0"
        if exp >= 0:
            return sign + digits[: exp + 1] + "." + digits[exp + 1 :]
        return sign + "0." + "0" * (-exp - 1) + digits
    rest = "." + digits[1:] if n > 1 else ""
    return f"{sign}{digits[0]}{rest}e{'-' if exp < 0 else '+'}{abs(exp)}"


def test_doubles_match_python_shortest_repr():
    rng = random.Random(1214)
    values = [struct.unpack("<d", rng.getrandbits(64).to_bytes(8, "little"))[0] for _ in range(50000)]
    values += [rng.uniform(-1e6, 1e6) for _ in range(20000)]
    values += [float(rng.randint(-(2**60), 2**60)) for _ in range(5000)]
    values += [5e-324, 1.7976931348623157e308, 1e-5, 1e-6, 1e15, 1e16, 0.1, -0.0]
    for value in values:
        assert FC.Literal(value).to_json() == '{"type":"literal","literal":%s}' % python_layout(value)


class TestClasses:
    classes = (FC, IC, SC, D)

    @pytest.mark.parametrize("cls", classes)
    def test_final_and_not_instantiable(self, cls):
        with pytest.raises(TypeError):
            cls()
        with pytest.raises(TypeError):
            type("Sub", (cls,), {})
        assert cls.__module__ == "_compute"
        assert cls.__doc__.startswith("A")  # its documentation, as the stub's (test_reading.py)
        assert cls.__bases__ == (object,)

    @pytest.mark.parametrize("instance", [FC.Literal(1), IC.Literal(1), SC.Literal(""), D.Seconds(1)])
    def test_instances_take_no_attributes(self, instance):
        with pytest.raises(AttributeError):
            instance.extra = 1
        assert not hasattr(instance, "__dict__")

    def test_text_signatures(self):
        assert str(inspect.signature(FC.Literal)) == "(literal)"
        assert str(inspect.signature(D.Milliseconds)) == "(milliseconds)"
        assert FC.to_json.__text_signature__ == "($self, indent=None)"
        assert D.Reference.__text_signature__ == "(name)"

    def test_identity_equality_and_hash(self):
        d = D.Seconds(1)
        assert (d == d) is True and (d == D.Seconds(1)) is False
        assert hash(d) == hash(d)


def test_module_imports_once():
    import importlib

    assert importlib.import_module("_compute") is c


@pytest.mark.slow
def test_a_million_negations_encode_and_drop():
    d = D.Seconds(1)
    for _ in range(1_000_000):
        d = -d
    text = d.to_json()
    assert text.startswith('{"type":"negate","negate":{"input":' * 3)
    assert len(text) == 1_000_000 * 37 + len(D.Seconds(1).to_json())
    del d, text
