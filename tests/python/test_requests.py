"""Templates and requests: the variables a tree refers to, and with_context(), which binds them."""

import contextlib
import datetime
import enum
import io
import pathlib
import re
import sys

import pytest
from conftest import raises_with_note

import _compute as c

N = c.NumericSeries
UTC = datetime.timezone.utc
NODE = '{"type":"numeric","numeric":{"type":"raw","raw":{"name":"v"}}}'


def request_json(variables="", references=""):
    """The JSON of the request of N.Reference("v") with the given context members."""
    members = []
    if variables:
        members.append(f'"variables":{{{variables}}}')
    if references:
        members.append(f'"datasetReferences":{{{references}}}')
    return '{"seriesNode":' + NODE + ',"context":{' + ",".join(members) + "}}"


class Level(enum.IntEnum):
    HIGH = 3


class Text(str):
    pass


class Ratio(float):
    pass


class LyingTags(set):
    """A set whose iteration does not give its contents."""

    def __iter__(self):
        return iter(["injected", "b"])


class LyingFrozenTags(frozenset):
    def __iter__(self):
        return iter(["injected"])


class LyingDelta(datetime.timedelta):
    days = property(lambda self: 10**30)


class LyingTime(datetime.datetime):
    def utcoffset(self):
        return None

    def __sub__(self, other):
        return datetime.timedelta(0)


@pytest.mark.parametrize(
    "value, expected",
    [
        (2.5, '{"type":"double","double":2.5}'),
        (Ratio(-0.5), '{"type":"double","double":-0.5}'),
        (-7, '{"type":"integer","integer":-7}'),
        (Level.HIGH, '{"type":"integer","integer":3}'),
        (2**31 - 1, '{"type":"integer","integer":2147483647}'),
        (-(2**31), '{"type":"integer","integer":-2147483648}'),
        ("on", '{"type":"string","string":"on"}'),
        (Text("é"), '{"type":"string","string":"é"}'),
        ({"b", "a", ""}, '{"type":"stringSet","stringSet":["","a","b"]}'),
        (frozenset(), '{"type":"stringSet","stringSet":[]}'),
        (LyingTags({"real2", "real1"}), '{"type":"stringSet","stringSet":["real1","real2"]}'),
        (LyingFrozenTags({"z"}), '{"type":"stringSet","stringSet":["z"]}'),
        (datetime.timedelta(seconds=-1.5), '{"type":"duration","duration":{"seconds":-2,"nanos":500000000}}'),
        (datetime.timedelta(days=1, microseconds=1), '{"type":"duration","duration":{"seconds":86400,"nanos":1000}}'),
        (LyingDelta(seconds=5), '{"type":"duration","duration":{"seconds":5,"nanos":0}}'),
        (LyingTime(1970, 1, 1, 0, 0, 1, tzinfo=UTC), '{"type":"timestamp","timestamp":{"seconds":1,"nanos":0}}'),
        (
            datetime.datetime(1969, 12, 31, 23, 59, 59, 999999, tzinfo=UTC),
            '{"type":"timestamp","timestamp":{"seconds":-1,"nanos":999999000}}',
        ),
        (
            datetime.datetime(2024, 1, 1, 2, tzinfo=datetime.timezone(datetime.timedelta(hours=2))),
            '{"type":"timestamp","timestamp":{"seconds":1704067200,"nanos":0}}',
        ),
        (
            N.Reference("s"),
            '{"type":"computeNode","computeNode":{"seriesNode":{"type":"numeric","numeric":'
            '{"type":"raw","raw":{"name":"s"}}},"context":{}}}',
        ),
        (
            c.CategoricalSeries.Reference("k"),
            '{"type":"computeNode","computeNode":{"seriesNode":{"type":"enum","enum":'
            '{"type":"raw","raw":{"name":"k"}}},"context":{}}}',
        ),
        (
            c.RangeSeries.Reference("r"),
            '{"type":"computeNode","computeNode":{"seriesNode":{"type":"ranges","ranges":'
            '{"type":"raw","raw":{"name":"r"}}},"context":{}}}',
        ),
        (
            c.StructSeries.Combine({}),
            '{"type":"computeNode","computeNode":{"seriesNode":{"type":"struct","struct":'
            '{"type":"combine","combine":{}}},"context":{}}}',
        ),
        (
            N.Reference("s").with_context({"s": 1.0}),
            '{"type":"computeNode","computeNode":{"seriesNode":{"type":"numeric","numeric":'
            '{"type":"raw","raw":{"name":"s"}}},"context":{"variables":{"s":{"type":"double","double":1.0}}}}}',
        ),
    ],
    ids=lambda value: type(value).__name__,
)
def test_each_kind_of_value_becomes_its_variable_value(value, expected):
    assert N.Reference("v").with_context({"v": value}).to_json() == request_json(f'"v":{expected}')


REFUSED_KIND = "variable 'v' cannot be bound to a '{}': a variable takes a float, an int (not a bool), a str"


