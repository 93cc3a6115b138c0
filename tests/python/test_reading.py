"""What people read of an object: repr, tree(), _repr_html_(), equals(), to_json(indent) and run-time docs."""

import ast
import html.parser
import inspect
import json
import os
import pathlib
import pickle
import pydoc
import re
import shutil
import subprocess
import time
import unicodedata

import pytest
from test_reliability import ALL_SAMPLES, CLASSES

import _compute as c

N, CS, R = c.NumericSeries, c.CategoricalSeries, c.RangeSeries
SPEED = N.SelectNumeric(name="speed")
STUB = ast.parse((pathlib.Path(__file__).resolve().parents[2] / "_compute.pyi").read_text(encoding="utf-8"))


def doubling(times, name="x"):
    """x = x + x, `times` times: a DAG of 2**times paths and times + 1 distinct nodes."""
    x = N.Reference(name)
    for _ in range(times):
        x = x + x
    return x


def long_sum(leaves):
    return c.sum([N.Reference("x") + i for i in range(leaves)])


# --- repr --------------------------------------------------------------------------


@pytest.mark.parametrize(
    ("make", "text"),
    [
        # The wrappers fold away: a literal is its value, a variable is $name.
        (
            lambda: (SPEED * 2).threshold_ranges(min_points=3).gt(10.0),
            "RangeSeries(thresholdRangesV2(input=multiply(left=selectNumeric(name='speed'), "
            "right=constant(double(2.0))), minPoints=3, comparison=gt(threshold=10.0)))",
        ),
        (lambda: c.StringConstant.Literal("speed"), "StringConstant('speed')"),
        (lambda: c.StringConstant.Reference("speed"), "StringConstant($speed)"),
        (lambda: c.StringConstant.Literal("$speed"), "StringConstant('$speed')"),
        (lambda: c.FloatConstant.Reference("speed limit"), "FloatConstant($'speed limit')"),
        (lambda: N.Reference("speed") + 1, "NumericSeries(add(left=raw(name=$speed), right=constant(double(1.0))))"),
        (lambda: c.Duration.Seconds(c.IntegerConstant.Reference("n")), "Duration(seconds(seconds=$n))"),
        (lambda: c.Duration.Seconds(5), "Duration(seconds(seconds=5))"),
        # Doubles as the JSON writer writes them, except the non-finite ones.
        (lambda: c.FloatConstant.Literal(0.1), "FloatConstant(0.1)"),
        (lambda: c.FloatConstant.Literal(1e20), "FloatConstant(1e+20)"),
        (lambda: c.FloatConstant.Literal(-0.0), "FloatConstant(-0.0)"),
        (lambda: c.FloatConstant.Literal(float("nan")), "FloatConstant(nan)"),
        (lambda: c.FloatConstant.Literal(float("inf")), "FloatConstant(inf)"),
        (lambda: c.FloatConstant.Literal(-float("inf")), "FloatConstant(-inf)"),
        # Hostile names: quotes, backslashes, controls, line breaks and bidirectional overrides are escaped.
        (
            lambda: N.SelectNumeric(name="a'b\\c\nd\te\x00\x7f\x85\u2028\u202e\u2066\ufeff\u200bé✓"),
            r"NumericSeries(selectNumeric(name='a\'b\\c\nd\te\x00\x7f\x85\u2028\u202e\u2066\ufeff\u200bé✓'))",
        ),
        (lambda: c.FloatConstant.Reference("x\u202e'"), r"FloatConstant($'x\u202e\'')"),
        # A record, a map, an enum and a set.
        (lambda: c.RangeMap("low", end=1.0), "RangeMap(end=1.0, output='low')"),
        (lambda: c.GroupByTags.Subset(["b", "a"]), "GroupByTags(subset(tags=['a', 'b']))"),
        (lambda: c.StructSeries.Combine({"a": N.Reference("x")}), None),
        # The builders show the call that made them; a request its bindings and its series.
        (
            lambda: N.Reference("x").threshold_ranges(min_points=3, range_start="condition_start"),
            "ThresholdRangesBuilder(raw(name=$x), min_points=3, range_start='condition_start')",
        ),
        (
            lambda: R.NumericEquality([N.Reference("x"), SPEED], tolerance=0.5),
            "NumericEqualityBuilder(inputs=[raw(name=$x), selectNumeric(name='speed')], tolerance=0.5)",
        ),
        (
            lambda: N.Reference("x").group_within_ranges(R.Reference("r")),
            "GroupWithinRangesBuilder(raw(name=$x), ranges=raw(name=$r))",
        ),
        (
            lambda: (N.Reference("x") * c.FloatConstant.Reference("gain")).with_context(
                {"gain": 2.0}, {"d": c.Dataset.Run("ri")}, allow_unbound=True
            ),
            "ComputeNodeWithContext(variables=[$gain], dataset_references=['d'], "
            "series=numeric(multiply(left=raw(name=$x), right=constant(double($gain)))))",
        ),
    ],
)
def test_repr(make, text):
    made = make()
    if text is None:  # only the general rules
        text = repr(made)
    assert repr(made) == str(made) == text
    assert text.startswith(type(made).__name__ + "(")


