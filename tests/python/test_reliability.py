"""Reliability: every entry point under hostile arguments, memory, threads and depth.

Longer campaigns (see the README):
    COMPUTE_FUZZ_EXAMPLES=5000     random (not derandomized) fuzz run, that many examples per entry point
    COMPUTE_FIXED_FUZZ_EXAMPLES=10 examples per entry point of the default, derandomized run (default: 40)
    COMPUTE_LEAK_ITERATIONS=100000 calls per path in the leak checks
    COMPUTE_FAILURE_LEAK_ITERATIONS  the same for the failure paths alone (default: as above)
"""

import copy
import ctypes
import ctypes.util
import functools
import gc
import inspect
import itertools
import json
import operator
import os
import pickle
import subprocess
import sys
import threading
import tracemalloc

import pytest
from conftest import check_parameter_notes
from hypothesis import HealthCheck, given, settings
from hypothesis import strategies as st
from samples import (
    ALL_SAMPLES,
    CLASSES,
    FUNCTIONS,
    HOSTILE,
    OPERATOR_SLOTS,
    SAMPLES,
    HostileError,
    Raising,
    StrSubclass,
    growing_dict,
    one,
)

import _compute as c

FUZZ_EXAMPLES = int(os.environ.get("COMPUTE_FUZZ_EXAMPLES", "0"))
FIXED_FUZZ_EXAMPLES = int(os.environ.get("COMPUTE_FIXED_FUZZ_EXAMPLES", "40"))
LEAK_ITERATIONS = int(os.environ.get("COMPUTE_LEAK_ITERATIONS", "600"))
# The failure paths, five times as many as the others, may be called fewer times: the sanitizer run
# (tools/sanitize.sh), slow on them, calls each 200 times, enough to see them stay flat.
FAILURE_LEAK_ITERATIONS = int(os.environ.get("COMPUTE_FAILURE_LEAK_ITERATIONS", str(LEAK_ITERATIONS)))
NOTES = sys.version_info >= (3, 11)

# Values that some parameter of each name accepts; a call succeeds with some
# combination of them (checked by test_every_entry_point_has_a_success_path).
INTEGERS = [3, c.IntegerConstant.Reference("n")]
FLOATS = [1.5, c.FloatConstant.Reference("f")]
NUMERIC = [one("NumericSeries"), 2.0]
GOOD = {
    "alignment": [one("GroupByAlignment")],
    "condition": [one("BooleanSeries")],
    "constant": [one("ConstantNumericSeries"), 2.5],
    "data_type": ["float64"],
    "dataset": [one("Dataset")],
    "default": ["other", 0.5],
    "duration": [one("Duration")],
    "every": [one("Duration")],
    "field_path": ["a", ["a", "b"]],
    "group_by_tags": [["k"]],
    "input": [one("NumericSeries"), one("NumericAggregationBuilder"), one("CategoricalAggregationBuilder")],
    "inputs": [
        [one("NumericSeries"), 2.0],
        [one("RangeSeries"), one("RangeSeries")],
        [one("CategoricalSeries"), one("CategoricalSeries")],
        [one("Dataset"), one("Dataset")],
        {"temperature": one("NumericSeries")},
    ],
    "key": ["k"],
    "literal": [3, "s"],
    "mapping": [[one("RangeMap")], {"on": 1.0}],
    "min_duration": [one("Duration")],
    "negative_values_configuration": [one("NegativeValueConfiguration")],
    "offset": [one("Duration")],
    "operator": [one("NumericAggregationOperator"), one("EnumAggregationOperator")],
    "output": ["pressure", "low"],
    "range_start": ["condition_start"],
    "ranges": [one("RangeSeries")],
    "sampling": [one("Sampling")],
    "signal_filter_configuration": [one("SignalFilterConfiguration")],
    "storage": ["iceberg"],
    "substance": ["water"],
    "tag_keys": [["k", c.StringConstant.Reference("v")]],
    "tags": [one("GroupByTags"), ["k"]],
    "threshold": [1.5, one("Duration")],
    "time_unit": ["seconds"],
    "timestamp": [one("GroupByTimestamp")],
    "unbounded_behavior": ["infinity"],
    "variables": [{"x": 1.5, "e": one("CategoricalSeries"), "r": {"a"}, "a": one("StructSeries")}],
    "dataset_references": [{"d": one("Dataset")}],
    "allow_unbound": [True],
    "unbounded_range_behavior": [one("UnboundedRangeBehavior")],
    "value": [1.5, "v"],
    "values": [["a", c.StringConstant.Reference("v")]],
    "window": [one("Duration")],
    "indent": [2],
    "max_nodes": [3],
    **{
        name: ["x", 0.5]
        for name in ["name", "variable", "rid", "property_name", "output_unit", "source_code", "start", "end"]
    },
    **dict.fromkeys(
        [
            "days",
            "hours",
            "minutes",
            "seconds",
            "milliseconds",
            "nanoseconds",
            "n",
            "num_points",
            "max_points_to_return",
            "order",
            "points",
            "min_points",
            "index",
            "operand",
        ],
        INTEGERS,
    ),
    **dict.fromkeys(
        [
            "cutoff_frequency",
            "low_passband_frequency",
            "high_passband_frequency",
            "low_stopband_frequency",
            "high_stopband_frequency",
            "sampling_frequency",
            "minimum_prominence",
            "percentile",
            "period",
            "tolerance",
        ],
        FLOATS,
    ),
    **dict.fromkeys(["x", "y", "other", "true_value", "false_value"], NUMERIC),
    "source": [one("UdfSource")],
    "text": [sample.to_json() for sample in ALL_SAMPLES if hasattr(sample, "to_json")],
}


