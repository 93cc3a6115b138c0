"""A pure-Python peer of `_compute` that holds each expression as nested dicts and lists
shaped like the wire format and writes them with the json module.

It offers the same names as the module for the calls the benchmarks make.
"""

import json

# Output is that of json.dumps(node, separators=(",", ":")); one encoder serves every call.
_encode = json.JSONEncoder(separators=(",", ":")).encode

_TIME_UNITS = {"nanoseconds": "NANOSECONDS", "milliseconds": "MILLISECONDS", "seconds": "SECONDS"}


def _tagged(tag, payload):
    return {"type": tag, tag: payload}


def _fields(**fields):
    """The record with its absent fields (None or an empty list) left out."""
    return {name: value for name, value in fields.items() if value is not None and value != []}


def _literal(value):
    return {"type": "literal", "literal": value}


def _string(value):
    return None if value is None else {"type": "literal", "literal": value}


def _float(value):
    return None if value is None else {"type": "literal", "literal": float(value)}


def _integer(value):
    return None if value is None else {"type": "literal", "literal": int(value)}


def _number(value):
    return {"type": "constant", "constant": {"type": "double", "double": {"type": "literal", "literal": float(value)}}}


def _numeric(value):
    if isinstance(value, NumericSeries):
        return value.node
    if isinstance(value, (int, float)):
        return _number(value)
    raise TypeError(f"not a numeric series input: {value!r}")


def _node(value):
    return None if value is None else value.node


class _Wrapper:
    __slots__ = ("node",)

    def __init__(self, node):
        self.node = node

    def to_json(self):
        return _encode(self.node)


class Dataset(_Wrapper):
    __slots__ = ()

    @staticmethod
    def Run(rid):
        return Dataset(_tagged("run", {"rid": _string(rid)}))


class Duration(_Wrapper):
    __slots__ = ()

    @staticmethod
    def Seconds(seconds):
        return Duration(_tagged("seconds", {"seconds": _integer(seconds)}))

    @staticmethod
    def Minutes(minutes):
        return Duration(_tagged("minutes", {"minutes": _integer(minutes)}))


class GroupByTags(_Wrapper):
    __slots__ = ()

    @staticmethod
    def Current():
        return GroupByTags(_tagged("current", {}))


class GroupByTimestamp(_Wrapper):
    __slots__ = ()

    @staticmethod
    def Every(every):
        return GroupByTimestamp(_tagged("every", every.node))


class RangeMap(_Wrapper):
    __slots__ = ()

    def __init__(self, output, start=None, end=None):
        super().__init__(_fields(start=_float(start), end=_float(end), output=_string(output)))


class NumericSeries(_Wrapper):
    __slots__ = ()

    @staticmethod
    def SelectNumeric(name=None, dataset=None):
        return NumericSeries(_tagged("selectNumeric", _fields(name=_string(name), dataset=_node(dataset))))

    def __add__(self, other):
        return NumericSeries({"type": "add", "add": {"left": self.node, "right": _numeric(other)}})

    def __sub__(self, other):
        return NumericSeries({"type": "subtract", "subtract": {"left": self.node, "right": _numeric(other)}})

    def __mul__(self, other):
        return NumericSeries({"type": "multiply", "multiply": {"left": self.node, "right": _numeric(other)}})

    def __truediv__(self, other):
        return NumericSeries({"type": "divide", "divide": {"left": self.node, "right": _numeric(other)}})

    def derivative(self, time_unit=None):
        unit = None if time_unit is None else _TIME_UNITS[time_unit]
        return NumericSeries(_tagged("derivative", _fields(input=self.node, timeUnit=unit)))

    def filter_within(self, ranges):
        return NumericSeries(_tagged("filterTransformation", {"input": self.node, "filter": ranges.node}))

    def rolling_time(self, window):
        return NumericAggregationBuilder(
            _tagged("rollingTime", {"input": _tagged("numeric", self.node), "window": window.node})
        )

    def group_by(self, tags, timestamp):
        return NumericAggregationBuilder(
            _tagged("groupBy", {"input": _tagged("numeric", self.node), "tags": tags.node, "timestamp": timestamp.node})
        )

    def threshold_ranges(self, min_points=None, min_duration=None):
        settings = _fields(minPoints=_integer(min_points), minDuration=_node(min_duration))
        return ThresholdRangesBuilder(self.node, settings)

    def value_map(self, mapping, default=None):
        return CategoricalSeries(
            _tagged(
                "valueMap",
                _fields(input=self.node, mapping=[range_map.node for range_map in mapping], default=_string(default)),
            )
        )


class NumericAggregationBuilder(_Wrapper):
    __slots__ = ()

    def mean(self):
        return NumericSeries(_tagged("numericAggregation", {"input": self.node, "operator": _tagged("average", {})}))


class CategoricalSeries(_Wrapper):
    __slots__ = ()

    def category_ranges(self):
        return CategoryRangesBuilder(self.node)


class RangeSeries(_Wrapper):
    __slots__ = ()

    @staticmethod
    def Union(inputs):
        return RangeSeries(_tagged("unionRange", _fields(inputs=[series.node for series in inputs])))

    @staticmethod
    def Intersect(inputs):
        return RangeSeries(_tagged("intersectRange", _fields(inputs=[series.node for series in inputs])))


class ThresholdRangesBuilder:
    __slots__ = ("input", "settings")

    def __init__(self, input, settings):
        self.input = input
        self.settings = settings

    def _compare(self, operator, threshold):
        comparison = _tagged(operator, {"threshold": _float(threshold)})
        ranges = {"input": self.input, **self.settings, "comparison": comparison}
        return RangeSeries(_tagged("thresholdRangesV2", ranges))

    def gt(self, threshold):
        return self._compare("gt", threshold)

    def ge(self, threshold):
        return self._compare("ge", threshold)

    def lt(self, threshold):
        return self._compare("lt", threshold)


class CategoryRangesBuilder:
    __slots__ = ("input",)

    def __init__(self, input):
        self.input = input

    def is_in(self, values):
        return RangeSeries(
            _tagged(
                "categoryFilterRangesV2",
                _fields(input=self.input, values=[_string(value) for value in values], operator="IS_IN"),
            )
        )