def readable(text):
    """No control, line-breaking, bidirectional or invisible formatting character."""
    return all(unicodedata.category(ch) not in ("Cc", "Cf", "Zl", "Zp") for ch in text)


@pytest.mark.parametrize("sample", ALL_SAMPLES, ids=lambda sample: type(sample).__name__)
def test_every_object_prints_one_bounded_line(sample):
    text = repr(sample)
    assert text.startswith(type(sample).__name__ + "(") and len(text) <= 300
    assert readable(text)


def confusables():
    """Trees of one class each that a careless printer could write alike."""
    names = ["x", "$x", "x y", "'x'", "\\'", "x\n", "x\\n", "", "1", "1.0", "None", "true"]
    return {
        "StringConstant": [f(n) for n in names for f in (c.StringConstant.Literal, c.StringConstant.Reference)],
        "FloatConstant": [c.FloatConstant.Literal(v) for v in (1, 1.5, -0.0, 0.0, 1e20, 1e-7, float("nan"))]
        + [c.FloatConstant.Reference(n) for n in names],
        "NumericSeries": [N.SelectNumeric(name=n) for n in names]
        + [N.Reference(n) for n in names]
        + [N.SelectNumeric(name=c.StringConstant.Reference(n)) for n in names]
        + [
            N.Reference("x") + 1,
            N.Reference("x") + 1.5,
            N.Reference("x") + c.FloatConstant.Reference("x"),
            N.Reference("x") + N.Reference("x"),
            c.sum([N.Reference("x"), 1]),
            c.sum([1, N.Reference("x")]),
            N.SelectNumeric(name="x", storage="iceberg"),
            N.Reference("x").derivative(time_unit="seconds"),
            N.Reference("x").derivative(),
        ],
        "GroupByTags": [
            c.GroupByTags.Current(),
            c.GroupByTags.Subset([]),
            c.GroupByTags.Subset(["a"]),
            c.GroupByTags.Subset(["a", "b"]),
            c.GroupByTags.Subset(["a, b"]),
        ],
    }


def test_different_trees_never_print_alike():
    groups = confusables()
    for sample in ALL_SAMPLES:
        if hasattr(sample, "to_json") and type(sample) is not c.ComputeNodeWithContext:
            groups.setdefault(type(sample).__name__, []).append(sample)
    for objects in groups.values():
        texts = {}
        for made in objects:
            text = repr(made)
            assert not text.endswith("…")
            texts.setdefault(text, set()).add(made.to_json())
        assert [text for text, jsons in texts.items() if len(jsons) > 1] == []


def test_a_repr_costs_its_length_not_the_size_of_the_tree():
    series = N.Reference("x")
    for i in range(200_000):
        series = series + i
    text = repr(series)
    assert len(text) == 300 and text.endswith("…") and text.startswith("NumericSeries(add(left=add(left=")
    best = min(timeit_once(lambda: repr(series)) for _ in range(20))
    assert best <= 100e-6
    # A DAG of 2**60 paths, and a huge string, are cut as soon.
    assert len(repr(doubling(60))) == 300
    assert len(repr(N.SelectNumeric(name="\n" * 10_000_000))) == 300


def timeit_once(call):
    start = time.perf_counter()
    call()
    return time.perf_counter() - start


# --- tree() and _repr_html_() -------------------------------------------------------


def test_tree_writes_a_shared_subtree_once_and_then_its_label():
    assert doubling(3).tree() == (
        "add\n  left=#1 add\n    left=#2 add\n      left=#3 raw(name=$x)\n      right=#3\n    right=#2\n  right=#1"
    )
    lines = doubling(60).tree().splitlines()
    assert len(lines) == 121 and len(node_lines(lines)) == 61