# --- the module's surface, discovered ------------------------------------------------


class Target:
    """A method, static constructor, module function or callable class."""

    def __init__(self, name, function, owner, parameters):
        self.name, self.function, self.owner, self.parameters = name, function, owner, parameters
        self.short_name = name.rsplit(".", 1)[-1]

    def __repr__(self):
        return self.name

    def call(self, receiver, positional, keywords):
        if self.owner:
            return self.function(receiver, *positional, **keywords)
        return self.function(*positional, **keywords)


PLAIN_DUNDERS = {"__doc__", "__module__", "__new__", "__hash__", "__init__", "__bool__"}
# Called by copy and pickle, through the sample round trips of success_paths.
PROTOCOL_DUNDERS = {"__copy__", "__deepcopy__", "__reduce__"}
# Takes no argument; test_reading.py prints every sample.
READING_DUNDERS = {"__repr__"}


def parameters_of(function, method):
    parameters = list(inspect.signature(function).parameters.values())
    return tuple(parameters[1:] if method else parameters)


def discover():
    targets, operators = [], []
    for class_name, cls in CLASSES.items():
        if class_name == "RangeMap":
            targets.append(Target(class_name, cls, None, parameters_of(cls, False)))
        for attribute, value in vars(cls).items():
            if attribute in OPERATOR_SLOTS:
                operators.append((f"{class_name}.{attribute}", OPERATOR_SLOTS[attribute], class_name))
            elif attribute.startswith("__"):
                # A reflected slot comes with its forward one: operators are tried with the instance on either side.
                reflected = "__" + attribute[3:] in OPERATOR_SLOTS and attribute.startswith("__r")
                known = PLAIN_DUNDERS | PROTOCOL_DUNDERS | READING_DUNDERS
                assert reflected or attribute in known, f"unknown slot {class_name}.{attribute}"
            else:
                static = isinstance(value, staticmethod)
                function = getattr(cls, attribute)
                targets.append(
                    Target(
                        f"{class_name}.{attribute}",
                        function,
                        None if static else class_name,
                        parameters_of(function, not static),
                    )
                )
    for name, function in FUNCTIONS.items():
        targets.append(Target(name, function, None, parameters_of(function, False)))
    return targets, operators