@pytest.mark.parametrize(
    "value, exception, message",
    [
        (True, TypeError, REFUSED_KIND.format("bool")),
        (None, TypeError, REFUSED_KIND.format("NoneType")),
        ([1.0], TypeError, REFUSED_KIND.format("list")),
        (b"on", TypeError, REFUSED_KIND.format("bytes")),
        (datetime.date(2024, 1, 1), TypeError, REFUSED_KIND.format("date")),
        (c.FloatConstant.Literal(1.0), TypeError, REFUSED_KIND.format("FloatConstant")),
        (c.Duration.Seconds(1), TypeError, REFUSED_KIND.format("Duration")),
        ({"a", 1}, TypeError, "variable 'v': a set bound to a variable holds only str, not 'int'"),
        (2**31, OverflowError, "variable 'v': integer value exceeds i32 range"),
        (-(2**31) - 1, OverflowError, "variable 'v': integer value exceeds i32 range"),
        (2**64, OverflowError, "variable 'v': integer value exceeds i32 range"),
        (datetime.datetime(2024, 1, 1), ValueError, "variable 'v': a datetime without a time zone is ambiguous"),
    ],
    ids=lambda value: repr(value)[:24],
)
def test_values_of_other_kinds_are_refused_naming_the_variable(value, exception, message):
    with raises_with_note(exception, message, "variables"):
        N.Reference("v").with_context({"v": value}, allow_unbound=True)


@pytest.mark.parametrize(
    "arguments, exception, message, parameter",
    [
        ({"variables": [("v", 1.0)]}, TypeError, "'list' object is not an instance of 'dict'", "variables"),
        ({"variables": {1: 1.0}}, TypeError, "'int' object is not an instance of 'str'", "variables"),
        (
            {"dataset_references": {"d": "ri.run.1"}},
            TypeError,
            "'str' object is not an instance of 'Dataset'",
            "dataset_references",
        ),
        ({"allow_unbound": 1}, TypeError, "'int' object is not an instance of 'bool'", "allow_unbound"),
        ({"allow_unbound": "yes"}, TypeError, "'str' object is not an instance of 'bool'", "allow_unbound"),
    ],
)
def test_arguments_of_the_wrong_shape_are_refused(arguments, exception, message, parameter):
    with raises_with_note(exception, message, parameter):
        N.Reference("v").with_context(**arguments)


def mixed_template():
    """Constants, raw references, a duration reference and a dataset tag, with a shared subtree."""
    run = c.Dataset.Run("ri.run.1").tag("asset", c.StringConstant.Reference("asset"))
    speed = N.SelectNumeric(name=c.StringConstant.Reference("channel"), dataset=run)
    shared = speed * c.FloatConstant.Reference("gain") + N.Reference("offset")
    return (
        (shared - shared)
        .time_shift(c.Duration.Reference("lag"))
        .threshold_ranges(min_points=c.IntegerConstant.Reference("points"))
        .gt(c.FloatConstant.Reference("limit"))
    )


MIXED_NAMES = ["asset", "channel", "gain", "lag", "limit", "offset", "points"]


def test_variables_lists_every_name_once_in_bytewise_order():
    assert mixed_template().variables() == MIXED_NAMES
    assert (N.Reference("é") + N.Reference("z") + N.Reference("Z") + N.Reference("é")).variables() == ["Z", "z", "é"]
    assert c.FloatConstant.Literal(1.0).variables() == []
    assert c.Duration.Reference("d").variables() == ["d"]


def test_variables_visits_a_shared_subtree_once():
    # Each level uses the one below twice: 2**64 paths, 64 nodes.
    doubled = N.Reference("x") * c.FloatConstant.Reference("k")
    for _ in range(64):
        doubled = doubled + doubled
    assert doubled.variables() == ["k", "x"]


def test_a_bound_request_keeps_its_own_variables():
    inner = (N.Reference("inner") * c.FloatConstant.Reference("inner_gain")).with_context(allow_unbound=True)
    outer = N.Reference("v").with_context({"v": inner})
    assert outer.variables() == []
    assert inner.variables() == ["inner", "inner_gain"]


def test_unbound_variables_are_refused_unless_allowed():
    template = mixed_template()
    with pytest.raises(ValueError) as refused:
        template.with_context({"gain": 2.0, "lag": datetime.timedelta(seconds=5)})
    assert str(refused.value) == (
        "unbound variables ['asset', 'channel', 'limit', 'offset', 'points']: bind them in 'variables', "
        "or pass allow_unbound=True to send them unbound"
    )
    partial = template.with_context({"gain": 2.0, "lag": datetime.timedelta(seconds=5)}, allow_unbound=True)
    assert partial.variables() == ["asset", "channel", "limit", "offset", "points"]
    assert template.with_context(allow_unbound=False, variables=dict.fromkeys(MIXED_NAMES, "x")).variables() == []


