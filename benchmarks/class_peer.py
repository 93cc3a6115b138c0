"""A pure-Python peer of `_compute` in the style of a generated client of the wire format:
one small class per wire record or union, each with `to_wire()` returning the dicts and
lists that the json module writes, and the same user-facing names as the module on top.
"""

import json

_encode = json.JSONEncoder(separators=(",", ":")).encode

_TIME_UNITS = {"nanoseconds": "NANOSECONDS", "milliseconds": "MILLISECONDS", "seconds": "SECONDS"}


def _wire_list(values):
    return [value.to_wire() for value in values]


# Wire unions: the variant's tag and its payload.


class _Union:
    __slots__ = ("type", "value")

    def __init__(self, type, value):
        self.type = type
        self.value = value

    def to_wire(self):
        return {"type": self.type, self.type: self.value.to_wire()}


class _LiteralUnion(_Union):
    """A constant union holding a plain literal."""

    __slots__ = ()

    def __init__(self, value):
        super().__init__("literal", value)

    def to_wire(self):
        return {"type": "literal", "literal": self.value}


class StringConstantWire(_LiteralUnion):
    __slots__ = ()


class DoubleConstantWire(_LiteralUnion):
    __slots__ = ()


class IntegerConstantWire(_LiteralUnion):
    __slots__ = ()


class ConstantNumericSeriesWire(_Union):
    __slots__ = ()


class NumericSeriesWire(_Union):
    __slots__ = ()


class SeriesWire(_Union):
    __slots__ = ()


class RangeSeriesWire(_Union):
    __slots__ = ()


class EnumSeriesWire(_Union):
    __slots__ = ()


class DatasetWire(_Union):
    __slots__ = ()


class DurationWire(_Union):
    __slots__ = ()


class AggregationBuilderWire(_Union):
    __slots__ = ()


class NumericAggregationOperatorWire(_Union):
    __slots__ = ()


class ThresholdComparisonWire(_Union):
    __slots__ = ()


class GroupByTagsWire(_Union):
    __slots__ = ()


class GroupByTimestampWire(_Union):
    __slots__ = ()


# Wire records.


class Empty:
    __slots__ = ()

    def to_wire(self):
        return {}


class Run:
    __slots__ = ("rid",)

    def __init__(self, rid):
        self.rid = rid

    def to_wire(self):
        return {"rid": self.rid.to_wire()}


class SelectSeries:
    __slots__ = ("dataset", "name")

    def __init__(self, name=None, dataset=None):
        self.name = name
        self.dataset = dataset

    def to_wire(self):
        wire = {}
        if self.name is not None:
            wire["name"] = self.name.to_wire()
        if self.dataset is not None:
            wire["dataset"] = self.dataset.to_wire()
        return wire


class BinaryOperation:
    """The record shared by add, subtract, multiply and divide."""

    __slots__ = ("left", "right")

    def __init__(self, left, right):
        self.left = left
        self.right = right

    def to_wire(self):
        return {"left": self.left.to_wire(), "right": self.right.to_wire()}


class Derivative:
    __slots__ = ("input", "time_unit")

    def __init__(self, input, time_unit=None):
        self.input = input
        self.time_unit = time_unit

    def to_wire(self):
        wire = {"input": self.input.to_wire()}
        if self.time_unit is not None:
            wire["timeUnit"] = self.time_unit
        return wire


class FilterTransformation:
    __slots__ = ("filter", "input")

    def __init__(self, input, filter):
        self.input = input
        self.filter = filter

    def to_wire(self):
        return {"input": self.input.to_wire(), "filter": self.filter.to_wire()}


class NumericAggregation:
    __slots__ = ("input", "operator")

    def __init__(self, input, operator):
        self.input = input
        self.operator = operator

    def to_wire(self):
        return {"input": self.input.to_wire(), "operator": self.operator.to_wire()}


class RollingTime:
    __slots__ = ("input", "window")

    def __init__(self, input, window):
        self.input = input
        self.window = window

    def to_wire(self):
        return {"input": self.input.to_wire(), "window": self.window.to_wire()}