TARGETS, OPERATORS = discover()


def success_arguments(target):
    """The receiver and keyword arguments of a call that succeeds, optional parameters given where they can be."""
    receivers = SAMPLES[target.owner] if target.owner else [None]
    required = [p for p in target.parameters if p.default is inspect.Parameter.empty]
    for chosen in (target.parameters, required):
        choices = [[(p.name, value) for value in GOOD.get(p.name, [])] for p in chosen]
        for receiver, combination in itertools.product(receivers, itertools.product(*choices)):
            try:
                target.call(receiver, (), dict(combination))
            except (TypeError, ValueError, OverflowError):
                continue
            return receiver, dict(combination)
    return None


SUCCESS = {target.name: success_arguments(target) for target in TARGETS}


# --- outcome rules -----------------------------------------------------------------


UNNOTED = ("integer value exceeds i32 range", "Invalid enum key '", "unbound variables ")
ALLOWED = (TypeError, ValueError, OverflowError, UnicodeEncodeError, HostileError)


def check_result(result, arguments, name=""):
    if type(result) is str:
        if not name.endswith(("tree", "_repr_html_")):  # from to_json
            json.loads(result)
        return
    if type(result) is bool:
        assert name.endswith(".equals"), name
        return
    if type(result) is list:  # from variables
        assert all(type(name) is str for name in result)
        return
    assert type(result) in CLASSES.values(), type(result)
    assert all(result is not argument for argument in arguments)
    if hasattr(result, "to_json"):
        text = result.to_json()
        assert type(text) is str
        json.loads(text)


def check_error(error, target, given):
    """`given`: the parameters a value (not None) was passed for; None for an argument-count error."""
    message, notes = str(error), getattr(error, "__notes__", [])
    if isinstance(error, MemoryError) and given and "indent" in given:  # an indented text beyond all memory
        assert message.startswith("the JSON text of this value would be larger"), message
        return
    if isinstance(error, RuntimeError):
        assert "changed" in message and "during iteration" in message, message
    else:
        assert isinstance(error, ALLOWED), repr(error)
    if given is None:
        assert type(error) is TypeError and f"{target.short_name}()" in message and notes == [], (message, notes)
    elif message.startswith(UNNOTED) or not NOTES:
        assert notes == [], (message, notes)
    else:
        assert notes and notes[0].startswith("while processing '"), (message, notes)
        parameter = notes[0][len("while processing '") : -1]
        assert parameter in given, (notes, given)
        check_parameter_notes(error, parameter)


def one_of_list(values):
    """Like sampled_from, with a short description of the strategy."""
    return st.integers(0, len(values) - 1).map(values.__getitem__)


GOOD_TEXTS = sorted({value for values in GOOD.values() for value in values if isinstance(value, str)})
leaves = st.one_of(
    one_of_list(HOSTILE),
    one_of_list(ALL_SAMPLES),
    st.sampled_from(GOOD_TEXTS),
    st.builds(growing_dict),
    st.integers(),
    st.floats(),
    st.text(max_size=20),
    st.binary(max_size=8),
)
keys = st.one_of(
    st.integers(),
    st.sampled_from(
        [None, 1.5, b"k", "temperature", "\ud800", "a\x00b", StrSubclass("pressure"), frozenset(), one("Duration")]
    ),
)
hostile = st.recursive(
    leaves,
    lambda inner: st.one_of(
        st.lists(inner, max_size=4),
        st.tuples(inner, inner),
        st.dictionaries(st.text(max_size=12), inner, max_size=3),
        st.dictionaries(keys, inner, max_size=2),
    ),
    max_leaves=8,
)


def argument(name):
    good = GOOD.get(name)
    drawn = st.one_of(st.sampled_from(good), hostile) if good else hostile
    if name == "indent":  # an indent that makes gigabytes of spaces is allowed, but slow to check
        drawn = drawn.filter(lambda value: not isinstance(value, int) or not 1000 < value < 2**40)
    return drawn


