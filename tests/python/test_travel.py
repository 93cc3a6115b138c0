"""Objects that travel: from_json on every class that holds a node, pickling of every class at every protocol,
copies, and objects sent to another process."""

import array
import concurrent.futures
import copy
import dataclasses
import inspect
import json
import operator
import pickle
import subprocess
import sys
import tracemalloc

import pytest
import samples
from conftest import notes
from hypothesis import given, settings
from hypothesis import strategies as st

import _compute as c

N, CS, R = c.NumericSeries, c.CategoricalSeries, c.RangeSeries
x, k, r = N.Reference("x"), CS.Reference("k"), R.Reference("r")
fields = c.StructSeries.Combine({"a": x, "b": k})
run = c.Dataset.Run("ri.run.42").tag("asset", c.StringConstant.Reference("which"))
speed = N.SelectNumeric(name="speed", dataset=run, storage="iceberg")
minutes = c.Duration.Minutes(c.IntegerConstant.Reference("m"))

# Expressions of every class that holds a node, varied in what they hold:
# optional fields present and absent, lists, maps, enums, variables, every
# JSON number and string form the writer produces.
CORPUS = [
    x,
    speed,
    (speed * 2).threshold_ranges(min_points=3).gt(10.0),
    N.Constant(float("nan")),
    x + float("inf"),
    x - float("-inf"),
    x * -0.0,
    x / 5e-324,
    x**1.7976931348623157e308,
    x % 0.1,
    x // -1e-300,
    -x,
    c.abs(x),
    c.sqrt(x.derivative(time_unit="seconds")),
    N.Reference('é😀\x01\x1f"\\/\u2028\x7f'),
    N.Refprop({"temperature": x, "pressure": 2.0}, "water", "mass_density"),
    N.Sum([x, 1.0, speed]),
    N.IfElse(x > 1, x, 0.0),
    N.Udf([x, k, fields], c.UdfSource.Rust("|a| a")),
    speed.rolling_time(c.Duration.Seconds(30)).mean(),
    x.group_within_ranges(r).percentile(95),
    x.signal_filter(c.SignalFilterConfiguration.BandPass(1.0, 2.0), 4),
    x.bit_and(c.IntegerConstant.Literal(-(2**31))).bit_or(2**31 - 1),
    x.head(0).z_score(["a", "b"]),
    fields.extract_numeric(["a", "b"]),
    x.filter_where((x > 1) & (x < 5) | (x == 3)),
    k,
    CS.SelectCategoricalProperty("gear", dataset=c.Dataset.Combine([run, c.Dataset.Saved("s")])),
    x.value_map([c.RangeMap("low", end=20.0), c.RangeMap("high", start=20.0)], default="unknown"),
    k.rolling_points(3).enum_aggregation(c.EnumAggregationOperator.Udf(c.UdfSource.Rust("f"))),
    r,
    R.Union([r, R.Intersect([r, x.peaks()])]),
    k.category_ranges(min_duration=minutes).is_in(["a", "b"]),
    r.duration_filter("window_bound").ge(c.Duration.Seconds(5)),
    r.pad_both(-c.Duration.Hours(1) + minutes),
    R.NumericEquality([x, 2.0], tolerance=0.5, range_start="persistence_start").all_equal(),
    R.CategoricalEquality([k, k], min_points=2).not_all_equal(),
    x.stability_ranges_percentage(0.5, minutes),
    fields,
    c.StructSeries.Combine({}),
    c.ConstantNumericSeries.Float(1.5),
    c.ConstantNumericSeries.Float(c.FloatConstant.Reference("f")),
    c.IntegerConstant.Literal(0),
    c.IntegerConstant.Literal(2**31 - 1),
    c.IntegerConstant.Reference("n"),
    c.StringConstant.Literal(""),
    c.StringConstant.Reference("v"),
    run,
    c.Dataset.Asset("a").time_shift(minutes),
    c.Dataset.Combine([]),
    c.Sampling.EveryNthPerSeries(2),
    c.Sampling.HashSubsample(c.IntegerConstant.Reference("h")),
    x > 1,
    x != c.FloatConstant.Reference("limit"),
    x.rolling_points(3),
    k.rolling_time(minutes),
    fields.group_by(
        c.GroupByTags.Subset(["a"]), c.GroupByTimestamp.Every(minutes), c.GroupByAlignment.ContextDefaults()
    ),
    c.NumericAggregationOperator.Percentile(50),
    c.NumericAggregationOperator.Udf(c.UdfSource.Rust("f")),
    c.NegativeValueConfiguration.AllowNegativeValues(),
    c.Duration.Seconds(5),
    c.Duration.Nanoseconds(-1),
    -c.Duration.Days(2) - c.Duration.Milliseconds(3),
    c.SignalFilterConfiguration.LowPass(1e-3),
    c.SignalFilterConfiguration.BandStop(1.0, 2.0),
    c.FloatConstant.Literal(-1.5e-7),
    c.FloatConstant.Reference("f"),
    c.UnboundedRangeBehavior.Drop(),
    c.UdfSource.Rust("|x| x\n"),
    c.EnumAggregationOperator.Min(),
    c.GroupByTags.Current(),
    c.GroupByTags.Subset([]),
    c.GroupByTimestamp.Current(),
    c.GroupByTimestamp.Every(c.Duration.Minutes(5)),
    c.GroupByAlignment.ContextDefaults(),
    c.RangeMap("x"),
    c.RangeMap("band", start=-1.0, end=c.FloatConstant.Reference("top")),
    x.with_context({"x": 1.5, "unused": {"b", "a"}, "nested": k.with_context({"k": "on"})}, {"d": run}),
    r.with_context(allow_unbound=True),
]
NODE_CLASSES = [getattr(c, name) for name in c.__all__ if hasattr(getattr(c, name), "from_json")]
AGGREGATION_BUILDERS = [c.NumericAggregationBuilder, c.CategoricalAggregationBuilder, c.StructAggregationBuilder]