def node_lines(lines):
    """The lines that write a node, not a label of one written before or the count of those left out."""
    return [line for line in lines if not re.search(r"=#\d+$", line) and not line.startswith("…")]


def test_tree_shows_paths_fields_and_bindings():
    request = (
        N.Reference("speed")
        .threshold_ranges(min_points=3)
        .gt(c.FloatConstant.Reference("limit"))
        .with_context({"speed": SPEED, "limit": 30.0})
    )
    assert request.tree() == (
        "seriesNode=ranges\n"
        "  thresholdRangesV2(minPoints=3)\n"
        "    input=raw(name=$speed)\n"
        "    comparison=gt(threshold=$limit)\n"
        "context.variables['limit']=30.0\n"
        "context.variables['speed']=computeNode(context=())\n"
        "  seriesNode=numeric\n"
        "    selectNumeric(name='speed')"
    )
    assert c.sum([N.Reference("a"), 2]).tree() == (
        "sum\n  inputs[0]=raw(name=$a)\n  inputs[1]=constant\n    double(2.0)"
    )


@pytest.mark.parametrize(("max_nodes", "last"), [(0, "… 61 more nodes"), (5, "… 56 more nodes"), (61, None)])
def test_tree_stops_after_max_nodes(max_nodes, last):
    lines = doubling(60).tree(max_nodes=max_nodes).splitlines()
    assert len(node_lines(lines)) == max_nodes
    assert (lines[-1] if last else None) == last
    assert doubling(60).tree(max_nodes) == doubling(60).tree(max_nodes=max_nodes)


@pytest.mark.parametrize(("value", "error"), [(True, TypeError), (2.0, TypeError), ("3", TypeError), (-1, ValueError)])
def test_tree_refuses_a_count_that_is_no_int_of_at_least_0(value, error):
    with pytest.raises(error, match="max_nodes"):
        SPEED.tree(max_nodes=value)
    assert SPEED.tree(max_nodes=2**100) == SPEED.tree()


class DomReader(html.parser.HTMLParser):
    """The elements and texts of a dumped DOM."""

    def __init__(self):
        super().__init__()
        self.tags, self.texts, self.open_details = [], [], 0

    def handle_starttag(self, tag, attrs):
        self.tags.append(tag)
        self.open_details += tag == "details" and "open" in dict(attrs)

    def handle_data(self, data):
        self.texts.append(data)


def test_html_is_escaped_collapsible_and_bounded():
    hostile = N.SelectNumeric(name="<script>alert(1)</script>\"&'")
    page = hostile._repr_html_()
    assert "<script" not in page and "&lt;script&gt;alert(1)&lt;/script&gt;&quot;&amp;\\&#39;" in page
    reader = DomReader()
    reader.feed(doubling(2000)._repr_html_())
    assert reader.tags.count("details") == 1000 and reader.open_details == 2
    assert reader.texts[-1] == "… 1001 more nodes"


CHROMIUM = shutil.which("chromium") or shutil.which("chromium-browser")


@pytest.mark.skipif(CHROMIUM is None, reason="chromium is not installed")
def test_a_browser_renders_the_html_of_several_objects(tmp_path):
    objects = [
        N.SelectNumeric(name="<script>alert(1)</script>"),
        (SPEED * 2).threshold_ranges(min_points=3).gt(10.0),
        doubling(4),
        N.Reference("x").with_context({"x": SPEED}),
    ]
    body = "".join(f'<section id="object{i}">{made._repr_html_()}</section>' for i, made in enumerate(objects))
    page = tmp_path / "page.html"
    page.write_text(
        f'<!doctype html><html><head><meta charset="utf-8"></head><body>{body}</body></html>', encoding="utf-8"
    )
    dumped = subprocess.run(
        [
            CHROMIUM,
            "--headless",
            "--no-sandbox",
            "--disable-gpu",
            f"--user-data-dir={tmp_path / 'profile'}",
            "--dump-dom",
            page.as_uri(),
        ],
        capture_output=True,
        text=True,
        timeout=120,
        check=True,
        # The browser runs without the sanitizer runtimes that a sanitizer run preloads.
        env={name: value for name, value in os.environ.items() if name != "LD_PRELOAD"},
    ).stdout
    reader = DomReader()
    reader.feed(dumped)
    assert reader.tags.count("script") == 0
    assert reader.tags.count("section") == 4
    # Three nodes with children in the typical expression, four in the DAG, three in the request.
    assert reader.tags.count("details") == 10 == reader.tags.count("summary")
    assert "selectNumeric(name='<script>alert(1)</script>')" in reader.texts
    assert "thresholdRangesV2(minPoints=3)" in reader.texts and "right=#1" in reader.texts