# --- 1. the fuzz campaign -------------------------------------------------------------


def test_every_class_has_samples():
    assert sorted(SAMPLES) == sorted(CLASSES)
    assert len(TARGETS) + len(OPERATORS) > 200


@pytest.mark.parametrize("target", TARGETS, ids=repr)
def test_every_entry_point_has_a_success_path(target):
    assert SUCCESS[target.name] is not None, f"no value in GOOD lets {target.name} succeed"
    receiver, keywords = SUCCESS[target.name]
    check_result(target.call(receiver, (), keywords), [receiver, *keywords.values()], target.name)


def fuzz_settings(test):
    if FUZZ_EXAMPLES:
        chosen = settings(max_examples=FUZZ_EXAMPLES, derandomize=False)
    else:
        chosen = settings(max_examples=FIXED_FUZZ_EXAMPLES, derandomize=True)
    common = settings(chosen, deadline=None, database=None, print_blob=True, suppress_health_check=list(HealthCheck))
    return common(test)


# Index(True) makes the interpreter deprecate an __index__ that returns a bool, on purpose.
@pytest.mark.filterwarnings("ignore:__index__ returned non-int:DeprecationWarning")
@pytest.mark.parametrize("target", TARGETS, ids=repr)
@fuzz_settings
@given(data=st.data())
def test_fuzz_entry_point(target, data):
    receiver = data.draw(st.sampled_from(SAMPLES[target.owner])) if target.owner else None
    positional, keywords, given = [], {}, set()
    for parameter in target.parameters:
        optional = parameter.default is not inspect.Parameter.empty
        if optional and data.draw(st.integers(0, 3)) == 0:
            continue
        value = data.draw(argument(parameter.name), label=parameter.name)
        # None stands for an omitted argument only where None is the default.
        if value is not None or parameter.default is not None:
            given.add(parameter.name)
        # Once a parameter is skipped or named, the later ones go by keyword.
        if keywords or len(positional) < target.parameters.index(parameter) or data.draw(st.booleans()):
            keywords[parameter.name] = value
        else:
            positional.append(value)
    mistake = data.draw(st.sampled_from(["none"] * 12 + ["extra", "unknown", "twice", "missing"]))
    names = [p.name for p in target.parameters]
    if mistake == "extra":
        positional, keywords = [None] * (len(names) + 1), {}
    elif mistake == "unknown":
        keywords[data.draw(st.sampled_from(["no_such_parameter", "\ud800", "a\x00b", "self"]))] = 1
    elif mistake == "twice" and positional:
        keywords[names[0]] = positional[0]
    elif mistake == "missing" and names and target.parameters[0].default is inspect.Parameter.empty:
        positional, keywords = [], {k: v for k, v in keywords.items() if k != names[0]}
    else:
        mistake = "none"
    try:
        result = target.call(receiver, positional, keywords)
    except BaseException as error:  # the internal-failure class derives from BaseException
        check_error(error, target, None if mistake != "none" else given)
        return
    assert mistake == "none", f"{target.name} accepted a {mistake} argument"
    check_result(result, [receiver, *positional, *keywords.values()], target.name)


@pytest.mark.filterwarnings("ignore:__index__ returned non-int:DeprecationWarning")
@pytest.mark.parametrize("name, function, owner", OPERATORS, ids=[name for name, _, _ in OPERATORS])
@fuzz_settings
@given(data=st.data())
def test_fuzz_operator(name, function, owner, data):
    receiver = data.draw(st.sampled_from(SAMPLES[owner]))
    if function is operator.neg:
        operands = (receiver,)
    else:
        other = data.draw(st.one_of(one_of_list(ALL_SAMPLES), hostile))
        operands = (receiver, other) if data.draw(st.booleans()) else (other, receiver)
        if function is pow and data.draw(st.booleans()):
            operands += (data.draw(st.sampled_from([None, 2, 2.0, receiver])),)
    try:
        result = function(*operands)
    except BaseException as error:
        assert type(error) is TypeError and getattr(error, "__notes__", []) == [], (name, repr(error))
        return
    if type(result) is bool:
        assert function in (operator.eq, operator.ne), name
    else:
        check_result(result, operands)