def describe(value):
    """What a result holds, comparable with ==: its JSON, or a builder's reduction with its nodes as JSON."""
    if hasattr(value, "to_json"):
        return type(value).__name__, value.to_json()
    if isinstance(value, list):
        return [describe(item) for item in value]
    if type(value).__module__ == "_compute":
        function, arguments = value.__reduce__()
        return type(value).__name__, function.__name__, [describe(argument) for argument in arguments]
    return value


def test_the_corpus_covers_every_class_that_holds_a_node():
    assert {type(sample) for sample in CORPUS} == set(NODE_CLASSES)


@pytest.mark.parametrize("sample", CORPUS, ids=lambda sample: type(sample).__name__)
def test_json_reads_back_to_the_same_json(sample):
    text = sample.to_json()
    for encoded in (text, text.encode()):
        read = type(sample).from_json(encoded)
        assert type(read) is type(sample)
        assert read.to_json() == text


@pytest.mark.parametrize(
    "builder",
    [x.rolling_points(3), k.rolling_points(3), fields.rolling_points(3)],
    ids=lambda builder: type(builder).__name__,
)
@pytest.mark.parametrize("cls", AGGREGATION_BUILDERS, ids=lambda cls: cls.__name__)
def test_each_aggregation_builder_reads_any_aggregation_builder(builder, cls):
    read = cls.from_json(builder.to_json())
    assert type(read) is cls
    assert read.to_json() == builder.to_json()


# --- the object read back behaves as the original --------------------------------------

# Arguments for the required parameters of every method, tried in turn.
ARGUMENTS = {
    "condition": [x > 0],
    "duration": [minutes],
    "field_path": [["a"]],
    "group_by_tags": [["g"]],
    "index": [3],
    "key": ["k"],
    "mapping": [[c.RangeMap("m")], {"on": 1.0}],
    "max_points_to_return": [10],
    "n": [2],
    "num_points": [4],
    "offset": [minutes],
    "operand": [5],
    "order": [2],
    "other": [x],
    "output_unit": ["m/s"],
    "percentile": [50],
    "period": [6.28],
    "points": [7],
    "ranges": [r],
    "signal_filter_configuration": [c.SignalFilterConfiguration.LowPass(1.0)],
    "tag_keys": [["t"]],
    "tags": [c.GroupByTags.Current()],
    "threshold": [minutes, 1.5],
    "time_unit": ["hours"],
    "timestamp": [c.GroupByTimestamp.Current()],
    "unbounded_range_behavior": [c.UnboundedRangeBehavior.Drop()],
    "value": [0.5],
    "window": [minutes],
    "x": [x],
    "source": [c.UdfSource.Rust("s")],
    "source_code": ["s"],
    "operator": [c.NumericAggregationOperator.Max(), c.EnumAggregationOperator.Max()],
}
OPERATORS = [
    operator.add,
    operator.sub,
    operator.mul,
    operator.truediv,
    operator.floordiv,
    operator.mod,
    pow,
    operator.and_,
    operator.or_,
    operator.lt,
    operator.le,
    operator.eq,
    operator.ne,
    operator.gt,
    operator.ge,
]