def raw_sum(names):
    """N.Sum of the references to `names`, read from its JSON (quicker than a million calls)."""
    terms = ",".join('{"type":"raw","raw":{"name":"%s"}}' % name for name in names)
    return N.from_json('{"type":"sum","sum":{"inputs":[' + terms + "]}}")


BIND_THEM = ": bind them in 'variables', or pass allow_unbound=True to send them unbound"


def test_a_million_unbound_variables_are_told_as_the_first_twenty_and_a_count():
    names = [f"a{i:07d}" for i in range(1_000_000)]
    with pytest.raises(ValueError) as refused:
        raw_sum(reversed(names)).with_context()
    assert str(refused.value) == f"unbound variables {names[:20]!r} and 999,980 more" + BIND_THEM


LONG = "é" * 150


@pytest.mark.parametrize(
    "names, listed, more",
    [
        # Twenty or fewer: every name in full, as always.
        ([LONG] + [f"n{i:02d}" for i in range(19)], [f"n{i:02d}" for i in range(19)] + [LONG], ""),
        # More: the first twenty in order, each cut after 100 characters.
        (
            [LONG, "b" * 100, "b" * 101] + [f"c{i:02d}" for i in range(18)],
            ["b" * 100, "b" * 100 + "…"] + [f"c{i:02d}" for i in range(18)],
            " and 1 more",
        ),
        ([f"n{i:04d}" for i in range(1020)], [f"n{i:04d}" for i in range(20)], " and 1,000 more"),
    ],
    ids=["twenty", "twenty-one with long names", "a thousand and twenty"],
)
def test_unbound_variables_in_the_message(names, listed, more):
    with pytest.raises(ValueError) as refused:
        raw_sum(names).with_context()
    assert str(refused.value) == f"unbound variables {listed!r}{more}" + BIND_THEM


def test_bindings_the_tree_does_not_use_are_kept():
    request = N.Reference("v").with_context({"v": 1, "spare": "kept"}, {"d": c.Dataset.Run("ri.run.1")})
    assert request.to_json() == request_json(
        '"spare":{"type":"string","string":"kept"},"v":{"type":"integer","integer":1}',
        '"d":{"type":"run","run":{"rid":{"type":"literal","literal":"ri.run.1"}}}',
    )


RAW_V = '{"type":"raw","raw":{"name":"v"}}'


@pytest.mark.parametrize(
    "series, node",
    [
        (N.Reference("v"), '{"type":"numeric","numeric":' + RAW_V + "}"),
        (c.CategoricalSeries.Reference("v"), '{"type":"enum","enum":' + RAW_V + "}"),
        (c.RangeSeries.Reference("v"), '{"type":"ranges","ranges":' + RAW_V + "}"),
        (
            c.StructSeries.Combine({"a": N.Reference("v")}),
            '{"type":"struct","struct":{"type":"combine","combine":{"inputs":{"a":{"type":"numeric","numeric":'
            + RAW_V
            + "}}}}}",
        ),
    ],
    ids=lambda value: type(value).__name__,
)
def test_each_series_class_is_sent_under_its_tag(series, node):
    assert series.with_context({"v": "x"}).to_json() == (
        '{"seriesNode":' + node + ',"context":{"variables":{"v":{"type":"string","string":"x"}}}}'
    )


def test_a_request_is_read_back_and_made_by_nothing_else():
    request = mixed_template().with_context(dict.fromkeys(MIXED_NAMES, 1.5), {"d": c.Dataset.Run("r")})
    read = c.ComputeNodeWithContext.from_json(request.to_json())
    assert read.to_json() == request.to_json()
    assert read.variables() == []
    with pytest.raises(TypeError):
        c.ComputeNodeWithContext()
    with pytest.raises(TypeError):
        type("Derived", (c.ComputeNodeWithContext,), {})
    with pytest.raises(TypeError):
        c.ComputeNodeWithContext.to_json = None


@pytest.mark.skipif(sys.version_info < (3, 11), reason="exception notes")
def test_a_value_that_fails_its_own_conversion_keeps_its_error():
    class Zone(datetime.tzinfo):
        def utcoffset(self, _):
            raise LookupError("no such zone")

    with pytest.raises(LookupError) as raised:
        N.Reference("v").with_context({"v": datetime.datetime(2024, 1, 1, tzinfo=Zone())})
    assert raised.value.__notes__ == ["while processing 'variables'"]


def test_the_readme_prints_the_request_it_shows():
    readme = (pathlib.Path(__file__).resolve().parents[2] / "README.md").read_text(encoding="utf-8")
    section = readme[readme.index("## Templates and requests") :]
    code, printed = re.search(r"```python\n(.*?)```\n\nprints:\n\n```text\n(.*?)```", section, re.S).groups()
    output = io.StringIO()
    with contextlib.redirect_stdout(output):
        exec(code, {"c": c})
    assert output.getvalue() == printed
    assert printed.startswith("['speed', 'speed_limit', 'window']\n{\"seriesNode\":")