NODE_CLASSES = [cls for cls in CLASSES.values() if hasattr(cls, "from_json")]
JSON_TEXTS = [sample.to_json().encode() for sample in ALL_SAMPLES if hasattr(sample, "to_json")]
JSON_BYTES = b'{}[]",:0123456789-+.eE\\/ntrufalsTYPE\x00\x7f\x80\xc3\xa9\xed\xa0\x80\xf0\xff'


@fuzz_settings
@given(data=st.data())
def test_fuzz_json_text(data):
    """The JSON of a sample with a few bytes inserted, deleted or replaced, read by any class: a new object whose
    JSON reads back the same, or ValueError."""
    text = bytearray(data.draw(st.sampled_from(JSON_TEXTS)))
    for _ in range(data.draw(st.integers(1, 4))):
        position = data.draw(st.integers(0, len(text)))
        byte = data.draw(st.sampled_from(JSON_BYTES) | st.integers(0, 255))
        edit = data.draw(st.sampled_from(["insert", "delete", "replace"]))
        if edit == "insert":
            text.insert(position, byte)
        elif position < len(text):
            if edit == "delete":
                del text[position]
            else:
                text[position] = byte
    cls = data.draw(st.sampled_from(NODE_CLASSES))
    try:
        result = cls.from_json(text)
    except ValueError as error:
        assert str(error), repr(error)
        return
    check_result(result, [])
    assert cls.from_json(result.to_json()).to_json() == result.to_json()


# --- 2. memory stays flat ---------------------------------------------------------


class Unconvertible:
    """Fails every conversion, including the text of an option."""

    def __str__(self):
        raise TypeError("no text")


# Replacing one argument of a succeeding call by each of these gives the
# failure paths: type errors, option text, 64-bit and 32-bit overflow, text
# that is not UTF-8, exceptions raised by the argument itself, bad list items.
FAILING_VALUES = [
    Unconvertible(),
    "NOT AN OPTION",
    2**31,
    2**64,
    "\ud800",
    Raising(),
    [Unconvertible()],
    {"Temperature": 1.0},
]


def pickled_and_copied(sample):
    return pickle.loads(pickle.dumps(copy.deepcopy(copy.copy(sample))))


def success_paths():
    """(target, receiver, keywords) of a succeeding call of every entry point, and of to_json and a pickle and copy
    round trip on every sample."""
    paths = [(target, *SUCCESS[target.name]) for target in TARGETS]
    for sample in ALL_SAMPLES:
        owner = type(sample).__name__
        if hasattr(sample, "to_json"):
            paths.append((Target("to_json", type(sample).to_json, owner, ()), sample, {}))
        paths.append((Target("pickled_and_copied", pickled_and_copied, owner, ()), sample, {}))
    return paths


def leak_paths(group):
    """(label, call) pairs."""
    if group == "operators":
        paths = []
        for name, function, owner in OPERATORS:
            for sample in SAMPLES[owner]:
                operands = [(sample,)] if function is operator.neg else [(sample, sample), (sample, 2), (None, sample)]
                paths += [(name, functools.partial(function, *pair)) for pair in operands]
        return paths
    paths = []
    for target, receiver, keywords in success_paths():
        variants = [keywords]
        if group == "failure":
            # A large int is a valid indent: 2**31 spaces a line make gigabytes, 2**64 a MemoryError.
            variants = [
                {**keywords, name: bad}
                for name, bad in itertools.product(keywords, FAILING_VALUES)
                if not (name == "indent" and type(bad) is int)
            ]
            variants.append({**keywords, "no_such_parameter": 1})
        paths += [
            (f"{target.name}{variant}", functools.partial(target.call, receiver, (), variant)) for variant in variants
        ]
    return paths