def outcome(call, *arguments):
    try:
        return describe(call(*arguments))
    except (TypeError, ValueError) as error:
        return type(error), str(error)


SELF = object()  # stands for the receiver among the arguments


def calls(cls):
    """(function, arguments) of a call of every instance method and operator of class `cls`."""
    for name, raw in vars(cls).items():
        # tree() shows non-finite floats as they are; their JSON, and so the object read back, has null.
        if name.startswith("_") or isinstance(raw, staticmethod) or name in ("to_json", "tree"):
            continue
        parameters = list(inspect.signature(raw).parameters.values())[1:]
        choices = [ARGUMENTS[p.name] for p in parameters if p.default is inspect.Parameter.empty]
        for index in range(max(map(len, choices), default=1)):
            yield getattr(cls, name), [values[min(index, len(values) - 1)] for values in choices]
    for function in OPERATORS:
        yield function, [1.0]
        yield function, [SELF]
    yield operator.neg, []


@pytest.mark.parametrize("sample", CORPUS, ids=lambda sample: type(sample).__name__)
def test_the_object_read_back_behaves_as_the_original(sample):
    read = type(sample).from_json(sample.to_json())
    for function, arguments in calls(type(sample)):
        expected = outcome(function, sample, *[sample if a is SELF else a for a in arguments])
        assert outcome(function, read, *[read if a is SELF else a for a in arguments]) == expected, function


# --- random expressions built through the public API ----------------------------------------

names = st.text(max_size=6)
numbers = st.floats() | st.integers(-(2**31), 2**31 - 1)
durations = st.builds(c.Duration.Seconds, st.integers(-(2**31), 2**31 - 1)) | st.builds(
    c.Duration.Minutes, st.builds(c.IntegerConstant.Reference, names)
)


def extend(inner):
    pairs = st.tuples(inner, inner)
    return st.one_of(
        pairs.map(lambda p: p[0] + p[1]),
        pairs.map(lambda p: p[0] / p[1]),
        st.tuples(inner, numbers).map(lambda p: p[0] * p[1]),
        st.tuples(numbers, inner).map(lambda p: p[0] - p[1]),
        inner.map(c.sqrt),
        st.lists(inner, min_size=1, max_size=3).map(c.NumericSeries.Max),
        st.tuples(inner, st.sampled_from(["seconds", "days"])).map(lambda p: p[0].derivative(time_unit=p[1])),
        st.tuples(inner, durations).map(lambda p: p[0].rolling_time(p[1]).std()),
        st.tuples(inner, inner, numbers).map(lambda p: p[0].filter_within(p[1].threshold_ranges().le(p[2]))),
        st.tuples(inner, inner).map(lambda p: N.IfElse(p[0] > p[1], p[0], p[1])),
        st.tuples(inner, st.lists(names, max_size=2)).map(lambda p: p[0].select_tags(p[1])),
    )


leaves = st.one_of(
    st.builds(N.Reference, names),
    st.builds(N.Constant, numbers),
    st.builds(lambda name, rid: N.SelectNumeric(name=name, dataset=c.Dataset.Run(rid)), names, names),
)
expressions = st.recursive(leaves, extend, max_leaves=12)
of_every_kind = st.one_of(
    expressions,
    expressions.map(lambda e: e > 0),
    expressions.map(lambda e: e.threshold_ranges().gt(1.0)),
    expressions.map(lambda e: e.rolling_points(3)),
    expressions.map(lambda e: e.value_map([c.RangeMap("a")])),
)


@settings(max_examples=300, deadline=None, derandomize=True)
@given(of_every_kind)
def test_random_expressions_read_back_to_the_same_json(expression):
    text = expression.to_json()
    assert type(expression).from_json(text).to_json() == text
    assert type(expression).from_json(text.encode()).to_json() == text