class GroupBy:
    __slots__ = ("input", "tags", "timestamp")

    def __init__(self, input, tags, timestamp):
        self.input = input
        self.tags = tags
        self.timestamp = timestamp

    def to_wire(self):
        return {"input": self.input.to_wire(), "tags": self.tags.to_wire(), "timestamp": self.timestamp.to_wire()}


class DurationSeconds:
    __slots__ = ("seconds",)

    def __init__(self, seconds):
        self.seconds = seconds

    def to_wire(self):
        return {"seconds": self.seconds.to_wire()}


class DurationMinutes:
    __slots__ = ("minutes",)

    def __init__(self, minutes):
        self.minutes = minutes

    def to_wire(self):
        return {"minutes": self.minutes.to_wire()}


class Threshold:
    __slots__ = ("threshold",)

    def __init__(self, threshold):
        self.threshold = threshold

    def to_wire(self):
        return {"threshold": self.threshold.to_wire()}


class ThresholdRangesV2:
    __slots__ = ("comparison", "input", "min_duration", "min_points")

    def __init__(self, input, comparison, min_points=None, min_duration=None):
        self.input = input
        self.min_points = min_points
        self.min_duration = min_duration
        self.comparison = comparison

    def to_wire(self):
        wire = {"input": self.input.to_wire()}
        if self.min_points is not None:
            wire["minPoints"] = self.min_points.to_wire()
        if self.min_duration is not None:
            wire["minDuration"] = self.min_duration.to_wire()
        wire["comparison"] = self.comparison.to_wire()
        return wire


class RangeSet:
    """The record shared by the union and the intersection of range series."""

    __slots__ = ("inputs",)

    def __init__(self, inputs):
        self.inputs = inputs

    def to_wire(self):
        return {"inputs": _wire_list(self.inputs)} if self.inputs else {}


class CategoryFilterRangesV2:
    __slots__ = ("input", "operator", "values")

    def __init__(self, input, values, operator):
        self.input = input
        self.values = values
        self.operator = operator

    def to_wire(self):
        wire = {"input": self.input.to_wire()}
        if self.values:
            wire["values"] = _wire_list(self.values)
        wire["operator"] = self.operator
        return wire


class RangeMapWire:
    __slots__ = ("end", "output", "start")

    def __init__(self, output, start=None, end=None):
        self.start = start
        self.end = end
        self.output = output

    def to_wire(self):
        wire = {}
        if self.start is not None:
            wire["start"] = self.start.to_wire()
        if self.end is not None:
            wire["end"] = self.end.to_wire()
        wire["output"] = self.output.to_wire()
        return wire


class ValueMap:
    __slots__ = ("default", "input", "mapping")

    def __init__(self, input, mapping, default=None):
        self.input = input
        self.mapping = mapping
        self.default = default

    def to_wire(self):
        wire = {"input": self.input.to_wire()}
        if self.mapping:
            wire["mapping"] = _wire_list(self.mapping)
        if self.default is not None:
            wire["default"] = self.default.to_wire()
        return wire


# The user-facing classes, each holding one wire value.


def _string(value):
    return None if value is None else StringConstantWire(value)


def _float(value):
    return None if value is None else DoubleConstantWire(float(value))


def _integer(value):
    return None if value is None else IntegerConstantWire(int(value))


def _numeric(value):
    if isinstance(value, NumericSeries):
        return value.node
    if isinstance(value, (int, float)):
        constant = ConstantNumericSeriesWire("double", DoubleConstantWire(float(value)))
        return NumericSeriesWire("constant", constant)
    raise TypeError(f"not a numeric series input: {value!r}")


def _node(value):
    return None if value is None else value.node


class _Wrapper:
    __slots__ = ("node",)

    def __init__(self, node):
        self.node = node

    def to_json(self):
        return _encode(self.node.to_wire())


class Dataset(_Wrapper):
    __slots__ = ()

    @staticmethod
    def Run(rid):
        return Dataset(DatasetWire("run", Run(_string(rid))))


class Duration(_Wrapper):
    __slots__ = ()

    @staticmethod
    def Seconds(seconds):
        return Duration(DurationWire("seconds", DurationSeconds(_integer(seconds))))

    @staticmethod
    def Minutes(minutes):
        return Duration(DurationWire("minutes", DurationMinutes(_integer(minutes))))