# --- equals() -------------------------------------------------------------------------


def pairs_built_apart():
    yield doubling(60), doubling(60)
    yield long_sum(1000), long_sum(1000)
    for sample in ALL_SAMPLES:
        if hasattr(sample, "to_json"):
            yield sample, type(sample).from_json(sample.to_json())
            yield sample, pickle.loads(pickle.dumps(sample))


@pytest.mark.parametrize(("a", "b"), list(pairs_built_apart()), ids=lambda made: type(made).__name__)
def test_equal_trees_built_apart_are_equal(a, b):
    assert a is not b and a.equals(b) and b.equals(a) and a.equals(a)
    assert a.equals(other=b)


class Hostile:
    def __eq__(self, other):
        raise AssertionError("compared")

    __hash__ = None


@pytest.mark.parametrize(
    ("a", "b"),
    [
        (doubling(60), doubling(60, "y")),
        (doubling(60), doubling(59)),
        (long_sum(1000), c.sum([N.Reference("x") + i for i in [*range(999), 1000]])),
        (c.FloatConstant.Literal(0.0), c.FloatConstant.Literal(-0.0)),
        (c.FloatConstant.Literal(1.0), c.FloatConstant.Reference("x")),
        (c.StringConstant.Literal("x"), c.StringConstant.Reference("x")),
        (c.GroupByTags.Subset(["a"]), c.GroupByTags.Subset(["a", "b"])),
        (c.RangeMap("low", end=1.0), c.RangeMap("low", start=1.0)),
        (N.SelectNumeric(name="x"), N.SelectNumeric(name="x", storage="iceberg")),
        # The same JSON, another class.
        (N.Reference("x").rolling_points(3), N.Reference("x").rolling_points(3).mean()),
        (c.FloatConstant.Literal(1.0), 1.0),
        (c.FloatConstant.Literal(1.0), c.FloatConstant.Literal(1.0).to_json()),
        (SPEED, Hostile()),
        (SPEED, None),
    ],
)
def test_different_trees_and_other_objects_are_not_equal(a, b):
    assert not a.equals(b)
    assert not hasattr(b, "equals") or not b.equals(a)


def test_equality_follows_the_json_text():
    # Every non-finite double writes null.
    assert c.FloatConstant.Literal(float("nan")).equals(c.FloatConstant.Literal(float("-inf")))
    numeric = CLASSES["NumericAggregationBuilder"]
    categorical_builder = CS.Reference("x").rolling_points(3)
    assert (
        type(categorical_builder) is not numeric
        and categorical_builder.to_json() == CS.Reference("x").rolling_points(3).to_json()
    )
    assert not N.Reference("x").rolling_points(3).equals(categorical_builder)


def test_equals_takes_one_argument():
    with pytest.raises(TypeError):
        SPEED.equals()
    with pytest.raises(TypeError):
        SPEED.equals(SPEED, SPEED)
    with pytest.raises(TypeError):
        SPEED.equals(another=SPEED)


# --- to_json(indent) ------------------------------------------------------------------


def corpus():
    yield from (sample for sample in ALL_SAMPLES if hasattr(sample, "to_json"))
    yield N.SelectNumeric(name='é \n \x00 " \\ \u2028 ✓')
    yield c.sum([N.Reference("x"), 2, 2.5])
    yield c.GroupByTags.Subset([])
    yield doubling(3).with_context({"x": {"a", "b"}})


@pytest.mark.parametrize("made", list(corpus()), ids=lambda made: type(made).__name__)
def test_indent_lays_out_the_tokens_as_json_dumps_does(made):
    compact = made.to_json()
    assert made.to_json(indent=None) == made.to_json(None) == compact
    for indent in (0, 1, 2, 4):
        expected = json.dumps(json.loads(compact), indent=indent, ensure_ascii=False)
        assert made.to_json(indent=indent) == made.to_json(indent) == expected


def test_indent_keeps_every_token_byte_for_byte():
    made = c.sum([N.Reference("x"), 1e20, 1e-7, float("nan")])
    indented = made.to_json(indent=2)
    assert "1e+20" in indented and "1e-7" in indented and "null" in indented
    assert "".join(indented.split()) == made.to_json()


