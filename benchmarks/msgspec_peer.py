"""msgspec `Struct`s for the parts of the wire format that the benchmark's typical expression and wide sums use,
as a performance-minded user would write them: one tagged Struct per union variant, so that `msgspec.json.encode`
writes the module's exact bytes and `msgspec.json.decode` reads them back typed. A benchmark-only dependency.
"""

from typing import Union

import msgspec


class _Variant(msgspec.Struct, tag_field="type", frozen=True, array_like=False):
    pass


class _Record(msgspec.Struct, frozen=True, omit_defaults=True):
    pass


class StringLiteral(_Variant, tag="literal"):
    literal: str


class DoubleLiteral(_Variant, tag="literal"):
    literal: float


class IntegerLiteral(_Variant, tag="literal"):
    literal: int


class SelectNumericFields(_Record):
    name: StringLiteral


class SelectNumeric(_Variant, tag="selectNumeric"):
    selectNumeric: SelectNumericFields


class DoubleConstant(_Variant, tag="double"):
    double: DoubleLiteral


class Constant(_Variant, tag="constant"):
    constant: DoubleConstant


class BinaryFields(_Record):
    left: "NumericSeries"
    right: "NumericSeries"


class Add(_Variant, tag="add"):
    add: BinaryFields


class Multiply(_Variant, tag="multiply"):
    multiply: BinaryFields


class SumFields(_Record):
    inputs: "list[NumericSeries]"


class Sum(_Variant, tag="sum"):
    sum: SumFields


class DerivativeFields(_Record):
    input: "NumericSeries"
    timeUnit: str


class Derivative(_Variant, tag="derivative"):
    derivative: DerivativeFields


NumericSeries = Union[SelectNumeric, Constant, Add, Multiply, Sum, Derivative]  # noqa: UP007 - an alias msgspec reads at run time, kept as its documentation writes it


class ThresholdFields(_Record):
    threshold: DoubleLiteral


class Greater(_Variant, tag="gt"):
    gt: ThresholdFields


class ThresholdRangesFields(_Record):
    input: NumericSeries
    minPoints: IntegerLiteral
    comparison: Greater


class ThresholdRanges(_Variant, tag="thresholdRangesV2"):
    thresholdRangesV2: ThresholdRangesFields


RangeSeries = ThresholdRanges

encode_json = msgspec.json.Encoder().encode
decode_range_series = msgspec.json.Decoder(RangeSeries).decode
decode_numeric_series = msgspec.json.Decoder(NumericSeries).decode
encode_msgpack = msgspec.msgpack.Encoder().encode


def select(name):
    return SelectNumeric(SelectNumericFields(StringLiteral(name)))


def number(value):
    return Constant(DoubleConstant(DoubleLiteral(float(value))))


def typical():
    """scenarios.typical_call's expression: (SelectNumeric(name="speed") * 2).threshold_ranges(min_points=3).gt(10.0)"""
    scaled = Multiply(BinaryFields(select("speed"), number(2)))
    return ThresholdRanges(
        ThresholdRangesFields(scaled, IntegerLiteral(3), Greater(ThresholdFields(DoubleLiteral(10.0))))
    )


def typical_json():
    return encode_json(typical())


def wide_sum(terms):
    """scenarios.wide_sum"""
    return Sum(
        SumFields(
            [
                Add(BinaryFields(Multiply(BinaryFields(select(f"signal{i}"), number(1.5))), number(i)))
                for i in range(terms)
            ]
        )
    )


def derivative_sum(terms):
    """scenarios.derivative_sum"""
    return Sum(
        SumFields(
            [
                Derivative(
                    DerivativeFields(
                        Add(BinaryFields(Multiply(BinaryFields(select(f"ch{i}"), number(3.6))), number(i))), "SECONDS"
                    )
                )
                for i in range(terms)
            ]
        )
    )