class GroupByTags(_Wrapper):
    __slots__ = ()

    @staticmethod
    def Current():
        return GroupByTags(GroupByTagsWire("current", Empty()))


class GroupByTimestamp(_Wrapper):
    __slots__ = ()

    @staticmethod
    def Every(every):
        return GroupByTimestamp(GroupByTimestampWire("every", every.node))


class RangeMap(_Wrapper):
    __slots__ = ()

    def __init__(self, output, start=None, end=None):
        super().__init__(RangeMapWire(_string(output), _float(start), _float(end)))


class NumericSeries(_Wrapper):
    __slots__ = ()

    @staticmethod
    def SelectNumeric(name=None, dataset=None):
        return NumericSeries(NumericSeriesWire("selectNumeric", SelectSeries(_string(name), _node(dataset))))

    def __add__(self, other):
        return NumericSeries(NumericSeriesWire("add", BinaryOperation(self.node, _numeric(other))))

    def __sub__(self, other):
        return NumericSeries(NumericSeriesWire("subtract", BinaryOperation(self.node, _numeric(other))))

    def __mul__(self, other):
        return NumericSeries(NumericSeriesWire("multiply", BinaryOperation(self.node, _numeric(other))))

    def __truediv__(self, other):
        return NumericSeries(NumericSeriesWire("divide", BinaryOperation(self.node, _numeric(other))))

    def derivative(self, time_unit=None):
        unit = None if time_unit is None else _TIME_UNITS[time_unit]
        return NumericSeries(NumericSeriesWire("derivative", Derivative(self.node, unit)))

    def filter_within(self, ranges):
        return NumericSeries(NumericSeriesWire("filterTransformation", FilterTransformation(self.node, ranges.node)))

    def rolling_time(self, window):
        builder = RollingTime(SeriesWire("numeric", self.node), window.node)
        return NumericAggregationBuilder(AggregationBuilderWire("rollingTime", builder))

    def group_by(self, tags, timestamp):
        builder = GroupBy(SeriesWire("numeric", self.node), tags.node, timestamp.node)
        return NumericAggregationBuilder(AggregationBuilderWire("groupBy", builder))

    def threshold_ranges(self, min_points=None, min_duration=None):
        return ThresholdRangesBuilder(self.node, _integer(min_points), _node(min_duration))

    def value_map(self, mapping, default=None):
        value_map = ValueMap(self.node, [range_map.node for range_map in mapping], _string(default))
        return CategoricalSeries(EnumSeriesWire("valueMap", value_map))


class NumericAggregationBuilder(_Wrapper):
    __slots__ = ()

    def mean(self):
        operator = NumericAggregationOperatorWire("average", Empty())
        return NumericSeries(NumericSeriesWire("numericAggregation", NumericAggregation(self.node, operator)))


class CategoricalSeries(_Wrapper):
    __slots__ = ()

    def category_ranges(self):
        return CategoryRangesBuilder(self.node)


class RangeSeries(_Wrapper):
    __slots__ = ()

    @staticmethod
    def Union(inputs):
        return RangeSeries(RangeSeriesWire("unionRange", RangeSet([series.node for series in inputs])))

    @staticmethod
    def Intersect(inputs):
        return RangeSeries(RangeSeriesWire("intersectRange", RangeSet([series.node for series in inputs])))


class ThresholdRangesBuilder:
    __slots__ = ("input", "min_duration", "min_points")

    def __init__(self, input, min_points, min_duration):
        self.input = input
        self.min_points = min_points
        self.min_duration = min_duration

    def _compare(self, operator, threshold):
        comparison = ThresholdComparisonWire(operator, Threshold(_float(threshold)))
        ranges = ThresholdRangesV2(self.input, comparison, self.min_points, self.min_duration)
        return RangeSeries(RangeSeriesWire("thresholdRangesV2", ranges))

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
        ranges = CategoryFilterRangesV2(self.input, [_string(value) for value in values], "IS_IN")
        return RangeSeries(RangeSeriesWire("categoryFilterRangesV2", ranges))