@pytest.mark.parametrize(("value", "error"), [(True, TypeError), (2.0, TypeError), ("  ", TypeError), (-1, ValueError)])
def test_indent_refuses_anything_but_none_or_an_int_of_at_least_0(value, error):
    with pytest.raises(error, match="indent"):
        SPEED.to_json(indent=value)
    with pytest.raises(TypeError):
        SPEED.to_json(indent=2, width=3)


def test_a_huge_indented_text_is_refused_before_it_is_made():
    with pytest.raises(MemoryError):
        doubling(3).to_json(indent=2**62)


# --- documentation at run time ------------------------------------------------------


def stub_docs():
    yield "_compute", c, ast.get_docstring(STUB)
    for node in STUB.body:
        if isinstance(node, ast.FunctionDef):
            yield node.name, getattr(c, node.name), ast.get_docstring(node)
        if isinstance(node, ast.ClassDef):
            cls = getattr(c, node.name)
            yield node.name, cls, ast.get_docstring(node)
            for item in node.body:
                # Slots (operators, __repr__, __new__) carry the interpreter's own documentation.
                if (
                    isinstance(item, ast.FunctionDef)
                    and type(vars(cls).get(item.name)).__name__ != "wrapper_descriptor"
                    and item.name != "__new__"
                ):
                    yield f"{node.name}.{item.name}", getattr(cls, item.name), ast.get_docstring(item)


@pytest.mark.parametrize(
    ("name", "entry", "text"),
    list(stub_docs()),
    ids=lambda value: value if isinstance(value, str) and "\n" not in value else "",
)
def test_the_run_time_documentation_is_the_stubs(name, entry, text):
    assert text and inspect.cleandoc(entry.__doc__) == text


def test_help_shows_the_signature_and_the_documentation():
    shown = pydoc.render_doc(N.threshold_ranges, renderer=pydoc.plaintext)
    assert "threshold_ranges(self, /, min_points=None, min_duration=None, range_start=None)" in shown
    assert "Start finding the time ranges" in shown and "Args:" in shown
    assert inspect.signature(N.to_json) == inspect.Signature(
        [
            inspect.Parameter("self", inspect.Parameter.POSITIONAL_ONLY),
            inspect.Parameter("indent", inspect.Parameter.POSITIONAL_OR_KEYWORD, default=None),
        ]
    )
    assert c.RangeMap.__text_signature__ == "(output, start=None, end=None)"
    assert "Describe computations" in pydoc.render_doc(c, renderer=pydoc.plaintext)


# --- what this version does not know -----------------------------------------------


@pytest.mark.parametrize(
    ("cls", "text", "shown"),
    [
        (
            N,
            '{"type":"sum","sum":{"inputs":[{"type":"raw","raw":{"name":"a"}},{"type":"smoothed","smoothed":{"w":1}}]}}',
            "NumericSeries(sum(inputs=[raw(name=$a), "
            """unknown(tag='smoothed', json='{"type":"smoothed","smoothed":{"w":1}}')]))""",
        ),
        (
            R,
            '{"type":"peak","peak":{"later":[1],"input":{"type":"raw","raw":{"name":"a"}},"returnType":"VALLEY",'
            '"returnsPeaks":true}}',
            "RangeSeries(peak(input=raw(name=$a), returnsPeaks=true, "
            """returnType=unknown('"VALLEY"'), unknown=',"later":[1]'))""",
        ),
        (
            N,
            '{"type":"refpropV2","refpropV2":{"inputs":{"VOLUME":{"type":"raw","raw":{"name":"a"}}},"substance":"WATER",'
            '"outputProperty":"ENTROPY_1"}}',
            """NumericSeries(refpropV2(inputs={unknown('"VOLUME"'): raw(name=$a)}, substance=WATER, """
            """outputProperty=unknown('"ENTROPY_1"')))""",
        ),
    ],
)
def test_what_this_version_does_not_know_shows_as_unknown(cls, text, shown):
    made = cls.from_json(text, allow_unknown=True)
    assert repr(made) == shown
    assert "unknown(" in made.tree() and "unknown(" in made._repr_html_()
    assert made.equals(cls.from_json(made.to_json(), allow_unknown=True))
    other = cls.from_json(text.replace("1", "2"), allow_unknown=True)
    assert other.to_json() != made.to_json() and not made.equals(other) and repr(other) != repr(made)