def reversed_keys(value):
    """The JSON value with the keys of every object in reverse order."""
    if isinstance(value, dict):
        return {key: reversed_keys(item) for key, item in reversed(value.items())}
    if isinstance(value, list):
        return [reversed_keys(item) for item in value]
    return value


@pytest.mark.parametrize("sample", CORPUS, ids=lambda sample: type(sample).__name__)
def test_text_in_any_form_reads_as_the_encoders_form_does(sample):
    # The encoder's exact form is read by a direct path, any other by the general one: spaces, keys in another
    # order (map keys and union tags included), and a difference only at the end, after the direct path has
    # built all the rest.
    text = sample.to_json()
    cls = type(sample)
    for other in (
        json.dumps(json.loads(text), indent=1),
        json.dumps(reversed_keys(json.loads(text)), separators=(",", ":")),
        text[:-1] + " " + text[-1],
    ):
        assert cls.from_json(other).to_json() == text


def test_a_direct_reading_given_up_at_the_end_releases_what_it_built():
    tree = c.sum([(N.SelectNumeric(name=f"ch{i}") * 3.6 + i).derivative("seconds") for i in range(2000)])
    text = tree.to_json()
    late = text[:-1] + " " + text[-1]
    N.from_json(late)
    tracemalloc.start()
    try:
        before = tracemalloc.get_traced_memory()[0]
        for _ in range(20):
            N.from_json(late)
        assert tracemalloc.get_traced_memory()[0] - before < 64 * 1024
    finally:
        tracemalloc.stop()


# --- inputs ----------------------------------------------------------------------------------

TEXT = '{"type":"raw","raw":{"name":"é"}}'
UTF8 = TEXT.encode()


@pytest.mark.parametrize(
    "given",
    [
        TEXT,
        UTF8,
        bytearray(UTF8),
        memoryview(UTF8),
        array.array("B", UTF8),
        memoryview(UTF8 * 2)[: len(UTF8)],
        memoryview(b"".join(bytes([b, 0]) for b in UTF8))[::2],
    ],
    ids=["str", "bytes", "bytearray", "memoryview", "array", "sliced", "strided"],
)
def test_json_text_comes_as_str_or_any_bytes_like_object(given):
    assert N.from_json(given).to_json() == TEXT


@pytest.mark.parametrize(
    "given",
    [None, 1, 1.5, ["{}"], [123, 125], object(), x],
    ids=["None", "int", "float", "list of str", "list of ints", "object", "instance"],
)
def test_other_inputs_are_a_type_error_naming_the_parameter(given):
    with pytest.raises(TypeError, match="object is not str or a bytes-like object") as raised:
        N.from_json(given)
    if sys.version_info >= (3, 11):
        parameter, accepted = notes(raised.value)
        assert parameter == "while processing 'text'"
        assert accepted.startswith("'text' accepts a str or a bytes-like object; got "), accepted


def test_a_lone_surrogate_in_a_str_is_refused_before_reading():
    with pytest.raises(UnicodeEncodeError):
        N.from_json('{"type":"raw","raw":{"name":"\ud800"}}')


# --- refusals --------------------------------------------------------------------------------

RAW = '{"type":"raw","raw":{"name":"x"}}'
DERIVATIVE = x.derivative(time_unit="seconds").to_json()
LITERAL = '{"type":"literal","literal":%s}'


def offset(byte):
    return f"line 1, column {byte + 1} (byte offset {byte})"