def traced_marks(paths, calls):
    """Traced bytes after a warm-up, then after every further `calls // 2` calls of every path, without end."""

    def run(rounds):
        for _ in range(rounds):
            for _, call in paths:
                try:  # noqa: SIM105 - no context manager in the measured loop
                    call()
                except ALLOWED:
                    pass
        gc.collect()
        return tracemalloc.get_traced_memory()[0]

    yield run(max(3, calls // 50))
    while True:
        yield run(calls // 2)


def leaked(paths, calls):
    """The growth of traced memory that repeats in every half of `calls` calls of every path, and the traced
    bytes measured. A leak grows in every half; the noise of caches and free lists does not repeat, though a
    cache that fills up late may grow in two halves: a third one tells them apart."""
    marks = traced_marks(paths, calls)
    measured = [next(marks), next(marks), next(marks)]
    leak = min(measured[1] - measured[0], measured[2] - measured[1])
    if leak > 16384:
        measured.append(next(marks))
        leak = min(leak, measured[3] - measured[2])
    return leak, measured


@pytest.mark.slow
@pytest.mark.parametrize("group", ["success", "failure", "operators"])
def test_memory_stays_flat(group):
    paths = leak_paths(group)
    iterations = FAILURE_LEAK_ITERATIONS if group == "failure" else LEAK_ITERATIONS
    tracemalloc.start()
    try:
        leak, measured = leaked(paths, iterations)
        print(f"\n{group}: {len(paths)} paths x {iterations} calls: traced {' -> '.join(map(str, measured))} bytes")
        # The paths that grow on their own.
        growing = [label for label, call in paths if leak > 16384 and leaked([(label, call)], 2000)[0] > 16384]
    finally:
        tracemalloc.stop()
    assert leak <= 16384, growing


# --- 3. threads -------------------------------------------------------------------------


def encoded_results(paths):
    out = []
    for target, receiver, keywords in paths:
        result = target.call(receiver, (), keywords)
        out.append(result.to_json() if hasattr(result, "to_json") else type(result).__name__)
    return out


def test_threads_share_objects():
    paths = success_paths()
    expected = encoded_results(paths)
    results, errors = [None] * 8, []
    barrier = threading.Barrier(8)

    def work(index):
        try:
            barrier.wait()
            for _ in range(50):
                results[index] = encoded_results(paths)
                assert results[index] == expected
        except BaseException as error:
            errors.append(error)

    interval = sys.getswitchinterval()
    sys.setswitchinterval(1e-6)
    try:
        threads = [threading.Thread(target=work, args=(i,)) for i in range(8)]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()
    finally:
        sys.setswitchinterval(interval)
    assert errors == []
    assert results == [expected] * 8


def heap_in_use():
    """Bytes handed out by the C library's malloc, or None where that cannot be read."""
    libc = ctypes.CDLL(ctypes.util.find_library("c"))
    if not hasattr(libc, "mallinfo2"):
        return None

    class MallInfo2(ctypes.Structure):
        _fields_ = [
            (name, ctypes.c_size_t)
            for name in (
                "arena",
                "ordblks",
                "smblks",
                "hblks",
                "hblkhd",
                "usmblks",
                "fsmblks",
                "uordblks",
                "fordblks",
                "keepcost",
            )
        ]

    libc.mallinfo2.restype = MallInfo2
    info = libc.mallinfo2()
    return info.uordblks + info.hblkhd


def test_threads_that_release_wide_trees_leave_nothing_behind():
    series = c.NumericSeries.Reference("x")

    def release_wide_tree():
        wide = c.NumericSeries.Sum([series + i for i in range(100_000)])
        del wide

    def run_threads():
        for _ in range(16):
            thread = threading.Thread(target=release_wide_tree)
            thread.start()
            thread.join()

    run_threads()
    before = heap_in_use()
    if before is None:
        pytest.skip("needs glibc's mallinfo2")
    run_threads()
    assert heap_in_use() - before < 4 * 1024 * 1024


# --- 4. depth ---------------------------------------------------------------------------

DEPTH = 1_000_000
ONE = '{"type":"constant","constant":{"type":"double","double":{"type":"literal","literal":1.0}}}'
SECOND = '{"type":"seconds","seconds":{"seconds":{"type":"literal","literal":1}}}'
RAW = '{{"type":"raw","raw":{{"name":"{}"}}}}'


def chain(start, step):
    value = start
    for _ in range(DEPTH):
        value = step(value)
    return value


@pytest.mark.slow
@pytest.mark.parametrize(
    "build, opening, leaf, closing, variables",
    [
        (
            lambda: chain(c.NumericSeries.Reference("x"), lambda s: s + 1),
            '{"type":"add","add":{"left":',
            RAW.format("x"),
            ',"right":' + ONE + "}}",
            ["x"],
        ),
        (lambda: chain(c.Duration.Seconds(1), operator.neg), '{"type":"negate","negate":{"input":', SECOND, "}}", []),
        (
            lambda: chain(
                c.RangeSeries.Reference("r"), lambda r: c.RangeSeries.Union([r, c.RangeSeries.Reference("q")])
            ),
            '{"type":"unionRange","unionRange":{"inputs":[',
            RAW.format("r"),
            "," + RAW.format("q") + "]}}",
            ["q", "r"],
        ),
    ],
    ids=["add", "negate", "union"],
)
def test_deep_expressions(build, opening, leaf, closing, variables):
    tracemalloc.start()
    try:
        before = tracemalloc.get_traced_memory()[0]
        deep = build()
        assert deep.variables() == variables
        text = deep.to_json()
        assert len(text) == DEPTH * (len(opening) + len(closing)) + len(leaf)
        assert text.startswith(opening * 1000)
        assert text.endswith(closing * 1000)
        assert text[DEPTH * len(opening) :][: len(leaf)] == leaf
        del deep, text
        assert tracemalloc.get_traced_memory()[0] - before < 64 * 1024
    finally:
        tracemalloc.stop()


# --- bugs found by the campaigns ------------------------------------------------------


class NulIndex:
    def __index__(self):
        raise ValueError("x\x00y")


@pytest.mark.parametrize(
    "call, exception, ending",
    [
        (
            lambda: c.NumericSeries.SelectNumeric(storage="a\x00b"),
            ValueError,
            "Failed to convert 'a\x00b' to SeriesStorage enum: Invalid custom type: a\x00b",
        ),
        (
            lambda: c.NumericSeries.Refprop({"a\x00b": 1.0}, "water", "pressure"),
            ValueError,
            "Invalid enum key 'a\x00b' for RefpropProperty in map: Invalid custom type: a\x00b",
        ),
        (lambda: c.Duration.Seconds(NulIndex()), TypeError, "caused by ValueError: x\x00y"),
    ],
    ids=["option", "refprop key", "alternatives"],
)
def test_messages_keep_nul_characters(call, exception, ending):
    with pytest.raises(exception) as info:
        call()
    assert str(info.value).endswith(ending), str(info.value)


def test_mapping_from_dict_subclass_with_own_items():
    code = """if True:
        import _compute as c
        class Odd(dict):
            def items(self):
                return [1]
        try:
            c.NumericSeries.Refprop(Odd(temperature=1.0), "water", "pressure")
        except TypeError:
            pass
    """
    done = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, timeout=60, check=False)
    assert done.returncode == 0, done.stderr[-2000:]


@pytest.mark.skipif(not os.environ.get("COMPUTE_BIG_MEMORY"), reason="needs 9 GiB of memory: COMPUTE_BIG_MEMORY=1")
def test_text_of_4_gib_is_not_an_internal_failure():
    text = "x" * 2**32
    try:
        c.StringConstant.Literal(text)
    except BaseException as error:
        assert isinstance(error, Exception), repr(error)
