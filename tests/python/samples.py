"""What the reliability, signature, travel and fuzz tests share: instances of
every class of the module, built through its constructors, and hostile
values, whose conversion hooks raise, lie or mutate what holds them.

A new class gets a sample here; the tests that walk every class find it."""

import collections
import collections.abc
import math
import operator

import _compute as c

CLASSES = {name: getattr(c, name) for name in c.__all__ if isinstance(getattr(c, name), type)}
FUNCTIONS = {name: getattr(c, name) for name in c.__all__ if name not in CLASSES}


class HostileError(Exception):
    """Raised by the hooks of the hostile values."""


# --- samples of every class, built through its constructors -----------------------


def build_samples():
    """The samples of each class, by class name."""
    N, CS, R = c.NumericSeries, c.CategoricalSeries, c.RangeSeries
    x, e, r = N.Reference("x"), CS.Reference("e"), R.Reference("r")
    fields = c.StructSeries.Combine({"a": x})
    built = [
        x,
        N.SelectNumeric(name="speed", storage="iceberg"),
        x * 2 + 1,
        e,
        CS.SelectCategoricalProperty("p"),
        r,
        x.threshold_ranges().gt(1.0),
        fields,
        c.ConstantNumericSeries.Float(1.5),
        c.IntegerConstant.Literal(3),
        c.IntegerConstant.Reference("n"),
        c.StringConstant.Literal("s"),
        c.StringConstant.Reference("v"),
        c.Dataset.Run("ri.run"),
        c.Dataset.Asset("ri.asset").tag("k", "v"),
        c.Sampling.EveryNthPerSeries(2),
        x > 1,
        (x > 1) & (x < 5),
        x.rolling_points(3),
        e.rolling_points(3),
        fields.rolling_points(3),
        c.NumericAggregationOperator.Max(),
        c.NumericAggregationOperator.Percentile(50),
        c.NegativeValueConfiguration.AllowNegativeValues(),
        c.Duration.Seconds(5),
        -c.Duration.Minutes(1),
        c.SignalFilterConfiguration.LowPass(1.0),
        c.FloatConstant.Literal(1.5),
        c.FloatConstant.Reference("f"),
        c.UnboundedRangeBehavior.Drop(),
        c.UdfSource.Rust("|x| x"),
        c.EnumAggregationOperator.Max(),
        c.GroupByTags.Current(),
        c.GroupByTags.Subset(["k"]),
        c.GroupByTimestamp.Current(),
        c.GroupByTimestamp.Every(c.Duration.Minutes(5)),
        c.GroupByAlignment.ContextDefaults(),
        c.RangeMap("low", end=1.0),
        R.CategoricalEquality([e, e]),
        e.category_ranges(),
        r.duration_filter(),
        R.NumericEquality([x, x]),
        x.group_within_ranges(r),
        x.threshold_ranges(),
        x.with_context({"x": 1.5}),
        r.with_context(allow_unbound=True),
    ]
    samples = collections.defaultdict(list)
    for sample in built:
        samples[type(sample).__name__].append(sample)
    return samples


SAMPLES = build_samples()
ALL_SAMPLES = [sample for group in SAMPLES.values() for sample in group]


def one(name):
    return SAMPLES[name][0]


# --- hostile values ------------------------------------------------------------------


class Raising:
    """Each conversion hook raises."""

    def __float__(self):
        raise HostileError("float")

    def __index__(self):
        raise HostileError("index")

    def __str__(self):
        raise HostileError("str")


class Index:
    def __init__(self, value):
        self.value = value

    def __index__(self):
        return self.value


class Float:
    def __init__(self, value):
        self.value = value

    def __float__(self):
        return self.value


class Text:
    def __init__(self, text):
        self.text = text

    def __str__(self):
        return self.text


class BrokenSequence(collections.abc.Sequence):
    def __len__(self):
        return 2

    def __getitem__(self, index):
        raise HostileError("item")


class Items(collections.abc.Sequence):
    def __init__(self, *items):
        self.items = items

    def __len__(self):
        return len(self.items)

    def __getitem__(self, index):
        return self.items[index]


class StrSubclass(str):
    pass


class DictSubclass(dict):
    pass


class Grows:
    """Adds an entry to the dict that holds it when converted to a float."""

    def __init__(self, mapping):
        self.mapping = mapping

    def __float__(self):
        self.mapping[str(len(self.mapping))] = 1.0
        return 1.0


def growing_dict():
    mapping = {"pressure": 2.0}
    mapping["temperature"] = Grows(mapping)
    return mapping


def cyclic_list():
    cycle = []
    cycle.append(cycle)
    return cycle


def cyclic_dict():
    cycle = {}
    cycle["temperature"] = cycle
    return cycle


def nested(depth):
    value = [1.0]
    for _ in range(depth):
        value = [value]
    return value


EDGE_INTEGERS = [
    edge + delta
    for edge in (0, 2**31, -(2**31), 2**32, 2**63, -(2**63), 2**64, 2**200, -(2**200))
    for delta in (-1, 0, 1)
]
HOSTILE = [
    None,
    True,
    False,
    0.0,
    -0.0,
    math.nan,
    math.inf,
    -math.inf,
    5e-324,
    1.7976931348623157e308,
    10**400,
    "",
    "x" * 1_000_000,
    "\ud800",
    "a\udfffb",
    "a\x00b",
    "\x00",
    "é∂😀",
    "SECONDS",
    "seconds",
    "float64",
    "water",
    "temperature",
    "Temperature",
    "condition_start",
    "infinity",
    "iceberg",
    b"",
    b"bytes",
    bytearray(b"ab"),
    memoryview(b"ab"),
    (),
    (1.0, 2.0),
    {1.0, 2.0},
    frozenset(),
    range(3),
    [],
    [None],
    ["a", 1],
    [[]],
    nested(100),
    cyclic_list(),
    [1.0] * 10_000,
    (x for x in [1.0]),
    {},
    {1: 2},
    {"a": None},
    {"temperature": "x"},
    {"temperature": 1.0, "Temperature": 2.0},
    cyclic_dict(),
    {"\ud800": 1.0},
    {"a\x00b": 1.0},
    DictSubclass(temperature=1.0),
    StrSubclass("seconds"),
    Raising(),
    Index(3),
    Index(2**31),
    Index(2**64),
    Index(True),
    Float(math.nan),
    Float("1.0"),
    Text("seconds"),
    Text("\ud800"),
    Text("a\x00b"),
    Text("x" * 100_000),
    BrokenSequence(),
    Items(1.0, 2.0),
    Items(Raising()),
    Items(*ALL_SAMPLES[:3]),
    object(),
    type,
    c,
    c.NumericSeries,
    c.numeric_if_else,
    HostileError("e"),
    1j,
    Ellipsis,
    NotImplemented,
    *EDGE_INTEGERS,
]


# The operator slots of the classes, each with the call that reaches it.
OPERATOR_SLOTS = {
    "__add__": operator.add,
    "__sub__": operator.sub,
    "__mul__": operator.mul,
    "__truediv__": operator.truediv,
    "__floordiv__": operator.floordiv,
    "__mod__": operator.mod,
    "__pow__": pow,
    "__and__": operator.and_,
    "__or__": operator.or_,
    "__neg__": operator.neg,
    "__lt__": operator.lt,
    "__le__": operator.le,
    "__eq__": operator.eq,
    "__ne__": operator.ne,
    "__gt__": operator.gt,
    "__ge__": operator.ge,
}