@pytest.mark.parametrize(
    "cls, text, where",
    [
        (N, RAW[:-1], offset(32)),
        (N, RAW + " {}", offset(34)),
        (N, RAW + RAW, offset(33)),
        (N, "", offset(0)),
        (N, b'{"type":"raw","raw":{"name":"\xff"}}', offset(29)),
        (N, b'{"type":"raw","raw":{"name":"\xed\xa0\x80"}}', offset(29)),
        (N, '{"type":"raw","raw":{"name":"\\ud800"}}', offset(29)),
        (N, '{"type":"raw","raw":{"name":"x","name":"y"}}', "`$.raw`"),
        (N, '{"type":"raw","raw":{"name":"x","color":"red"}}', "`$.raw`"),
        (N, '{"type":"cube","cube":{}}', "`$.type`"),
        (N, DERIVATIVE.replace('"SECONDS"', '"FORTNIGHTS"'), "`$.derivative.timeUnit`"),
        (N, '{"type":"raw","add":{"name":"x"}}', "`$`"),
        (N, '{"type":"raw","raw":{}}', "`$.raw`"),
        (N, '{"type":"raw","raw":{"name":1}}', "`$.raw.name`"),
        (N, '["raw"]', "`$`"),
        (c.IntegerConstant, LITERAL % "1.5", "`$.literal`"),
        (c.IntegerConstant, LITERAL % "1e3", "`$.literal`"),
        (c.IntegerConstant, LITERAL % "2147483648", "`$.literal`"),
        (c.IntegerConstant, LITERAL % "-2147483649", "`$.literal`"),
    ],
    ids=[
        "malformed",
        "trailing",
        "second value",
        "empty",
        "invalid UTF-8",
        "encoded surrogate",
        "surrogate escape",
        "duplicate key",
        "unknown field",
        "unknown tag",
        "unknown enum value",
        "tag and payload key",
        "missing field",
        "wrong kind",
        "wrong top-level kind",
        "fraction",
        "exponent",
        "above int32",
        "below int32",
    ],
)
def test_refused_json_is_a_value_error_saying_where(cls, text, where):
    with pytest.raises(ValueError) as raised:
        cls.from_json(text)
    assert str(raised.value).endswith(f" - at {where}"), str(raised.value)
    if sys.version_info >= (3, 11):
        assert notes(raised.value) == ["while processing 'text'"]


@pytest.mark.parametrize(
    "number",
    [
        "0." + "0" * 1_000_500 + "1e2000000",
        "1" + "0" * 1_000_500 + "e-2000000",
        "-0." + "0" * 1_000_500 + "1e2000000",
        "1e99999999999999999999",
        "0.0e99999999999999999999",
        "1e-99999999999999999999",
        "1" * 400 + "e-1000000",
    ],
    ids=[
        "1e999499",
        "1e-999500",
        "-1e999499",
        "long exponent",
        "zero, long exponent",
        "long negative exponent",
        "long digits",
    ],
)
def test_a_double_with_a_huge_exponent_reads_as_float_reads_it(number):
    assert c.FloatConstant.from_json(LITERAL % number).to_json() == c.FloatConstant.Literal(float(number)).to_json()


def test_a_repeated_union_payload_key_is_a_duplicate_field():
    with pytest.raises(ValueError) as raised:
        c.StringConstant.from_json('{"type":"literal","literal":"a","literal":"b"}')
    assert str(raised.value) == "Object contains duplicate field `literal` - at `$`"
    with pytest.raises(ValueError) as raised:
        c.StringConstant.from_json('{"literal":"a","type":"literal","literal":"b"}')
    assert str(raised.value) == "Object contains duplicate field `literal` - at `$`"
    # Another payload key after the payload stays unexpected.
    with pytest.raises(ValueError) as raised:
        c.StringConstant.from_json('{"type":"literal","literal":"a","variable":"b"}')
    assert str(raised.value) == "Union object contains unexpected field `variable` - at `$`"


@pytest.mark.slow
def test_a_million_levels_read_back_and_pickle_in_a_child_process():
    code = """if True:
        import pickle
        import _compute as c
        depth = 1_000_000
        second = '{"type":"seconds","seconds":{"seconds":{"type":"literal","literal":1}}}'
        text = '{"type":"negate","negate":{"input":' * depth + second + "}}" * depth
        assert c.Duration.from_json(text).to_json() == text
        add = '{"type":"add","add":{"left":'
        one = ',"right":{"type":"constant","constant":{"type":"double","double":{"type":"literal","literal":1.0}}}}}'
        text = add * depth + '{"type":"raw","raw":{"name":"x"}}' + one * depth
        deep = c.NumericSeries.from_json(text.encode())
        assert deep.to_json() == text
        assert pickle.loads(pickle.dumps(deep)).to_json() == text
        print("read")
    """
    done = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, timeout=300, check=False)
    assert done.returncode == 0 and done.stdout == "read\n", done.stderr[-2000:]


def test_the_deepest_direct_reading_and_writing_fit_the_smallest_thread_stack_in_a_child_process():
    # The common case is read, written, pickled and shown by recursion of bounded depth; at and around that bound, on a
    # thread with the least stack the interpreter allows, all finish.
    code = """if True:
        import pickle
        import threading
        import _compute as c
        threading.stack_size(32768)
        texts, results = [], []
        for operations in range(12, 40):
            series = c.NumericSeries.Reference("x")
            for _ in range(operations):
                series = series * 2.0
            texts.append(series.to_json())
        def work():
            for text in texts:
                read = c.NumericSeries.from_json(text)
                results.append(
                    read.to_json() == text
                    and pickle.loads(pickle.dumps(read, -1)).to_json() == text
                    and repr(read).startswith("NumericSeries(multiply(left=multiply(")
                )
        thread = threading.Thread(target=work)
        thread.start()
        thread.join()
        print(len(results), all(results))
    """
    done = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, timeout=60, check=False)
    assert done.returncode == 0 and done.stdout == "28 True\n", done.stderr[-2000:]


def test_a_signal_handler_stops_a_long_reading_in_a_child_process():
    code = """if True:
        import signal
        import _compute as c

        class Stop(Exception):
            pass

        def stop(*_):
            raise Stop

        term = '{"type":"raw","raw":{"name":"x"}},'
        text = '{"type":"sum","sum":{"inputs":[' + term * 1_000_000 + term[:-1] + ']}}'
        signal.signal(signal.SIGALRM, stop)
        signal.setitimer(signal.ITIMER_REAL, 0.005)
        try:
            c.NumericSeries.from_json(text)
        except Stop as stopped:
            print("stopped", getattr(stopped, "__notes__", None))
    """
    done = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, timeout=120, check=False)
    assert done.returncode == 0, done.stderr[-2000:]
    # The note shows that the exception stopped the reading, not the next bytecode after it.
    if sys.version_info >= (3, 11):
        assert done.stdout == "stopped [\"while processing 'text'\"]\n"
    else:
        assert done.stdout == "stopped None\n"


# --- pickling and copying ----------------------------------------------------------------------

# Every class, the builders with every option they hold, and how to compare
# two instances: by JSON, or by the results of every terminal method.
BUILDERS = {
    "ThresholdRangesBuilder": (
        [
            x.threshold_ranges(),
            speed.threshold_ranges(
                min_points=c.IntegerConstant.Reference("p"), min_duration=minutes, range_start="persistence_start"
            ),
        ],
        [
            lambda b: b.gt(1.0),
            lambda b: b.ge(1.0),
            lambda b: b.lt(1.0),
            lambda b: b.le(1.0),
            lambda b: b.eq(1.0, 0.1),
            lambda b: b.ne(1.0),
        ],
    ),
    "CategoryRangesBuilder": (
        [k.category_ranges(), k.category_ranges(min_points=3, min_duration=minutes, range_start="condition_start")],
        [
            lambda b: b.eq("a"),
            lambda b: b.ne("a"),
            lambda b: b.is_in(["a"]),
            lambda b: b.is_not_in(["a"]),
            lambda b: b.matches_regex(["a.*"]),
        ],
    ),
    "DurationFilterBuilder": (
        [r.duration_filter(), r.duration_filter("infinity"), r.duration_filter("window_bound")],
        [lambda b, f=f: getattr(b, f)(minutes) for f in ("gt", "ge", "lt", "le", "eq", "ne")],
    ),
    "NumericEqualityBuilder": (
        [
            R.NumericEquality([x]),
            R.NumericEquality(
                [x, 2.0],
                tolerance=c.FloatConstant.Reference("t"),
                min_points=2,
                min_duration=minutes,
                range_start="persistence_start",
            ),
        ],
        [lambda b: b.all_equal(), lambda b: b.not_all_equal()],
    ),
    "CategoricalEqualityBuilder": (
        [
            R.CategoricalEquality([]),
            R.CategoricalEquality([k, k], min_points=2, min_duration=minutes, range_start="condition_start"),
        ],
        [lambda b: b.all_equal(), lambda b: b.not_all_equal()],
    ),
    "GroupWithinRangesBuilder": (
        [x.group_within_ranges(r), speed.group_within_ranges(x.peaks())],
        [lambda b, f=f: getattr(b, f)() for f in ("sum", "mean", "min", "max", "count", "std", "root_mean_square")]
        + [lambda b: b.percentile(90)],
    ),
}
EVERY_CLASS = [(sample, [lambda s: s.to_json()]) for sample in CORPUS] + [
    (builder, terminals) for builders, terminals in BUILDERS.values() for builder in builders
]
PROTOCOLS = range(pickle.HIGHEST_PROTOCOL + 1)


def test_the_pickled_samples_cover_every_class():
    assert {type(sample).__name__ for sample, _ in EVERY_CLASS} == set(samples.CLASSES)


def terminal_results(sample, terminals):
    return [describe(terminal(sample)) for terminal in terminals]


@pytest.mark.parametrize("protocol", PROTOCOLS)
@pytest.mark.parametrize("sample, terminals", EVERY_CLASS, ids=[type(s).__name__ for s, _ in EVERY_CLASS])
def test_pickle_round_trip(sample, terminals, protocol):
    read = pickle.loads(pickle.dumps(sample, protocol))
    assert type(read) is type(sample)
    assert terminal_results(read, terminals) == terminal_results(sample, terminals)


@pytest.mark.parametrize("protocol", PROTOCOLS)
def test_a_node_pickles_as_one_payload_that_names_its_class(protocol):
    function, arguments = speed.__reduce__()
    assert function is c._load
    (payload,) = arguments
    assert type(payload) is bytes and payload.startswith(b"\x01\x0dNumericSeries")
    assert pickle.dumps(speed, protocol).count(b"NumericSeries") == 1


@pytest.mark.parametrize(
    "arguments, exception, message",
    [
        ((), TypeError, "_from_json() takes a class name and a JSON text"),
        (("NumericSeries", RAW, RAW), TypeError, "_from_json() takes a class name and a JSON text"),
        ((N, RAW), TypeError, "_from_json() takes a class name and a JSON text"),
        (("Numeric", RAW), ValueError, "_compute has no class named 'Numeric' that holds a node"),
        (
            ("ThresholdRangesBuilder", RAW),
            ValueError,
            "_compute has no class named 'ThresholdRangesBuilder' that holds a node",
        ),
        (("NumericSeries\x00", RAW), ValueError, "_compute has no class named 'NumericSeries\\x00' that holds a node"),
        (("\ud800", RAW), UnicodeEncodeError, "'utf-8' codec can't encode character"),
        (("RangeSeries", RAW[:-1]), ValueError, "Invalid JSON: expected `,` or `}`, got end of text"),
    ],
    ids=["no arguments", "three arguments", "a class", "unknown name", "a builder", "NUL", "surrogate", "bad JSON"],
)
def test_the_unpickling_function_refuses_what_no_pickle_holds(arguments, exception, message):
    with pytest.raises(exception) as raised:
        c._from_json(*arguments)
    assert str(raised.value).startswith(message), str(raised.value)


@pytest.mark.parametrize("sample, terminals", EVERY_CLASS, ids=[type(s).__name__ for s, _ in EVERY_CLASS])
def test_copies_are_the_object_itself(sample, terminals):
    assert copy.copy(sample) is sample
    assert copy.deepcopy(sample) is sample
    copied = copy.deepcopy([sample, {"again": sample}])
    assert copied[0] is sample and copied[1]["again"] is sample


@dataclasses.dataclass(frozen=True)
class Alert:
    name: str
    condition: c.RangeSeries
    window: c.Duration


def test_dataclasses_holding_expressions_convert_and_replace():
    alert = Alert("hot", speed.threshold_ranges().gt(90.0), minutes)
    assert dataclasses.asdict(alert) == {"name": "hot", "condition": alert.condition, "window": minutes}
    assert dataclasses.asdict(alert)["condition"] is alert.condition
    changed = dataclasses.replace(alert, name="cold")
    assert changed.condition is alert.condition and changed.window is minutes
    assert pickle.loads(pickle.dumps(alert)).condition.to_json() == alert.condition.to_json()


def test_objects_travel_to_another_process_and_back():
    originals = [sample for sample, _ in EVERY_CLASS]
    with concurrent.futures.ProcessPoolExecutor(max_workers=1) as pool:
        returned = list(pool.map(copy.copy, originals))  # read in the child, sent back
        shifted = pool.submit(operator.add, speed, 1).result()
    assert [describe(sample) for sample in returned] == [describe(sample) for sample in originals]
    assert shifted.to_json() == (speed + 1).to_json()
