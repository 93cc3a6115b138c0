"""Describe computations over time series as immutable expression trees and render them as JSON for a remote compute service.

Nothing is computed locally: every call returns a new immutable object describing a step, and `to_json()` writes the whole tree. Start from a series: `NumericSeries.SelectNumeric` (a channel of a `Dataset`), `NumericSeries.Reference` or `CategoricalSeries.Reference`. Transform it with operators and methods, turn conditions into time ranges (`threshold_ranges`, `BooleanSeries.ranges`, `RangeSeries`), and aggregate with `group_by`, `rolling_time`, `rolling_points` or `group_within_ranges`. Any literal argument can instead be a variable (`FloatConstant.Reference`, `IntegerConstant.Reference`, `StringConstant.Reference`, `Duration.Reference`) that the service binds at evaluation time.

Example:
```python
speed = NumericSeries.SelectNumeric(name="speed", dataset=Dataset.Run("ri.run.42"))
print((speed * 3.6).threshold_ranges(min_points=3).gt(100.0).to_json())
```
"""

# Type stubs for the extension module `_compute`, written from the module's
# declarations by tools/generate_stub.py: do not edit.
#
# Every class is final and immutable; only RangeMap can be created by calling
# the class, the others come from static constructors, methods, operators and
# the module functions. Parameters are positional-or-keyword as the module
# accepts them, and a parameter defaulting to None is absent when omitted or
# given as None.
#
# Argument kinds, as the aliases below spell them:
#   - a numeric input is a NumericSeries, any number (anything with __float__
#     or __index__), a FloatConstant or a ConstantNumericSeries;
#   - option texts are parsed from exactly the lower-case values listed;
#   - lists accept any sequence except str (which a type checker cannot
#     exclude: `Sequence[str]` also admits a single str);
#   - mappings are any collections.abc.Mapping (a dict, a mappingproxy, ...),
#     with str keys, each text once;
#   - a Duration parameter also takes a datetime.timedelta.

import datetime
from collections.abc import Mapping, Sequence
from typing import ClassVar, Literal, NoReturn, SupportsFloat, SupportsIndex, TypeAlias, final

from typing_extensions import Buffer

__all__ = [
    "NumericSeries",
    "CategoricalSeries",
    "RangeSeries",
    "StructSeries",
    "ConstantNumericSeries",
    "IntegerConstant",
    "StringConstant",
    "Dataset",
    "Sampling",
    "BooleanSeries",
    "NumericAggregationBuilder",
    "CategoricalAggregationBuilder",
    "StructAggregationBuilder",
    "NumericAggregationOperator",
    "NegativeValueConfiguration",
    "Duration",
    "SignalFilterConfiguration",
    "FloatConstant",
    "UnboundedRangeBehavior",
    "UdfSource",
    "EnumAggregationOperator",
    "GroupByTags",
    "GroupByTimestamp",
    "GroupByAlignment",
    "RangeMap",
    "CategoricalEqualityBuilder",
    "CategoryRangesBuilder",
    "DurationFilterBuilder",
    "NumericEqualityBuilder",
    "GroupWithinRangesBuilder",
    "ThresholdRangesBuilder",
    "abs",
    "cos",
    "sin",
    "tan",
    "acos",
    "asin",
    "ln",
    "log10",
    "sqrt",
    "atan2",
    "max",
    "mean",
    "min",
    "sum",
    "product",
    "numeric_if_else",
    "ComputeNodeWithContext",
]

# float: anything the interpreter converts to a float (float, int, bool, or an
# object with __float__ or __index__).
_Float: TypeAlias = float | SupportsFloat | SupportsIndex
_ConstantNumericInput: TypeAlias = ConstantNumericSeries | _Float | FloatConstant
_StringInput: TypeAlias = StringConstant | str
_SeriesStorage: TypeAlias = Literal["iceberg", "clickhouse"]
_SeriesInput: TypeAlias = CategoricalSeries | NumericSeries | StructSeries
_RefpropProperty: TypeAlias = Literal["temperature", "pressure", "mass_density", "mass_specific_enthalpy", "mass_specific_internal_energy", "mass_specific_entropy", "viscosity"]
_NumericInput: TypeAlias = NumericSeries | _Float | FloatConstant | ConstantNumericSeries
_RefpropSubstance: TypeAlias = Literal["nitrogen", "oxygen", "helium", "hydrogen", "methane", "propane", "butane", "water", "xenon", "air", "carbon_dioxide", "argon", "carbon_monoxide", "jet_a_4658", "jet_a_3638"]
# integer: an int (or bool, or an object with __index__) in the signed 64-bit
# range; a float is refused.
_Integer: TypeAlias = int | SupportsIndex
# A literal must lie in the signed 32-bit range when the node is built.
_IntegerInput: TypeAlias = IntegerConstant | _Integer
_TimeUnit: TypeAlias = Literal["days", "hours", "minutes", "seconds", "milliseconds", "microseconds", "nanoseconds"]
# A timedelta becomes the Duration of the largest unit that represents it exactly.
_DurationInput: TypeAlias = Duration | datetime.timedelta
_FloatInput: TypeAlias = FloatConstant | _Float
_RangeStart: TypeAlias = Literal["condition_start", "persistence_start"]
# A value bound to a variable of a request: a float, an int (not a bool), a str, a set of
# str, a timedelta, a timezone-aware datetime, a series or a request.
_VariableValue: TypeAlias = (
    float
    | int
    | str
    | set[str]
    | frozenset[str]
    | datetime.timedelta
    | datetime.datetime
    | NumericSeries
    | CategoricalSeries
    | RangeSeries
    | StructSeries
    | ComputeNodeWithContext
)
# JSON text: a str, or UTF-8 in bytes, a bytearray or any other buffer.
_JsonText: TypeAlias = str | Buffer
_UnboundedBehavior: TypeAlias = Literal["infinity", "window_bound"]
_NumericDataType: TypeAlias = Literal["int64", "float64", "uint64"]

@final
class NumericSeries:
    """A numeric time series: timestamped numbers, described as an expression for the compute service to evaluate.

    Instances come from the static constructors (a channel selected from a dataset, a named reference, a constant, a combination of series), from arithmetic on other series and from methods of the other classes. Arithmetic operators combine a series with numbers, constants and other series point by point; comparisons give a `BooleanSeries`. Series are immutable and unhashable: every operation returns a new series and leaves its inputs unchanged, so intermediate results can be reused freely.

    Example:
    ```python
    speed = NumericSeries.SelectNumeric(name="speed", dataset=Dataset.Run("ri.run.42"))
    smooth = speed.rolling_time(Duration.Seconds(30)).mean()
    ```
    """
    # -- Constructors --
    @staticmethod
    def Reference(name: str) -> NumericSeries:
        """A numeric series known to the evaluating service under a name.

        Useful for templates and for series defined elsewhere in the request; nothing checks that the name exists.

        Writes a `raw` node.

        Args:
            name: The name under which the service knows the series. Accepts a str.

        Returns:
            A `NumericSeries`.
        """
    @staticmethod
    def Constant(constant: _ConstantNumericInput) -> NumericSeries:
        """A series holding the same value at every point in time.

        Writes a `constant` node.

        Args:
            constant: The value; a `FloatConstant` made by `Reference` leaves it to be bound at evaluation time. Accepts a `ConstantNumericSeries`, a number or a `FloatConstant`.

        Returns:
            A `NumericSeries`.
        """
    @staticmethod
    def SelectNumeric(
        name: _StringInput | None = None,
        dataset: Dataset | None = None,
        sampling: Sampling | None = None,
        storage: _SeriesStorage | None = None,
    ) -> NumericSeries:
        """Select a numeric channel, by name, from a dataset.

        Every part of the selection is optional; a part left out is taken from the evaluation context.

        Writes a `selectNumeric` node.

        Args:
            name: The channel name. None leaves the channel to the evaluation context. Accepts a `StringConstant` or a str, or None. Optional: may be omitted or None.
            dataset: The run, asset or saved dataset to read from. None reads from the dataset of the evaluation context. Accepts a `Dataset`, or None. Optional: may be omitted or None.
            sampling: How to thin out the points read. None reads every point. Accepts a `Sampling`, or None. Optional: may be omitted or None.
            storage: The storage back end that holds the channel. None lets the service choose. Accepts one of the texts `"iceberg"`, `"clickhouse"`, or None. Optional: may be omitted or None.

        Returns:
            A `NumericSeries`.

        Raises:
            ValueError: when an option text is not one of the accepted texts; notes name the parameter and list the accepted texts.
        """
    @staticmethod
    def SelectNumericProperty(property_name: str, dataset: Dataset | None = None) -> NumericSeries:
        """A numeric property of a dataset (for example a property of a run or an asset) as a series.

        Writes a `selectNumericProperty` node.

        Args:
            property_name: The name of the property. Accepts a str.
            dataset: The dataset whose property is read. None uses the dataset of the evaluation context. Accepts a `Dataset`, or None. Optional: may be omitted or None.

        Returns:
            A `NumericSeries`.
        """
    @staticmethod
    def Udf(inputs: Sequence[_SeriesInput], source: UdfSource) -> NumericSeries:
        """A numeric series computed point by point by a user-defined function over several input series.

        Writes a `scalarUdf` node.

        Args:
            inputs: The series handed to the function, in this order; numeric, categorical and struct series may be mixed. Accepts a sequence (not a str) of a `CategoricalSeries`, a `NumericSeries` or a `StructSeries`.
            source: The function's source code. Accepts a `UdfSource`.

        Returns:
            A `NumericSeries`.

        Raises:
            TypeError: when an input is not a numeric, categorical or struct series.
        """
    @staticmethod
    def RustUdf(inputs: Sequence[_SeriesInput], source_code: str) -> NumericSeries:
        """A numeric series computed point by point by a user-defined function written in Rust.

        The same as `Udf(inputs, UdfSource.Rust(source_code))`.

        Writes a `scalarUdf` node.

        Args:
            inputs: The series handed to the function, in this order; numeric, categorical and struct series may be mixed. Accepts a sequence (not a str) of a `CategoricalSeries`, a `NumericSeries` or a `StructSeries`.
            source_code: The Rust source of the function, passed to the service unchanged. Accepts a str.

        Returns:
            A `NumericSeries`.

        Raises:
            TypeError: when an input is not a numeric, categorical or struct series.
        """
    @staticmethod
    def Refprop(
        inputs: Mapping[_RefpropProperty, _NumericInput],
        substance: _RefpropSubstance,
        output: _RefpropProperty,
    ) -> NumericSeries:
        """A thermophysical property of a fluid, computed point by point from other known properties.

        For example the density of water from its temperature and pressure. The order of the mapping does not matter.

        Writes a `refpropV2` node.

        Args:
            inputs: The known properties of the fluid, each mapped to the series (or number) holding its values. Accepts a mapping (a dict or any other) from one of the texts `"temperature"`, `"pressure"`, `"mass_density"`, `"mass_specific_enthalpy"`, `"mass_specific_internal_energy"`, `"mass_specific_entropy"`, `"viscosity"` to a `NumericSeries`, a number, a `FloatConstant` or a `ConstantNumericSeries`.
            substance: The fluid. Accepts one of the texts `"nitrogen"`, `"oxygen"`, `"helium"`, `"hydrogen"`, `"methane"`, `"propane"`, `"butane"`, `"water"`, `"xenon"`, `"air"`, `"carbon_dioxide"`, `"argon"`, `"carbon_monoxide"`, `"jet_a_4658"`, `"jet_a_3638"`.
            output: The property to compute. Accepts one of the texts `"temperature"`, `"pressure"`, `"mass_density"`, `"mass_specific_enthalpy"`, `"mass_specific_internal_energy"`, `"mass_specific_entropy"`, `"viscosity"`.

        Returns:
            A `NumericSeries`.

        Raises:
            ValueError: when a key of `inputs`, the substance or the output is not a known text.
            ValueError: when an option text is not one of the accepted texts; notes name the parameter and list the accepted texts.
        """
    @staticmethod
    def IfElse(condition: BooleanSeries, true_value: _NumericInput, false_value: _NumericInput) -> NumericSeries:
        """Choose point by point between two values: `true_value` where the condition holds, `false_value` elsewhere.

        Writes an `ifElse` node.

        Args:
            condition: The condition, usually a comparison such as `speed > 30`. Accepts a `BooleanSeries`.
            true_value: The value where the condition holds. Accepts a `NumericSeries`, a number, a `FloatConstant` or a `ConstantNumericSeries`.
            false_value: The value where it does not. Accepts a `NumericSeries`, a number, a `FloatConstant` or a `ConstantNumericSeries`.

        Returns:
            A `NumericSeries`.
        """
    @staticmethod
    def Max(inputs: Sequence[_NumericInput]) -> NumericSeries:
        """The largest value of several series at each point in time.

        Writes a `max` node.

        Args:
            inputs: The series to compare; numbers become constant series. Accepts a sequence (not a str) of a `NumericSeries`, a number, a `FloatConstant` or a `ConstantNumericSeries`.

        Returns:
            A `NumericSeries`.
        """
    @staticmethod
    def Min(inputs: Sequence[_NumericInput]) -> NumericSeries:
        """The smallest value of several series at each point in time.

        Writes a `min` node.

        Args:
            inputs: The series to compare; numbers become constant series. Accepts a sequence (not a str) of a `NumericSeries`, a number, a `FloatConstant` or a `ConstantNumericSeries`.

        Returns:
            A `NumericSeries`.
        """
    @staticmethod
    def Sum(inputs: Sequence[_NumericInput]) -> NumericSeries:
        """The sum of several series at each point in time.

        Writes a `sum` node.

        Args:
            inputs: The series to add; numbers become constant series. Accepts a sequence (not a str) of a `NumericSeries`, a number, a `FloatConstant` or a `ConstantNumericSeries`.

        Returns:
            A `NumericSeries`.
        """
    @staticmethod
    def Mean(inputs: Sequence[_NumericInput]) -> NumericSeries:
        """The mean of several series at each point in time.

        Writes a `mean` node.

        Args:
            inputs: The series to average; numbers become constant series. Accepts a sequence (not a str) of a `NumericSeries`, a number, a `FloatConstant` or a `ConstantNumericSeries`.

        Returns:
            A `NumericSeries`.
        """
    @staticmethod
    def Product(inputs: Sequence[_NumericInput]) -> NumericSeries:
        """The product of several series at each point in time.

        Writes a `product` node.

        Args:
            inputs: The series to multiply; numbers become constant series. Accepts a sequence (not a str) of a `NumericSeries`, a number, a `FloatConstant` or a `ConstantNumericSeries`.

        Returns:
            A `NumericSeries`.
        """
    @staticmethod
    def Union(inputs: Sequence[_NumericInput]) -> NumericSeries:
        """One series made of the points of all input series together.

        Unlike `Sum` or `Max`, nothing is combined: the points of every input are merged into one series.

        Writes a `union` node.

        Args:
            inputs: The series whose points are merged; numbers become constant series. Accepts a sequence (not a str) of a `NumericSeries`, a number, a `FloatConstant` or a `ConstantNumericSeries`.

        Returns:
            A `NumericSeries`.
        """
    @staticmethod
    def NumericAggregation(input: NumericAggregationBuilder, operator: NumericAggregationOperator) -> NumericSeries:
        """Finish an aggregation with an aggregation function given as an object.

        The same as `input.numeric_aggregation(operator)`.

        Writes a `numericAggregation` node.

        Args:
            input: The grouping or window, from `group_by`, `rolling_time` or `rolling_points` of a numeric series. Accepts a `NumericAggregationBuilder`.
            operator: The aggregation function. Accepts a `NumericAggregationOperator`.

        Returns:
            A `NumericSeries`.
        """
    # -- Transforms --
    def abs(self) -> NumericSeries:
        """The absolute value of every point.

        Writes an `abs` node.

        Returns:
            A `NumericSeries`.
        """
    def cos(self) -> NumericSeries:
        """The cosine of every point (values in radians).

        Writes a `cos` node.

        Returns:
            A `NumericSeries`.
        """
    def sin(self) -> NumericSeries:
        """The sine of every point (values in radians).

        Writes a `sin` node.

        Returns:
            A `NumericSeries`.
        """
    def tan(self) -> NumericSeries:
        """The tangent of every point (values in radians).

        Writes a `tan` node.

        Returns:
            A `NumericSeries`.
        """
    def acos(self) -> NumericSeries:
        """The arc cosine of every point, in radians.

        Writes an `acos` node.

        Returns:
            A `NumericSeries`.
        """
    def asin(self) -> NumericSeries:
        """The arc sine of every point, in radians.

        Writes an `asin` node.

        Returns:
            A `NumericSeries`.
        """
    def ln(self) -> NumericSeries:
        """The natural logarithm of every point.

        Writes a `ln` node.

        Returns:
            A `NumericSeries`.
        """
    def log10(self) -> NumericSeries:
        """The base-10 logarithm of every point.

        Writes a `log10` node.

        Returns:
            A `NumericSeries`.
        """
    def sqrt(self) -> NumericSeries:
        """The square root of every point.

        Writes a `sqrt` node.

        Returns:
            A `NumericSeries`.
        """
    def drop_nan(self) -> NumericSeries:
        """The series without its NaN points.

        Writes a `dropNan` node.

        Returns:
            A `NumericSeries`.
        """
    def unit_conversion(self, output_unit: str) -> NumericSeries:
        """Convert the values to another unit of measure.

        The service converts from the unit the series carries; the unit symbol is passed on unchanged.

        Writes a `unitConversion` node.

        Args:
            output_unit: The symbol of the unit to convert to, for example `"km/h"`. Accepts a str.

        Returns:
            A `NumericSeries`.
        """
    def atan2(self, x: _NumericInput) -> NumericSeries:
        """The angle of every point as the two-argument arc tangent, with this series as y, in radians.

        Writes an `atan2` node.

        Args:
            x: The x coordinate: a series, a number or a constant. Accepts a `NumericSeries`, a number, a `FloatConstant` or a `ConstantNumericSeries`.

        Returns:
            A `NumericSeries`.
        """
    def bit_and(self, operand: _IntegerInput) -> NumericSeries:
        """Bitwise AND of every (integer) value with a mask.

        Writes a `bitAnd` node.

        Args:
            operand: The mask. Accepts an int (a literal must lie in the signed 32-bit range) or an `IntegerConstant`.

        Returns:
            A `NumericSeries`.

        Raises:
            OverflowError: when a Python int given for a count lies outside the signed 32-bit range.
        """
    def bit_or(self, operand: _IntegerInput) -> NumericSeries:
        """Bitwise OR of every (integer) value with a mask.

        Writes a `bitOr` node.

        Args:
            operand: The mask. Accepts an int (a literal must lie in the signed 32-bit range) or an `IntegerConstant`.

        Returns:
            A `NumericSeries`.

        Raises:
            OverflowError: when a Python int given for a count lies outside the signed 32-bit range.
        """
    def bit_xor(self, operand: _IntegerInput) -> NumericSeries:
        """Bitwise exclusive OR of every (integer) value with a mask.

        Writes a `bitXor` node.

        Args:
            operand: The mask. Accepts an int (a literal must lie in the signed 32-bit range) or an `IntegerConstant`.

        Returns:
            A `NumericSeries`.

        Raises:
            OverflowError: when a Python int given for a count lies outside the signed 32-bit range.
        """
    def bit_shift_left(self, operand: _IntegerInput) -> NumericSeries:
        """Shift every (integer) value left by a number of bits.

        Writes a `bitShiftLeft` node.

        Args:
            operand: The number of bits to shift by. Accepts an int (a literal must lie in the signed 32-bit range) or an `IntegerConstant`.

        Returns:
            A `NumericSeries`.

        Raises:
            OverflowError: when a Python int given for a count lies outside the signed 32-bit range.
        """
    def bit_shift_right(self, operand: _IntegerInput) -> NumericSeries:
        """Shift every (integer) value right by a number of bits.

        Writes a `bitShiftRight` node.

        Args:
            operand: The number of bits to shift by. Accepts an int (a literal must lie in the signed 32-bit range) or an `IntegerConstant`.

        Returns:
            A `NumericSeries`.

        Raises:
            OverflowError: when a Python int given for a count lies outside the signed 32-bit range.
        """
    def bit_test(self, index: _IntegerInput) -> NumericSeries:
        """Test one bit of every (integer) value: the result is that bit, 1 or 0.

        Writes a `bitTest` node.

        Args:
            index: The position of the bit, 0 for the least significant. Accepts an int (a literal must lie in the signed 32-bit range) or an `IntegerConstant`.

        Returns:
            A `NumericSeries`.

        Raises:
            OverflowError: when a Python int given for a count lies outside the signed 32-bit range.
        """
    def head(self, num_points: _IntegerInput) -> NumericSeries:
        """Keep only the oldest points of the series.

        Writes a `selectOldestPoints` node.

        Args:
            num_points: How many points to keep. Accepts an int (a literal must lie in the signed 32-bit range) or an `IntegerConstant`.

        Returns:
            A `NumericSeries`.

        Raises:
            OverflowError: when a Python int given for a count lies outside the signed 32-bit range.
        """
    def tail(self, num_points: _IntegerInput) -> NumericSeries:
        """Keep only the newest points of the series.

        Writes a `selectNewestPoints` node.

        Args:
            num_points: How many points to keep. Accepts an int (a literal must lie in the signed 32-bit range) or an `IntegerConstant`.

        Returns:
            A `NumericSeries`.

        Raises:
            OverflowError: when a Python int given for a count lies outside the signed 32-bit range.
        """
    def nth_point_downsample(self, n: _IntegerInput) -> NumericSeries:
        """Keep every n-th point and drop the others.

        Writes a `nthPointDownsample` node.

        Args:
            n: The step: 10 keeps one point in ten. Accepts an int (a literal must lie in the signed 32-bit range) or an `IntegerConstant`.

        Returns:
            A `NumericSeries`.

        Raises:
            OverflowError: when a Python int given for a count lies outside the signed 32-bit range.
        """
    def largest_triangle_three_buckets(self, max_points_to_return: _IntegerInput) -> NumericSeries:
        """Downsample to a number of points while keeping the visual shape of the series.

        Uses the largest-triangle-three-buckets algorithm, which keeps the points that matter most for a plot (peaks, dips, turns).

        Writes a `largestTriangleThreeBuckets` node.

        Args:
            max_points_to_return: The largest number of points in the result. Accepts an int (a literal must lie in the signed 32-bit range) or an `IntegerConstant`.

        Returns:
            A `NumericSeries`.

        Raises:
            OverflowError: when a Python int given for a count lies outside the signed 32-bit range.
        """
    def derivative(
        self,
        time_unit: _TimeUnit | None = None,
        negative_values_configuration: NegativeValueConfiguration | None = None,
    ) -> NumericSeries:
        """The rate of change between consecutive points, per unit of time.

        Writes a `derivative` node.

        Args:
            time_unit: The unit of time the rate is expressed per (per second, per hour...). None leaves it to the service. Accepts one of the texts `"days"`, `"hours"`, `"minutes"`, `"seconds"`, `"milliseconds"`, `"microseconds"`, `"nanoseconds"`, or None. Optional: may be omitted or None.
            negative_values_configuration: What to do with negative rates, for example when a counter resets. None leaves it to the service. Accepts a `NegativeValueConfiguration`, or None. Optional: may be omitted or None.

        Returns:
            A `NumericSeries`.

        Raises:
            ValueError: when an option text is not one of the accepted texts; notes name the parameter and list the accepted texts.
        """
    def value_difference(
        self,
        negative_values_configuration: NegativeValueConfiguration | None = None,
    ) -> NumericSeries:
        """The difference between every value and the one before it.

        Writes a `valueDifference` node.

        Args:
            negative_values_configuration: What to do with negative differences, for example when a counter resets. None leaves it to the service. Accepts a `NegativeValueConfiguration`, or None. Optional: may be omitted or None.

        Returns:
            A `NumericSeries`.
        """
    def time_shift(self, duration: _DurationInput) -> NumericSeries:
        """Move every point in time by a duration.

        Writes a `timeShiftV2` node.

        Args:
            duration: How far to move; a positive duration moves points later, a negative one earlier. Accepts a `Duration` or a `datetime.timedelta` (made the `Duration` of the largest unit that represents it exactly with a 32-bit count).

        Returns:
            A `NumericSeries`.
        """
    def to_start_of_interval(self, window: _DurationInput) -> NumericSeries:
        """Round every timestamp down to the start of the interval that holds it.

        Writes a `toStartOfInterval` node.

        Args:
            window: The length of the intervals, for example one minute. Accepts a `Duration` or a `datetime.timedelta` (made the `Duration` of the largest unit that represents it exactly with a 32-bit count).

        Returns:
            A `NumericSeries`.
        """
    def select_tags(self, tag_keys: Sequence[_StringInput]) -> NumericSeries:
        """Keep only the given tag keys of the series and drop its other tags.

        Writes a `selectTags` node.

        Args:
            tag_keys: The tag keys to keep; duplicates count once. Accepts a sequence (not a str) of a `StringConstant` or a str.

        Returns:
            A `NumericSeries`.
        """
    def z_score(self, group_by_tags: Sequence[_StringInput]) -> NumericSeries:
        """Standardise the values: subtract the mean and divide by the standard deviation, per group of series.

        Writes a `zScore` node.

        Args:
            group_by_tags: The tag keys whose values define the groups whose mean and deviation are used; an empty list makes one group. Accepts a sequence (not a str) of a `StringConstant` or a str.

        Returns:
            A `NumericSeries`.
        """
    def filter_where(self, condition: BooleanSeries) -> NumericSeries:
        """Keep only the points where a condition holds.

        Writes a `filterWhere` node.

        Args:
            condition: The condition, for example `speed > 0`. Accepts a `BooleanSeries`.

        Returns:
            A `NumericSeries`.
        """
    def phase_unwrap(self, period: _FloatInput) -> NumericSeries:
        """Remove the jumps of a wrapped phase or angle, so that it changes continuously.

        Writes a `phaseUnwrap` node.

        Args:
            period: The period at which the values wrap, for example 360 for degrees. Accepts a `FloatConstant` or a number.

        Returns:
            A `NumericSeries`.
        """
    def signal_filter(
        self,
        signal_filter_configuration: SignalFilterConfiguration,
        order: _IntegerInput,
        sampling_frequency: _FloatInput | None = None,
    ) -> NumericSeries:
        """Filter the signal by frequency (low-pass, high-pass, band-pass or band-stop).

        Writes a `signalFilter` node.

        Args:
            signal_filter_configuration: The kind of filter and its frequencies. Accepts a `SignalFilterConfiguration`.
            order: The order of the filter; a higher order gives a sharper cut-off. Accepts an int (a literal must lie in the signed 32-bit range) or an `IntegerConstant`.
            sampling_frequency: The sampling frequency of the series. None leaves it to the service. Accepts a `FloatConstant` or a number, or None. Optional: may be omitted or None.

        Returns:
            A `NumericSeries`.

        Raises:
            OverflowError: when a Python int given for a count lies outside the signed 32-bit range.
        """
    def resample(self, duration: _DurationInput) -> NumericSeries:
        """Resample the series onto a regular time grid.

        Writes a `resampleV2` node.

        Args:
            duration: The spacing of the grid. Accepts a `Duration` or a `datetime.timedelta` (made the `Duration` of the largest unit that represents it exactly with a 32-bit count).

        Returns:
            A `NumericSeries`.
        """
    def filter_within(self, ranges: RangeSeries) -> NumericSeries:
        """Keep only the points that fall inside the given time ranges.

        Writes a `filterTransformation` node.

        Args:
            ranges: The time ranges to keep. Accepts a `RangeSeries`.

        Returns:
            A `NumericSeries`.
        """
    # -- Ranges --
    def peaks(self, minimum_prominence: _FloatInput | None = None) -> RangeSeries:
        """The time ranges of the peaks (local maxima) of the series.

        Writes an `extremaRangesV2` node.

        Args:
            minimum_prominence: How far an extremum must stand out from its surroundings to count. None counts every one. Accepts a `FloatConstant` or a number, or None. Optional: may be omitted or None.

        Returns:
            A `RangeSeries`.
        """
    def troughs(self, minimum_prominence: _FloatInput | None = None) -> RangeSeries:
        """The time ranges of the troughs (local minima) of the series.

        Writes an `extremaRangesV2` node.

        Args:
            minimum_prominence: How far an extremum must stand out from its surroundings to count. None counts every one. Accepts a `FloatConstant` or a number, or None. Optional: may be omitted or None.

        Returns:
            A `RangeSeries`.
        """
    def peaks_and_troughs(self, minimum_prominence: _FloatInput | None = None) -> RangeSeries:
        """The time ranges of the peaks and troughs (local maxima and minima) of the series.

        Writes an `extremaRangesV2` node.

        Args:
            minimum_prominence: How far an extremum must stand out from its surroundings to count. None counts every one. Accepts a `FloatConstant` or a number, or None. Optional: may be omitted or None.

        Returns:
            A `RangeSeries`.
        """
    def crossover_ranges(self, other: _NumericInput) -> RangeSeries:
        """The time ranges where this series and another cross each other.

        Writes a `seriesCrossoverRangesNode` node.

        Args:
            other: The series to cross: a series, a number or a constant (a number gives a level to cross). Accepts a `NumericSeries`, a number, a `FloatConstant` or a `ConstantNumericSeries`.

        Returns:
            A `RangeSeries`.
        """
    def stale_ranges(self, threshold: _DurationInput) -> RangeSeries:
        """The time ranges where the series has no new point for longer than a threshold.

        Finds gaps in the data, for example a sensor that stopped reporting.

        Writes a `numericStaleRangesV2` node.

        Args:
            threshold: The longest gap that still counts as live data. Accepts a `Duration` or a `datetime.timedelta` (made the `Duration` of the largest unit that represents it exactly with a 32-bit count).

        Returns:
            A `RangeSeries`.
        """
    def stability_ranges_absolute(
        self,
        value: _FloatInput,
        window: _DurationInput,
        min_points: _IntegerInput | None = None,
    ) -> RangeSeries:
        """The time ranges where the series is stable: within a sliding window its values vary by at most a fixed amount.

        Writes a `stabilityDetectionV2` node.

        Args:
            value: The largest variation, in the units of the series, that still counts as stable. Accepts a `FloatConstant` or a number.
            window: The length of the sliding window over which the variation is measured. Accepts a `Duration` or a `datetime.timedelta` (made the `Duration` of the largest unit that represents it exactly with a 32-bit count).
            min_points: The fewest points a window must hold to be judged. None leaves it to the service. Accepts an int (a literal must lie in the signed 32-bit range) or an `IntegerConstant`, or None. Optional: may be omitted or None.

        Returns:
            A `RangeSeries`.

        Raises:
            OverflowError: when a Python int given for a count lies outside the signed 32-bit range.
        """
    def stability_ranges_percentage(
        self,
        value: _FloatInput,
        window: _DurationInput,
        min_points: _IntegerInput | None = None,
    ) -> RangeSeries:
        """The time ranges where the series is stable: within a sliding window its values vary by at most a percentage.

        Writes a `stabilityDetectionV2` node.

        Args:
            value: The largest variation, in percent, that still counts as stable. Accepts a `FloatConstant` or a number.
            window: The length of the sliding window over which the variation is measured. Accepts a `Duration` or a `datetime.timedelta` (made the `Duration` of the largest unit that represents it exactly with a 32-bit count).
            min_points: The fewest points a window must hold to be judged. None leaves it to the service. Accepts an int (a literal must lie in the signed 32-bit range) or an `IntegerConstant`, or None. Optional: may be omitted or None.

        Returns:
            A `RangeSeries`.

        Raises:
            OverflowError: when a Python int given for a count lies outside the signed 32-bit range.
        """
    def threshold_ranges(
        self,
        min_points: _IntegerInput | None = None,
        min_duration: _DurationInput | None = None,
        range_start: _RangeStart | None = None,
    ) -> ThresholdRangesBuilder:
        """Start finding the time ranges where the series is above, below or equal to a threshold.

        The threshold and the comparison come from the builder, so one call can serve several thresholds.

        Example:
        ```python
        speed = NumericSeries.Reference("speed")
        moving = speed.threshold_ranges(min_duration=Duration.Seconds(5)).gt(0.5)
        ```

        Args:
            min_points: The fewest consecutive points that must satisfy the condition for a range to count. None sets no minimum. Accepts an int (a literal must lie in the signed 32-bit range) or an `IntegerConstant`, or None. Optional: may be omitted or None.
            min_duration: The shortest time the condition must hold for a range to count. None sets no minimum. Accepts a `Duration` or a `datetime.timedelta` (made the `Duration` of the largest unit that represents it exactly with a 32-bit count), or None. Optional: may be omitted or None.
            range_start: Where a range begins when a minimum applies: where the condition starts to hold, or where the minimum is met. None leaves it to the service. Accepts one of the texts `"condition_start"`, `"persistence_start"`, or None. Optional: may be omitted or None.

        Returns:
            A `ThresholdRangesBuilder`; finish with `gt`, `ge`, `lt`, `le`, `eq` or `ne`.

        Raises:
            OverflowError: when a Python int given for a count lies outside the signed 32-bit range.
            ValueError: when an option text is not one of the accepted texts; notes name the parameter and list the accepted texts.
        """
    # -- Aggregation --
    def group_within_ranges(self, ranges: RangeSeries) -> GroupWithinRangesBuilder:
        """Start aggregating the series within each of the given time ranges.

        Args:
            ranges: The time ranges; each range gives one aggregated value. Accepts a `RangeSeries`.

        Returns:
            A `GroupWithinRangesBuilder`; finish with `sum`, `mean`, `min`, `max`, `count`, `std`, `root_mean_square` or `percentile`.
        """
    def group_by(
        self,
        tags: GroupByTags,
        timestamp: GroupByTimestamp,
        alignment: GroupByAlignment | None = None,
    ) -> NumericAggregationBuilder:
        """Start an aggregation over groups of series and buckets of time.

        Writes a `groupBy` node.

        Args:
            tags: Which series are aggregated together: each series on its own, or all series sharing the values of some tags. Accepts a `GroupByTags`.
            timestamp: How time is bucketed: each timestamp on its own, or buckets of a fixed length. Accepts a `GroupByTimestamp`.
            alignment: How series with different timestamps are aligned before they are combined. None uses the evaluation context's defaults. Accepts a `GroupByAlignment`, or None. Optional: may be omitted or None.

        Returns:
            A `NumericAggregationBuilder`; finish with `sum`, `mean`, `min`, `max`, `std`, `root_mean_square`, `count`, `percentile`, `numeric_aggregation`, `udf`, `rust_udf`, `enum_udf` or `rust_enum_udf`.
        """
    def rolling_time(self, window: _DurationInput) -> NumericAggregationBuilder:
        """Start a rolling aggregation over a sliding window of time.

        Writes a `rollingTime` node.

        Args:
            window: The length of the window that ends at each point. Accepts a `Duration` or a `datetime.timedelta` (made the `Duration` of the largest unit that represents it exactly with a 32-bit count).

        Returns:
            A `NumericAggregationBuilder`; finish with `sum`, `mean`, `min`, `max`, `std`, `root_mean_square`, `count`, `percentile`, `numeric_aggregation`, `udf`, `rust_udf`, `enum_udf` or `rust_enum_udf`.
        """
    def rolling_points(self, points: _IntegerInput) -> NumericAggregationBuilder:
        """Start a rolling aggregation over a sliding window of points.

        Writes a `rollingPoints` node.

        Args:
            points: How many points, up to and including each point, the window holds. Accepts an int (a literal must lie in the signed 32-bit range) or an `IntegerConstant`.

        Returns:
            A `NumericAggregationBuilder`; finish with `sum`, `mean`, `min`, `max`, `std`, `root_mean_square`, `count`, `percentile`, `numeric_aggregation`, `udf`, `rust_udf`, `enum_udf` or `rust_enum_udf`.

        Raises:
            OverflowError: when a Python int given for a count lies outside the signed 32-bit range.
        """
    # -- Conversion --
    def time_difference(self, time_unit: _TimeUnit | None = None) -> NumericSeries:
        """The time elapsed since the previous point, at every point.

        Writes a `timeDifference` node.

        Args:
            time_unit: The unit in which the elapsed time is counted. None leaves it to the service. Accepts one of the texts `"days"`, `"hours"`, `"minutes"`, `"seconds"`, `"milliseconds"`, `"microseconds"`, `"nanoseconds"`, or None. Optional: may be omitted or None.

        Returns:
            A `NumericSeries`.

        Raises:
            ValueError: when an option text is not one of the accepted texts; notes name the parameter and list the accepted texts.
        """
    def absolute_timestamp(self, time_unit: _TimeUnit) -> NumericSeries:
        """The timestamp of every point, as a number counted in a unit of time.

        Writes an `absoluteTimestamp` node.

        Args:
            time_unit: The unit the timestamps are counted in. Required: `None` is not accepted. Accepts one of the texts `"days"`, `"hours"`, `"minutes"`, `"seconds"`, `"milliseconds"`, `"microseconds"`, `"nanoseconds"`.

        Returns:
            A `NumericSeries`.

        Raises:
            ValueError: when an option text is not one of the accepted texts; notes name the parameter and list the accepted texts.
        """
    def value_map(self, mapping: Sequence[RangeMap], default: _StringInput | None = None) -> CategoricalSeries:
        """Label every value with the name of the value range it falls in, giving a categorical series.

        `CategoricalSeries.ValueMap(self, mapping, default)` does the same. The ranges are passed on as given, in order.

        Writes a `valueMap` node.

        Args:
            mapping: The value ranges, each with the label it gives. Accepts a sequence (not a str) of a `RangeMap`.
            default: The label for values outside every range. None sets no default label. Accepts a `StringConstant` or a str, or None. Optional: may be omitted or None.

        Returns:
            A `CategoricalSeries`.
        """
    # -- Templates and requests --
    def with_context(
        self,
        variables: Mapping[str, _VariableValue] | None = None,
        dataset_references: Mapping[str, Dataset] | None = None,
        allow_unbound: bool = False,
    ) -> ComputeNodeWithContext:
        """Bind the template's variables and make the request that the compute service evaluates.

        Each bound value becomes the variable value of its kind: a float a double, an int (not a bool) a 32-bit integer, a str a string, a set or frozenset of str a string set, a `datetime.timedelta` a duration, a timezone-aware `datetime.datetime` a timestamp since the epoch (both as whole seconds, the floor, and the nanoseconds beyond them), a series of the four series classes a compute node with an empty context, and a `ComputeNodeWithContext` a compute node with its own context. Bindings the series does not use are kept: the service may pass them on to derived functions. Nothing is written until `to_json()` is called.

        Example:
        ```python
        template = NumericSeries.Reference("speed") * FloatConstant.Reference("gain")
        speed = NumericSeries.SelectNumeric(name="speed")
        print(template.with_context({"speed": speed, "gain": 3.6}).to_json())
        ```

        Args:
            variables: Each variable's name and value. None binds none. Accepts a mapping (a dict or any other) from str to a float, an int (not a bool), a str, a set or frozenset of str, a datetime.timedelta, a timezone-aware datetime.datetime, a NumericSeries, CategoricalSeries, RangeSeries or StructSeries, or a ComputeNodeWithContext, or None. Optional: may be omitted or None.
            dataset_references: Each dataset reference's name and the dataset it stands for. None binds none. Accepts a mapping (a dict or any other) from a str to a `Dataset`, or None. Optional: may be omitted or None.
            allow_unbound: Whether the request may leave variables that the series refers to unbound (see `variables()`). Accepts True or False. Defaults to `False`.

        Returns:
            The request: the series under its tag, with its context.

        Raises:
            TypeError: when a value is of none of the accepted kinds (the message names the variable), when a name is not a str or when `allow_unbound` is not a bool.
            OverflowError: when an int lies outside the signed 32-bit range.
            ValueError: for a datetime without a time zone; and, unless `allow_unbound`, when the series refers to variables that are not bound (the message lists them: beyond 20, the first 20 in order and the count of the others).
        """
    def variables(self) -> list[str]:
        """The names of the context variables that the object refers to, each once, in bytewise order.

        A name counts wherever a value refers to a variable of the request's context: a constant made by `Reference` (`FloatConstant`, `IntegerConstant`, `StringConstant`), a series or duration made by `Reference`, a filter expression's base. Names local to an expression, the names of dataset references and everything inside a bound `ComputeNodeWithContext`, which carries its own context, do not count. Shared parts of the tree are read once.

        Returns:
            A new list of str, sorted by their UTF-8 bytes.
        """
    # -- Reading and writing --
    def to_json(self, indent: int | None = None) -> str:
        """Render the object as one compact line of JSON, ready to send to the compute service.

        With `indent` (an int of at least 0) the same tokens, byte for byte, are laid out on lines as `json.dumps(..., indent=indent, ensure_ascii=False)` lays them out; None (the default) keeps the compact text.

        Returns:
            A str holding the whole expression tree.

        Raises:
            MemoryError: when the text would be too large to hold.
            TypeError: when `indent` is neither None nor an int (a bool included).
            ValueError: when `indent` is negative.
        """
    @staticmethod
    def from_json(text: _JsonText, allow_unknown: bool = False) -> NumericSeries:
        """Read an object of this class back from the JSON that `to_json()` writes, or from any JSON text with the same meaning.

        Doubles are also read from the strings "NaN", "Infinity" and "-Infinity" (and written back as null). By default a union tag, enum value or record field that this version does not know is refused. With `allow_unknown=True` it is kept and written back unchanged: an unknown union variant, anywhere in the tree, becomes an object of the expected class that combines, pickles and copies like any other; unknown enum values must have the conventions' form (upper-case letters, digits and underscores, starting with a letter); unknown fields are written after the known ones. `variables()` and `with_context` cannot see names inside an unknown variant. See the "Reading and storing" documentation.

        Args:
            text: The JSON, as text or as UTF-8 bytes. Accepts a str, or UTF-8 in bytes, a bytearray or any other bytes-like object.
            allow_unknown: Whether to keep what this version does not know rather than refuse it. Accepts True or False. Defaults to `False`.

        Returns:
            A new object that writes the same JSON (in its canonical form) and behaves like the one that wrote it.

        Raises:
            ValueError: when the text is not JSON or does not describe this kind of object; the message names the position or the JSON path.
        """
    # -- Looking at objects --
    def __repr__(self) -> str:
        """A one-line view of the object for people: its class and its tree in a compact functional form, at most 300 characters (cut with `…`).

        Each node shows as its wire tag with its fields (`gt(threshold=10.0)`); a literal shows as its value (`2.0`, `'speed'`), a variable as `$name`, strings quoted with every control, line-breaking and bidirectional character escaped, and non-finite floats as `nan`, `inf` and `-inf`. Two different trees whose reprs are not cut never print alike. A builder shows the call that made it; a `ComputeNodeWithContext` the names it binds and its series. The cost follows the length of the text, not the size of the tree.

        Example:
        ```python
        print(repr(NumericSeries.Reference("speed") * 2))
        ```

        Returns:
            A `str`.
        """
    def tree(self, max_nodes: int = 1000) -> str:
        """The tree of the object as indented text, one node per line, in the vocabulary of its repr.

        Each node shows its tag and the fields that hold no node; the fields that do follow on the lines below, indented, each with its path (`input=`, `inputs[1]=`). A node that occurs more than once is written in full the first time, with a label (`#1 ...`), and as its label after that, so a tree that shares its parts prints at the cost of its distinct nodes. `max_nodes` (an int of at least 0) is the most distinct nodes written; when more remain, the last line is "… N more nodes", N counting the distinct nodes not written.

        Example:
        ```python
        x = NumericSeries.Reference("x")
        for _ in range(3):
            x = x + x
        print(x.tree())
        ```

        Returns:
            A str of lines separated by newlines.

        Raises:
            TypeError: when `max_nodes` is not an int (a bool included).
            ValueError: when `max_nodes` is negative.
        """
    def _repr_html_(self) -> str:
        """The tree of `tree()` as HTML for notebooks: nested, collapsible `<details>` elements, the first two levels open, at most 1,000 nodes.

        Every text is escaped and the HTML holds no script.

        Returns:
            A str of HTML.
        """
    def equals(self, other: object) -> bool:
        """Whether `other` is an object of the same class that writes the same JSON.

        Compares the trees themselves, without writing them: parts shared by both are equal at once, and each pair of distinct nodes is compared at most once, so trees that share their parts compare at the cost of their distinct nodes. Never raises for any `other` (only `MemoryError` and what a signal handler raises get through). `==` is left as it is: on numeric series it builds a `BooleanSeries`.

        Example:
        ```python
        a = NumericSeries.Reference("speed") * 2
        assert a.equals(NumericSeries.from_json(a.to_json()))
        assert not a.equals(a.to_json())
        ```

        Returns:
            True or False.
        """
    # -- Operators --
    def __add__(self, other: _NumericInput, /) -> NumericSeries:
        """Add point by point: `self + other`.

        Writes an `add` node.

        Args:
            other: A series, a number or a constant; numbers become constant series. Accepts _NumericInput.

        Returns:
            A `NumericSeries`.
        """
    def __radd__(self, other: _NumericInput, /) -> NumericSeries:
        """Add point by point with the series on the right: `other + self`.

        Writes an `add` node.

        Args:
            other: The number or constant on the left; it becomes a constant series. Accepts _NumericInput.

        Returns:
            A `NumericSeries`.
        """
    def __sub__(self, other: _NumericInput, /) -> NumericSeries:
        """Subtract point by point: `self - other`.

        Writes a `subtract` node.

        Args:
            other: A series, a number or a constant; numbers become constant series. Accepts _NumericInput.

        Returns:
            A `NumericSeries`.
        """
    def __rsub__(self, other: _NumericInput, /) -> NumericSeries:
        """Subtract point by point with the series on the right: `other - self`.

        Writes a `subtract` node.

        Args:
            other: The number or constant on the left; it becomes a constant series. Accepts _NumericInput.

        Returns:
            A `NumericSeries`.
        """
    def __mul__(self, other: _NumericInput, /) -> NumericSeries:
        """Multiply point by point: `self * other`.

        Writes a `multiply` node.

        Args:
            other: A series, a number or a constant; numbers become constant series. Accepts _NumericInput.

        Returns:
            A `NumericSeries`.
        """
    def __rmul__(self, other: _NumericInput, /) -> NumericSeries:
        """Multiply point by point with the series on the right: `other * self`.

        Writes a `multiply` node.

        Args:
            other: The number or constant on the left; it becomes a constant series. Accepts _NumericInput.

        Returns:
            A `NumericSeries`.
        """
    def __truediv__(self, other: _NumericInput, /) -> NumericSeries:
        """Divide point by point: `self / other`.

        Writes a `divide` node.

        Args:
            other: A series, a number or a constant; numbers become constant series. Accepts _NumericInput.

        Returns:
            A `NumericSeries`.
        """
    def __rtruediv__(self, other: _NumericInput, /) -> NumericSeries:
        """Divide point by point with the series on the right: `other / self`.

        Writes a `divide` node.

        Args:
            other: The number or constant on the left; it becomes a constant series. Accepts _NumericInput.

        Returns:
            A `NumericSeries`.
        """
    def __floordiv__(self, other: _NumericInput, /) -> NumericSeries:
        """Divide, rounding down, point by point: `self // other`.

        Writes a `floorDivide` node.

        Args:
            other: A series, a number or a constant; numbers become constant series. Accepts _NumericInput.

        Returns:
            A `NumericSeries`.
        """
    def __rfloordiv__(self, other: _NumericInput, /) -> NumericSeries:
        """Divide, rounding down, point by point with the series on the right: `other // self`.

        Writes a `floorDivide` node.

        Args:
            other: The number or constant on the left; it becomes a constant series. Accepts _NumericInput.

        Returns:
            A `NumericSeries`.
        """
    def __mod__(self, other: _NumericInput, /) -> NumericSeries:
        """Take the remainder of dividing point by point: `self % other`.

        Writes a `modulo` node.

        Args:
            other: A series, a number or a constant; numbers become constant series. Accepts _NumericInput.

        Returns:
            A `NumericSeries`.
        """
    def __rmod__(self, other: _NumericInput, /) -> NumericSeries:
        """Take the remainder of dividing point by point with the series on the right: `other % self`.

        Writes a `modulo` node.

        Args:
            other: The number or constant on the left; it becomes a constant series. Accepts _NumericInput.

        Returns:
            A `NumericSeries`.
        """
    def __pow__(self, other: _NumericInput, mod: None = None, /) -> NumericSeries:
        """Raise to a power point by point: `self ** other`.

        Writes a `power` node.

        Args:
            other: A series, a number or a constant; numbers become constant series. Accepts _NumericInput.

        Returns:
            A `NumericSeries`.

        Raises:
            TypeError: when `pow()` is given a modulus: a series has no modular power.
        """
    def __rpow__(self, other: _NumericInput, mod: None = None, /) -> NumericSeries:
        """Raise to a power point by point with the series on the right: `other ** self`.

        Writes a `power` node.

        Args:
            other: The number or constant on the left; it becomes a constant series. Accepts _NumericInput.

        Returns:
            A `NumericSeries`.

        Raises:
            TypeError: when `pow()` is given a modulus: a series has no modular power.
        """
    def __neg__(self) -> NumericSeries:
        """Negate every value: `-self`.

        Writes a `negate` node.

        Returns:
            A `NumericSeries`.
        """
    def __lt__(self, other: _NumericInput, /) -> BooleanSeries:
        """A condition true wherever the series is less than `other`: `self < other`.

        The result is a `BooleanSeries`, not a `bool`: combine conditions with `&` and `|`, and pass them to `ranges`, `filter_where` or `IfElse`.

        Writes a `lessThan` node.

        Args:
            other: A series, a number or a constant to compare with. Accepts _NumericInput.

        Returns:
            A `BooleanSeries`.
        """
    def __le__(self, other: _NumericInput, /) -> BooleanSeries:
        """A condition true wherever the series is less than or equal to `other`: `self <= other`.

        The result is a `BooleanSeries`, not a `bool`: combine conditions with `&` and `|`, and pass them to `ranges`, `filter_where` or `IfElse`.

        Writes a `lessThanOrEqualTo` node.

        Args:
            other: A series, a number or a constant to compare with. Accepts _NumericInput.

        Returns:
            A `BooleanSeries`.
        """
    def __eq__(self, other: _NumericInput, /) -> BooleanSeries:  # type: ignore[override]
        """A condition true wherever the series is equal to `other`: `self == other`.

        The result is a `BooleanSeries`, not a `bool`: combine conditions with `&` and `|`, and pass them to `ranges`, `filter_where` or `IfElse`. Compared with an object that is neither a number nor a series, `==` gives Python's plain `False`.

        Writes an `equalTo` node.

        Args:
            other: A series, a number or a constant to compare with. Accepts _NumericInput.

        Returns:
            A `BooleanSeries`.
        """
    def __ne__(self, other: _NumericInput, /) -> BooleanSeries:  # type: ignore[override]
        """A condition true wherever the series is not equal to `other`: `self != other`.

        The result is a `BooleanSeries`, not a `bool`: combine conditions with `&` and `|`, and pass them to `ranges`, `filter_where` or `IfElse`. Compared with an object that is neither a number nor a series, `!=` gives Python's plain `True`.

        Writes a `notEqualTo` node.

        Args:
            other: A series, a number or a constant to compare with. Accepts _NumericInput.

        Returns:
            A `BooleanSeries`.
        """
    def __gt__(self, other: _NumericInput, /) -> BooleanSeries:
        """A condition true wherever the series is greater than `other`: `self > other`.

        The result is a `BooleanSeries`, not a `bool`: combine conditions with `&` and `|`, and pass them to `ranges`, `filter_where` or `IfElse`.

        Writes a `greaterThan` node.

        Args:
            other: A series, a number or a constant to compare with. Accepts _NumericInput.

        Returns:
            A `BooleanSeries`.
        """
    def __ge__(self, other: _NumericInput, /) -> BooleanSeries:
        """A condition true wherever the series is greater than or equal to `other`: `self >= other`.

        The result is a `BooleanSeries`, not a `bool`: combine conditions with `&` and `|`, and pass them to `ranges`, `filter_where` or `IfElse`.

        Writes a `greaterThanOrEqualTo` node.

        Args:
            other: A series, a number or a constant to compare with. Accepts _NumericInput.

        Returns:
            A `BooleanSeries`.
        """
    __hash__: ClassVar[None]  # type: ignore[assignment]
    # -- Pickling and copying --
    def __reduce__(self) -> tuple[object, tuple[object, ...]]:
        """Support pickling: the object travels in a compact binary form of its tree, versioned and checked on loading as strictly as `from_json` checks JSON, in which a part shared within the tree is written once and loads shared again (a builder travels as the call that made it). Pickles written by earlier versions, which hold the JSON, still load."""
    def __copy__(self) -> NumericSeries:
        """Return the object itself: objects never change, so a copy is the same object."""
    def __deepcopy__(self, memo: object, /) -> NumericSeries:
        """Return the object itself: objects never change, so a copy is the same object."""

@final
class CategoricalSeries:
    """A categorical time series: timestamped labels (texts) such as a gear, a mode or a state.

    Instances come from `Reference`, from a categorical property of a dataset, from mapping numeric value ranges onto labels (`ValueMap`, `NumericSeries.value_map`) and from aggregations. A categorical series turns into time ranges with `category_ranges`, `on_change_ranges` and `stale_ranges`, and into numbers with `to_numeric`.

    Example:
    ```python
    gear = NumericSeries.Reference("speed").value_map([RangeMap("low", end=20.0), RangeMap("high", start=20.0)])
    in_high_gear = gear.category_ranges().eq("high")
    ```
    """
    # -- Constructors --
    @staticmethod
    def Reference(name: str) -> CategoricalSeries:
        """A categorical series known to the evaluating service under a name.

        Writes a `raw` node.

        Args:
            name: The name under which the service knows the series. Accepts a str.

        Returns:
            A `CategoricalSeries`.
        """
    @staticmethod
    def SelectCategoricalProperty(property_name: str, dataset: Dataset | None = None) -> CategoricalSeries:
        """A categorical property of a dataset (for example a property of a run or an asset) as a series.

        Writes a `selectCategoricalProperty` node.

        Args:
            property_name: The name of the property. Accepts a str.
            dataset: The dataset whose property is read. None uses the dataset of the evaluation context. Accepts a `Dataset`, or None. Optional: may be omitted or None.

        Returns:
            A `CategoricalSeries`.
        """
    @staticmethod
    def ValueMap(
        input: _NumericInput,
        mapping: Sequence[RangeMap],
        default: _StringInput | None = None,
    ) -> CategoricalSeries:
        """Label every value of a numeric series with the name of the value range it falls in.

        The same as `input.value_map(mapping, default)`; a number as `input` becomes a constant series.

        Writes a `valueMap` node.

        Args:
            input: The numeric series to label. Accepts a `NumericSeries`, a number, a `FloatConstant` or a `ConstantNumericSeries`.
            mapping: The value ranges, each with the label it gives. Accepts a sequence (not a str) of a `RangeMap`.
            default: The label for values outside every range. None sets no default label. Accepts a `StringConstant` or a str, or None. Optional: may be omitted or None.

        Returns:
            A `CategoricalSeries`.
        """
    @staticmethod
    def EnumAggregation(input: CategoricalAggregationBuilder, operator: EnumAggregationOperator) -> CategoricalSeries:
        """Finish an aggregation of a categorical series with an aggregation function given as an object.

        The same as `input.enum_aggregation(operator)`.

        Writes an `enumAggregation` node.

        Args:
            input: The grouping or window, from `group_by`, `rolling_time` or `rolling_points` of a categorical series. Accepts a `CategoricalAggregationBuilder`.
            operator: The aggregation function. Accepts an `EnumAggregationOperator`.

        Returns:
            A `CategoricalSeries`.
        """
    # -- Transforms --
    def time_shift(self, duration: _DurationInput) -> CategoricalSeries:
        """Move every point in time by a duration.

        Writes a `timeShiftV2` node.

        Args:
            duration: How far to move; a positive duration moves points later, a negative one earlier. Accepts a `Duration` or a `datetime.timedelta` (made the `Duration` of the largest unit that represents it exactly with a 32-bit count).

        Returns:
            A `CategoricalSeries`.
        """
    def resample(self, duration: _DurationInput) -> CategoricalSeries:
        """Resample the series onto a regular time grid.

        Writes a `resampleV2` node.

        Args:
            duration: The spacing of the grid. Accepts a `Duration` or a `datetime.timedelta` (made the `Duration` of the largest unit that represents it exactly with a 32-bit count).

        Returns:
            A `CategoricalSeries`.
        """
    def nth_point_downsample(self, n: _IntegerInput) -> CategoricalSeries:
        """Keep every n-th point and drop the others.

        Writes a `nthPointDownsample` node.

        Args:
            n: The step: 10 keeps one point in ten. Accepts an int (a literal must lie in the signed 32-bit range) or an `IntegerConstant`.

        Returns:
            A `CategoricalSeries`.

        Raises:
            OverflowError: when a Python int given for a count lies outside the signed 32-bit range.
        """
    def filter_within(self, ranges: RangeSeries) -> CategoricalSeries:
        """Keep only the points that fall inside the given time ranges.

        Writes a `filterTransformation` node.

        Args:
            ranges: The time ranges to keep. Accepts a `RangeSeries`.

        Returns:
            A `CategoricalSeries`.
        """
    # -- Ranges --
    def stale_ranges(self, threshold: _DurationInput) -> RangeSeries:
        """The time ranges where the series has no new point for longer than a threshold.

        Writes a `categoricalStaleRangesV2` node.

        Args:
            threshold: The longest gap that still counts as live data. Accepts a `Duration` or a `datetime.timedelta` (made the `Duration` of the largest unit that represents it exactly with a 32-bit count).

        Returns:
            A `RangeSeries`.
        """
    def on_change_ranges(self) -> RangeSeries:
        """Time ranges delimited by the points where the label changes.

        Writes a `categoricalOnChangeRangesV2` node.

        Returns:
            A `RangeSeries`.
        """
    def category_ranges(
        self,
        min_points: _IntegerInput | None = None,
        min_duration: _DurationInput | None = None,
        range_start: _RangeStart | None = None,
    ) -> CategoryRangesBuilder:
        """Start finding the time ranges where the label is, or is not, one of some values.

        The values and the test come from the builder, so one call can serve several tests.

        Args:
            min_points: The fewest consecutive points that must satisfy the condition for a range to count. None sets no minimum. Accepts an int (a literal must lie in the signed 32-bit range) or an `IntegerConstant`, or None. Optional: may be omitted or None.
            min_duration: The shortest time the condition must hold for a range to count. None sets no minimum. Accepts a `Duration` or a `datetime.timedelta` (made the `Duration` of the largest unit that represents it exactly with a 32-bit count), or None. Optional: may be omitted or None.
            range_start: Where a range begins when a minimum applies: where the condition starts to hold, or where the minimum is met. None leaves it to the service. Accepts one of the texts `"condition_start"`, `"persistence_start"`, or None. Optional: may be omitted or None.

        Returns:
            A `CategoryRangesBuilder`; finish with `eq`, `ne`, `is_in`, `is_not_in` or `matches_regex`.

        Raises:
            OverflowError: when a Python int given for a count lies outside the signed 32-bit range.
            ValueError: when an option text is not one of the accepted texts; notes name the parameter and list the accepted texts.
        """
    # -- Aggregation --
    def group_by(
        self,
        tags: GroupByTags,
        timestamp: GroupByTimestamp,
        alignment: GroupByAlignment | None = None,
    ) -> CategoricalAggregationBuilder:
        """Start an aggregation over groups of series and buckets of time.

        Writes a `groupBy` node.

        Args:
            tags: Which series are aggregated together: each series on its own, or all series sharing the values of some tags. Accepts a `GroupByTags`.
            timestamp: How time is bucketed: each timestamp on its own, or buckets of a fixed length. Accepts a `GroupByTimestamp`.
            alignment: How series with different timestamps are aligned before they are combined. None uses the evaluation context's defaults. Accepts a `GroupByAlignment`, or None. Optional: may be omitted or None.

        Returns:
            A `CategoricalAggregationBuilder`; finish with `count`, `udf`, `rust_udf`, `enum_udf`, `rust_enum_udf` or `enum_aggregation`.
        """
    def rolling_time(self, window: _DurationInput) -> CategoricalAggregationBuilder:
        """Start a rolling aggregation over a sliding window of time.

        Writes a `rollingTime` node.

        Args:
            window: The length of the window that ends at each point. Accepts a `Duration` or a `datetime.timedelta` (made the `Duration` of the largest unit that represents it exactly with a 32-bit count).

        Returns:
            A `CategoricalAggregationBuilder`; finish with `count`, `udf`, `rust_udf`, `enum_udf`, `rust_enum_udf` or `enum_aggregation`.
        """
    def rolling_points(self, points: _IntegerInput) -> CategoricalAggregationBuilder:
        """Start a rolling aggregation over a sliding window of points.

        Writes a `rollingPoints` node.

        Args:
            points: How many points, up to and including each point, the window holds. Accepts an int (a literal must lie in the signed 32-bit range) or an `IntegerConstant`.

        Returns:
            A `CategoricalAggregationBuilder`; finish with `count`, `udf`, `rust_udf`, `enum_udf`, `rust_enum_udf` or `enum_aggregation`.

        Raises:
            OverflowError: when a Python int given for a count lies outside the signed 32-bit range.
        """
    # -- Conversion --
    def to_numeric(self, mapping: Mapping[str, _FloatInput], default: _FloatInput | None = None) -> NumericSeries:
        """Turn every label into a number through a lookup table.

        Writes an `enumToNumeric` node.

        Args:
            mapping: The number for each label; the order of the dictionary does not matter. Accepts a mapping (a dict or any other) from a str to a `FloatConstant` or a number.
            default: The number for labels missing from the mapping. None sets no default. Accepts a `FloatConstant` or a number, or None. Optional: may be omitted or None.

        Returns:
            A `NumericSeries`.
        """
    def time_difference(self, time_unit: _TimeUnit | None = None) -> NumericSeries:
        """The time elapsed since the previous point, at every point.

        Writes a `timeDifference` node.

        Args:
            time_unit: The unit in which the elapsed time is counted. None leaves it to the service. Accepts one of the texts `"days"`, `"hours"`, `"minutes"`, `"seconds"`, `"milliseconds"`, `"microseconds"`, `"nanoseconds"`, or None. Optional: may be omitted or None.

        Returns:
            A `NumericSeries`.

        Raises:
            ValueError: when an option text is not one of the accepted texts; notes name the parameter and list the accepted texts.
        """
    def absolute_timestamp(self, time_unit: _TimeUnit) -> NumericSeries:
        """The timestamp of every point, as a number counted in a unit of time.

        Writes an `absoluteTimestamp` node.

        Args:
            time_unit: The unit the timestamps are counted in. Required: `None` is not accepted. Accepts one of the texts `"days"`, `"hours"`, `"minutes"`, `"seconds"`, `"milliseconds"`, `"microseconds"`, `"nanoseconds"`.

        Returns:
            A `NumericSeries`.

        Raises:
            ValueError: when an option text is not one of the accepted texts; notes name the parameter and list the accepted texts.
        """
    # -- Templates and requests --
    def with_context(
        self,
        variables: Mapping[str, _VariableValue] | None = None,
        dataset_references: Mapping[str, Dataset] | None = None,
        allow_unbound: bool = False,
    ) -> ComputeNodeWithContext:
        """Bind the template's variables and make the request that the compute service evaluates.

        Each bound value becomes the variable value of its kind: a float a double, an int (not a bool) a 32-bit integer, a str a string, a set or frozenset of str a string set, a `datetime.timedelta` a duration, a timezone-aware `datetime.datetime` a timestamp since the epoch (both as whole seconds, the floor, and the nanoseconds beyond them), a series of the four series classes a compute node with an empty context, and a `ComputeNodeWithContext` a compute node with its own context. Bindings the series does not use are kept: the service may pass them on to derived functions. Nothing is written until `to_json()` is called.

        Example:
        ```python
        template = NumericSeries.Reference("speed") * FloatConstant.Reference("gain")
        speed = NumericSeries.SelectNumeric(name="speed")
        print(template.with_context({"speed": speed, "gain": 3.6}).to_json())
        ```

        Args:
            variables: Each variable's name and value. None binds none. Accepts a mapping (a dict or any other) from str to a float, an int (not a bool), a str, a set or frozenset of str, a datetime.timedelta, a timezone-aware datetime.datetime, a NumericSeries, CategoricalSeries, RangeSeries or StructSeries, or a ComputeNodeWithContext, or None. Optional: may be omitted or None.
            dataset_references: Each dataset reference's name and the dataset it stands for. None binds none. Accepts a mapping (a dict or any other) from a str to a `Dataset`, or None. Optional: may be omitted or None.
            allow_unbound: Whether the request may leave variables that the series refers to unbound (see `variables()`). Accepts True or False. Defaults to `False`.

        Returns:
            The request: the series under its tag, with its context.

        Raises:
            TypeError: when a value is of none of the accepted kinds (the message names the variable), when a name is not a str or when `allow_unbound` is not a bool.
            OverflowError: when an int lies outside the signed 32-bit range.
            ValueError: for a datetime without a time zone; and, unless `allow_unbound`, when the series refers to variables that are not bound (the message lists them: beyond 20, the first 20 in order and the count of the others).
        """
    def variables(self) -> list[str]:
        """The names of the context variables that the object refers to, each once, in bytewise order.

        A name counts wherever a value refers to a variable of the request's context: a constant made by `Reference` (`FloatConstant`, `IntegerConstant`, `StringConstant`), a series or duration made by `Reference`, a filter expression's base. Names local to an expression, the names of dataset references and everything inside a bound `ComputeNodeWithContext`, which carries its own context, do not count. Shared parts of the tree are read once.

        Returns:
            A new list of str, sorted by their UTF-8 bytes.
        """
    # -- Reading and writing --
    def to_json(self, indent: int | None = None) -> str:
        """Render the object as one compact line of JSON, ready to send to the compute service.

        With `indent` (an int of at least 0) the same tokens, byte for byte, are laid out on lines as `json.dumps(..., indent=indent, ensure_ascii=False)` lays them out; None (the default) keeps the compact text.

        Returns:
            A str holding the whole expression tree.

        Raises:
            MemoryError: when the text would be too large to hold.
            TypeError: when `indent` is neither None nor an int (a bool included).
            ValueError: when `indent` is negative.
        """
    @staticmethod
    def from_json(text: _JsonText, allow_unknown: bool = False) -> CategoricalSeries:
        """Read an object of this class back from the JSON that `to_json()` writes, or from any JSON text with the same meaning.

        Doubles are also read from the strings "NaN", "Infinity" and "-Infinity" (and written back as null). By default a union tag, enum value or record field that this version does not know is refused. With `allow_unknown=True` it is kept and written back unchanged: an unknown union variant, anywhere in the tree, becomes an object of the expected class that combines, pickles and copies like any other; unknown enum values must have the conventions' form (upper-case letters, digits and underscores, starting with a letter); unknown fields are written after the known ones. `variables()` and `with_context` cannot see names inside an unknown variant. See the "Reading and storing" documentation.

        Args:
            text: The JSON, as text or as UTF-8 bytes. Accepts a str, or UTF-8 in bytes, a bytearray or any other bytes-like object.
            allow_unknown: Whether to keep what this version does not know rather than refuse it. Accepts True or False. Defaults to `False`.

        Returns:
            A new object that writes the same JSON (in its canonical form) and behaves like the one that wrote it.

        Raises:
            ValueError: when the text is not JSON or does not describe this kind of object; the message names the position or the JSON path.
        """
    # -- Looking at objects --
    def __repr__(self) -> str:
        """A one-line view of the object for people: its class and its tree in a compact functional form, at most 300 characters (cut with `…`).

        Each node shows as its wire tag with its fields (`gt(threshold=10.0)`); a literal shows as its value (`2.0`, `'speed'`), a variable as `$name`, strings quoted with every control, line-breaking and bidirectional character escaped, and non-finite floats as `nan`, `inf` and `-inf`. Two different trees whose reprs are not cut never print alike. A builder shows the call that made it; a `ComputeNodeWithContext` the names it binds and its series. The cost follows the length of the text, not the size of the tree.

        Example:
        ```python
        print(repr(NumericSeries.Reference("speed") * 2))
        ```

        Returns:
            A `str`.
        """
    def tree(self, max_nodes: int = 1000) -> str:
        """The tree of the object as indented text, one node per line, in the vocabulary of its repr.

        Each node shows its tag and the fields that hold no node; the fields that do follow on the lines below, indented, each with its path (`input=`, `inputs[1]=`). A node that occurs more than once is written in full the first time, with a label (`#1 ...`), and as its label after that, so a tree that shares its parts prints at the cost of its distinct nodes. `max_nodes` (an int of at least 0) is the most distinct nodes written; when more remain, the last line is "… N more nodes", N counting the distinct nodes not written.

        Example:
        ```python
        x = NumericSeries.Reference("x")
        for _ in range(3):
            x = x + x
        print(x.tree())
        ```

        Returns:
            A str of lines separated by newlines.

        Raises:
            TypeError: when `max_nodes` is not an int (a bool included).
            ValueError: when `max_nodes` is negative.
        """
    def _repr_html_(self) -> str:
        """The tree of `tree()` as HTML for notebooks: nested, collapsible `<details>` elements, the first two levels open, at most 1,000 nodes.

        Every text is escaped and the HTML holds no script.

        Returns:
            A str of HTML.
        """
    def equals(self, other: object) -> bool:
        """Whether `other` is an object of the same class that writes the same JSON.

        Compares the trees themselves, without writing them: parts shared by both are equal at once, and each pair of distinct nodes is compared at most once, so trees that share their parts compare at the cost of their distinct nodes. Never raises for any `other` (only `MemoryError` and what a signal handler raises get through). `==` is left as it is: on numeric series it builds a `BooleanSeries`.

        Example:
        ```python
        a = NumericSeries.Reference("speed") * 2
        assert a.equals(NumericSeries.from_json(a.to_json()))
        assert not a.equals(a.to_json())
        ```

        Returns:
            True or False.
        """
    # -- Pickling and copying --
    def __reduce__(self) -> tuple[object, tuple[object, ...]]:
        """Support pickling: the object travels in a compact binary form of its tree, versioned and checked on loading as strictly as `from_json` checks JSON, in which a part shared within the tree is written once and loads shared again (a builder travels as the call that made it). Pickles written by earlier versions, which hold the JSON, still load."""
    def __copy__(self) -> CategoricalSeries:
        """Return the object itself: objects never change, so a copy is the same object."""
    def __deepcopy__(self, memo: object, /) -> CategoricalSeries:
        """Return the object itself: objects never change, so a copy is the same object."""

@final
class RangeSeries:
    """A set of time ranges, such as the periods where a condition holds; a range may be open at either end.

    Range series come from conditions on other series (`threshold_ranges`, `BooleanSeries.ranges`, `category_ranges`, `stale_ranges`, `peaks`...). They combine (`Union`, `Intersect`, `invert`), widen (`pad_start`, `pad_end`, `pad_both`), filter by length (`duration_filter`) and in turn filter (`filter_within`) or group (`group_within_ranges`) other series.

    Example:
    ```python
    hot = NumericSeries.Reference("temperature").threshold_ranges(min_points=3).ge(90.0)
    hot_and_moving = RangeSeries.Intersect([hot, NumericSeries.Reference("speed").threshold_ranges().gt(0.5)])
    ```
    """
    # -- Constructors --
    @staticmethod
    def Union(inputs: Sequence[RangeSeries]) -> RangeSeries:
        """The time covered by any of several range series.

        Writes a `unionRange` node.

        Args:
            inputs: The range series to combine. Accepts a sequence (not a str) of a `RangeSeries`.

        Returns:
            A `RangeSeries`.
        """
    @staticmethod
    def Intersect(inputs: Sequence[RangeSeries]) -> RangeSeries:
        """The time covered by all of several range series.

        Writes an `intersectRange` node.

        Args:
            inputs: The range series to combine. Accepts a sequence (not a str) of a `RangeSeries`.

        Returns:
            A `RangeSeries`.
        """
    @staticmethod
    def Reference(name: str) -> RangeSeries:
        """A range series known to the evaluating service under a name.

        Writes a `raw` node.

        Args:
            name: The name under which the service knows the ranges. Accepts a str.

        Returns:
            A `RangeSeries`.
        """
    @staticmethod
    def NumericEquality(
        inputs: Sequence[_NumericInput],
        tolerance: _FloatInput | None = None,
        min_points: _IntegerInput | None = None,
        min_duration: _DurationInput | None = None,
        range_start: _RangeStart | None = None,
    ) -> NumericEqualityBuilder:
        """Start finding the time ranges where several numeric series are all equal, or not all equal.

        Args:
            inputs: The series to compare; numbers become constant series. Accepts a sequence (not a str) of a `NumericSeries`, a number, a `FloatConstant` or a `ConstantNumericSeries`.
            tolerance: The largest difference still counted as equal. None leaves it to the service. Accepts a `FloatConstant` or a number, or None. Optional: may be omitted or None.
            min_points: The fewest consecutive points that must satisfy the condition for a range to count. None sets no minimum. Accepts an int (a literal must lie in the signed 32-bit range) or an `IntegerConstant`, or None. Optional: may be omitted or None.
            min_duration: The shortest time the condition must hold for a range to count. None sets no minimum. Accepts a `Duration` or a `datetime.timedelta` (made the `Duration` of the largest unit that represents it exactly with a 32-bit count), or None. Optional: may be omitted or None.
            range_start: Where a range begins when a minimum applies: where the condition starts to hold, or where the minimum is met. None leaves it to the service. Accepts one of the texts `"condition_start"`, `"persistence_start"`, or None. Optional: may be omitted or None.

        Returns:
            A `NumericEqualityBuilder`; finish with `all_equal` or `not_all_equal`.

        Raises:
            OverflowError: when a Python int given for a count lies outside the signed 32-bit range.
            ValueError: when an option text is not one of the accepted texts; notes name the parameter and list the accepted texts.
        """
    @staticmethod
    def CategoricalEquality(
        inputs: Sequence[CategoricalSeries],
        min_points: _IntegerInput | None = None,
        min_duration: _DurationInput | None = None,
        range_start: _RangeStart | None = None,
    ) -> CategoricalEqualityBuilder:
        """Start finding the time ranges where several categorical series all show the same label, or do not.

        Args:
            inputs: The categorical series to compare. Accepts a sequence (not a str) of a `CategoricalSeries`.
            min_points: The fewest consecutive points that must satisfy the condition for a range to count. None sets no minimum. Accepts an int (a literal must lie in the signed 32-bit range) or an `IntegerConstant`, or None. Optional: may be omitted or None.
            min_duration: The shortest time the condition must hold for a range to count. None sets no minimum. Accepts a `Duration` or a `datetime.timedelta` (made the `Duration` of the largest unit that represents it exactly with a 32-bit count), or None. Optional: may be omitted or None.
            range_start: Where a range begins when a minimum applies: where the condition starts to hold, or where the minimum is met. None leaves it to the service. Accepts one of the texts `"condition_start"`, `"persistence_start"`, or None. Optional: may be omitted or None.

        Returns:
            A `CategoricalEqualityBuilder`; finish with `all_equal` or `not_all_equal`.

        Raises:
            OverflowError: when a Python int given for a count lies outside the signed 32-bit range.
            ValueError: when an option text is not one of the accepted texts; notes name the parameter and list the accepted texts.
        """
    # -- Transforms --
    def invert(self) -> RangeSeries:
        """The complement: the time not covered by any of the ranges.

        Writes a `not` node.

        Returns:
            A `RangeSeries`.
        """
    def pad_start(self, duration: _DurationInput) -> RangeSeries:
        """Extend every range earlier by a duration.

        Writes a `paddedRangesV2` node.

        Args:
            duration: How much to add before each range. Accepts a `Duration` or a `datetime.timedelta` (made the `Duration` of the largest unit that represents it exactly with a 32-bit count).

        Returns:
            A `RangeSeries`.
        """
    def pad_end(self, duration: _DurationInput) -> RangeSeries:
        """Extend every range later by a duration.

        Writes a `paddedRangesV2` node.

        Args:
            duration: How much to add after each range. Accepts a `Duration` or a `datetime.timedelta` (made the `Duration` of the largest unit that represents it exactly with a 32-bit count).

        Returns:
            A `RangeSeries`.
        """
    def pad_both(self, duration: _DurationInput) -> RangeSeries:
        """Extend every range by a duration at both ends.

        Writes a `paddedRangesV2` node.

        Args:
            duration: How much to add before and after each range. Accepts a `Duration` or a `datetime.timedelta` (made the `Duration` of the largest unit that represents it exactly with a 32-bit count).

        Returns:
            A `RangeSeries`.
        """
    def duration_filter(self, unbounded_behavior: _UnboundedBehavior | None = None) -> DurationFilterBuilder:
        """Start keeping only the ranges whose length compares in a given way with a duration.

        Args:
            unbounded_behavior: How long a range that is open at one end counts as: infinitely long, or up to the bound of the query window. None leaves it to the service. Accepts one of the texts `"infinity"`, `"window_bound"`, or None. Optional: may be omitted or None.

        Returns:
            A `DurationFilterBuilder`; finish with `gt`, `ge`, `lt`, `le`, `eq` or `ne`.

        Raises:
            ValueError: when an option text is not one of the accepted texts; notes name the parameter and list the accepted texts.
        """
    # -- Conversion --
    def to_durations(
        self,
        unbounded_range_behavior: UnboundedRangeBehavior,
        time_unit: _TimeUnit | None = None,
    ) -> NumericSeries:
        """The length of every range, as a numeric series.

        Writes a `rangeDuration` node.

        Args:
            unbounded_range_behavior: What to do with a range that is open at one end: clamp it to the query window or drop it. Accepts a `UnboundedRangeBehavior`.
            time_unit: The unit the lengths are counted in. None leaves it to the service. Accepts one of the texts `"days"`, `"hours"`, `"minutes"`, `"seconds"`, `"milliseconds"`, `"microseconds"`, `"nanoseconds"`, or None. Optional: may be omitted or None.

        Returns:
            A `NumericSeries`.

        Raises:
            ValueError: when an option text is not one of the accepted texts; notes name the parameter and list the accepted texts.
        """
    # -- Templates and requests --
    def with_context(
        self,
        variables: Mapping[str, _VariableValue] | None = None,
        dataset_references: Mapping[str, Dataset] | None = None,
        allow_unbound: bool = False,
    ) -> ComputeNodeWithContext:
        """Bind the template's variables and make the request that the compute service evaluates.

        Each bound value becomes the variable value of its kind: a float a double, an int (not a bool) a 32-bit integer, a str a string, a set or frozenset of str a string set, a `datetime.timedelta` a duration, a timezone-aware `datetime.datetime` a timestamp since the epoch (both as whole seconds, the floor, and the nanoseconds beyond them), a series of the four series classes a compute node with an empty context, and a `ComputeNodeWithContext` a compute node with its own context. Bindings the series does not use are kept: the service may pass them on to derived functions. Nothing is written until `to_json()` is called.

        Example:
        ```python
        template = NumericSeries.Reference("speed") * FloatConstant.Reference("gain")
        speed = NumericSeries.SelectNumeric(name="speed")
        print(template.with_context({"speed": speed, "gain": 3.6}).to_json())
        ```

        Args:
            variables: Each variable's name and value. None binds none. Accepts a mapping (a dict or any other) from str to a float, an int (not a bool), a str, a set or frozenset of str, a datetime.timedelta, a timezone-aware datetime.datetime, a NumericSeries, CategoricalSeries, RangeSeries or StructSeries, or a ComputeNodeWithContext, or None. Optional: may be omitted or None.
            dataset_references: Each dataset reference's name and the dataset it stands for. None binds none. Accepts a mapping (a dict or any other) from a str to a `Dataset`, or None. Optional: may be omitted or None.
            allow_unbound: Whether the request may leave variables that the series refers to unbound (see `variables()`). Accepts True or False. Defaults to `False`.

        Returns:
            The request: the series under its tag, with its context.

        Raises:
            TypeError: when a value is of none of the accepted kinds (the message names the variable), when a name is not a str or when `allow_unbound` is not a bool.
            OverflowError: when an int lies outside the signed 32-bit range.
            ValueError: for a datetime without a time zone; and, unless `allow_unbound`, when the series refers to variables that are not bound (the message lists them: beyond 20, the first 20 in order and the count of the others).
        """
    def variables(self) -> list[str]:
        """The names of the context variables that the object refers to, each once, in bytewise order.

        A name counts wherever a value refers to a variable of the request's context: a constant made by `Reference` (`FloatConstant`, `IntegerConstant`, `StringConstant`), a series or duration made by `Reference`, a filter expression's base. Names local to an expression, the names of dataset references and everything inside a bound `ComputeNodeWithContext`, which carries its own context, do not count. Shared parts of the tree are read once.

        Returns:
            A new list of str, sorted by their UTF-8 bytes.
        """
    # -- Reading and writing --
    def to_json(self, indent: int | None = None) -> str:
        """Render the object as one compact line of JSON, ready to send to the compute service.

        With `indent` (an int of at least 0) the same tokens, byte for byte, are laid out on lines as `json.dumps(..., indent=indent, ensure_ascii=False)` lays them out; None (the default) keeps the compact text.

        Returns:
            A str holding the whole expression tree.

        Raises:
            MemoryError: when the text would be too large to hold.
            TypeError: when `indent` is neither None nor an int (a bool included).
            ValueError: when `indent` is negative.
        """
    @staticmethod
    def from_json(text: _JsonText, allow_unknown: bool = False) -> RangeSeries:
        """Read an object of this class back from the JSON that `to_json()` writes, or from any JSON text with the same meaning.

        Doubles are also read from the strings "NaN", "Infinity" and "-Infinity" (and written back as null). By default a union tag, enum value or record field that this version does not know is refused. With `allow_unknown=True` it is kept and written back unchanged: an unknown union variant, anywhere in the tree, becomes an object of the expected class that combines, pickles and copies like any other; unknown enum values must have the conventions' form (upper-case letters, digits and underscores, starting with a letter); unknown fields are written after the known ones. `variables()` and `with_context` cannot see names inside an unknown variant. See the "Reading and storing" documentation.

        Args:
            text: The JSON, as text or as UTF-8 bytes. Accepts a str, or UTF-8 in bytes, a bytearray or any other bytes-like object.
            allow_unknown: Whether to keep what this version does not know rather than refuse it. Accepts True or False. Defaults to `False`.

        Returns:
            A new object that writes the same JSON (in its canonical form) and behaves like the one that wrote it.

        Raises:
            ValueError: when the text is not JSON or does not describe this kind of object; the message names the position or the JSON path.
        """
    # -- Looking at objects --
    def __repr__(self) -> str:
        """A one-line view of the object for people: its class and its tree in a compact functional form, at most 300 characters (cut with `…`).

        Each node shows as its wire tag with its fields (`gt(threshold=10.0)`); a literal shows as its value (`2.0`, `'speed'`), a variable as `$name`, strings quoted with every control, line-breaking and bidirectional character escaped, and non-finite floats as `nan`, `inf` and `-inf`. Two different trees whose reprs are not cut never print alike. A builder shows the call that made it; a `ComputeNodeWithContext` the names it binds and its series. The cost follows the length of the text, not the size of the tree.

        Example:
        ```python
        print(repr(NumericSeries.Reference("speed") * 2))
        ```

        Returns:
            A `str`.
        """
    def tree(self, max_nodes: int = 1000) -> str:
        """The tree of the object as indented text, one node per line, in the vocabulary of its repr.

        Each node shows its tag and the fields that hold no node; the fields that do follow on the lines below, indented, each with its path (`input=`, `inputs[1]=`). A node that occurs more than once is written in full the first time, with a label (`#1 ...`), and as its label after that, so a tree that shares its parts prints at the cost of its distinct nodes. `max_nodes` (an int of at least 0) is the most distinct nodes written; when more remain, the last line is "… N more nodes", N counting the distinct nodes not written.

        Example:
        ```python
        x = NumericSeries.Reference("x")
        for _ in range(3):
            x = x + x
        print(x.tree())
        ```

        Returns:
            A str of lines separated by newlines.

        Raises:
            TypeError: when `max_nodes` is not an int (a bool included).
            ValueError: when `max_nodes` is negative.
        """
    def _repr_html_(self) -> str:
        """The tree of `tree()` as HTML for notebooks: nested, collapsible `<details>` elements, the first two levels open, at most 1,000 nodes.

        Every text is escaped and the HTML holds no script.

        Returns:
            A str of HTML.
        """
    def equals(self, other: object) -> bool:
        """Whether `other` is an object of the same class that writes the same JSON.

        Compares the trees themselves, without writing them: parts shared by both are equal at once, and each pair of distinct nodes is compared at most once, so trees that share their parts compare at the cost of their distinct nodes. Never raises for any `other` (only `MemoryError` and what a signal handler raises get through). `==` is left as it is: on numeric series it builds a `BooleanSeries`.

        Example:
        ```python
        a = NumericSeries.Reference("speed") * 2
        assert a.equals(NumericSeries.from_json(a.to_json()))
        assert not a.equals(a.to_json())
        ```

        Returns:
            True or False.
        """
    # -- Pickling and copying --
    def __reduce__(self) -> tuple[object, tuple[object, ...]]:
        """Support pickling: the object travels in a compact binary form of its tree, versioned and checked on loading as strictly as `from_json` checks JSON, in which a part shared within the tree is written once and loads shared again (a builder travels as the call that made it). Pickles written by earlier versions, which hold the JSON, still load."""
    def __copy__(self) -> RangeSeries:
        """Return the object itself: objects never change, so a copy is the same object."""
    def __deepcopy__(self, memo: object, /) -> RangeSeries:
        """Return the object itself: objects never change, so a copy is the same object."""

@final
class StructSeries:
    """A series whose points are records with named fields, made by combining named series.

    Read a numeric field back with `extract_numeric`, or aggregate the records with a user-defined function.

    Example:
    ```python
    pose = StructSeries.Combine({"x": NumericSeries.Reference("x"), "y": NumericSeries.Reference("y")})
    x_again = pose.extract_numeric(["x"])
    ```
    """
    # -- Constructors --
    @staticmethod
    def Combine(inputs: Mapping[str, _SeriesInput]) -> StructSeries:
        """Combine several named series into one series of records, one field per series.

        Writes a `combine` node.

        Args:
            inputs: The field name of each series; numeric, categorical and struct series may be mixed, and the order of the dictionary does not matter. Accepts a mapping (a dict or any other) from a str to a `CategoricalSeries`, a `NumericSeries` or a `StructSeries`.

        Returns:
            A `StructSeries`.

        Raises:
            TypeError: when a value is not a numeric, categorical or struct series.
        """
    # -- Aggregation --
    def group_by(
        self,
        tags: GroupByTags,
        timestamp: GroupByTimestamp,
        alignment: GroupByAlignment | None = None,
    ) -> StructAggregationBuilder:
        """Start an aggregation over groups of series and buckets of time.

        Writes a `groupBy` node.

        Args:
            tags: Which series are aggregated together: each series on its own, or all series sharing the values of some tags. Accepts a `GroupByTags`.
            timestamp: How time is bucketed: each timestamp on its own, or buckets of a fixed length. Accepts a `GroupByTimestamp`.
            alignment: How series with different timestamps are aligned before they are combined. None uses the evaluation context's defaults. Accepts a `GroupByAlignment`, or None. Optional: may be omitted or None.

        Returns:
            A `StructAggregationBuilder`; finish with `count`, `udf` or `rust_udf`.
        """
    def rolling_time(self, window: _DurationInput) -> StructAggregationBuilder:
        """Start a rolling aggregation over a sliding window of time.

        Writes a `rollingTime` node.

        Args:
            window: The length of the window that ends at each point. Accepts a `Duration` or a `datetime.timedelta` (made the `Duration` of the largest unit that represents it exactly with a 32-bit count).

        Returns:
            A `StructAggregationBuilder`; finish with `count`, `udf` or `rust_udf`.
        """
    def rolling_points(self, points: _IntegerInput) -> StructAggregationBuilder:
        """Start a rolling aggregation over a sliding window of points.

        Writes a `rollingPoints` node.

        Args:
            points: How many points, up to and including each point, the window holds. Accepts an int (a literal must lie in the signed 32-bit range) or an `IntegerConstant`.

        Returns:
            A `StructAggregationBuilder`; finish with `count`, `udf` or `rust_udf`.

        Raises:
            OverflowError: when a Python int given for a count lies outside the signed 32-bit range.
        """
    # -- Conversion --
    def extract_numeric(
        self,
        field_path: Sequence[_StringInput],
        data_type: _NumericDataType | None = None,
    ) -> NumericSeries:
        """Read a numeric field out of every record.

        Writes an `extractFromStruct` node.

        Args:
            field_path: The field names leading to the value, outermost first; a single field is a one-element list. Accepts a sequence (not a str) of a `StringConstant` or a str.
            data_type: The numeric type of the field. None leaves it to the service. Accepts one of the texts `"int64"`, `"float64"`, `"uint64"`, or None. Optional: may be omitted or None.

        Returns:
            A `NumericSeries`.

        Raises:
            ValueError: when an option text is not one of the accepted texts; notes name the parameter and list the accepted texts.
        """
    def time_difference(self, time_unit: _TimeUnit | None = None) -> NumericSeries:
        """The time elapsed since the previous point, at every point.

        Writes a `timeDifference` node.

        Args:
            time_unit: The unit in which the elapsed time is counted. None leaves it to the service. Accepts one of the texts `"days"`, `"hours"`, `"minutes"`, `"seconds"`, `"milliseconds"`, `"microseconds"`, `"nanoseconds"`, or None. Optional: may be omitted or None.

        Returns:
            A `NumericSeries`.

        Raises:
            ValueError: when an option text is not one of the accepted texts; notes name the parameter and list the accepted texts.
        """
    def absolute_timestamp(self, time_unit: _TimeUnit) -> NumericSeries:
        """The timestamp of every point, as a number counted in a unit of time.

        Writes an `absoluteTimestamp` node.

        Args:
            time_unit: The unit the timestamps are counted in. Required: `None` is not accepted. Accepts one of the texts `"days"`, `"hours"`, `"minutes"`, `"seconds"`, `"milliseconds"`, `"microseconds"`, `"nanoseconds"`.

        Returns:
            A `NumericSeries`.

        Raises:
            ValueError: when an option text is not one of the accepted texts; notes name the parameter and list the accepted texts.
        """
    # -- Templates and requests --
    def with_context(
        self,
        variables: Mapping[str, _VariableValue] | None = None,
        dataset_references: Mapping[str, Dataset] | None = None,
        allow_unbound: bool = False,
    ) -> ComputeNodeWithContext:
        """Bind the template's variables and make the request that the compute service evaluates.

        Each bound value becomes the variable value of its kind: a float a double, an int (not a bool) a 32-bit integer, a str a string, a set or frozenset of str a string set, a `datetime.timedelta` a duration, a timezone-aware `datetime.datetime` a timestamp since the epoch (both as whole seconds, the floor, and the nanoseconds beyond them), a series of the four series classes a compute node with an empty context, and a `ComputeNodeWithContext` a compute node with its own context. Bindings the series does not use are kept: the service may pass them on to derived functions. Nothing is written until `to_json()` is called.

        Example:
        ```python
        template = NumericSeries.Reference("speed") * FloatConstant.Reference("gain")
        speed = NumericSeries.SelectNumeric(name="speed")
        print(template.with_context({"speed": speed, "gain": 3.6}).to_json())
        ```

        Args:
            variables: Each variable's name and value. None binds none. Accepts a mapping (a dict or any other) from str to a float, an int (not a bool), a str, a set or frozenset of str, a datetime.timedelta, a timezone-aware datetime.datetime, a NumericSeries, CategoricalSeries, RangeSeries or StructSeries, or a ComputeNodeWithContext, or None. Optional: may be omitted or None.
            dataset_references: Each dataset reference's name and the dataset it stands for. None binds none. Accepts a mapping (a dict or any other) from a str to a `Dataset`, or None. Optional: may be omitted or None.
            allow_unbound: Whether the request may leave variables that the series refers to unbound (see `variables()`). Accepts True or False. Defaults to `False`.

        Returns:
            The request: the series under its tag, with its context.

        Raises:
            TypeError: when a value is of none of the accepted kinds (the message names the variable), when a name is not a str or when `allow_unbound` is not a bool.
            OverflowError: when an int lies outside the signed 32-bit range.
            ValueError: for a datetime without a time zone; and, unless `allow_unbound`, when the series refers to variables that are not bound (the message lists them: beyond 20, the first 20 in order and the count of the others).
        """
    def variables(self) -> list[str]:
        """The names of the context variables that the object refers to, each once, in bytewise order.

        A name counts wherever a value refers to a variable of the request's context: a constant made by `Reference` (`FloatConstant`, `IntegerConstant`, `StringConstant`), a series or duration made by `Reference`, a filter expression's base. Names local to an expression, the names of dataset references and everything inside a bound `ComputeNodeWithContext`, which carries its own context, do not count. Shared parts of the tree are read once.

        Returns:
            A new list of str, sorted by their UTF-8 bytes.
        """
    # -- Reading and writing --
    def to_json(self, indent: int | None = None) -> str:
        """Render the object as one compact line of JSON, ready to send to the compute service.

        With `indent` (an int of at least 0) the same tokens, byte for byte, are laid out on lines as `json.dumps(..., indent=indent, ensure_ascii=False)` lays them out; None (the default) keeps the compact text.

        Returns:
            A str holding the whole expression tree.

        Raises:
            MemoryError: when the text would be too large to hold.
            TypeError: when `indent` is neither None nor an int (a bool included).
            ValueError: when `indent` is negative.
        """
    @staticmethod
    def from_json(text: _JsonText, allow_unknown: bool = False) -> StructSeries:
        """Read an object of this class back from the JSON that `to_json()` writes, or from any JSON text with the same meaning.

        Doubles are also read from the strings "NaN", "Infinity" and "-Infinity" (and written back as null). By default a union tag, enum value or record field that this version does not know is refused. With `allow_unknown=True` it is kept and written back unchanged: an unknown union variant, anywhere in the tree, becomes an object of the expected class that combines, pickles and copies like any other; unknown enum values must have the conventions' form (upper-case letters, digits and underscores, starting with a letter); unknown fields are written after the known ones. `variables()` and `with_context` cannot see names inside an unknown variant. See the "Reading and storing" documentation.

        Args:
            text: The JSON, as text or as UTF-8 bytes. Accepts a str, or UTF-8 in bytes, a bytearray or any other bytes-like object.
            allow_unknown: Whether to keep what this version does not know rather than refuse it. Accepts True or False. Defaults to `False`.

        Returns:
            A new object that writes the same JSON (in its canonical form) and behaves like the one that wrote it.

        Raises:
            ValueError: when the text is not JSON or does not describe this kind of object; the message names the position or the JSON path.
        """
    # -- Looking at objects --
    def __repr__(self) -> str:
        """A one-line view of the object for people: its class and its tree in a compact functional form, at most 300 characters (cut with `…`).

        Each node shows as its wire tag with its fields (`gt(threshold=10.0)`); a literal shows as its value (`2.0`, `'speed'`), a variable as `$name`, strings quoted with every control, line-breaking and bidirectional character escaped, and non-finite floats as `nan`, `inf` and `-inf`. Two different trees whose reprs are not cut never print alike. A builder shows the call that made it; a `ComputeNodeWithContext` the names it binds and its series. The cost follows the length of the text, not the size of the tree.

        Example:
        ```python
        print(repr(NumericSeries.Reference("speed") * 2))
        ```

        Returns:
            A `str`.
        """
    def tree(self, max_nodes: int = 1000) -> str:
        """The tree of the object as indented text, one node per line, in the vocabulary of its repr.

        Each node shows its tag and the fields that hold no node; the fields that do follow on the lines below, indented, each with its path (`input=`, `inputs[1]=`). A node that occurs more than once is written in full the first time, with a label (`#1 ...`), and as its label after that, so a tree that shares its parts prints at the cost of its distinct nodes. `max_nodes` (an int of at least 0) is the most distinct nodes written; when more remain, the last line is "… N more nodes", N counting the distinct nodes not written.

        Example:
        ```python
        x = NumericSeries.Reference("x")
        for _ in range(3):
            x = x + x
        print(x.tree())
        ```

        Returns:
            A str of lines separated by newlines.

        Raises:
            TypeError: when `max_nodes` is not an int (a bool included).
            ValueError: when `max_nodes` is negative.
        """
    def _repr_html_(self) -> str:
        """The tree of `tree()` as HTML for notebooks: nested, collapsible `<details>` elements, the first two levels open, at most 1,000 nodes.

        Every text is escaped and the HTML holds no script.

        Returns:
            A str of HTML.
        """
    def equals(self, other: object) -> bool:
        """Whether `other` is an object of the same class that writes the same JSON.

        Compares the trees themselves, without writing them: parts shared by both are equal at once, and each pair of distinct nodes is compared at most once, so trees that share their parts compare at the cost of their distinct nodes. Never raises for any `other` (only `MemoryError` and what a signal handler raises get through). `==` is left as it is: on numeric series it builds a `BooleanSeries`.

        Example:
        ```python
        a = NumericSeries.Reference("speed") * 2
        assert a.equals(NumericSeries.from_json(a.to_json()))
        assert not a.equals(a.to_json())
        ```

        Returns:
            True or False.
        """
    # -- Pickling and copying --
    def __reduce__(self) -> tuple[object, tuple[object, ...]]:
        """Support pickling: the object travels in a compact binary form of its tree, versioned and checked on loading as strictly as `from_json` checks JSON, in which a part shared within the tree is written once and loads shared again (a builder travels as the call that made it). Pickles written by earlier versions, which hold the JSON, still load."""
    def __copy__(self) -> StructSeries:
        """Return the object itself: objects never change, so a copy is the same object."""
    def __deepcopy__(self, memo: object, /) -> StructSeries:
        """Return the object itself: objects never change, so a copy is the same object."""

@final
class ConstantNumericSeries:
    """A constant numeric value, usable wherever a constant series is expected.

    A plain number or a `FloatConstant` serves the same purpose in most places; this class names the constant explicitly.
    """
    # -- Constructors --
    @staticmethod
    def Float(value: _FloatInput) -> ConstantNumericSeries:
        """A constant with a floating-point value.

        Writes a `double` node.

        Args:
            value: The value; a `FloatConstant` made by `Reference` leaves it to be bound at evaluation time. Accepts a `FloatConstant` or a number.

        Returns:
            A `ConstantNumericSeries`.
        """
    # -- Templates and requests --
    def variables(self) -> list[str]:
        """The names of the context variables that the object refers to, each once, in bytewise order.

        A name counts wherever a value refers to a variable of the request's context: a constant made by `Reference` (`FloatConstant`, `IntegerConstant`, `StringConstant`), a series or duration made by `Reference`, a filter expression's base. Names local to an expression, the names of dataset references and everything inside a bound `ComputeNodeWithContext`, which carries its own context, do not count. Shared parts of the tree are read once.

        Returns:
            A new list of str, sorted by their UTF-8 bytes.
        """
    # -- Reading and writing --
    def to_json(self, indent: int | None = None) -> str:
        """Render the object as one compact line of JSON, ready to send to the compute service.

        With `indent` (an int of at least 0) the same tokens, byte for byte, are laid out on lines as `json.dumps(..., indent=indent, ensure_ascii=False)` lays them out; None (the default) keeps the compact text.

        Returns:
            A str holding the whole expression tree.

        Raises:
            MemoryError: when the text would be too large to hold.
            TypeError: when `indent` is neither None nor an int (a bool included).
            ValueError: when `indent` is negative.
        """
    @staticmethod
    def from_json(text: _JsonText, allow_unknown: bool = False) -> ConstantNumericSeries:
        """Read an object of this class back from the JSON that `to_json()` writes, or from any JSON text with the same meaning.

        Doubles are also read from the strings "NaN", "Infinity" and "-Infinity" (and written back as null). By default a union tag, enum value or record field that this version does not know is refused. With `allow_unknown=True` it is kept and written back unchanged: an unknown union variant, anywhere in the tree, becomes an object of the expected class that combines, pickles and copies like any other; unknown enum values must have the conventions' form (upper-case letters, digits and underscores, starting with a letter); unknown fields are written after the known ones. `variables()` and `with_context` cannot see names inside an unknown variant. See the "Reading and storing" documentation.

        Args:
            text: The JSON, as text or as UTF-8 bytes. Accepts a str, or UTF-8 in bytes, a bytearray or any other bytes-like object.
            allow_unknown: Whether to keep what this version does not know rather than refuse it. Accepts True or False. Defaults to `False`.

        Returns:
            A new object that writes the same JSON (in its canonical form) and behaves like the one that wrote it.

        Raises:
            ValueError: when the text is not JSON or does not describe this kind of object; the message names the position or the JSON path.
        """
    # -- Looking at objects --
    def __repr__(self) -> str:
        """A one-line view of the object for people: its class and its tree in a compact functional form, at most 300 characters (cut with `…`).

        Each node shows as its wire tag with its fields (`gt(threshold=10.0)`); a literal shows as its value (`2.0`, `'speed'`), a variable as `$name`, strings quoted with every control, line-breaking and bidirectional character escaped, and non-finite floats as `nan`, `inf` and `-inf`. Two different trees whose reprs are not cut never print alike. A builder shows the call that made it; a `ComputeNodeWithContext` the names it binds and its series. The cost follows the length of the text, not the size of the tree.

        Example:
        ```python
        print(repr(NumericSeries.Reference("speed") * 2))
        ```

        Returns:
            A `str`.
        """
    def tree(self, max_nodes: int = 1000) -> str:
        """The tree of the object as indented text, one node per line, in the vocabulary of its repr.

        Each node shows its tag and the fields that hold no node; the fields that do follow on the lines below, indented, each with its path (`input=`, `inputs[1]=`). A node that occurs more than once is written in full the first time, with a label (`#1 ...`), and as its label after that, so a tree that shares its parts prints at the cost of its distinct nodes. `max_nodes` (an int of at least 0) is the most distinct nodes written; when more remain, the last line is "… N more nodes", N counting the distinct nodes not written.

        Example:
        ```python
        x = NumericSeries.Reference("x")
        for _ in range(3):
            x = x + x
        print(x.tree())
        ```

        Returns:
            A str of lines separated by newlines.

        Raises:
            TypeError: when `max_nodes` is not an int (a bool included).
            ValueError: when `max_nodes` is negative.
        """
    def _repr_html_(self) -> str:
        """The tree of `tree()` as HTML for notebooks: nested, collapsible `<details>` elements, the first two levels open, at most 1,000 nodes.

        Every text is escaped and the HTML holds no script.

        Returns:
            A str of HTML.
        """
    def equals(self, other: object) -> bool:
        """Whether `other` is an object of the same class that writes the same JSON.

        Compares the trees themselves, without writing them: parts shared by both are equal at once, and each pair of distinct nodes is compared at most once, so trees that share their parts compare at the cost of their distinct nodes. Never raises for any `other` (only `MemoryError` and what a signal handler raises get through). `==` is left as it is: on numeric series it builds a `BooleanSeries`.

        Example:
        ```python
        a = NumericSeries.Reference("speed") * 2
        assert a.equals(NumericSeries.from_json(a.to_json()))
        assert not a.equals(a.to_json())
        ```

        Returns:
            True or False.
        """
    # -- Pickling and copying --
    def __reduce__(self) -> tuple[object, tuple[object, ...]]:
        """Support pickling: the object travels in a compact binary form of its tree, versioned and checked on loading as strictly as `from_json` checks JSON, in which a part shared within the tree is written once and loads shared again (a builder travels as the call that made it). Pickles written by earlier versions, which hold the JSON, still load."""
    def __copy__(self) -> ConstantNumericSeries:
        """Return the object itself: objects never change, so a copy is the same object."""
    def __deepcopy__(self, memo: object, /) -> ConstantNumericSeries:
        """Return the object itself: objects never change, so a copy is the same object."""

@final
class IntegerConstant:
    """An argument that is an integer: either a literal value or a variable that the service binds at evaluation time.

    Pass it wherever the module accepts a value of this kind; a plain Python value becomes a literal on its own, so this class is mostly needed for variables.

    Example:
    ```python
    limit = IntegerConstant.Reference("window_points")
    template = limit.to_json()
    ```
    """
    # -- Constructors --
    @staticmethod
    def Literal(literal: _Integer) -> IntegerConstant:
        """A fixed integer value.

        Writes a `literal` node.

        Args:
            literal: The value, which must fit in a signed 32-bit integer. Accepts an int in the signed 64-bit range (or anything with __index__).

        Returns:
            An `IntegerConstant`.

        Raises:
            OverflowError: when the value lies outside the signed 32-bit range
            TypeError: for a float.
        """
    @staticmethod
    def Reference(variable: str) -> IntegerConstant:
        """A variable, bound by the evaluating service, that stands for the value.

        Writes a `variable` node.

        Args:
            variable: The name of the variable. Accepts a str.

        Returns:
            An `IntegerConstant`.
        """
    # -- Templates and requests --
    def variables(self) -> list[str]:
        """The names of the context variables that the object refers to, each once, in bytewise order.

        A name counts wherever a value refers to a variable of the request's context: a constant made by `Reference` (`FloatConstant`, `IntegerConstant`, `StringConstant`), a series or duration made by `Reference`, a filter expression's base. Names local to an expression, the names of dataset references and everything inside a bound `ComputeNodeWithContext`, which carries its own context, do not count. Shared parts of the tree are read once.

        Returns:
            A new list of str, sorted by their UTF-8 bytes.
        """
    # -- Reading and writing --
    def to_json(self, indent: int | None = None) -> str:
        """Render the object as one compact line of JSON, ready to send to the compute service.

        With `indent` (an int of at least 0) the same tokens, byte for byte, are laid out on lines as `json.dumps(..., indent=indent, ensure_ascii=False)` lays them out; None (the default) keeps the compact text.

        Returns:
            A str holding the whole expression tree.

        Raises:
            MemoryError: when the text would be too large to hold.
            TypeError: when `indent` is neither None nor an int (a bool included).
            ValueError: when `indent` is negative.
        """
    @staticmethod
    def from_json(text: _JsonText, allow_unknown: bool = False) -> IntegerConstant:
        """Read an object of this class back from the JSON that `to_json()` writes, or from any JSON text with the same meaning.

        Doubles are also read from the strings "NaN", "Infinity" and "-Infinity" (and written back as null). By default a union tag, enum value or record field that this version does not know is refused. With `allow_unknown=True` it is kept and written back unchanged: an unknown union variant, anywhere in the tree, becomes an object of the expected class that combines, pickles and copies like any other; unknown enum values must have the conventions' form (upper-case letters, digits and underscores, starting with a letter); unknown fields are written after the known ones. `variables()` and `with_context` cannot see names inside an unknown variant. See the "Reading and storing" documentation.

        Args:
            text: The JSON, as text or as UTF-8 bytes. Accepts a str, or UTF-8 in bytes, a bytearray or any other bytes-like object.
            allow_unknown: Whether to keep what this version does not know rather than refuse it. Accepts True or False. Defaults to `False`.

        Returns:
            A new object that writes the same JSON (in its canonical form) and behaves like the one that wrote it.

        Raises:
            ValueError: when the text is not JSON or does not describe this kind of object; the message names the position or the JSON path.
        """
    # -- Looking at objects --
    def __repr__(self) -> str:
        """A one-line view of the object for people: its class and its tree in a compact functional form, at most 300 characters (cut with `…`).

        Each node shows as its wire tag with its fields (`gt(threshold=10.0)`); a literal shows as its value (`2.0`, `'speed'`), a variable as `$name`, strings quoted with every control, line-breaking and bidirectional character escaped, and non-finite floats as `nan`, `inf` and `-inf`. Two different trees whose reprs are not cut never print alike. A builder shows the call that made it; a `ComputeNodeWithContext` the names it binds and its series. The cost follows the length of the text, not the size of the tree.

        Example:
        ```python
        print(repr(NumericSeries.Reference("speed") * 2))
        ```

        Returns:
            A `str`.
        """
    def tree(self, max_nodes: int = 1000) -> str:
        """The tree of the object as indented text, one node per line, in the vocabulary of its repr.

        Each node shows its tag and the fields that hold no node; the fields that do follow on the lines below, indented, each with its path (`input=`, `inputs[1]=`). A node that occurs more than once is written in full the first time, with a label (`#1 ...`), and as its label after that, so a tree that shares its parts prints at the cost of its distinct nodes. `max_nodes` (an int of at least 0) is the most distinct nodes written; when more remain, the last line is "… N more nodes", N counting the distinct nodes not written.

        Example:
        ```python
        x = NumericSeries.Reference("x")
        for _ in range(3):
            x = x + x
        print(x.tree())
        ```

        Returns:
            A str of lines separated by newlines.

        Raises:
            TypeError: when `max_nodes` is not an int (a bool included).
            ValueError: when `max_nodes` is negative.
        """
    def _repr_html_(self) -> str:
        """The tree of `tree()` as HTML for notebooks: nested, collapsible `<details>` elements, the first two levels open, at most 1,000 nodes.

        Every text is escaped and the HTML holds no script.

        Returns:
            A str of HTML.
        """
    def equals(self, other: object) -> bool:
        """Whether `other` is an object of the same class that writes the same JSON.

        Compares the trees themselves, without writing them: parts shared by both are equal at once, and each pair of distinct nodes is compared at most once, so trees that share their parts compare at the cost of their distinct nodes. Never raises for any `other` (only `MemoryError` and what a signal handler raises get through). `==` is left as it is: on numeric series it builds a `BooleanSeries`.

        Example:
        ```python
        a = NumericSeries.Reference("speed") * 2
        assert a.equals(NumericSeries.from_json(a.to_json()))
        assert not a.equals(a.to_json())
        ```

        Returns:
            True or False.
        """
    # -- Pickling and copying --
    def __reduce__(self) -> tuple[object, tuple[object, ...]]:
        """Support pickling: the object travels in a compact binary form of its tree, versioned and checked on loading as strictly as `from_json` checks JSON, in which a part shared within the tree is written once and loads shared again (a builder travels as the call that made it). Pickles written by earlier versions, which hold the JSON, still load."""
    def __copy__(self) -> IntegerConstant:
        """Return the object itself: objects never change, so a copy is the same object."""
    def __deepcopy__(self, memo: object, /) -> IntegerConstant:
        """Return the object itself: objects never change, so a copy is the same object."""

@final
class StringConstant:
    """An argument that is a text: either a literal value or a variable that the service binds at evaluation time.

    Pass it wherever the module accepts a value of this kind; a plain Python value becomes a literal on its own, so this class is mostly needed for variables.

    Example:
    ```python
    limit = StringConstant.Reference("channel")
    template = limit.to_json()
    ```
    """
    # -- Constructors --
    @staticmethod
    def Literal(literal: str) -> StringConstant:
        """A fixed text.

        Writes a `literal` node.

        Args:
            literal: The text. Accepts a str.

        Returns:
            A `StringConstant`.
        """
    @staticmethod
    def Reference(variable: str) -> StringConstant:
        """A variable, bound by the evaluating service, that stands for the value.

        Writes a `variable` node.

        Args:
            variable: The name of the variable. Accepts a str.

        Returns:
            A `StringConstant`.
        """
    # -- Templates and requests --
    def variables(self) -> list[str]:
        """The names of the context variables that the object refers to, each once, in bytewise order.

        A name counts wherever a value refers to a variable of the request's context: a constant made by `Reference` (`FloatConstant`, `IntegerConstant`, `StringConstant`), a series or duration made by `Reference`, a filter expression's base. Names local to an expression, the names of dataset references and everything inside a bound `ComputeNodeWithContext`, which carries its own context, do not count. Shared parts of the tree are read once.

        Returns:
            A new list of str, sorted by their UTF-8 bytes.
        """
    # -- Reading and writing --
    def to_json(self, indent: int | None = None) -> str:
        """Render the object as one compact line of JSON, ready to send to the compute service.

        With `indent` (an int of at least 0) the same tokens, byte for byte, are laid out on lines as `json.dumps(..., indent=indent, ensure_ascii=False)` lays them out; None (the default) keeps the compact text.

        Returns:
            A str holding the whole expression tree.

        Raises:
            MemoryError: when the text would be too large to hold.
            TypeError: when `indent` is neither None nor an int (a bool included).
            ValueError: when `indent` is negative.
        """
    @staticmethod
    def from_json(text: _JsonText, allow_unknown: bool = False) -> StringConstant:
        """Read an object of this class back from the JSON that `to_json()` writes, or from any JSON text with the same meaning.

        Doubles are also read from the strings "NaN", "Infinity" and "-Infinity" (and written back as null). By default a union tag, enum value or record field that this version does not know is refused. With `allow_unknown=True` it is kept and written back unchanged: an unknown union variant, anywhere in the tree, becomes an object of the expected class that combines, pickles and copies like any other; unknown enum values must have the conventions' form (upper-case letters, digits and underscores, starting with a letter); unknown fields are written after the known ones. `variables()` and `with_context` cannot see names inside an unknown variant. See the "Reading and storing" documentation.

        Args:
            text: The JSON, as text or as UTF-8 bytes. Accepts a str, or UTF-8 in bytes, a bytearray or any other bytes-like object.
            allow_unknown: Whether to keep what this version does not know rather than refuse it. Accepts True or False. Defaults to `False`.

        Returns:
            A new object that writes the same JSON (in its canonical form) and behaves like the one that wrote it.

        Raises:
            ValueError: when the text is not JSON or does not describe this kind of object; the message names the position or the JSON path.
        """
    # -- Looking at objects --
    def __repr__(self) -> str:
        """A one-line view of the object for people: its class and its tree in a compact functional form, at most 300 characters (cut with `…`).

        Each node shows as its wire tag with its fields (`gt(threshold=10.0)`); a literal shows as its value (`2.0`, `'speed'`), a variable as `$name`, strings quoted with every control, line-breaking and bidirectional character escaped, and non-finite floats as `nan`, `inf` and `-inf`. Two different trees whose reprs are not cut never print alike. A builder shows the call that made it; a `ComputeNodeWithContext` the names it binds and its series. The cost follows the length of the text, not the size of the tree.

        Example:
        ```python
        print(repr(NumericSeries.Reference("speed") * 2))
        ```

        Returns:
            A `str`.
        """
    def tree(self, max_nodes: int = 1000) -> str:
        """The tree of the object as indented text, one node per line, in the vocabulary of its repr.

        Each node shows its tag and the fields that hold no node; the fields that do follow on the lines below, indented, each with its path (`input=`, `inputs[1]=`). A node that occurs more than once is written in full the first time, with a label (`#1 ...`), and as its label after that, so a tree that shares its parts prints at the cost of its distinct nodes. `max_nodes` (an int of at least 0) is the most distinct nodes written; when more remain, the last line is "… N more nodes", N counting the distinct nodes not written.

        Example:
        ```python
        x = NumericSeries.Reference("x")
        for _ in range(3):
            x = x + x
        print(x.tree())
        ```

        Returns:
            A str of lines separated by newlines.

        Raises:
            TypeError: when `max_nodes` is not an int (a bool included).
            ValueError: when `max_nodes` is negative.
        """
    def _repr_html_(self) -> str:
        """The tree of `tree()` as HTML for notebooks: nested, collapsible `<details>` elements, the first two levels open, at most 1,000 nodes.

        Every text is escaped and the HTML holds no script.

        Returns:
            A str of HTML.
        """
    def equals(self, other: object) -> bool:
        """Whether `other` is an object of the same class that writes the same JSON.

        Compares the trees themselves, without writing them: parts shared by both are equal at once, and each pair of distinct nodes is compared at most once, so trees that share their parts compare at the cost of their distinct nodes. Never raises for any `other` (only `MemoryError` and what a signal handler raises get through). `==` is left as it is: on numeric series it builds a `BooleanSeries`.

        Example:
        ```python
        a = NumericSeries.Reference("speed") * 2
        assert a.equals(NumericSeries.from_json(a.to_json()))
        assert not a.equals(a.to_json())
        ```

        Returns:
            True or False.
        """
    # -- Pickling and copying --
    def __reduce__(self) -> tuple[object, tuple[object, ...]]:
        """Support pickling: the object travels in a compact binary form of its tree, versioned and checked on loading as strictly as `from_json` checks JSON, in which a part shared within the tree is written once and loads shared again (a builder travels as the call that made it). Pickles written by earlier versions, which hold the JSON, still load."""
    def __copy__(self) -> StringConstant:
        """Return the object itself: objects never change, so a copy is the same object."""
    def __deepcopy__(self, memo: object, /) -> StringConstant:
        """Return the object itself: objects never change, so a copy is the same object."""

@final
class Dataset:
    """Where series are read from: a run, an asset, a saved dataset, or a combination of these.

    Pass a dataset to the selections `NumericSeries.SelectNumeric`, `NumericSeries.SelectNumericProperty` and `CategoricalSeries.SelectCategoricalProperty`.

    Example:
    ```python
    run = Dataset.Run("ri.run.42").time_shift(Duration.Hours(-1))
    speed = NumericSeries.SelectNumeric(name="speed", dataset=run)
    ```
    """
    # -- Constructors --
    @staticmethod
    def Run(rid: _StringInput) -> Dataset:
        """The data of a run, identified by its resource identifier.

        Writes a `run` node.

        Args:
            rid: The resource identifier, passed on unchanged. Accepts a `StringConstant` or a str.

        Returns:
            A `Dataset`.
        """
    @staticmethod
    def Asset(rid: _StringInput) -> Dataset:
        """The data of an asset, identified by its resource identifier.

        Writes an `asset` node.

        Args:
            rid: The resource identifier, passed on unchanged. Accepts a `StringConstant` or a str.

        Returns:
            A `Dataset`.
        """
    @staticmethod
    def Saved(rid: _StringInput) -> Dataset:
        """The data of a saved dataset, identified by its resource identifier.

        Writes a `saved` node.

        Args:
            rid: The resource identifier, passed on unchanged. Accepts a `StringConstant` or a str.

        Returns:
            A `Dataset`.
        """
    @staticmethod
    def Combine(inputs: Sequence[Dataset]) -> Dataset:
        """The data of several datasets together.

        Writes a `combine` node.

        Args:
            inputs: The datasets to combine. Accepts a sequence (not a str) of a `Dataset`.

        Returns:
            A `Dataset`.
        """
    # -- Transforms --
    def tag(self, key: _StringInput, value: _StringInput) -> Dataset:
        """This dataset restricted by a tag: a key and the value it must have.

        Tagging twice applies both tags.

        Writes a `tag` node.

        Args:
            key: The tag key. Accepts a `StringConstant` or a str.
            value: The tag value. Accepts a `StringConstant` or a str.

        Returns:
            A `Dataset`.
        """
    def time_shift(self, offset: _DurationInput) -> Dataset:
        """This dataset with all its timestamps moved by a duration.

        Writes a `timeShift` node.

        Args:
            offset: How far to move; a positive duration moves points later, a negative one earlier. Accepts a `Duration` or a `datetime.timedelta` (made the `Duration` of the largest unit that represents it exactly with a 32-bit count).

        Returns:
            A `Dataset`.
        """
    # -- Templates and requests --
    def variables(self) -> list[str]:
        """The names of the context variables that the object refers to, each once, in bytewise order.

        A name counts wherever a value refers to a variable of the request's context: a constant made by `Reference` (`FloatConstant`, `IntegerConstant`, `StringConstant`), a series or duration made by `Reference`, a filter expression's base. Names local to an expression, the names of dataset references and everything inside a bound `ComputeNodeWithContext`, which carries its own context, do not count. Shared parts of the tree are read once.

        Returns:
            A new list of str, sorted by their UTF-8 bytes.
        """
    # -- Reading and writing --
    def to_json(self, indent: int | None = None) -> str:
        """Render the object as one compact line of JSON, ready to send to the compute service.

        With `indent` (an int of at least 0) the same tokens, byte for byte, are laid out on lines as `json.dumps(..., indent=indent, ensure_ascii=False)` lays them out; None (the default) keeps the compact text.

        Returns:
            A str holding the whole expression tree.

        Raises:
            MemoryError: when the text would be too large to hold.
            TypeError: when `indent` is neither None nor an int (a bool included).
            ValueError: when `indent` is negative.
        """
    @staticmethod
    def from_json(text: _JsonText, allow_unknown: bool = False) -> Dataset:
        """Read an object of this class back from the JSON that `to_json()` writes, or from any JSON text with the same meaning.

        Doubles are also read from the strings "NaN", "Infinity" and "-Infinity" (and written back as null). By default a union tag, enum value or record field that this version does not know is refused. With `allow_unknown=True` it is kept and written back unchanged: an unknown union variant, anywhere in the tree, becomes an object of the expected class that combines, pickles and copies like any other; unknown enum values must have the conventions' form (upper-case letters, digits and underscores, starting with a letter); unknown fields are written after the known ones. `variables()` and `with_context` cannot see names inside an unknown variant. See the "Reading and storing" documentation.

        Args:
            text: The JSON, as text or as UTF-8 bytes. Accepts a str, or UTF-8 in bytes, a bytearray or any other bytes-like object.
            allow_unknown: Whether to keep what this version does not know rather than refuse it. Accepts True or False. Defaults to `False`.

        Returns:
            A new object that writes the same JSON (in its canonical form) and behaves like the one that wrote it.

        Raises:
            ValueError: when the text is not JSON or does not describe this kind of object; the message names the position or the JSON path.
        """
    # -- Looking at objects --
    def __repr__(self) -> str:
        """A one-line view of the object for people: its class and its tree in a compact functional form, at most 300 characters (cut with `…`).

        Each node shows as its wire tag with its fields (`gt(threshold=10.0)`); a literal shows as its value (`2.0`, `'speed'`), a variable as `$name`, strings quoted with every control, line-breaking and bidirectional character escaped, and non-finite floats as `nan`, `inf` and `-inf`. Two different trees whose reprs are not cut never print alike. A builder shows the call that made it; a `ComputeNodeWithContext` the names it binds and its series. The cost follows the length of the text, not the size of the tree.

        Example:
        ```python
        print(repr(NumericSeries.Reference("speed") * 2))
        ```

        Returns:
            A `str`.
        """
    def tree(self, max_nodes: int = 1000) -> str:
        """The tree of the object as indented text, one node per line, in the vocabulary of its repr.

        Each node shows its tag and the fields that hold no node; the fields that do follow on the lines below, indented, each with its path (`input=`, `inputs[1]=`). A node that occurs more than once is written in full the first time, with a label (`#1 ...`), and as its label after that, so a tree that shares its parts prints at the cost of its distinct nodes. `max_nodes` (an int of at least 0) is the most distinct nodes written; when more remain, the last line is "… N more nodes", N counting the distinct nodes not written.

        Example:
        ```python
        x = NumericSeries.Reference("x")
        for _ in range(3):
            x = x + x
        print(x.tree())
        ```

        Returns:
            A str of lines separated by newlines.

        Raises:
            TypeError: when `max_nodes` is not an int (a bool included).
            ValueError: when `max_nodes` is negative.
        """
    def _repr_html_(self) -> str:
        """The tree of `tree()` as HTML for notebooks: nested, collapsible `<details>` elements, the first two levels open, at most 1,000 nodes.

        Every text is escaped and the HTML holds no script.

        Returns:
            A str of HTML.
        """
    def equals(self, other: object) -> bool:
        """Whether `other` is an object of the same class that writes the same JSON.

        Compares the trees themselves, without writing them: parts shared by both are equal at once, and each pair of distinct nodes is compared at most once, so trees that share their parts compare at the cost of their distinct nodes. Never raises for any `other` (only `MemoryError` and what a signal handler raises get through). `==` is left as it is: on numeric series it builds a `BooleanSeries`.

        Example:
        ```python
        a = NumericSeries.Reference("speed") * 2
        assert a.equals(NumericSeries.from_json(a.to_json()))
        assert not a.equals(a.to_json())
        ```

        Returns:
            True or False.
        """
    # -- Pickling and copying --
    def __reduce__(self) -> tuple[object, tuple[object, ...]]:
        """Support pickling: the object travels in a compact binary form of its tree, versioned and checked on loading as strictly as `from_json` checks JSON, in which a part shared within the tree is written once and loads shared again (a builder travels as the call that made it). Pickles written by earlier versions, which hold the JSON, still load."""
    def __copy__(self) -> Dataset:
        """Return the object itself: objects never change, so a copy is the same object."""
    def __deepcopy__(self, memo: object, /) -> Dataset:
        """Return the object itself: objects never change, so a copy is the same object."""

@final
class Sampling:
    """How to thin out the points read from a channel, to read less data."""
    # -- Constructors --
    @staticmethod
    def EveryNthPerSeries(n: _IntegerInput) -> Sampling:
        """Read every n-th point of each series.

        Writes an `everyNthPerSeries` node.

        Args:
            n: The step: 10 reads one point in ten. Accepts an int (a literal must lie in the signed 32-bit range) or an `IntegerConstant`.

        Returns:
            A `Sampling`.

        Raises:
            OverflowError: when a Python int given for a count lies outside the signed 32-bit range.
        """
    @staticmethod
    def HashSubsample(n: _IntegerInput) -> Sampling:
        """Read a subset of about one point in n, chosen by hashing the points.

        Writes a `hashSubsample` node.

        Args:
            n: The thinning factor. Accepts an int (a literal must lie in the signed 32-bit range) or an `IntegerConstant`.

        Returns:
            A `Sampling`.

        Raises:
            OverflowError: when a Python int given for a count lies outside the signed 32-bit range.
        """
    # -- Templates and requests --
    def variables(self) -> list[str]:
        """The names of the context variables that the object refers to, each once, in bytewise order.

        A name counts wherever a value refers to a variable of the request's context: a constant made by `Reference` (`FloatConstant`, `IntegerConstant`, `StringConstant`), a series or duration made by `Reference`, a filter expression's base. Names local to an expression, the names of dataset references and everything inside a bound `ComputeNodeWithContext`, which carries its own context, do not count. Shared parts of the tree are read once.

        Returns:
            A new list of str, sorted by their UTF-8 bytes.
        """
    # -- Reading and writing --
    def to_json(self, indent: int | None = None) -> str:
        """Render the object as one compact line of JSON, ready to send to the compute service.

        With `indent` (an int of at least 0) the same tokens, byte for byte, are laid out on lines as `json.dumps(..., indent=indent, ensure_ascii=False)` lays them out; None (the default) keeps the compact text.

        Returns:
            A str holding the whole expression tree.

        Raises:
            MemoryError: when the text would be too large to hold.
            TypeError: when `indent` is neither None nor an int (a bool included).
            ValueError: when `indent` is negative.
        """
    @staticmethod
    def from_json(text: _JsonText, allow_unknown: bool = False) -> Sampling:
        """Read an object of this class back from the JSON that `to_json()` writes, or from any JSON text with the same meaning.

        Doubles are also read from the strings "NaN", "Infinity" and "-Infinity" (and written back as null). By default a union tag, enum value or record field that this version does not know is refused. With `allow_unknown=True` it is kept and written back unchanged: an unknown union variant, anywhere in the tree, becomes an object of the expected class that combines, pickles and copies like any other; unknown enum values must have the conventions' form (upper-case letters, digits and underscores, starting with a letter); unknown fields are written after the known ones. `variables()` and `with_context` cannot see names inside an unknown variant. See the "Reading and storing" documentation.

        Args:
            text: The JSON, as text or as UTF-8 bytes. Accepts a str, or UTF-8 in bytes, a bytearray or any other bytes-like object.
            allow_unknown: Whether to keep what this version does not know rather than refuse it. Accepts True or False. Defaults to `False`.

        Returns:
            A new object that writes the same JSON (in its canonical form) and behaves like the one that wrote it.

        Raises:
            ValueError: when the text is not JSON or does not describe this kind of object; the message names the position or the JSON path.
        """
    # -- Looking at objects --
    def __repr__(self) -> str:
        """A one-line view of the object for people: its class and its tree in a compact functional form, at most 300 characters (cut with `…`).

        Each node shows as its wire tag with its fields (`gt(threshold=10.0)`); a literal shows as its value (`2.0`, `'speed'`), a variable as `$name`, strings quoted with every control, line-breaking and bidirectional character escaped, and non-finite floats as `nan`, `inf` and `-inf`. Two different trees whose reprs are not cut never print alike. A builder shows the call that made it; a `ComputeNodeWithContext` the names it binds and its series. The cost follows the length of the text, not the size of the tree.

        Example:
        ```python
        print(repr(NumericSeries.Reference("speed") * 2))
        ```

        Returns:
            A `str`.
        """
    def tree(self, max_nodes: int = 1000) -> str:
        """The tree of the object as indented text, one node per line, in the vocabulary of its repr.

        Each node shows its tag and the fields that hold no node; the fields that do follow on the lines below, indented, each with its path (`input=`, `inputs[1]=`). A node that occurs more than once is written in full the first time, with a label (`#1 ...`), and as its label after that, so a tree that shares its parts prints at the cost of its distinct nodes. `max_nodes` (an int of at least 0) is the most distinct nodes written; when more remain, the last line is "… N more nodes", N counting the distinct nodes not written.

        Example:
        ```python
        x = NumericSeries.Reference("x")
        for _ in range(3):
            x = x + x
        print(x.tree())
        ```

        Returns:
            A str of lines separated by newlines.

        Raises:
            TypeError: when `max_nodes` is not an int (a bool included).
            ValueError: when `max_nodes` is negative.
        """
    def _repr_html_(self) -> str:
        """The tree of `tree()` as HTML for notebooks: nested, collapsible `<details>` elements, the first two levels open, at most 1,000 nodes.

        Every text is escaped and the HTML holds no script.

        Returns:
            A str of HTML.
        """
    def equals(self, other: object) -> bool:
        """Whether `other` is an object of the same class that writes the same JSON.

        Compares the trees themselves, without writing them: parts shared by both are equal at once, and each pair of distinct nodes is compared at most once, so trees that share their parts compare at the cost of their distinct nodes. Never raises for any `other` (only `MemoryError` and what a signal handler raises get through). `==` is left as it is: on numeric series it builds a `BooleanSeries`.

        Example:
        ```python
        a = NumericSeries.Reference("speed") * 2
        assert a.equals(NumericSeries.from_json(a.to_json()))
        assert not a.equals(a.to_json())
        ```

        Returns:
            True or False.
        """
    # -- Pickling and copying --
    def __reduce__(self) -> tuple[object, tuple[object, ...]]:
        """Support pickling: the object travels in a compact binary form of its tree, versioned and checked on loading as strictly as `from_json` checks JSON, in which a part shared within the tree is written once and loads shared again (a builder travels as the call that made it). Pickles written by earlier versions, which hold the JSON, still load."""
    def __copy__(self) -> Sampling:
        """Return the object itself: objects never change, so a copy is the same object."""
    def __deepcopy__(self, memo: object, /) -> Sampling:
        """Return the object itself: objects never change, so a copy is the same object."""

@final
class BooleanSeries:
    """A condition over time: true or false at every point, made by comparing numeric series.

    Combine conditions with `&` and `|`; a condition has no truth value, so `and`, `or`, `not`, `if` and chained comparisons such as `1 < s < 2` raise TypeError instead of silently keeping one side. Turn a condition into time ranges with `ranges`, or use it in `filter_where` and `IfElse`.

    Example:
    ```python
    speed = NumericSeries.Reference("speed")
    cruising = ((speed > 80) & (speed < 120)).ranges(min_duration=Duration.Minutes(1))
    ```
    """
    # -- Ranges --
    def ranges(
        self,
        min_points: _IntegerInput | None = None,
        min_duration: _DurationInput | None = None,
        range_start: _RangeStart | None = None,
    ) -> RangeSeries:
        """The time ranges where the condition holds.

        Writes a `booleanRanges` node.

        Args:
            min_points: The fewest consecutive points that must satisfy the condition for a range to count. None sets no minimum. Accepts an int (a literal must lie in the signed 32-bit range) or an `IntegerConstant`, or None. Optional: may be omitted or None.
            min_duration: The shortest time the condition must hold for a range to count. None sets no minimum. Accepts a `Duration` or a `datetime.timedelta` (made the `Duration` of the largest unit that represents it exactly with a 32-bit count), or None. Optional: may be omitted or None.
            range_start: Where a range begins when a minimum applies: where the condition starts to hold, or where the minimum is met. None leaves it to the service. Accepts one of the texts `"condition_start"`, `"persistence_start"`, or None. Optional: may be omitted or None.

        Returns:
            A `RangeSeries`.

        Raises:
            OverflowError: when a Python int given for a count lies outside the signed 32-bit range.
            ValueError: when an option text is not one of the accepted texts; notes name the parameter and list the accepted texts.
        """
    # -- Templates and requests --
    def variables(self) -> list[str]:
        """The names of the context variables that the object refers to, each once, in bytewise order.

        A name counts wherever a value refers to a variable of the request's context: a constant made by `Reference` (`FloatConstant`, `IntegerConstant`, `StringConstant`), a series or duration made by `Reference`, a filter expression's base. Names local to an expression, the names of dataset references and everything inside a bound `ComputeNodeWithContext`, which carries its own context, do not count. Shared parts of the tree are read once.

        Returns:
            A new list of str, sorted by their UTF-8 bytes.
        """
    # -- Reading and writing --
    def to_json(self, indent: int | None = None) -> str:
        """Render the object as one compact line of JSON, ready to send to the compute service.

        With `indent` (an int of at least 0) the same tokens, byte for byte, are laid out on lines as `json.dumps(..., indent=indent, ensure_ascii=False)` lays them out; None (the default) keeps the compact text.

        Returns:
            A str holding the whole expression tree.

        Raises:
            MemoryError: when the text would be too large to hold.
            TypeError: when `indent` is neither None nor an int (a bool included).
            ValueError: when `indent` is negative.
        """
    @staticmethod
    def from_json(text: _JsonText, allow_unknown: bool = False) -> BooleanSeries:
        """Read an object of this class back from the JSON that `to_json()` writes, or from any JSON text with the same meaning.

        Doubles are also read from the strings "NaN", "Infinity" and "-Infinity" (and written back as null). By default a union tag, enum value or record field that this version does not know is refused. With `allow_unknown=True` it is kept and written back unchanged: an unknown union variant, anywhere in the tree, becomes an object of the expected class that combines, pickles and copies like any other; unknown enum values must have the conventions' form (upper-case letters, digits and underscores, starting with a letter); unknown fields are written after the known ones. `variables()` and `with_context` cannot see names inside an unknown variant. See the "Reading and storing" documentation.

        Args:
            text: The JSON, as text or as UTF-8 bytes. Accepts a str, or UTF-8 in bytes, a bytearray or any other bytes-like object.
            allow_unknown: Whether to keep what this version does not know rather than refuse it. Accepts True or False. Defaults to `False`.

        Returns:
            A new object that writes the same JSON (in its canonical form) and behaves like the one that wrote it.

        Raises:
            ValueError: when the text is not JSON or does not describe this kind of object; the message names the position or the JSON path.
        """
    # -- Looking at objects --
    def __repr__(self) -> str:
        """A one-line view of the object for people: its class and its tree in a compact functional form, at most 300 characters (cut with `…`).

        Each node shows as its wire tag with its fields (`gt(threshold=10.0)`); a literal shows as its value (`2.0`, `'speed'`), a variable as `$name`, strings quoted with every control, line-breaking and bidirectional character escaped, and non-finite floats as `nan`, `inf` and `-inf`. Two different trees whose reprs are not cut never print alike. A builder shows the call that made it; a `ComputeNodeWithContext` the names it binds and its series. The cost follows the length of the text, not the size of the tree.

        Example:
        ```python
        print(repr(NumericSeries.Reference("speed") * 2))
        ```

        Returns:
            A `str`.
        """
    def tree(self, max_nodes: int = 1000) -> str:
        """The tree of the object as indented text, one node per line, in the vocabulary of its repr.

        Each node shows its tag and the fields that hold no node; the fields that do follow on the lines below, indented, each with its path (`input=`, `inputs[1]=`). A node that occurs more than once is written in full the first time, with a label (`#1 ...`), and as its label after that, so a tree that shares its parts prints at the cost of its distinct nodes. `max_nodes` (an int of at least 0) is the most distinct nodes written; when more remain, the last line is "… N more nodes", N counting the distinct nodes not written.

        Example:
        ```python
        x = NumericSeries.Reference("x")
        for _ in range(3):
            x = x + x
        print(x.tree())
        ```

        Returns:
            A str of lines separated by newlines.

        Raises:
            TypeError: when `max_nodes` is not an int (a bool included).
            ValueError: when `max_nodes` is negative.
        """
    def _repr_html_(self) -> str:
        """The tree of `tree()` as HTML for notebooks: nested, collapsible `<details>` elements, the first two levels open, at most 1,000 nodes.

        Every text is escaped and the HTML holds no script.

        Returns:
            A str of HTML.
        """
    def equals(self, other: object) -> bool:
        """Whether `other` is an object of the same class that writes the same JSON.

        Compares the trees themselves, without writing them: parts shared by both are equal at once, and each pair of distinct nodes is compared at most once, so trees that share their parts compare at the cost of their distinct nodes. Never raises for any `other` (only `MemoryError` and what a signal handler raises get through). `==` is left as it is: on numeric series it builds a `BooleanSeries`.

        Example:
        ```python
        a = NumericSeries.Reference("speed") * 2
        assert a.equals(NumericSeries.from_json(a.to_json()))
        assert not a.equals(a.to_json())
        ```

        Returns:
            True or False.
        """
    # -- Operators --
    def __and__(self, other: BooleanSeries, /) -> BooleanSeries:
        """A condition true where both conditions hold: `self & other`.

        Writes an `and` node.

        Args:
            other: The other condition. Accepts BooleanSeries.

        Returns:
            A `BooleanSeries`.
        """
    def __rand__(self, other: BooleanSeries, /) -> BooleanSeries:
        """A condition true where both conditions hold, with this one on the right: `other & self`.

        Writes an `and` node.

        Args:
            other: The other condition. Accepts BooleanSeries.

        Returns:
            A `BooleanSeries`.
        """
    def __or__(self, other: BooleanSeries, /) -> BooleanSeries:
        """A condition true where either condition holds: `self | other`.

        Writes an `or` node.

        Args:
            other: The other condition. Accepts BooleanSeries.

        Returns:
            A `BooleanSeries`.
        """
    def __ror__(self, other: BooleanSeries, /) -> BooleanSeries:
        """A condition true where either condition holds, with this one on the right: `other | self`.

        Writes an `or` node.

        Args:
            other: The other condition. Accepts BooleanSeries.

        Returns:
            A `BooleanSeries`.
        """
    def __bool__(self) -> NoReturn:
        """Refuse to give a condition a truth value.

        The condition is evaluated by the service, so Python cannot know whether it holds: write `&`, `|` and explicit comparisons instead of `and`, `or`, `not` and `if`.

        Raises:
            TypeError: always, with a message that names the replacement.
        """
    # -- Pickling and copying --
    def __reduce__(self) -> tuple[object, tuple[object, ...]]:
        """Support pickling: the object travels in a compact binary form of its tree, versioned and checked on loading as strictly as `from_json` checks JSON, in which a part shared within the tree is written once and loads shared again (a builder travels as the call that made it). Pickles written by earlier versions, which hold the JSON, still load."""
    def __copy__(self) -> BooleanSeries:
        """Return the object itself: objects never change, so a copy is the same object."""
    def __deepcopy__(self, memo: object, /) -> BooleanSeries:
        """Return the object itself: objects never change, so a copy is the same object."""

@final
class NumericAggregationBuilder:
    """A pending aggregation of a numeric series (by groups or over a rolling window), waiting for its function.

    Made by `group_by`, `rolling_time` or `rolling_points` of a `NumericSeries`; each method names the aggregation function and gives the aggregated series. One builder can be finished several times.

    Example:
    ```python
    speed = NumericSeries.Reference("speed")
    window = speed.rolling_time(Duration.Seconds(30)); low, high = window.min(), window.max()
    ```
    """
    # -- Aggregation --
    def sum(self) -> NumericSeries:
        """The sum of each group or window.

        Writes a `numericAggregation` node.

        Returns:
            A `NumericSeries`.
        """
    def mean(self) -> NumericSeries:
        """The mean of each group or window.

        Writes a `numericAggregation` node.

        Returns:
            A `NumericSeries`.
        """
    def min(self) -> NumericSeries:
        """The smallest value of each group or window.

        Writes a `numericAggregation` node.

        Returns:
            A `NumericSeries`.
        """
    def max(self) -> NumericSeries:
        """The largest value of each group or window.

        Writes a `numericAggregation` node.

        Returns:
            A `NumericSeries`.
        """
    def std(self) -> NumericSeries:
        """The standard deviation of each group or window.

        Writes a `numericAggregation` node.

        Returns:
            A `NumericSeries`.
        """
    def root_mean_square(self) -> NumericSeries:
        """The root mean square of each group or window.

        Writes a `numericAggregation` node.

        Returns:
            A `NumericSeries`.
        """
    def count(self) -> NumericSeries:
        """The number of points in each group or window.

        Writes a `numericAggregation` node.

        Returns:
            A `NumericSeries`.
        """
    def percentile(self, percentile: _FloatInput) -> NumericSeries:
        """A percentile of each group or window.

        Writes a `numericAggregation` node.

        Args:
            percentile: Which percentile, from 0 to 100 (50 is the median). Accepts a `FloatConstant` or a number.

        Returns:
            A `NumericSeries`.
        """
    def numeric_aggregation(self, operator: NumericAggregationOperator) -> NumericSeries:
        """Aggregate each group or window with a function given as an object.

        Writes a `numericAggregation` node.

        Args:
            operator: The aggregation function. Accepts a `NumericAggregationOperator`.

        Returns:
            A `NumericSeries`.
        """
    def udf(self, source: UdfSource) -> NumericSeries:
        """Aggregate each group or window with a user-defined function that gives a number.

        Writes a `numericAggregation` node.

        Args:
            source: The function's source code. Accepts a `UdfSource`.

        Returns:
            A `NumericSeries`.
        """
    def rust_udf(self, source_code: str) -> NumericSeries:
        """Aggregate each group or window with a user-defined function, written in Rust, that gives a number.

        Writes a `numericAggregation` node.

        Args:
            source_code: The Rust source of the function, passed to the service unchanged. Accepts a str.

        Returns:
            A `NumericSeries`.
        """
    def enum_udf(self, source: UdfSource) -> CategoricalSeries:
        """Aggregate each group or window with a user-defined function that gives a label.

        Writes an `enumAggregation` node.

        Args:
            source: The function's source code. Accepts a `UdfSource`.

        Returns:
            A `CategoricalSeries`.
        """
    def rust_enum_udf(self, source_code: str) -> CategoricalSeries:
        """Aggregate each group or window with a user-defined function, written in Rust, that gives a label.

        Writes an `enumAggregation` node.

        Args:
            source_code: The Rust source of the function, passed to the service unchanged. Accepts a str.

        Returns:
            A `CategoricalSeries`.
        """
    # -- Templates and requests --
    def variables(self) -> list[str]:
        """The names of the context variables that the object refers to, each once, in bytewise order.

        A name counts wherever a value refers to a variable of the request's context: a constant made by `Reference` (`FloatConstant`, `IntegerConstant`, `StringConstant`), a series or duration made by `Reference`, a filter expression's base. Names local to an expression, the names of dataset references and everything inside a bound `ComputeNodeWithContext`, which carries its own context, do not count. Shared parts of the tree are read once.

        Returns:
            A new list of str, sorted by their UTF-8 bytes.
        """
    # -- Reading and writing --
    def to_json(self, indent: int | None = None) -> str:
        """Render the object as one compact line of JSON, ready to send to the compute service.

        With `indent` (an int of at least 0) the same tokens, byte for byte, are laid out on lines as `json.dumps(..., indent=indent, ensure_ascii=False)` lays them out; None (the default) keeps the compact text.

        Returns:
            A str holding the whole expression tree.

        Raises:
            MemoryError: when the text would be too large to hold.
            TypeError: when `indent` is neither None nor an int (a bool included).
            ValueError: when `indent` is negative.
        """
    @staticmethod
    def from_json(text: _JsonText, allow_unknown: bool = False) -> NumericAggregationBuilder:
        """Read an object of this class back from the JSON that `to_json()` writes, or from any JSON text with the same meaning.

        Doubles are also read from the strings "NaN", "Infinity" and "-Infinity" (and written back as null). By default a union tag, enum value or record field that this version does not know is refused. With `allow_unknown=True` it is kept and written back unchanged: an unknown union variant, anywhere in the tree, becomes an object of the expected class that combines, pickles and copies like any other; unknown enum values must have the conventions' form (upper-case letters, digits and underscores, starting with a letter); unknown fields are written after the known ones. `variables()` and `with_context` cannot see names inside an unknown variant. See the "Reading and storing" documentation.

        Args:
            text: The JSON, as text or as UTF-8 bytes. Accepts a str, or UTF-8 in bytes, a bytearray or any other bytes-like object.
            allow_unknown: Whether to keep what this version does not know rather than refuse it. Accepts True or False. Defaults to `False`.

        Returns:
            A new object that writes the same JSON (in its canonical form) and behaves like the one that wrote it.

        Raises:
            ValueError: when the text is not JSON or does not describe this kind of object; the message names the position or the JSON path.
        """
    # -- Looking at objects --
    def __repr__(self) -> str:
        """A one-line view of the object for people: its class and its tree in a compact functional form, at most 300 characters (cut with `…`).

        Each node shows as its wire tag with its fields (`gt(threshold=10.0)`); a literal shows as its value (`2.0`, `'speed'`), a variable as `$name`, strings quoted with every control, line-breaking and bidirectional character escaped, and non-finite floats as `nan`, `inf` and `-inf`. Two different trees whose reprs are not cut never print alike. A builder shows the call that made it; a `ComputeNodeWithContext` the names it binds and its series. The cost follows the length of the text, not the size of the tree.

        Example:
        ```python
        print(repr(NumericSeries.Reference("speed") * 2))
        ```

        Returns:
            A `str`.
        """
    def tree(self, max_nodes: int = 1000) -> str:
        """The tree of the object as indented text, one node per line, in the vocabulary of its repr.

        Each node shows its tag and the fields that hold no node; the fields that do follow on the lines below, indented, each with its path (`input=`, `inputs[1]=`). A node that occurs more than once is written in full the first time, with a label (`#1 ...`), and as its label after that, so a tree that shares its parts prints at the cost of its distinct nodes. `max_nodes` (an int of at least 0) is the most distinct nodes written; when more remain, the last line is "… N more nodes", N counting the distinct nodes not written.

        Example:
        ```python
        x = NumericSeries.Reference("x")
        for _ in range(3):
            x = x + x
        print(x.tree())
        ```

        Returns:
            A str of lines separated by newlines.

        Raises:
            TypeError: when `max_nodes` is not an int (a bool included).
            ValueError: when `max_nodes` is negative.
        """
    def _repr_html_(self) -> str:
        """The tree of `tree()` as HTML for notebooks: nested, collapsible `<details>` elements, the first two levels open, at most 1,000 nodes.

        Every text is escaped and the HTML holds no script.

        Returns:
            A str of HTML.
        """
    def equals(self, other: object) -> bool:
        """Whether `other` is an object of the same class that writes the same JSON.

        Compares the trees themselves, without writing them: parts shared by both are equal at once, and each pair of distinct nodes is compared at most once, so trees that share their parts compare at the cost of their distinct nodes. Never raises for any `other` (only `MemoryError` and what a signal handler raises get through). `==` is left as it is: on numeric series it builds a `BooleanSeries`.

        Example:
        ```python
        a = NumericSeries.Reference("speed") * 2
        assert a.equals(NumericSeries.from_json(a.to_json()))
        assert not a.equals(a.to_json())
        ```

        Returns:
            True or False.
        """
    # -- Pickling and copying --
    def __reduce__(self) -> tuple[object, tuple[object, ...]]:
        """Support pickling: the object travels in a compact binary form of its tree, versioned and checked on loading as strictly as `from_json` checks JSON, in which a part shared within the tree is written once and loads shared again (a builder travels as the call that made it). Pickles written by earlier versions, which hold the JSON, still load."""
    def __copy__(self) -> NumericAggregationBuilder:
        """Return the object itself: objects never change, so a copy is the same object."""
    def __deepcopy__(self, memo: object, /) -> NumericAggregationBuilder:
        """Return the object itself: objects never change, so a copy is the same object."""

@final
class CategoricalAggregationBuilder:
    """A pending aggregation of a categorical series (by groups or over a rolling window), waiting for its function.

    Made by `group_by`, `rolling_time` or `rolling_points` of a `CategoricalSeries`.
    """
    # -- Aggregation --
    def count(self) -> NumericSeries:
        """The number of points in each group or window.

        Writes a `numericAggregation` node.

        Returns:
            A `NumericSeries`.
        """
    def udf(self, source: UdfSource) -> NumericSeries:
        """Aggregate each group or window with a user-defined function that gives a number.

        Writes a `numericAggregation` node.

        Args:
            source: The function's source code. Accepts a `UdfSource`.

        Returns:
            A `NumericSeries`.
        """
    def rust_udf(self, source_code: str) -> NumericSeries:
        """Aggregate each group or window with a user-defined function, written in Rust, that gives a number.

        Writes a `numericAggregation` node.

        Args:
            source_code: The Rust source of the function, passed to the service unchanged. Accepts a str.

        Returns:
            A `NumericSeries`.
        """
    def enum_udf(self, source: UdfSource) -> CategoricalSeries:
        """Aggregate each group or window with a user-defined function that gives a label.

        Writes an `enumAggregation` node.

        Args:
            source: The function's source code. Accepts a `UdfSource`.

        Returns:
            A `CategoricalSeries`.
        """
    def rust_enum_udf(self, source_code: str) -> CategoricalSeries:
        """Aggregate each group or window with a user-defined function, written in Rust, that gives a label.

        Writes an `enumAggregation` node.

        Args:
            source_code: The Rust source of the function, passed to the service unchanged. Accepts a str.

        Returns:
            A `CategoricalSeries`.
        """
    def enum_aggregation(self, operator: EnumAggregationOperator) -> CategoricalSeries:
        """Aggregate each group or window with a function that picks a label.

        Writes an `enumAggregation` node.

        Args:
            operator: The aggregation function. Accepts an `EnumAggregationOperator`.

        Returns:
            A `CategoricalSeries`.
        """
    # -- Templates and requests --
    def variables(self) -> list[str]:
        """The names of the context variables that the object refers to, each once, in bytewise order.

        A name counts wherever a value refers to a variable of the request's context: a constant made by `Reference` (`FloatConstant`, `IntegerConstant`, `StringConstant`), a series or duration made by `Reference`, a filter expression's base. Names local to an expression, the names of dataset references and everything inside a bound `ComputeNodeWithContext`, which carries its own context, do not count. Shared parts of the tree are read once.

        Returns:
            A new list of str, sorted by their UTF-8 bytes.
        """
    # -- Reading and writing --
    def to_json(self, indent: int | None = None) -> str:
        """Render the object as one compact line of JSON, ready to send to the compute service.

        With `indent` (an int of at least 0) the same tokens, byte for byte, are laid out on lines as `json.dumps(..., indent=indent, ensure_ascii=False)` lays them out; None (the default) keeps the compact text.

        Returns:
            A str holding the whole expression tree.

        Raises:
            MemoryError: when the text would be too large to hold.
            TypeError: when `indent` is neither None nor an int (a bool included).
            ValueError: when `indent` is negative.
        """
    @staticmethod
    def from_json(text: _JsonText, allow_unknown: bool = False) -> CategoricalAggregationBuilder:
        """Read an object of this class back from the JSON that `to_json()` writes, or from any JSON text with the same meaning.

        Doubles are also read from the strings "NaN", "Infinity" and "-Infinity" (and written back as null). By default a union tag, enum value or record field that this version does not know is refused. With `allow_unknown=True` it is kept and written back unchanged: an unknown union variant, anywhere in the tree, becomes an object of the expected class that combines, pickles and copies like any other; unknown enum values must have the conventions' form (upper-case letters, digits and underscores, starting with a letter); unknown fields are written after the known ones. `variables()` and `with_context` cannot see names inside an unknown variant. See the "Reading and storing" documentation.

        Args:
            text: The JSON, as text or as UTF-8 bytes. Accepts a str, or UTF-8 in bytes, a bytearray or any other bytes-like object.
            allow_unknown: Whether to keep what this version does not know rather than refuse it. Accepts True or False. Defaults to `False`.

        Returns:
            A new object that writes the same JSON (in its canonical form) and behaves like the one that wrote it.

        Raises:
            ValueError: when the text is not JSON or does not describe this kind of object; the message names the position or the JSON path.
        """
    # -- Looking at objects --
    def __repr__(self) -> str:
        """A one-line view of the object for people: its class and its tree in a compact functional form, at most 300 characters (cut with `…`).

        Each node shows as its wire tag with its fields (`gt(threshold=10.0)`); a literal shows as its value (`2.0`, `'speed'`), a variable as `$name`, strings quoted with every control, line-breaking and bidirectional character escaped, and non-finite floats as `nan`, `inf` and `-inf`. Two different trees whose reprs are not cut never print alike. A builder shows the call that made it; a `ComputeNodeWithContext` the names it binds and its series. The cost follows the length of the text, not the size of the tree.

        Example:
        ```python
        print(repr(NumericSeries.Reference("speed") * 2))
        ```

        Returns:
            A `str`.
        """
    def tree(self, max_nodes: int = 1000) -> str:
        """The tree of the object as indented text, one node per line, in the vocabulary of its repr.

        Each node shows its tag and the fields that hold no node; the fields that do follow on the lines below, indented, each with its path (`input=`, `inputs[1]=`). A node that occurs more than once is written in full the first time, with a label (`#1 ...`), and as its label after that, so a tree that shares its parts prints at the cost of its distinct nodes. `max_nodes` (an int of at least 0) is the most distinct nodes written; when more remain, the last line is "… N more nodes", N counting the distinct nodes not written.

        Example:
        ```python
        x = NumericSeries.Reference("x")
        for _ in range(3):
            x = x + x
        print(x.tree())
        ```

        Returns:
            A str of lines separated by newlines.

        Raises:
            TypeError: when `max_nodes` is not an int (a bool included).
            ValueError: when `max_nodes` is negative.
        """
    def _repr_html_(self) -> str:
        """The tree of `tree()` as HTML for notebooks: nested, collapsible `<details>` elements, the first two levels open, at most 1,000 nodes.

        Every text is escaped and the HTML holds no script.

        Returns:
            A str of HTML.
        """
    def equals(self, other: object) -> bool:
        """Whether `other` is an object of the same class that writes the same JSON.

        Compares the trees themselves, without writing them: parts shared by both are equal at once, and each pair of distinct nodes is compared at most once, so trees that share their parts compare at the cost of their distinct nodes. Never raises for any `other` (only `MemoryError` and what a signal handler raises get through). `==` is left as it is: on numeric series it builds a `BooleanSeries`.

        Example:
        ```python
        a = NumericSeries.Reference("speed") * 2
        assert a.equals(NumericSeries.from_json(a.to_json()))
        assert not a.equals(a.to_json())
        ```

        Returns:
            True or False.
        """
    # -- Pickling and copying --
    def __reduce__(self) -> tuple[object, tuple[object, ...]]:
        """Support pickling: the object travels in a compact binary form of its tree, versioned and checked on loading as strictly as `from_json` checks JSON, in which a part shared within the tree is written once and loads shared again (a builder travels as the call that made it). Pickles written by earlier versions, which hold the JSON, still load."""
    def __copy__(self) -> CategoricalAggregationBuilder:
        """Return the object itself: objects never change, so a copy is the same object."""
    def __deepcopy__(self, memo: object, /) -> CategoricalAggregationBuilder:
        """Return the object itself: objects never change, so a copy is the same object."""

@final
class StructAggregationBuilder:
    """A pending aggregation of a struct series (by groups or over a rolling window), waiting for its function.

    Made by `group_by`, `rolling_time` or `rolling_points` of a `StructSeries`; records are aggregated by counting or by a user-defined function.
    """
    # -- Aggregation --
    def count(self) -> NumericSeries:
        """The number of points in each group or window.

        Writes a `numericAggregation` node.

        Returns:
            A `NumericSeries`.
        """
    def udf(self, source: UdfSource) -> NumericSeries:
        """Aggregate each group or window with a user-defined function that gives a number.

        Writes a `numericAggregation` node.

        Args:
            source: The function's source code. Accepts a `UdfSource`.

        Returns:
            A `NumericSeries`.
        """
    def rust_udf(self, source_code: str) -> NumericSeries:
        """Aggregate each group or window with a user-defined function, written in Rust, that gives a number.

        Writes a `numericAggregation` node.

        Args:
            source_code: The Rust source of the function, passed to the service unchanged. Accepts a str.

        Returns:
            A `NumericSeries`.
        """
    # -- Templates and requests --
    def variables(self) -> list[str]:
        """The names of the context variables that the object refers to, each once, in bytewise order.

        A name counts wherever a value refers to a variable of the request's context: a constant made by `Reference` (`FloatConstant`, `IntegerConstant`, `StringConstant`), a series or duration made by `Reference`, a filter expression's base. Names local to an expression, the names of dataset references and everything inside a bound `ComputeNodeWithContext`, which carries its own context, do not count. Shared parts of the tree are read once.

        Returns:
            A new list of str, sorted by their UTF-8 bytes.
        """
    # -- Reading and writing --
    def to_json(self, indent: int | None = None) -> str:
        """Render the object as one compact line of JSON, ready to send to the compute service.

        With `indent` (an int of at least 0) the same tokens, byte for byte, are laid out on lines as `json.dumps(..., indent=indent, ensure_ascii=False)` lays them out; None (the default) keeps the compact text.

        Returns:
            A str holding the whole expression tree.

        Raises:
            MemoryError: when the text would be too large to hold.
            TypeError: when `indent` is neither None nor an int (a bool included).
            ValueError: when `indent` is negative.
        """
    @staticmethod
    def from_json(text: _JsonText, allow_unknown: bool = False) -> StructAggregationBuilder:
        """Read an object of this class back from the JSON that `to_json()` writes, or from any JSON text with the same meaning.

        Doubles are also read from the strings "NaN", "Infinity" and "-Infinity" (and written back as null). By default a union tag, enum value or record field that this version does not know is refused. With `allow_unknown=True` it is kept and written back unchanged: an unknown union variant, anywhere in the tree, becomes an object of the expected class that combines, pickles and copies like any other; unknown enum values must have the conventions' form (upper-case letters, digits and underscores, starting with a letter); unknown fields are written after the known ones. `variables()` and `with_context` cannot see names inside an unknown variant. See the "Reading and storing" documentation.

        Args:
            text: The JSON, as text or as UTF-8 bytes. Accepts a str, or UTF-8 in bytes, a bytearray or any other bytes-like object.
            allow_unknown: Whether to keep what this version does not know rather than refuse it. Accepts True or False. Defaults to `False`.

        Returns:
            A new object that writes the same JSON (in its canonical form) and behaves like the one that wrote it.

        Raises:
            ValueError: when the text is not JSON or does not describe this kind of object; the message names the position or the JSON path.
        """
    # -- Looking at objects --
    def __repr__(self) -> str:
        """A one-line view of the object for people: its class and its tree in a compact functional form, at most 300 characters (cut with `…`).

        Each node shows as its wire tag with its fields (`gt(threshold=10.0)`); a literal shows as its value (`2.0`, `'speed'`), a variable as `$name`, strings quoted with every control, line-breaking and bidirectional character escaped, and non-finite floats as `nan`, `inf` and `-inf`. Two different trees whose reprs are not cut never print alike. A builder shows the call that made it; a `ComputeNodeWithContext` the names it binds and its series. The cost follows the length of the text, not the size of the tree.

        Example:
        ```python
        print(repr(NumericSeries.Reference("speed") * 2))
        ```

        Returns:
            A `str`.
        """
    def tree(self, max_nodes: int = 1000) -> str:
        """The tree of the object as indented text, one node per line, in the vocabulary of its repr.

        Each node shows its tag and the fields that hold no node; the fields that do follow on the lines below, indented, each with its path (`input=`, `inputs[1]=`). A node that occurs more than once is written in full the first time, with a label (`#1 ...`), and as its label after that, so a tree that shares its parts prints at the cost of its distinct nodes. `max_nodes` (an int of at least 0) is the most distinct nodes written; when more remain, the last line is "… N more nodes", N counting the distinct nodes not written.

        Example:
        ```python
        x = NumericSeries.Reference("x")
        for _ in range(3):
            x = x + x
        print(x.tree())
        ```

        Returns:
            A str of lines separated by newlines.

        Raises:
            TypeError: when `max_nodes` is not an int (a bool included).
            ValueError: when `max_nodes` is negative.
        """
    def _repr_html_(self) -> str:
        """The tree of `tree()` as HTML for notebooks: nested, collapsible `<details>` elements, the first two levels open, at most 1,000 nodes.

        Every text is escaped and the HTML holds no script.

        Returns:
            A str of HTML.
        """
    def equals(self, other: object) -> bool:
        """Whether `other` is an object of the same class that writes the same JSON.

        Compares the trees themselves, without writing them: parts shared by both are equal at once, and each pair of distinct nodes is compared at most once, so trees that share their parts compare at the cost of their distinct nodes. Never raises for any `other` (only `MemoryError` and what a signal handler raises get through). `==` is left as it is: on numeric series it builds a `BooleanSeries`.

        Example:
        ```python
        a = NumericSeries.Reference("speed") * 2
        assert a.equals(NumericSeries.from_json(a.to_json()))
        assert not a.equals(a.to_json())
        ```

        Returns:
            True or False.
        """
    # -- Pickling and copying --
    def __reduce__(self) -> tuple[object, tuple[object, ...]]:
        """Support pickling: the object travels in a compact binary form of its tree, versioned and checked on loading as strictly as `from_json` checks JSON, in which a part shared within the tree is written once and loads shared again (a builder travels as the call that made it). Pickles written by earlier versions, which hold the JSON, still load."""
    def __copy__(self) -> StructAggregationBuilder:
        """Return the object itself: objects never change, so a copy is the same object."""
    def __deepcopy__(self, memo: object, /) -> StructAggregationBuilder:
        """Return the object itself: objects never change, so a copy is the same object."""

@final
class NumericAggregationOperator:
    """An aggregation function for numeric values, as an object.

    Pass it to `NumericAggregationBuilder.numeric_aggregation` or `NumericSeries.NumericAggregation`, for example to choose the function at run time.
    """
    # -- Constructors --
    @staticmethod
    def Sum() -> NumericAggregationOperator:
        """The sum of each group or window.

        Writes a `sum` node.

        Returns:
            A `NumericAggregationOperator`.
        """
    @staticmethod
    def Average() -> NumericAggregationOperator:
        """The mean of each group or window.

        Writes an `average` node.

        Returns:
            A `NumericAggregationOperator`.
        """
    @staticmethod
    def Min() -> NumericAggregationOperator:
        """The smallest value of each group or window.

        Writes a `min` node.

        Returns:
            A `NumericAggregationOperator`.
        """
    @staticmethod
    def Max() -> NumericAggregationOperator:
        """The largest value of each group or window.

        Writes a `max` node.

        Returns:
            A `NumericAggregationOperator`.
        """
    @staticmethod
    def Count() -> NumericAggregationOperator:
        """The number of points in each group or window.

        Writes a `count` node.

        Returns:
            A `NumericAggregationOperator`.
        """
    @staticmethod
    def StandardDeviation() -> NumericAggregationOperator:
        """The standard deviation of each group or window.

        Writes a `standardDeviation` node.

        Returns:
            A `NumericAggregationOperator`.
        """
    @staticmethod
    def RootMeanSquare() -> NumericAggregationOperator:
        """The root mean square of each group or window.

        Writes a `rootMeanSquare` node.

        Returns:
            A `NumericAggregationOperator`.
        """
    @staticmethod
    def Percentile(percentile: _FloatInput) -> NumericAggregationOperator:
        """A percentile of each group or window.

        Writes a `percentile` node.

        Args:
            percentile: Which percentile, from 0 to 100 (50 is the median). Accepts a `FloatConstant` or a number.

        Returns:
            A `NumericAggregationOperator`.
        """
    @staticmethod
    def Udf(source: UdfSource) -> NumericAggregationOperator:
        """A user-defined aggregation function that gives a number.

        Writes a `udf` node.

        Args:
            source: The function's source code. Accepts a `UdfSource`.

        Returns:
            A `NumericAggregationOperator`.
        """
    # -- Templates and requests --
    def variables(self) -> list[str]:
        """The names of the context variables that the object refers to, each once, in bytewise order.

        A name counts wherever a value refers to a variable of the request's context: a constant made by `Reference` (`FloatConstant`, `IntegerConstant`, `StringConstant`), a series or duration made by `Reference`, a filter expression's base. Names local to an expression, the names of dataset references and everything inside a bound `ComputeNodeWithContext`, which carries its own context, do not count. Shared parts of the tree are read once.

        Returns:
            A new list of str, sorted by their UTF-8 bytes.
        """
    # -- Reading and writing --
    def to_json(self, indent: int | None = None) -> str:
        """Render the object as one compact line of JSON, ready to send to the compute service.

        With `indent` (an int of at least 0) the same tokens, byte for byte, are laid out on lines as `json.dumps(..., indent=indent, ensure_ascii=False)` lays them out; None (the default) keeps the compact text.

        Returns:
            A str holding the whole expression tree.

        Raises:
            MemoryError: when the text would be too large to hold.
            TypeError: when `indent` is neither None nor an int (a bool included).
            ValueError: when `indent` is negative.
        """
    @staticmethod
    def from_json(text: _JsonText, allow_unknown: bool = False) -> NumericAggregationOperator:
        """Read an object of this class back from the JSON that `to_json()` writes, or from any JSON text with the same meaning.

        Doubles are also read from the strings "NaN", "Infinity" and "-Infinity" (and written back as null). By default a union tag, enum value or record field that this version does not know is refused. With `allow_unknown=True` it is kept and written back unchanged: an unknown union variant, anywhere in the tree, becomes an object of the expected class that combines, pickles and copies like any other; unknown enum values must have the conventions' form (upper-case letters, digits and underscores, starting with a letter); unknown fields are written after the known ones. `variables()` and `with_context` cannot see names inside an unknown variant. See the "Reading and storing" documentation.

        Args:
            text: The JSON, as text or as UTF-8 bytes. Accepts a str, or UTF-8 in bytes, a bytearray or any other bytes-like object.
            allow_unknown: Whether to keep what this version does not know rather than refuse it. Accepts True or False. Defaults to `False`.

        Returns:
            A new object that writes the same JSON (in its canonical form) and behaves like the one that wrote it.

        Raises:
            ValueError: when the text is not JSON or does not describe this kind of object; the message names the position or the JSON path.
        """
    # -- Looking at objects --
    def __repr__(self) -> str:
        """A one-line view of the object for people: its class and its tree in a compact functional form, at most 300 characters (cut with `…`).

        Each node shows as its wire tag with its fields (`gt(threshold=10.0)`); a literal shows as its value (`2.0`, `'speed'`), a variable as `$name`, strings quoted with every control, line-breaking and bidirectional character escaped, and non-finite floats as `nan`, `inf` and `-inf`. Two different trees whose reprs are not cut never print alike. A builder shows the call that made it; a `ComputeNodeWithContext` the names it binds and its series. The cost follows the length of the text, not the size of the tree.

        Example:
        ```python
        print(repr(NumericSeries.Reference("speed") * 2))
        ```

        Returns:
            A `str`.
        """
    def tree(self, max_nodes: int = 1000) -> str:
        """The tree of the object as indented text, one node per line, in the vocabulary of its repr.

        Each node shows its tag and the fields that hold no node; the fields that do follow on the lines below, indented, each with its path (`input=`, `inputs[1]=`). A node that occurs more than once is written in full the first time, with a label (`#1 ...`), and as its label after that, so a tree that shares its parts prints at the cost of its distinct nodes. `max_nodes` (an int of at least 0) is the most distinct nodes written; when more remain, the last line is "… N more nodes", N counting the distinct nodes not written.

        Example:
        ```python
        x = NumericSeries.Reference("x")
        for _ in range(3):
            x = x + x
        print(x.tree())
        ```

        Returns:
            A str of lines separated by newlines.

        Raises:
            TypeError: when `max_nodes` is not an int (a bool included).
            ValueError: when `max_nodes` is negative.
        """
    def _repr_html_(self) -> str:
        """The tree of `tree()` as HTML for notebooks: nested, collapsible `<details>` elements, the first two levels open, at most 1,000 nodes.

        Every text is escaped and the HTML holds no script.

        Returns:
            A str of HTML.
        """
    def equals(self, other: object) -> bool:
        """Whether `other` is an object of the same class that writes the same JSON.

        Compares the trees themselves, without writing them: parts shared by both are equal at once, and each pair of distinct nodes is compared at most once, so trees that share their parts compare at the cost of their distinct nodes. Never raises for any `other` (only `MemoryError` and what a signal handler raises get through). `==` is left as it is: on numeric series it builds a `BooleanSeries`.

        Example:
        ```python
        a = NumericSeries.Reference("speed") * 2
        assert a.equals(NumericSeries.from_json(a.to_json()))
        assert not a.equals(a.to_json())
        ```

        Returns:
            True or False.
        """
    # -- Pickling and copying --
    def __reduce__(self) -> tuple[object, tuple[object, ...]]:
        """Support pickling: the object travels in a compact binary form of its tree, versioned and checked on loading as strictly as `from_json` checks JSON, in which a part shared within the tree is written once and loads shared again (a builder travels as the call that made it). Pickles written by earlier versions, which hold the JSON, still load."""
    def __copy__(self) -> NumericAggregationOperator:
        """Return the object itself: objects never change, so a copy is the same object."""
    def __deepcopy__(self, memo: object, /) -> NumericAggregationOperator:
        """Return the object itself: objects never change, so a copy is the same object."""

@final
class NegativeValueConfiguration:
    """What a derivative or a value difference does with negative results, for example when a counter resets."""
    # -- Constructors --
    @staticmethod
    def AllowNegativeValues() -> NegativeValueConfiguration:
        """Keep negative results as they are.

        Writes an `allowNegativeValues` node.

        Returns:
            A `NegativeValueConfiguration`.
        """
    @staticmethod
    def SetNegativeValuesToZero() -> NegativeValueConfiguration:
        """Replace negative results by zero.

        Writes a `setNegativeValuesToZero` node.

        Returns:
            A `NegativeValueConfiguration`.
        """
    @staticmethod
    def ExcludeNegativeValues() -> NegativeValueConfiguration:
        """Drop the points whose result is negative.

        Writes an `excludeNegativeValues` node.

        Returns:
            A `NegativeValueConfiguration`.
        """
    # -- Templates and requests --
    def variables(self) -> list[str]:
        """The names of the context variables that the object refers to, each once, in bytewise order.

        A name counts wherever a value refers to a variable of the request's context: a constant made by `Reference` (`FloatConstant`, `IntegerConstant`, `StringConstant`), a series or duration made by `Reference`, a filter expression's base. Names local to an expression, the names of dataset references and everything inside a bound `ComputeNodeWithContext`, which carries its own context, do not count. Shared parts of the tree are read once.

        Returns:
            A new list of str, sorted by their UTF-8 bytes.
        """
    # -- Reading and writing --
    def to_json(self, indent: int | None = None) -> str:
        """Render the object as one compact line of JSON, ready to send to the compute service.

        With `indent` (an int of at least 0) the same tokens, byte for byte, are laid out on lines as `json.dumps(..., indent=indent, ensure_ascii=False)` lays them out; None (the default) keeps the compact text.

        Returns:
            A str holding the whole expression tree.

        Raises:
            MemoryError: when the text would be too large to hold.
            TypeError: when `indent` is neither None nor an int (a bool included).
            ValueError: when `indent` is negative.
        """
    @staticmethod
    def from_json(text: _JsonText, allow_unknown: bool = False) -> NegativeValueConfiguration:
        """Read an object of this class back from the JSON that `to_json()` writes, or from any JSON text with the same meaning.

        Doubles are also read from the strings "NaN", "Infinity" and "-Infinity" (and written back as null). By default a union tag, enum value or record field that this version does not know is refused. With `allow_unknown=True` it is kept and written back unchanged: an unknown union variant, anywhere in the tree, becomes an object of the expected class that combines, pickles and copies like any other; unknown enum values must have the conventions' form (upper-case letters, digits and underscores, starting with a letter); unknown fields are written after the known ones. `variables()` and `with_context` cannot see names inside an unknown variant. See the "Reading and storing" documentation.

        Args:
            text: The JSON, as text or as UTF-8 bytes. Accepts a str, or UTF-8 in bytes, a bytearray or any other bytes-like object.
            allow_unknown: Whether to keep what this version does not know rather than refuse it. Accepts True or False. Defaults to `False`.

        Returns:
            A new object that writes the same JSON (in its canonical form) and behaves like the one that wrote it.

        Raises:
            ValueError: when the text is not JSON or does not describe this kind of object; the message names the position or the JSON path.
        """
    # -- Looking at objects --
    def __repr__(self) -> str:
        """A one-line view of the object for people: its class and its tree in a compact functional form, at most 300 characters (cut with `…`).

        Each node shows as its wire tag with its fields (`gt(threshold=10.0)`); a literal shows as its value (`2.0`, `'speed'`), a variable as `$name`, strings quoted with every control, line-breaking and bidirectional character escaped, and non-finite floats as `nan`, `inf` and `-inf`. Two different trees whose reprs are not cut never print alike. A builder shows the call that made it; a `ComputeNodeWithContext` the names it binds and its series. The cost follows the length of the text, not the size of the tree.

        Example:
        ```python
        print(repr(NumericSeries.Reference("speed") * 2))
        ```

        Returns:
            A `str`.
        """
    def tree(self, max_nodes: int = 1000) -> str:
        """The tree of the object as indented text, one node per line, in the vocabulary of its repr.

        Each node shows its tag and the fields that hold no node; the fields that do follow on the lines below, indented, each with its path (`input=`, `inputs[1]=`). A node that occurs more than once is written in full the first time, with a label (`#1 ...`), and as its label after that, so a tree that shares its parts prints at the cost of its distinct nodes. `max_nodes` (an int of at least 0) is the most distinct nodes written; when more remain, the last line is "… N more nodes", N counting the distinct nodes not written.

        Example:
        ```python
        x = NumericSeries.Reference("x")
        for _ in range(3):
            x = x + x
        print(x.tree())
        ```

        Returns:
            A str of lines separated by newlines.

        Raises:
            TypeError: when `max_nodes` is not an int (a bool included).
            ValueError: when `max_nodes` is negative.
        """
    def _repr_html_(self) -> str:
        """The tree of `tree()` as HTML for notebooks: nested, collapsible `<details>` elements, the first two levels open, at most 1,000 nodes.

        Every text is escaped and the HTML holds no script.

        Returns:
            A str of HTML.
        """
    def equals(self, other: object) -> bool:
        """Whether `other` is an object of the same class that writes the same JSON.

        Compares the trees themselves, without writing them: parts shared by both are equal at once, and each pair of distinct nodes is compared at most once, so trees that share their parts compare at the cost of their distinct nodes. Never raises for any `other` (only `MemoryError` and what a signal handler raises get through). `==` is left as it is: on numeric series it builds a `BooleanSeries`.

        Example:
        ```python
        a = NumericSeries.Reference("speed") * 2
        assert a.equals(NumericSeries.from_json(a.to_json()))
        assert not a.equals(a.to_json())
        ```

        Returns:
            True or False.
        """
    # -- Pickling and copying --
    def __reduce__(self) -> tuple[object, tuple[object, ...]]:
        """Support pickling: the object travels in a compact binary form of its tree, versioned and checked on loading as strictly as `from_json` checks JSON, in which a part shared within the tree is written once and loads shared again (a builder travels as the call that made it). Pickles written by earlier versions, which hold the JSON, still load."""
    def __copy__(self) -> NegativeValueConfiguration:
        """Return the object itself: objects never change, so a copy is the same object."""
    def __deepcopy__(self, memo: object, /) -> NegativeValueConfiguration:
        """Return the object itself: objects never change, so a copy is the same object."""

@final
class Duration:
    """A length of time, fixed or bound later, for windows, shifts, padding and thresholds.

    Made from a count of a unit (`Seconds(30)`), from a variable (`Reference`), or by adding, subtracting and negating other durations. A count may itself be a variable: `Duration.Seconds(IntegerConstant.Reference("n"))`.

    Example:
    ```python
    window = Duration.Minutes(1) + Duration.Seconds(30)
    rolling = NumericSeries.Reference("speed").rolling_time(window).mean()
    ```
    """
    # -- Constructors --
    @staticmethod
    def Reference(name: str) -> Duration:
        """A duration that the evaluating service supplies under a name.

        Writes a `reference` node.

        Args:
            name: The name under which the service knows the duration. Accepts a str.

        Returns:
            A `Duration`.
        """
    @staticmethod
    def Nanoseconds(nanoseconds: _IntegerInput) -> Duration:
        """A duration of a number of nanoseconds.

        Writes a `nanoseconds` node.

        Args:
            nanoseconds: How many nanoseconds; it must fit in a signed 32-bit integer, and zero and negative counts are accepted. Accepts an int (a literal must lie in the signed 32-bit range) or an `IntegerConstant`.

        Returns:
            A `Duration`.

        Raises:
            OverflowError: when the count lies outside the signed 32-bit range
            TypeError: for a float.
        """
    @staticmethod
    def Milliseconds(milliseconds: _IntegerInput) -> Duration:
        """A duration of a number of milliseconds.

        Writes a `milliseconds` node.

        Args:
            milliseconds: How many milliseconds; it must fit in a signed 32-bit integer, and zero and negative counts are accepted. Accepts an int (a literal must lie in the signed 32-bit range) or an `IntegerConstant`.

        Returns:
            A `Duration`.

        Raises:
            OverflowError: when the count lies outside the signed 32-bit range
            TypeError: for a float.
        """
    @staticmethod
    def Seconds(seconds: _IntegerInput) -> Duration:
        """A duration of a number of seconds.

        Writes a `seconds` node.

        Args:
            seconds: How many seconds; it must fit in a signed 32-bit integer, and zero and negative counts are accepted. Accepts an int (a literal must lie in the signed 32-bit range) or an `IntegerConstant`.

        Returns:
            A `Duration`.

        Raises:
            OverflowError: when the count lies outside the signed 32-bit range
            TypeError: for a float.
        """
    @staticmethod
    def Minutes(minutes: _IntegerInput) -> Duration:
        """A duration of a number of minutes.

        Writes a `minutes` node.

        Args:
            minutes: How many minutes; it must fit in a signed 32-bit integer, and zero and negative counts are accepted. Accepts an int (a literal must lie in the signed 32-bit range) or an `IntegerConstant`.

        Returns:
            A `Duration`.

        Raises:
            OverflowError: when the count lies outside the signed 32-bit range
            TypeError: for a float.
        """
    @staticmethod
    def Hours(hours: _IntegerInput) -> Duration:
        """A duration of a number of hours.

        Writes a `hours` node.

        Args:
            hours: How many hours; it must fit in a signed 32-bit integer, and zero and negative counts are accepted. Accepts an int (a literal must lie in the signed 32-bit range) or an `IntegerConstant`.

        Returns:
            A `Duration`.

        Raises:
            OverflowError: when the count lies outside the signed 32-bit range
            TypeError: for a float.
        """
    @staticmethod
    def Days(days: _IntegerInput) -> Duration:
        """A duration of a number of days.

        Writes a `days` node.

        Args:
            days: How many days; it must fit in a signed 32-bit integer, and zero and negative counts are accepted. Accepts an int (a literal must lie in the signed 32-bit range) or an `IntegerConstant`.

        Returns:
            A `Duration`.

        Raises:
            OverflowError: when the count lies outside the signed 32-bit range
            TypeError: for a float.
        """
    # -- Templates and requests --
    def variables(self) -> list[str]:
        """The names of the context variables that the object refers to, each once, in bytewise order.

        A name counts wherever a value refers to a variable of the request's context: a constant made by `Reference` (`FloatConstant`, `IntegerConstant`, `StringConstant`), a series or duration made by `Reference`, a filter expression's base. Names local to an expression, the names of dataset references and everything inside a bound `ComputeNodeWithContext`, which carries its own context, do not count. Shared parts of the tree are read once.

        Returns:
            A new list of str, sorted by their UTF-8 bytes.
        """
    # -- Reading and writing --
    def to_json(self, indent: int | None = None) -> str:
        """Render the object as one compact line of JSON, ready to send to the compute service.

        With `indent` (an int of at least 0) the same tokens, byte for byte, are laid out on lines as `json.dumps(..., indent=indent, ensure_ascii=False)` lays them out; None (the default) keeps the compact text.

        Returns:
            A str holding the whole expression tree.

        Raises:
            MemoryError: when the text would be too large to hold.
            TypeError: when `indent` is neither None nor an int (a bool included).
            ValueError: when `indent` is negative.
        """
    @staticmethod
    def from_json(text: _JsonText, allow_unknown: bool = False) -> Duration:
        """Read an object of this class back from the JSON that `to_json()` writes, or from any JSON text with the same meaning.

        Doubles are also read from the strings "NaN", "Infinity" and "-Infinity" (and written back as null). By default a union tag, enum value or record field that this version does not know is refused. With `allow_unknown=True` it is kept and written back unchanged: an unknown union variant, anywhere in the tree, becomes an object of the expected class that combines, pickles and copies like any other; unknown enum values must have the conventions' form (upper-case letters, digits and underscores, starting with a letter); unknown fields are written after the known ones. `variables()` and `with_context` cannot see names inside an unknown variant. See the "Reading and storing" documentation.

        Args:
            text: The JSON, as text or as UTF-8 bytes. Accepts a str, or UTF-8 in bytes, a bytearray or any other bytes-like object.
            allow_unknown: Whether to keep what this version does not know rather than refuse it. Accepts True or False. Defaults to `False`.

        Returns:
            A new object that writes the same JSON (in its canonical form) and behaves like the one that wrote it.

        Raises:
            ValueError: when the text is not JSON or does not describe this kind of object; the message names the position or the JSON path.
        """
    # -- Looking at objects --
    def __repr__(self) -> str:
        """A one-line view of the object for people: its class and its tree in a compact functional form, at most 300 characters (cut with `…`).

        Each node shows as its wire tag with its fields (`gt(threshold=10.0)`); a literal shows as its value (`2.0`, `'speed'`), a variable as `$name`, strings quoted with every control, line-breaking and bidirectional character escaped, and non-finite floats as `nan`, `inf` and `-inf`. Two different trees whose reprs are not cut never print alike. A builder shows the call that made it; a `ComputeNodeWithContext` the names it binds and its series. The cost follows the length of the text, not the size of the tree.

        Example:
        ```python
        print(repr(NumericSeries.Reference("speed") * 2))
        ```

        Returns:
            A `str`.
        """
    def tree(self, max_nodes: int = 1000) -> str:
        """The tree of the object as indented text, one node per line, in the vocabulary of its repr.

        Each node shows its tag and the fields that hold no node; the fields that do follow on the lines below, indented, each with its path (`input=`, `inputs[1]=`). A node that occurs more than once is written in full the first time, with a label (`#1 ...`), and as its label after that, so a tree that shares its parts prints at the cost of its distinct nodes. `max_nodes` (an int of at least 0) is the most distinct nodes written; when more remain, the last line is "… N more nodes", N counting the distinct nodes not written.

        Example:
        ```python
        x = NumericSeries.Reference("x")
        for _ in range(3):
            x = x + x
        print(x.tree())
        ```

        Returns:
            A str of lines separated by newlines.

        Raises:
            TypeError: when `max_nodes` is not an int (a bool included).
            ValueError: when `max_nodes` is negative.
        """
    def _repr_html_(self) -> str:
        """The tree of `tree()` as HTML for notebooks: nested, collapsible `<details>` elements, the first two levels open, at most 1,000 nodes.

        Every text is escaped and the HTML holds no script.

        Returns:
            A str of HTML.
        """
    def equals(self, other: object) -> bool:
        """Whether `other` is an object of the same class that writes the same JSON.

        Compares the trees themselves, without writing them: parts shared by both are equal at once, and each pair of distinct nodes is compared at most once, so trees that share their parts compare at the cost of their distinct nodes. Never raises for any `other` (only `MemoryError` and what a signal handler raises get through). `==` is left as it is: on numeric series it builds a `BooleanSeries`.

        Example:
        ```python
        a = NumericSeries.Reference("speed") * 2
        assert a.equals(NumericSeries.from_json(a.to_json()))
        assert not a.equals(a.to_json())
        ```

        Returns:
            True or False.
        """
    # -- Operators --
    def __neg__(self) -> Duration:
        """The opposite duration: `-self`, for shifting the other way.

        Writes a `negate` node.

        Returns:
            A `Duration`.
        """
    def __add__(self, other: _DurationInput, /) -> Duration:
        """The sum of two durations: `self + other`.

        Writes an `add` node.

        Args:
            other: The duration to add. Accepts _DurationInput.

        Returns:
            A `Duration`.
        """
    def __radd__(self, other: _DurationInput, /) -> Duration:
        """The sum of two durations, with this one on the right: `other + self`.

        Writes an `add` node.

        Args:
            other: The duration on the left. Accepts _DurationInput.

        Returns:
            A `Duration`.
        """
    def __sub__(self, other: _DurationInput, /) -> Duration:
        """The difference of two durations: `self - other`.

        Writes a `subtract` node.

        Args:
            other: The duration to subtract. Accepts _DurationInput.

        Returns:
            A `Duration`.
        """
    def __rsub__(self, other: _DurationInput, /) -> Duration:
        """The difference of two durations, with this one on the right: `other - self`.

        Writes a `subtract` node.

        Args:
            other: The duration on the left. Accepts _DurationInput.

        Returns:
            A `Duration`.
        """
    # -- Pickling and copying --
    def __reduce__(self) -> tuple[object, tuple[object, ...]]:
        """Support pickling: the object travels in a compact binary form of its tree, versioned and checked on loading as strictly as `from_json` checks JSON, in which a part shared within the tree is written once and loads shared again (a builder travels as the call that made it). Pickles written by earlier versions, which hold the JSON, still load."""
    def __copy__(self) -> Duration:
        """Return the object itself: objects never change, so a copy is the same object."""
    def __deepcopy__(self, memo: object, /) -> Duration:
        """Return the object itself: objects never change, so a copy is the same object."""

@final
class SignalFilterConfiguration:
    """The kind of frequency filter that `NumericSeries.signal_filter` applies, with its frequencies."""
    # -- Constructors --
    @staticmethod
    def LowPass(cutoff_frequency: _FloatInput) -> SignalFilterConfiguration:
        """Keep the frequencies below a cut-off and attenuate those above.

        Writes a `lowPass` node.

        Args:
            cutoff_frequency: The cut-off frequency. Accepts a `FloatConstant` or a number.

        Returns:
            A `SignalFilterConfiguration`.
        """
    @staticmethod
    def HighPass(cutoff_frequency: _FloatInput) -> SignalFilterConfiguration:
        """Keep the frequencies above a cut-off and attenuate those below.

        Writes a `highPass` node.

        Args:
            cutoff_frequency: The cut-off frequency. Accepts a `FloatConstant` or a number.

        Returns:
            A `SignalFilterConfiguration`.
        """
    @staticmethod
    def BandPass(
        low_passband_frequency: _FloatInput,
        high_passband_frequency: _FloatInput,
    ) -> SignalFilterConfiguration:
        """Keep the frequencies within a band and attenuate the others.

        Writes a `bandPass` node.

        Args:
            low_passband_frequency: The lower edge of the band. Accepts a `FloatConstant` or a number.
            high_passband_frequency: The upper edge of the band. Accepts a `FloatConstant` or a number.

        Returns:
            A `SignalFilterConfiguration`.
        """
    @staticmethod
    def BandStop(
        low_stopband_frequency: _FloatInput,
        high_stopband_frequency: _FloatInput,
    ) -> SignalFilterConfiguration:
        """Attenuate the frequencies within a band and keep the others.

        Writes a `bandStop` node.

        Args:
            low_stopband_frequency: The lower edge of the band. Accepts a `FloatConstant` or a number.
            high_stopband_frequency: The upper edge of the band. Accepts a `FloatConstant` or a number.

        Returns:
            A `SignalFilterConfiguration`.
        """
    # -- Templates and requests --
    def variables(self) -> list[str]:
        """The names of the context variables that the object refers to, each once, in bytewise order.

        A name counts wherever a value refers to a variable of the request's context: a constant made by `Reference` (`FloatConstant`, `IntegerConstant`, `StringConstant`), a series or duration made by `Reference`, a filter expression's base. Names local to an expression, the names of dataset references and everything inside a bound `ComputeNodeWithContext`, which carries its own context, do not count. Shared parts of the tree are read once.

        Returns:
            A new list of str, sorted by their UTF-8 bytes.
        """
    # -- Reading and writing --
    def to_json(self, indent: int | None = None) -> str:
        """Render the object as one compact line of JSON, ready to send to the compute service.

        With `indent` (an int of at least 0) the same tokens, byte for byte, are laid out on lines as `json.dumps(..., indent=indent, ensure_ascii=False)` lays them out; None (the default) keeps the compact text.

        Returns:
            A str holding the whole expression tree.

        Raises:
            MemoryError: when the text would be too large to hold.
            TypeError: when `indent` is neither None nor an int (a bool included).
            ValueError: when `indent` is negative.
        """
    @staticmethod
    def from_json(text: _JsonText, allow_unknown: bool = False) -> SignalFilterConfiguration:
        """Read an object of this class back from the JSON that `to_json()` writes, or from any JSON text with the same meaning.

        Doubles are also read from the strings "NaN", "Infinity" and "-Infinity" (and written back as null). By default a union tag, enum value or record field that this version does not know is refused. With `allow_unknown=True` it is kept and written back unchanged: an unknown union variant, anywhere in the tree, becomes an object of the expected class that combines, pickles and copies like any other; unknown enum values must have the conventions' form (upper-case letters, digits and underscores, starting with a letter); unknown fields are written after the known ones. `variables()` and `with_context` cannot see names inside an unknown variant. See the "Reading and storing" documentation.

        Args:
            text: The JSON, as text or as UTF-8 bytes. Accepts a str, or UTF-8 in bytes, a bytearray or any other bytes-like object.
            allow_unknown: Whether to keep what this version does not know rather than refuse it. Accepts True or False. Defaults to `False`.

        Returns:
            A new object that writes the same JSON (in its canonical form) and behaves like the one that wrote it.

        Raises:
            ValueError: when the text is not JSON or does not describe this kind of object; the message names the position or the JSON path.
        """
    # -- Looking at objects --
    def __repr__(self) -> str:
        """A one-line view of the object for people: its class and its tree in a compact functional form, at most 300 characters (cut with `…`).

        Each node shows as its wire tag with its fields (`gt(threshold=10.0)`); a literal shows as its value (`2.0`, `'speed'`), a variable as `$name`, strings quoted with every control, line-breaking and bidirectional character escaped, and non-finite floats as `nan`, `inf` and `-inf`. Two different trees whose reprs are not cut never print alike. A builder shows the call that made it; a `ComputeNodeWithContext` the names it binds and its series. The cost follows the length of the text, not the size of the tree.

        Example:
        ```python
        print(repr(NumericSeries.Reference("speed") * 2))
        ```

        Returns:
            A `str`.
        """
    def tree(self, max_nodes: int = 1000) -> str:
        """The tree of the object as indented text, one node per line, in the vocabulary of its repr.

        Each node shows its tag and the fields that hold no node; the fields that do follow on the lines below, indented, each with its path (`input=`, `inputs[1]=`). A node that occurs more than once is written in full the first time, with a label (`#1 ...`), and as its label after that, so a tree that shares its parts prints at the cost of its distinct nodes. `max_nodes` (an int of at least 0) is the most distinct nodes written; when more remain, the last line is "… N more nodes", N counting the distinct nodes not written.

        Example:
        ```python
        x = NumericSeries.Reference("x")
        for _ in range(3):
            x = x + x
        print(x.tree())
        ```

        Returns:
            A str of lines separated by newlines.

        Raises:
            TypeError: when `max_nodes` is not an int (a bool included).
            ValueError: when `max_nodes` is negative.
        """
    def _repr_html_(self) -> str:
        """The tree of `tree()` as HTML for notebooks: nested, collapsible `<details>` elements, the first two levels open, at most 1,000 nodes.

        Every text is escaped and the HTML holds no script.

        Returns:
            A str of HTML.
        """
    def equals(self, other: object) -> bool:
        """Whether `other` is an object of the same class that writes the same JSON.

        Compares the trees themselves, without writing them: parts shared by both are equal at once, and each pair of distinct nodes is compared at most once, so trees that share their parts compare at the cost of their distinct nodes. Never raises for any `other` (only `MemoryError` and what a signal handler raises get through). `==` is left as it is: on numeric series it builds a `BooleanSeries`.

        Example:
        ```python
        a = NumericSeries.Reference("speed") * 2
        assert a.equals(NumericSeries.from_json(a.to_json()))
        assert not a.equals(a.to_json())
        ```

        Returns:
            True or False.
        """
    # -- Pickling and copying --
    def __reduce__(self) -> tuple[object, tuple[object, ...]]:
        """Support pickling: the object travels in a compact binary form of its tree, versioned and checked on loading as strictly as `from_json` checks JSON, in which a part shared within the tree is written once and loads shared again (a builder travels as the call that made it). Pickles written by earlier versions, which hold the JSON, still load."""
    def __copy__(self) -> SignalFilterConfiguration:
        """Return the object itself: objects never change, so a copy is the same object."""
    def __deepcopy__(self, memo: object, /) -> SignalFilterConfiguration:
        """Return the object itself: objects never change, so a copy is the same object."""

@final
class FloatConstant:
    """An argument that is a floating-point number: either a literal value or a variable that the service binds at evaluation time.

    Pass it wherever the module accepts a value of this kind; a plain Python value becomes a literal on its own, so this class is mostly needed for variables.

    Example:
    ```python
    limit = FloatConstant.Reference("speed_limit")
    template = limit.to_json()
    ```
    """
    # -- Constructors --
    @staticmethod
    def Literal(literal: _Float) -> FloatConstant:
        """A fixed floating-point value.

        Writes a `literal` node.

        Args:
            literal: The value; NaN and infinities are accepted. Accepts a number (anything with __float__ or __index__).

        Returns:
            A `FloatConstant`.
        """
    @staticmethod
    def Reference(variable: str) -> FloatConstant:
        """A variable, bound by the evaluating service, that stands for the value.

        Writes a `variable` node.

        Args:
            variable: The name of the variable. Accepts a str.

        Returns:
            A `FloatConstant`.
        """
    # -- Templates and requests --
    def variables(self) -> list[str]:
        """The names of the context variables that the object refers to, each once, in bytewise order.

        A name counts wherever a value refers to a variable of the request's context: a constant made by `Reference` (`FloatConstant`, `IntegerConstant`, `StringConstant`), a series or duration made by `Reference`, a filter expression's base. Names local to an expression, the names of dataset references and everything inside a bound `ComputeNodeWithContext`, which carries its own context, do not count. Shared parts of the tree are read once.

        Returns:
            A new list of str, sorted by their UTF-8 bytes.
        """
    # -- Reading and writing --
    def to_json(self, indent: int | None = None) -> str:
        """Render the object as one compact line of JSON, ready to send to the compute service.

        With `indent` (an int of at least 0) the same tokens, byte for byte, are laid out on lines as `json.dumps(..., indent=indent, ensure_ascii=False)` lays them out; None (the default) keeps the compact text.

        Returns:
            A str holding the whole expression tree.

        Raises:
            MemoryError: when the text would be too large to hold.
            TypeError: when `indent` is neither None nor an int (a bool included).
            ValueError: when `indent` is negative.
        """
    @staticmethod
    def from_json(text: _JsonText, allow_unknown: bool = False) -> FloatConstant:
        """Read an object of this class back from the JSON that `to_json()` writes, or from any JSON text with the same meaning.

        Doubles are also read from the strings "NaN", "Infinity" and "-Infinity" (and written back as null). By default a union tag, enum value or record field that this version does not know is refused. With `allow_unknown=True` it is kept and written back unchanged: an unknown union variant, anywhere in the tree, becomes an object of the expected class that combines, pickles and copies like any other; unknown enum values must have the conventions' form (upper-case letters, digits and underscores, starting with a letter); unknown fields are written after the known ones. `variables()` and `with_context` cannot see names inside an unknown variant. See the "Reading and storing" documentation.

        Args:
            text: The JSON, as text or as UTF-8 bytes. Accepts a str, or UTF-8 in bytes, a bytearray or any other bytes-like object.
            allow_unknown: Whether to keep what this version does not know rather than refuse it. Accepts True or False. Defaults to `False`.

        Returns:
            A new object that writes the same JSON (in its canonical form) and behaves like the one that wrote it.

        Raises:
            ValueError: when the text is not JSON or does not describe this kind of object; the message names the position or the JSON path.
        """
    # -- Looking at objects --
    def __repr__(self) -> str:
        """A one-line view of the object for people: its class and its tree in a compact functional form, at most 300 characters (cut with `…`).

        Each node shows as its wire tag with its fields (`gt(threshold=10.0)`); a literal shows as its value (`2.0`, `'speed'`), a variable as `$name`, strings quoted with every control, line-breaking and bidirectional character escaped, and non-finite floats as `nan`, `inf` and `-inf`. Two different trees whose reprs are not cut never print alike. A builder shows the call that made it; a `ComputeNodeWithContext` the names it binds and its series. The cost follows the length of the text, not the size of the tree.

        Example:
        ```python
        print(repr(NumericSeries.Reference("speed") * 2))
        ```

        Returns:
            A `str`.
        """
    def tree(self, max_nodes: int = 1000) -> str:
        """The tree of the object as indented text, one node per line, in the vocabulary of its repr.

        Each node shows its tag and the fields that hold no node; the fields that do follow on the lines below, indented, each with its path (`input=`, `inputs[1]=`). A node that occurs more than once is written in full the first time, with a label (`#1 ...`), and as its label after that, so a tree that shares its parts prints at the cost of its distinct nodes. `max_nodes` (an int of at least 0) is the most distinct nodes written; when more remain, the last line is "… N more nodes", N counting the distinct nodes not written.

        Example:
        ```python
        x = NumericSeries.Reference("x")
        for _ in range(3):
            x = x + x
        print(x.tree())
        ```

        Returns:
            A str of lines separated by newlines.

        Raises:
            TypeError: when `max_nodes` is not an int (a bool included).
            ValueError: when `max_nodes` is negative.
        """
    def _repr_html_(self) -> str:
        """The tree of `tree()` as HTML for notebooks: nested, collapsible `<details>` elements, the first two levels open, at most 1,000 nodes.

        Every text is escaped and the HTML holds no script.

        Returns:
            A str of HTML.
        """
    def equals(self, other: object) -> bool:
        """Whether `other` is an object of the same class that writes the same JSON.

        Compares the trees themselves, without writing them: parts shared by both are equal at once, and each pair of distinct nodes is compared at most once, so trees that share their parts compare at the cost of their distinct nodes. Never raises for any `other` (only `MemoryError` and what a signal handler raises get through). `==` is left as it is: on numeric series it builds a `BooleanSeries`.

        Example:
        ```python
        a = NumericSeries.Reference("speed") * 2
        assert a.equals(NumericSeries.from_json(a.to_json()))
        assert not a.equals(a.to_json())
        ```

        Returns:
            True or False.
        """
    # -- Pickling and copying --
    def __reduce__(self) -> tuple[object, tuple[object, ...]]:
        """Support pickling: the object travels in a compact binary form of its tree, versioned and checked on loading as strictly as `from_json` checks JSON, in which a part shared within the tree is written once and loads shared again (a builder travels as the call that made it). Pickles written by earlier versions, which hold the JSON, still load."""
    def __copy__(self) -> FloatConstant:
        """Return the object itself: objects never change, so a copy is the same object."""
    def __deepcopy__(self, memo: object, /) -> FloatConstant:
        """Return the object itself: objects never change, so a copy is the same object."""

@final
class UnboundedRangeBehavior:
    """What `RangeSeries.to_durations` does with a range that is open at one end."""
    # -- Constructors --
    @staticmethod
    def ClampToWindow() -> UnboundedRangeBehavior:
        """Measure an open range up to the bound of the query window.

        Writes a `clampToWindow` node.

        Returns:
            A `UnboundedRangeBehavior`.
        """
    @staticmethod
    def Drop() -> UnboundedRangeBehavior:
        """Leave open ranges out of the result.

        Writes a `drop` node.

        Returns:
            A `UnboundedRangeBehavior`.
        """
    # -- Templates and requests --
    def variables(self) -> list[str]:
        """The names of the context variables that the object refers to, each once, in bytewise order.

        A name counts wherever a value refers to a variable of the request's context: a constant made by `Reference` (`FloatConstant`, `IntegerConstant`, `StringConstant`), a series or duration made by `Reference`, a filter expression's base. Names local to an expression, the names of dataset references and everything inside a bound `ComputeNodeWithContext`, which carries its own context, do not count. Shared parts of the tree are read once.

        Returns:
            A new list of str, sorted by their UTF-8 bytes.
        """
    # -- Reading and writing --
    def to_json(self, indent: int | None = None) -> str:
        """Render the object as one compact line of JSON, ready to send to the compute service.

        With `indent` (an int of at least 0) the same tokens, byte for byte, are laid out on lines as `json.dumps(..., indent=indent, ensure_ascii=False)` lays them out; None (the default) keeps the compact text.

        Returns:
            A str holding the whole expression tree.

        Raises:
            MemoryError: when the text would be too large to hold.
            TypeError: when `indent` is neither None nor an int (a bool included).
            ValueError: when `indent` is negative.
        """
    @staticmethod
    def from_json(text: _JsonText, allow_unknown: bool = False) -> UnboundedRangeBehavior:
        """Read an object of this class back from the JSON that `to_json()` writes, or from any JSON text with the same meaning.

        Doubles are also read from the strings "NaN", "Infinity" and "-Infinity" (and written back as null). By default a union tag, enum value or record field that this version does not know is refused. With `allow_unknown=True` it is kept and written back unchanged: an unknown union variant, anywhere in the tree, becomes an object of the expected class that combines, pickles and copies like any other; unknown enum values must have the conventions' form (upper-case letters, digits and underscores, starting with a letter); unknown fields are written after the known ones. `variables()` and `with_context` cannot see names inside an unknown variant. See the "Reading and storing" documentation.

        Args:
            text: The JSON, as text or as UTF-8 bytes. Accepts a str, or UTF-8 in bytes, a bytearray or any other bytes-like object.
            allow_unknown: Whether to keep what this version does not know rather than refuse it. Accepts True or False. Defaults to `False`.

        Returns:
            A new object that writes the same JSON (in its canonical form) and behaves like the one that wrote it.

        Raises:
            ValueError: when the text is not JSON or does not describe this kind of object; the message names the position or the JSON path.
        """
    # -- Looking at objects --
    def __repr__(self) -> str:
        """A one-line view of the object for people: its class and its tree in a compact functional form, at most 300 characters (cut with `…`).

        Each node shows as its wire tag with its fields (`gt(threshold=10.0)`); a literal shows as its value (`2.0`, `'speed'`), a variable as `$name`, strings quoted with every control, line-breaking and bidirectional character escaped, and non-finite floats as `nan`, `inf` and `-inf`. Two different trees whose reprs are not cut never print alike. A builder shows the call that made it; a `ComputeNodeWithContext` the names it binds and its series. The cost follows the length of the text, not the size of the tree.

        Example:
        ```python
        print(repr(NumericSeries.Reference("speed") * 2))
        ```

        Returns:
            A `str`.
        """
    def tree(self, max_nodes: int = 1000) -> str:
        """The tree of the object as indented text, one node per line, in the vocabulary of its repr.

        Each node shows its tag and the fields that hold no node; the fields that do follow on the lines below, indented, each with its path (`input=`, `inputs[1]=`). A node that occurs more than once is written in full the first time, with a label (`#1 ...`), and as its label after that, so a tree that shares its parts prints at the cost of its distinct nodes. `max_nodes` (an int of at least 0) is the most distinct nodes written; when more remain, the last line is "… N more nodes", N counting the distinct nodes not written.

        Example:
        ```python
        x = NumericSeries.Reference("x")
        for _ in range(3):
            x = x + x
        print(x.tree())
        ```

        Returns:
            A str of lines separated by newlines.

        Raises:
            TypeError: when `max_nodes` is not an int (a bool included).
            ValueError: when `max_nodes` is negative.
        """
    def _repr_html_(self) -> str:
        """The tree of `tree()` as HTML for notebooks: nested, collapsible `<details>` elements, the first two levels open, at most 1,000 nodes.

        Every text is escaped and the HTML holds no script.

        Returns:
            A str of HTML.
        """
    def equals(self, other: object) -> bool:
        """Whether `other` is an object of the same class that writes the same JSON.

        Compares the trees themselves, without writing them: parts shared by both are equal at once, and each pair of distinct nodes is compared at most once, so trees that share their parts compare at the cost of their distinct nodes. Never raises for any `other` (only `MemoryError` and what a signal handler raises get through). `==` is left as it is: on numeric series it builds a `BooleanSeries`.

        Example:
        ```python
        a = NumericSeries.Reference("speed") * 2
        assert a.equals(NumericSeries.from_json(a.to_json()))
        assert not a.equals(a.to_json())
        ```

        Returns:
            True or False.
        """
    # -- Pickling and copying --
    def __reduce__(self) -> tuple[object, tuple[object, ...]]:
        """Support pickling: the object travels in a compact binary form of its tree, versioned and checked on loading as strictly as `from_json` checks JSON, in which a part shared within the tree is written once and loads shared again (a builder travels as the call that made it). Pickles written by earlier versions, which hold the JSON, still load."""
    def __copy__(self) -> UnboundedRangeBehavior:
        """Return the object itself: objects never change, so a copy is the same object."""
    def __deepcopy__(self, memo: object, /) -> UnboundedRangeBehavior:
        """Return the object itself: objects never change, so a copy is the same object."""

@final
class UdfSource:
    """The source code of a user-defined function."""
    # -- Constructors --
    @staticmethod
    def Rust(source_code: str) -> UdfSource:
        """A user-defined function written in Rust.

        Writes a `rust` node.

        Args:
            source_code: The Rust source, passed to the service unchanged. Accepts a str.

        Returns:
            A `UdfSource`.
        """
    # -- Templates and requests --
    def variables(self) -> list[str]:
        """The names of the context variables that the object refers to, each once, in bytewise order.

        A name counts wherever a value refers to a variable of the request's context: a constant made by `Reference` (`FloatConstant`, `IntegerConstant`, `StringConstant`), a series or duration made by `Reference`, a filter expression's base. Names local to an expression, the names of dataset references and everything inside a bound `ComputeNodeWithContext`, which carries its own context, do not count. Shared parts of the tree are read once.

        Returns:
            A new list of str, sorted by their UTF-8 bytes.
        """
    # -- Reading and writing --
    def to_json(self, indent: int | None = None) -> str:
        """Render the object as one compact line of JSON, ready to send to the compute service.

        With `indent` (an int of at least 0) the same tokens, byte for byte, are laid out on lines as `json.dumps(..., indent=indent, ensure_ascii=False)` lays them out; None (the default) keeps the compact text.

        Returns:
            A str holding the whole expression tree.

        Raises:
            MemoryError: when the text would be too large to hold.
            TypeError: when `indent` is neither None nor an int (a bool included).
            ValueError: when `indent` is negative.
        """
    @staticmethod
    def from_json(text: _JsonText, allow_unknown: bool = False) -> UdfSource:
        """Read an object of this class back from the JSON that `to_json()` writes, or from any JSON text with the same meaning.

        Doubles are also read from the strings "NaN", "Infinity" and "-Infinity" (and written back as null). By default a union tag, enum value or record field that this version does not know is refused. With `allow_unknown=True` it is kept and written back unchanged: an unknown union variant, anywhere in the tree, becomes an object of the expected class that combines, pickles and copies like any other; unknown enum values must have the conventions' form (upper-case letters, digits and underscores, starting with a letter); unknown fields are written after the known ones. `variables()` and `with_context` cannot see names inside an unknown variant. See the "Reading and storing" documentation.

        Args:
            text: The JSON, as text or as UTF-8 bytes. Accepts a str, or UTF-8 in bytes, a bytearray or any other bytes-like object.
            allow_unknown: Whether to keep what this version does not know rather than refuse it. Accepts True or False. Defaults to `False`.

        Returns:
            A new object that writes the same JSON (in its canonical form) and behaves like the one that wrote it.

        Raises:
            ValueError: when the text is not JSON or does not describe this kind of object; the message names the position or the JSON path.
        """
    # -- Looking at objects --
    def __repr__(self) -> str:
        """A one-line view of the object for people: its class and its tree in a compact functional form, at most 300 characters (cut with `…`).

        Each node shows as its wire tag with its fields (`gt(threshold=10.0)`); a literal shows as its value (`2.0`, `'speed'`), a variable as `$name`, strings quoted with every control, line-breaking and bidirectional character escaped, and non-finite floats as `nan`, `inf` and `-inf`. Two different trees whose reprs are not cut never print alike. A builder shows the call that made it; a `ComputeNodeWithContext` the names it binds and its series. The cost follows the length of the text, not the size of the tree.

        Example:
        ```python
        print(repr(NumericSeries.Reference("speed") * 2))
        ```

        Returns:
            A `str`.
        """
    def tree(self, max_nodes: int = 1000) -> str:
        """The tree of the object as indented text, one node per line, in the vocabulary of its repr.

        Each node shows its tag and the fields that hold no node; the fields that do follow on the lines below, indented, each with its path (`input=`, `inputs[1]=`). A node that occurs more than once is written in full the first time, with a label (`#1 ...`), and as its label after that, so a tree that shares its parts prints at the cost of its distinct nodes. `max_nodes` (an int of at least 0) is the most distinct nodes written; when more remain, the last line is "… N more nodes", N counting the distinct nodes not written.

        Example:
        ```python
        x = NumericSeries.Reference("x")
        for _ in range(3):
            x = x + x
        print(x.tree())
        ```

        Returns:
            A str of lines separated by newlines.

        Raises:
            TypeError: when `max_nodes` is not an int (a bool included).
            ValueError: when `max_nodes` is negative.
        """
    def _repr_html_(self) -> str:
        """The tree of `tree()` as HTML for notebooks: nested, collapsible `<details>` elements, the first two levels open, at most 1,000 nodes.

        Every text is escaped and the HTML holds no script.

        Returns:
            A str of HTML.
        """
    def equals(self, other: object) -> bool:
        """Whether `other` is an object of the same class that writes the same JSON.

        Compares the trees themselves, without writing them: parts shared by both are equal at once, and each pair of distinct nodes is compared at most once, so trees that share their parts compare at the cost of their distinct nodes. Never raises for any `other` (only `MemoryError` and what a signal handler raises get through). `==` is left as it is: on numeric series it builds a `BooleanSeries`.

        Example:
        ```python
        a = NumericSeries.Reference("speed") * 2
        assert a.equals(NumericSeries.from_json(a.to_json()))
        assert not a.equals(a.to_json())
        ```

        Returns:
            True or False.
        """
    # -- Pickling and copying --
    def __reduce__(self) -> tuple[object, tuple[object, ...]]:
        """Support pickling: the object travels in a compact binary form of its tree, versioned and checked on loading as strictly as `from_json` checks JSON, in which a part shared within the tree is written once and loads shared again (a builder travels as the call that made it). Pickles written by earlier versions, which hold the JSON, still load."""
    def __copy__(self) -> UdfSource:
        """Return the object itself: objects never change, so a copy is the same object."""
    def __deepcopy__(self, memo: object, /) -> UdfSource:
        """Return the object itself: objects never change, so a copy is the same object."""

@final
class EnumAggregationOperator:
    """An aggregation function for labels, as an object.

    Pass it to `CategoricalAggregationBuilder.enum_aggregation` or `CategoricalSeries.EnumAggregation`.
    """
    # -- Constructors --
    @staticmethod
    def Max() -> EnumAggregationOperator:
        """The largest label of each group or window, in the service's order of labels.

        Writes a `max` node.

        Returns:
            An `EnumAggregationOperator`.
        """
    @staticmethod
    def Min() -> EnumAggregationOperator:
        """The smallest label of each group or window, in the service's order of labels.

        Writes a `min` node.

        Returns:
            An `EnumAggregationOperator`.
        """
    @staticmethod
    def Udf(source: UdfSource) -> EnumAggregationOperator:
        """A user-defined aggregation function that gives a label.

        Writes a `udf` node.

        Args:
            source: The function's source code. Accepts a `UdfSource`.

        Returns:
            An `EnumAggregationOperator`.
        """
    # -- Templates and requests --
    def variables(self) -> list[str]:
        """The names of the context variables that the object refers to, each once, in bytewise order.

        A name counts wherever a value refers to a variable of the request's context: a constant made by `Reference` (`FloatConstant`, `IntegerConstant`, `StringConstant`), a series or duration made by `Reference`, a filter expression's base. Names local to an expression, the names of dataset references and everything inside a bound `ComputeNodeWithContext`, which carries its own context, do not count. Shared parts of the tree are read once.

        Returns:
            A new list of str, sorted by their UTF-8 bytes.
        """
    # -- Reading and writing --
    def to_json(self, indent: int | None = None) -> str:
        """Render the object as one compact line of JSON, ready to send to the compute service.

        With `indent` (an int of at least 0) the same tokens, byte for byte, are laid out on lines as `json.dumps(..., indent=indent, ensure_ascii=False)` lays them out; None (the default) keeps the compact text.

        Returns:
            A str holding the whole expression tree.

        Raises:
            MemoryError: when the text would be too large to hold.
            TypeError: when `indent` is neither None nor an int (a bool included).
            ValueError: when `indent` is negative.
        """
    @staticmethod
    def from_json(text: _JsonText, allow_unknown: bool = False) -> EnumAggregationOperator:
        """Read an object of this class back from the JSON that `to_json()` writes, or from any JSON text with the same meaning.

        Doubles are also read from the strings "NaN", "Infinity" and "-Infinity" (and written back as null). By default a union tag, enum value or record field that this version does not know is refused. With `allow_unknown=True` it is kept and written back unchanged: an unknown union variant, anywhere in the tree, becomes an object of the expected class that combines, pickles and copies like any other; unknown enum values must have the conventions' form (upper-case letters, digits and underscores, starting with a letter); unknown fields are written after the known ones. `variables()` and `with_context` cannot see names inside an unknown variant. See the "Reading and storing" documentation.

        Args:
            text: The JSON, as text or as UTF-8 bytes. Accepts a str, or UTF-8 in bytes, a bytearray or any other bytes-like object.
            allow_unknown: Whether to keep what this version does not know rather than refuse it. Accepts True or False. Defaults to `False`.

        Returns:
            A new object that writes the same JSON (in its canonical form) and behaves like the one that wrote it.

        Raises:
            ValueError: when the text is not JSON or does not describe this kind of object; the message names the position or the JSON path.
        """
    # -- Looking at objects --
    def __repr__(self) -> str:
        """A one-line view of the object for people: its class and its tree in a compact functional form, at most 300 characters (cut with `…`).

        Each node shows as its wire tag with its fields (`gt(threshold=10.0)`); a literal shows as its value (`2.0`, `'speed'`), a variable as `$name`, strings quoted with every control, line-breaking and bidirectional character escaped, and non-finite floats as `nan`, `inf` and `-inf`. Two different trees whose reprs are not cut never print alike. A builder shows the call that made it; a `ComputeNodeWithContext` the names it binds and its series. The cost follows the length of the text, not the size of the tree.

        Example:
        ```python
        print(repr(NumericSeries.Reference("speed") * 2))
        ```

        Returns:
            A `str`.
        """
    def tree(self, max_nodes: int = 1000) -> str:
        """The tree of the object as indented text, one node per line, in the vocabulary of its repr.

        Each node shows its tag and the fields that hold no node; the fields that do follow on the lines below, indented, each with its path (`input=`, `inputs[1]=`). A node that occurs more than once is written in full the first time, with a label (`#1 ...`), and as its label after that, so a tree that shares its parts prints at the cost of its distinct nodes. `max_nodes` (an int of at least 0) is the most distinct nodes written; when more remain, the last line is "… N more nodes", N counting the distinct nodes not written.

        Example:
        ```python
        x = NumericSeries.Reference("x")
        for _ in range(3):
            x = x + x
        print(x.tree())
        ```

        Returns:
            A str of lines separated by newlines.

        Raises:
            TypeError: when `max_nodes` is not an int (a bool included).
            ValueError: when `max_nodes` is negative.
        """
    def _repr_html_(self) -> str:
        """The tree of `tree()` as HTML for notebooks: nested, collapsible `<details>` elements, the first two levels open, at most 1,000 nodes.

        Every text is escaped and the HTML holds no script.

        Returns:
            A str of HTML.
        """
    def equals(self, other: object) -> bool:
        """Whether `other` is an object of the same class that writes the same JSON.

        Compares the trees themselves, without writing them: parts shared by both are equal at once, and each pair of distinct nodes is compared at most once, so trees that share their parts compare at the cost of their distinct nodes. Never raises for any `other` (only `MemoryError` and what a signal handler raises get through). `==` is left as it is: on numeric series it builds a `BooleanSeries`.

        Example:
        ```python
        a = NumericSeries.Reference("speed") * 2
        assert a.equals(NumericSeries.from_json(a.to_json()))
        assert not a.equals(a.to_json())
        ```

        Returns:
            True or False.
        """
    # -- Pickling and copying --
    def __reduce__(self) -> tuple[object, tuple[object, ...]]:
        """Support pickling: the object travels in a compact binary form of its tree, versioned and checked on loading as strictly as `from_json` checks JSON, in which a part shared within the tree is written once and loads shared again (a builder travels as the call that made it). Pickles written by earlier versions, which hold the JSON, still load."""
    def __copy__(self) -> EnumAggregationOperator:
        """Return the object itself: objects never change, so a copy is the same object."""
    def __deepcopy__(self, memo: object, /) -> EnumAggregationOperator:
        """Return the object itself: objects never change, so a copy is the same object."""

@final
class GroupByTags:
    """Which series an aggregation started by `group_by` combines."""
    # -- Constructors --
    @staticmethod
    def Current() -> GroupByTags:
        """Aggregate each series on its own, keeping the groups the series already form.

        Writes a `current` node.

        Returns:
            A `GroupByTags`.
        """
    @staticmethod
    def Subset(tags: Sequence[_StringInput]) -> GroupByTags:
        """Aggregate together the series that share the values of some tags.

        Writes a `subset` node.

        Args:
            tags: The tag keys that define the groups; duplicates count once. Accepts a sequence (not a str) of a `StringConstant` or a str.

        Returns:
            A `GroupByTags`.
        """
    # -- Templates and requests --
    def variables(self) -> list[str]:
        """The names of the context variables that the object refers to, each once, in bytewise order.

        A name counts wherever a value refers to a variable of the request's context: a constant made by `Reference` (`FloatConstant`, `IntegerConstant`, `StringConstant`), a series or duration made by `Reference`, a filter expression's base. Names local to an expression, the names of dataset references and everything inside a bound `ComputeNodeWithContext`, which carries its own context, do not count. Shared parts of the tree are read once.

        Returns:
            A new list of str, sorted by their UTF-8 bytes.
        """
    # -- Reading and writing --
    def to_json(self, indent: int | None = None) -> str:
        """Render the object as one compact line of JSON, ready to send to the compute service.

        With `indent` (an int of at least 0) the same tokens, byte for byte, are laid out on lines as `json.dumps(..., indent=indent, ensure_ascii=False)` lays them out; None (the default) keeps the compact text.

        Returns:
            A str holding the whole expression tree.

        Raises:
            MemoryError: when the text would be too large to hold.
            TypeError: when `indent` is neither None nor an int (a bool included).
            ValueError: when `indent` is negative.
        """
    @staticmethod
    def from_json(text: _JsonText, allow_unknown: bool = False) -> GroupByTags:
        """Read an object of this class back from the JSON that `to_json()` writes, or from any JSON text with the same meaning.

        Doubles are also read from the strings "NaN", "Infinity" and "-Infinity" (and written back as null). By default a union tag, enum value or record field that this version does not know is refused. With `allow_unknown=True` it is kept and written back unchanged: an unknown union variant, anywhere in the tree, becomes an object of the expected class that combines, pickles and copies like any other; unknown enum values must have the conventions' form (upper-case letters, digits and underscores, starting with a letter); unknown fields are written after the known ones. `variables()` and `with_context` cannot see names inside an unknown variant. See the "Reading and storing" documentation.

        Args:
            text: The JSON, as text or as UTF-8 bytes. Accepts a str, or UTF-8 in bytes, a bytearray or any other bytes-like object.
            allow_unknown: Whether to keep what this version does not know rather than refuse it. Accepts True or False. Defaults to `False`.

        Returns:
            A new object that writes the same JSON (in its canonical form) and behaves like the one that wrote it.

        Raises:
            ValueError: when the text is not JSON or does not describe this kind of object; the message names the position or the JSON path.
        """
    # -- Looking at objects --
    def __repr__(self) -> str:
        """A one-line view of the object for people: its class and its tree in a compact functional form, at most 300 characters (cut with `…`).

        Each node shows as its wire tag with its fields (`gt(threshold=10.0)`); a literal shows as its value (`2.0`, `'speed'`), a variable as `$name`, strings quoted with every control, line-breaking and bidirectional character escaped, and non-finite floats as `nan`, `inf` and `-inf`. Two different trees whose reprs are not cut never print alike. A builder shows the call that made it; a `ComputeNodeWithContext` the names it binds and its series. The cost follows the length of the text, not the size of the tree.

        Example:
        ```python
        print(repr(NumericSeries.Reference("speed") * 2))
        ```

        Returns:
            A `str`.
        """
    def tree(self, max_nodes: int = 1000) -> str:
        """The tree of the object as indented text, one node per line, in the vocabulary of its repr.

        Each node shows its tag and the fields that hold no node; the fields that do follow on the lines below, indented, each with its path (`input=`, `inputs[1]=`). A node that occurs more than once is written in full the first time, with a label (`#1 ...`), and as its label after that, so a tree that shares its parts prints at the cost of its distinct nodes. `max_nodes` (an int of at least 0) is the most distinct nodes written; when more remain, the last line is "… N more nodes", N counting the distinct nodes not written.

        Example:
        ```python
        x = NumericSeries.Reference("x")
        for _ in range(3):
            x = x + x
        print(x.tree())
        ```

        Returns:
            A str of lines separated by newlines.

        Raises:
            TypeError: when `max_nodes` is not an int (a bool included).
            ValueError: when `max_nodes` is negative.
        """
    def _repr_html_(self) -> str:
        """The tree of `tree()` as HTML for notebooks: nested, collapsible `<details>` elements, the first two levels open, at most 1,000 nodes.

        Every text is escaped and the HTML holds no script.

        Returns:
            A str of HTML.
        """
    def equals(self, other: object) -> bool:
        """Whether `other` is an object of the same class that writes the same JSON.

        Compares the trees themselves, without writing them: parts shared by both are equal at once, and each pair of distinct nodes is compared at most once, so trees that share their parts compare at the cost of their distinct nodes. Never raises for any `other` (only `MemoryError` and what a signal handler raises get through). `==` is left as it is: on numeric series it builds a `BooleanSeries`.

        Example:
        ```python
        a = NumericSeries.Reference("speed") * 2
        assert a.equals(NumericSeries.from_json(a.to_json()))
        assert not a.equals(a.to_json())
        ```

        Returns:
            True or False.
        """
    # -- Pickling and copying --
    def __reduce__(self) -> tuple[object, tuple[object, ...]]:
        """Support pickling: the object travels in a compact binary form of its tree, versioned and checked on loading as strictly as `from_json` checks JSON, in which a part shared within the tree is written once and loads shared again (a builder travels as the call that made it). Pickles written by earlier versions, which hold the JSON, still load."""
    def __copy__(self) -> GroupByTags:
        """Return the object itself: objects never change, so a copy is the same object."""
    def __deepcopy__(self, memo: object, /) -> GroupByTags:
        """Return the object itself: objects never change, so a copy is the same object."""

@final
class GroupByTimestamp:
    """How an aggregation started by `group_by` buckets time."""
    # -- Constructors --
    @staticmethod
    def Current() -> GroupByTimestamp:
        """One bucket per timestamp: aggregate across series at each point in time.

        Writes a `current` node.

        Returns:
            A `GroupByTimestamp`.
        """
    @staticmethod
    def Every(every: _DurationInput) -> GroupByTimestamp:
        """Buckets of a fixed length.

        Writes an `every` node.

        Args:
            every: The length of each bucket. Accepts a `Duration` or a `datetime.timedelta` (made the `Duration` of the largest unit that represents it exactly with a 32-bit count).

        Returns:
            A `GroupByTimestamp`.
        """
    # -- Templates and requests --
    def variables(self) -> list[str]:
        """The names of the context variables that the object refers to, each once, in bytewise order.

        A name counts wherever a value refers to a variable of the request's context: a constant made by `Reference` (`FloatConstant`, `IntegerConstant`, `StringConstant`), a series or duration made by `Reference`, a filter expression's base. Names local to an expression, the names of dataset references and everything inside a bound `ComputeNodeWithContext`, which carries its own context, do not count. Shared parts of the tree are read once.

        Returns:
            A new list of str, sorted by their UTF-8 bytes.
        """
    # -- Reading and writing --
    def to_json(self, indent: int | None = None) -> str:
        """Render the object as one compact line of JSON, ready to send to the compute service.

        With `indent` (an int of at least 0) the same tokens, byte for byte, are laid out on lines as `json.dumps(..., indent=indent, ensure_ascii=False)` lays them out; None (the default) keeps the compact text.

        Returns:
            A str holding the whole expression tree.

        Raises:
            MemoryError: when the text would be too large to hold.
            TypeError: when `indent` is neither None nor an int (a bool included).
            ValueError: when `indent` is negative.
        """
    @staticmethod
    def from_json(text: _JsonText, allow_unknown: bool = False) -> GroupByTimestamp:
        """Read an object of this class back from the JSON that `to_json()` writes, or from any JSON text with the same meaning.

        Doubles are also read from the strings "NaN", "Infinity" and "-Infinity" (and written back as null). By default a union tag, enum value or record field that this version does not know is refused. With `allow_unknown=True` it is kept and written back unchanged: an unknown union variant, anywhere in the tree, becomes an object of the expected class that combines, pickles and copies like any other; unknown enum values must have the conventions' form (upper-case letters, digits and underscores, starting with a letter); unknown fields are written after the known ones. `variables()` and `with_context` cannot see names inside an unknown variant. See the "Reading and storing" documentation.

        Args:
            text: The JSON, as text or as UTF-8 bytes. Accepts a str, or UTF-8 in bytes, a bytearray or any other bytes-like object.
            allow_unknown: Whether to keep what this version does not know rather than refuse it. Accepts True or False. Defaults to `False`.

        Returns:
            A new object that writes the same JSON (in its canonical form) and behaves like the one that wrote it.

        Raises:
            ValueError: when the text is not JSON or does not describe this kind of object; the message names the position or the JSON path.
        """
    # -- Looking at objects --
    def __repr__(self) -> str:
        """A one-line view of the object for people: its class and its tree in a compact functional form, at most 300 characters (cut with `…`).

        Each node shows as its wire tag with its fields (`gt(threshold=10.0)`); a literal shows as its value (`2.0`, `'speed'`), a variable as `$name`, strings quoted with every control, line-breaking and bidirectional character escaped, and non-finite floats as `nan`, `inf` and `-inf`. Two different trees whose reprs are not cut never print alike. A builder shows the call that made it; a `ComputeNodeWithContext` the names it binds and its series. The cost follows the length of the text, not the size of the tree.

        Example:
        ```python
        print(repr(NumericSeries.Reference("speed") * 2))
        ```

        Returns:
            A `str`.
        """
    def tree(self, max_nodes: int = 1000) -> str:
        """The tree of the object as indented text, one node per line, in the vocabulary of its repr.

        Each node shows its tag and the fields that hold no node; the fields that do follow on the lines below, indented, each with its path (`input=`, `inputs[1]=`). A node that occurs more than once is written in full the first time, with a label (`#1 ...`), and as its label after that, so a tree that shares its parts prints at the cost of its distinct nodes. `max_nodes` (an int of at least 0) is the most distinct nodes written; when more remain, the last line is "… N more nodes", N counting the distinct nodes not written.

        Example:
        ```python
        x = NumericSeries.Reference("x")
        for _ in range(3):
            x = x + x
        print(x.tree())
        ```

        Returns:
            A str of lines separated by newlines.

        Raises:
            TypeError: when `max_nodes` is not an int (a bool included).
            ValueError: when `max_nodes` is negative.
        """
    def _repr_html_(self) -> str:
        """The tree of `tree()` as HTML for notebooks: nested, collapsible `<details>` elements, the first two levels open, at most 1,000 nodes.

        Every text is escaped and the HTML holds no script.

        Returns:
            A str of HTML.
        """
    def equals(self, other: object) -> bool:
        """Whether `other` is an object of the same class that writes the same JSON.

        Compares the trees themselves, without writing them: parts shared by both are equal at once, and each pair of distinct nodes is compared at most once, so trees that share their parts compare at the cost of their distinct nodes. Never raises for any `other` (only `MemoryError` and what a signal handler raises get through). `==` is left as it is: on numeric series it builds a `BooleanSeries`.

        Example:
        ```python
        a = NumericSeries.Reference("speed") * 2
        assert a.equals(NumericSeries.from_json(a.to_json()))
        assert not a.equals(a.to_json())
        ```

        Returns:
            True or False.
        """
    # -- Pickling and copying --
    def __reduce__(self) -> tuple[object, tuple[object, ...]]:
        """Support pickling: the object travels in a compact binary form of its tree, versioned and checked on loading as strictly as `from_json` checks JSON, in which a part shared within the tree is written once and loads shared again (a builder travels as the call that made it). Pickles written by earlier versions, which hold the JSON, still load."""
    def __copy__(self) -> GroupByTimestamp:
        """Return the object itself: objects never change, so a copy is the same object."""
    def __deepcopy__(self, memo: object, /) -> GroupByTimestamp:
        """Return the object itself: objects never change, so a copy is the same object."""

@final
class GroupByAlignment:
    """How an aggregation started by `group_by` aligns series whose timestamps differ."""
    # -- Constructors --
    @staticmethod
    def ContextDefaults() -> GroupByAlignment:
        """Use the alignment defaults of the evaluation context.

        Writes a `contextDefaults` node.

        Returns:
            A `GroupByAlignment`.
        """
    # -- Templates and requests --
    def variables(self) -> list[str]:
        """The names of the context variables that the object refers to, each once, in bytewise order.

        A name counts wherever a value refers to a variable of the request's context: a constant made by `Reference` (`FloatConstant`, `IntegerConstant`, `StringConstant`), a series or duration made by `Reference`, a filter expression's base. Names local to an expression, the names of dataset references and everything inside a bound `ComputeNodeWithContext`, which carries its own context, do not count. Shared parts of the tree are read once.

        Returns:
            A new list of str, sorted by their UTF-8 bytes.
        """
    # -- Reading and writing --
    def to_json(self, indent: int | None = None) -> str:
        """Render the object as one compact line of JSON, ready to send to the compute service.

        With `indent` (an int of at least 0) the same tokens, byte for byte, are laid out on lines as `json.dumps(..., indent=indent, ensure_ascii=False)` lays them out; None (the default) keeps the compact text.

        Returns:
            A str holding the whole expression tree.

        Raises:
            MemoryError: when the text would be too large to hold.
            TypeError: when `indent` is neither None nor an int (a bool included).
            ValueError: when `indent` is negative.
        """
    @staticmethod
    def from_json(text: _JsonText, allow_unknown: bool = False) -> GroupByAlignment:
        """Read an object of this class back from the JSON that `to_json()` writes, or from any JSON text with the same meaning.

        Doubles are also read from the strings "NaN", "Infinity" and "-Infinity" (and written back as null). By default a union tag, enum value or record field that this version does not know is refused. With `allow_unknown=True` it is kept and written back unchanged: an unknown union variant, anywhere in the tree, becomes an object of the expected class that combines, pickles and copies like any other; unknown enum values must have the conventions' form (upper-case letters, digits and underscores, starting with a letter); unknown fields are written after the known ones. `variables()` and `with_context` cannot see names inside an unknown variant. See the "Reading and storing" documentation.

        Args:
            text: The JSON, as text or as UTF-8 bytes. Accepts a str, or UTF-8 in bytes, a bytearray or any other bytes-like object.
            allow_unknown: Whether to keep what this version does not know rather than refuse it. Accepts True or False. Defaults to `False`.

        Returns:
            A new object that writes the same JSON (in its canonical form) and behaves like the one that wrote it.

        Raises:
            ValueError: when the text is not JSON or does not describe this kind of object; the message names the position or the JSON path.
        """
    # -- Looking at objects --
    def __repr__(self) -> str:
        """A one-line view of the object for people: its class and its tree in a compact functional form, at most 300 characters (cut with `…`).

        Each node shows as its wire tag with its fields (`gt(threshold=10.0)`); a literal shows as its value (`2.0`, `'speed'`), a variable as `$name`, strings quoted with every control, line-breaking and bidirectional character escaped, and non-finite floats as `nan`, `inf` and `-inf`. Two different trees whose reprs are not cut never print alike. A builder shows the call that made it; a `ComputeNodeWithContext` the names it binds and its series. The cost follows the length of the text, not the size of the tree.

        Example:
        ```python
        print(repr(NumericSeries.Reference("speed") * 2))
        ```

        Returns:
            A `str`.
        """
    def tree(self, max_nodes: int = 1000) -> str:
        """The tree of the object as indented text, one node per line, in the vocabulary of its repr.

        Each node shows its tag and the fields that hold no node; the fields that do follow on the lines below, indented, each with its path (`input=`, `inputs[1]=`). A node that occurs more than once is written in full the first time, with a label (`#1 ...`), and as its label after that, so a tree that shares its parts prints at the cost of its distinct nodes. `max_nodes` (an int of at least 0) is the most distinct nodes written; when more remain, the last line is "… N more nodes", N counting the distinct nodes not written.

        Example:
        ```python
        x = NumericSeries.Reference("x")
        for _ in range(3):
            x = x + x
        print(x.tree())
        ```

        Returns:
            A str of lines separated by newlines.

        Raises:
            TypeError: when `max_nodes` is not an int (a bool included).
            ValueError: when `max_nodes` is negative.
        """
    def _repr_html_(self) -> str:
        """The tree of `tree()` as HTML for notebooks: nested, collapsible `<details>` elements, the first two levels open, at most 1,000 nodes.

        Every text is escaped and the HTML holds no script.

        Returns:
            A str of HTML.
        """
    def equals(self, other: object) -> bool:
        """Whether `other` is an object of the same class that writes the same JSON.

        Compares the trees themselves, without writing them: parts shared by both are equal at once, and each pair of distinct nodes is compared at most once, so trees that share their parts compare at the cost of their distinct nodes. Never raises for any `other` (only `MemoryError` and what a signal handler raises get through). `==` is left as it is: on numeric series it builds a `BooleanSeries`.

        Example:
        ```python
        a = NumericSeries.Reference("speed") * 2
        assert a.equals(NumericSeries.from_json(a.to_json()))
        assert not a.equals(a.to_json())
        ```

        Returns:
            True or False.
        """
    # -- Pickling and copying --
    def __reduce__(self) -> tuple[object, tuple[object, ...]]:
        """Support pickling: the object travels in a compact binary form of its tree, versioned and checked on loading as strictly as `from_json` checks JSON, in which a part shared within the tree is written once and loads shared again (a builder travels as the call that made it). Pickles written by earlier versions, which hold the JSON, still load."""
    def __copy__(self) -> GroupByAlignment:
        """Return the object itself: objects never change, so a copy is the same object."""
    def __deepcopy__(self, memo: object, /) -> GroupByAlignment:
        """Return the object itself: objects never change, so a copy is the same object."""

@final
class RangeMap:
    """One entry of a value map: a range of values and the label it gives.

    The only class made by calling it. A list of range maps is passed to `NumericSeries.value_map` and `CategoricalSeries.ValueMap`; the ranges are passed on as given, neither sorted nor checked for overlaps.

    Example:
    ```python
    low, high = RangeMap("low", end=20.0), RangeMap("high", start=20.0)
    gear = NumericSeries.Reference("speed").value_map([low, high])
    ```
    """
    # -- Constructors --
    def __new__(
        cls,
        output: _StringInput,
        start: _FloatInput | None = None,
        end: _FloatInput | None = None,
    ) -> RangeMap:
        """A range of values and the label it gives.

        Args:
            output: The label given to values in the range. Accepts a `StringConstant` or a str.
            start: The lower bound of the range. None leaves the range open below. Accepts a `FloatConstant` or a number, or None. Optional: may be omitted or None.
            end: The upper bound of the range. None leaves the range open above. Accepts a `FloatConstant` or a number, or None. Optional: may be omitted or None.

        Returns:
            A `RangeMap`.
        """
    # -- Templates and requests --
    def variables(self) -> list[str]:
        """The names of the context variables that the object refers to, each once, in bytewise order.

        A name counts wherever a value refers to a variable of the request's context: a constant made by `Reference` (`FloatConstant`, `IntegerConstant`, `StringConstant`), a series or duration made by `Reference`, a filter expression's base. Names local to an expression, the names of dataset references and everything inside a bound `ComputeNodeWithContext`, which carries its own context, do not count. Shared parts of the tree are read once.

        Returns:
            A new list of str, sorted by their UTF-8 bytes.
        """
    # -- Reading and writing --
    def to_json(self, indent: int | None = None) -> str:
        """Render the object as one compact line of JSON, ready to send to the compute service.

        With `indent` (an int of at least 0) the same tokens, byte for byte, are laid out on lines as `json.dumps(..., indent=indent, ensure_ascii=False)` lays them out; None (the default) keeps the compact text.

        Returns:
            A str holding the whole expression tree.

        Raises:
            MemoryError: when the text would be too large to hold.
            TypeError: when `indent` is neither None nor an int (a bool included).
            ValueError: when `indent` is negative.
        """
    @staticmethod
    def from_json(text: _JsonText, allow_unknown: bool = False) -> RangeMap:
        """Read an object of this class back from the JSON that `to_json()` writes, or from any JSON text with the same meaning.

        Doubles are also read from the strings "NaN", "Infinity" and "-Infinity" (and written back as null). By default a union tag, enum value or record field that this version does not know is refused. With `allow_unknown=True` it is kept and written back unchanged: an unknown union variant, anywhere in the tree, becomes an object of the expected class that combines, pickles and copies like any other; unknown enum values must have the conventions' form (upper-case letters, digits and underscores, starting with a letter); unknown fields are written after the known ones. `variables()` and `with_context` cannot see names inside an unknown variant. See the "Reading and storing" documentation.

        Args:
            text: The JSON, as text or as UTF-8 bytes. Accepts a str, or UTF-8 in bytes, a bytearray or any other bytes-like object.
            allow_unknown: Whether to keep what this version does not know rather than refuse it. Accepts True or False. Defaults to `False`.

        Returns:
            A new object that writes the same JSON (in its canonical form) and behaves like the one that wrote it.

        Raises:
            ValueError: when the text is not JSON or does not describe this kind of object; the message names the position or the JSON path.
        """
    # -- Looking at objects --
    def __repr__(self) -> str:
        """A one-line view of the object for people: its class and its tree in a compact functional form, at most 300 characters (cut with `…`).

        Each node shows as its wire tag with its fields (`gt(threshold=10.0)`); a literal shows as its value (`2.0`, `'speed'`), a variable as `$name`, strings quoted with every control, line-breaking and bidirectional character escaped, and non-finite floats as `nan`, `inf` and `-inf`. Two different trees whose reprs are not cut never print alike. A builder shows the call that made it; a `ComputeNodeWithContext` the names it binds and its series. The cost follows the length of the text, not the size of the tree.

        Example:
        ```python
        print(repr(NumericSeries.Reference("speed") * 2))
        ```

        Returns:
            A `str`.
        """
    def tree(self, max_nodes: int = 1000) -> str:
        """The tree of the object as indented text, one node per line, in the vocabulary of its repr.

        Each node shows its tag and the fields that hold no node; the fields that do follow on the lines below, indented, each with its path (`input=`, `inputs[1]=`). A node that occurs more than once is written in full the first time, with a label (`#1 ...`), and as its label after that, so a tree that shares its parts prints at the cost of its distinct nodes. `max_nodes` (an int of at least 0) is the most distinct nodes written; when more remain, the last line is "… N more nodes", N counting the distinct nodes not written.

        Example:
        ```python
        x = NumericSeries.Reference("x")
        for _ in range(3):
            x = x + x
        print(x.tree())
        ```

        Returns:
            A str of lines separated by newlines.

        Raises:
            TypeError: when `max_nodes` is not an int (a bool included).
            ValueError: when `max_nodes` is negative.
        """
    def _repr_html_(self) -> str:
        """The tree of `tree()` as HTML for notebooks: nested, collapsible `<details>` elements, the first two levels open, at most 1,000 nodes.

        Every text is escaped and the HTML holds no script.

        Returns:
            A str of HTML.
        """
    def equals(self, other: object) -> bool:
        """Whether `other` is an object of the same class that writes the same JSON.

        Compares the trees themselves, without writing them: parts shared by both are equal at once, and each pair of distinct nodes is compared at most once, so trees that share their parts compare at the cost of their distinct nodes. Never raises for any `other` (only `MemoryError` and what a signal handler raises get through). `==` is left as it is: on numeric series it builds a `BooleanSeries`.

        Example:
        ```python
        a = NumericSeries.Reference("speed") * 2
        assert a.equals(NumericSeries.from_json(a.to_json()))
        assert not a.equals(a.to_json())
        ```

        Returns:
            True or False.
        """
    # -- Pickling and copying --
    def __reduce__(self) -> tuple[object, tuple[object, ...]]:
        """Support pickling: the object travels in a compact binary form of its tree, versioned and checked on loading as strictly as `from_json` checks JSON, in which a part shared within the tree is written once and loads shared again (a builder travels as the call that made it). Pickles written by earlier versions, which hold the JSON, still load."""
    def __copy__(self) -> RangeMap:
        """Return the object itself: objects never change, so a copy is the same object."""
    def __deepcopy__(self, memo: object, /) -> RangeMap:
        """Return the object itself: objects never change, so a copy is the same object."""

@final
class CategoricalEqualityBuilder:
    """A pending search for the time ranges where several categorical series all show the same label, or where they do not.

    Made by `RangeSeries.CategoricalEquality`; `all_equal` and `not_all_equal` give the ranges. One builder can be finished several times.
    """
    # -- Ranges --
    def all_equal(self) -> RangeSeries:
        """The time ranges where several categorical series all show the same label.

        Writes a `categoricalEqualityRangesV2` node.

        Returns:
            A `RangeSeries`.
        """
    def not_all_equal(self) -> RangeSeries:
        """The time ranges where the series are not all equal.

        Writes a `categoricalEqualityRangesV2` node.

        Returns:
            A `RangeSeries`.
        """
    # -- Looking at objects --
    def __repr__(self) -> str:
        """A one-line view of the object for people: its class and its tree in a compact functional form, at most 300 characters (cut with `…`).

        Each node shows as its wire tag with its fields (`gt(threshold=10.0)`); a literal shows as its value (`2.0`, `'speed'`), a variable as `$name`, strings quoted with every control, line-breaking and bidirectional character escaped, and non-finite floats as `nan`, `inf` and `-inf`. Two different trees whose reprs are not cut never print alike. A builder shows the call that made it; a `ComputeNodeWithContext` the names it binds and its series. The cost follows the length of the text, not the size of the tree.

        Example:
        ```python
        print(repr(NumericSeries.Reference("speed") * 2))
        ```

        Returns:
            A `str`.
        """
    # -- Pickling and copying --
    def __reduce__(self) -> tuple[object, tuple[object, ...]]:
        """Support pickling: the object travels in a compact binary form of its tree, versioned and checked on loading as strictly as `from_json` checks JSON, in which a part shared within the tree is written once and loads shared again (a builder travels as the call that made it). Pickles written by earlier versions, which hold the JSON, still load."""
    def __copy__(self) -> CategoricalEqualityBuilder:
        """Return the object itself: objects never change, so a copy is the same object."""
    def __deepcopy__(self, memo: object, /) -> CategoricalEqualityBuilder:
        """Return the object itself: objects never change, so a copy is the same object."""

@final
class CategoryRangesBuilder:
    """A pending search for the time ranges where a categorical series shows, or does not show, some labels.

    Made by `CategoricalSeries.category_ranges`; each method names the test and gives the ranges. One builder can be finished several times.
    """
    # -- Ranges --
    def eq(self, value: _StringInput) -> RangeSeries:
        """The time ranges where the label equals a value.

        Writes a `categoryFilterRangesV2` node.

        Args:
            value: The label. Accepts a `StringConstant` or a str.

        Returns:
            A `RangeSeries`.
        """
    def ne(self, value: _StringInput) -> RangeSeries:
        """The time ranges where the label differs from a value.

        Writes a `categoryFilterRangesV2` node.

        Args:
            value: The label. Accepts a `StringConstant` or a str.

        Returns:
            A `RangeSeries`.
        """
    def is_in(self, values: Sequence[_StringInput]) -> RangeSeries:
        """The time ranges where the label is one of some values.

        Writes a `categoryFilterRangesV2` node.

        Args:
            values: The labels. Accepts a sequence (not a str) of a `StringConstant` or a str.

        Returns:
            A `RangeSeries`.
        """
    def is_not_in(self, values: Sequence[_StringInput]) -> RangeSeries:
        """The time ranges where the label is none of some values.

        Writes a `categoryFilterRangesV2` node.

        Args:
            values: The labels. Accepts a sequence (not a str) of a `StringConstant` or a str.

        Returns:
            A `RangeSeries`.
        """
    def matches_regex(self, values: Sequence[_StringInput]) -> RangeSeries:
        """The time ranges where the label matches any of some regular expressions.

        Writes a `categoryFilterRangesV2` node.

        Args:
            values: The regular expressions, passed to the service unchecked. Accepts a sequence (not a str) of a `StringConstant` or a str.

        Returns:
            A `RangeSeries`.
        """
    # -- Looking at objects --
    def __repr__(self) -> str:
        """A one-line view of the object for people: its class and its tree in a compact functional form, at most 300 characters (cut with `…`).

        Each node shows as its wire tag with its fields (`gt(threshold=10.0)`); a literal shows as its value (`2.0`, `'speed'`), a variable as `$name`, strings quoted with every control, line-breaking and bidirectional character escaped, and non-finite floats as `nan`, `inf` and `-inf`. Two different trees whose reprs are not cut never print alike. A builder shows the call that made it; a `ComputeNodeWithContext` the names it binds and its series. The cost follows the length of the text, not the size of the tree.

        Example:
        ```python
        print(repr(NumericSeries.Reference("speed") * 2))
        ```

        Returns:
            A `str`.
        """
    # -- Pickling and copying --
    def __reduce__(self) -> tuple[object, tuple[object, ...]]:
        """Support pickling: the object travels in a compact binary form of its tree, versioned and checked on loading as strictly as `from_json` checks JSON, in which a part shared within the tree is written once and loads shared again (a builder travels as the call that made it). Pickles written by earlier versions, which hold the JSON, still load."""
    def __copy__(self) -> CategoryRangesBuilder:
        """Return the object itself: objects never change, so a copy is the same object."""
    def __deepcopy__(self, memo: object, /) -> CategoryRangesBuilder:
        """Return the object itself: objects never change, so a copy is the same object."""

@final
class DurationFilterBuilder:
    """A pending filter that keeps the ranges of a range series by their length.

    Made by `RangeSeries.duration_filter`; each method names the comparison and gives the ranges kept. One builder can be finished several times.
    """
    # -- Ranges --
    def gt(self, duration: _DurationInput) -> RangeSeries:
        """Keep the ranges longer than a duration.

        Writes a `durationFilterV2` node.

        Args:
            duration: The length to compare with. Accepts a `Duration` or a `datetime.timedelta` (made the `Duration` of the largest unit that represents it exactly with a 32-bit count).

        Returns:
            A `RangeSeries`.
        """
    def ge(self, duration: _DurationInput) -> RangeSeries:
        """Keep the ranges at least as long as a duration.

        Writes a `durationFilterV2` node.

        Args:
            duration: The length to compare with. Accepts a `Duration` or a `datetime.timedelta` (made the `Duration` of the largest unit that represents it exactly with a 32-bit count).

        Returns:
            A `RangeSeries`.
        """
    def lt(self, duration: _DurationInput) -> RangeSeries:
        """Keep the ranges shorter than a duration.

        Writes a `durationFilterV2` node.

        Args:
            duration: The length to compare with. Accepts a `Duration` or a `datetime.timedelta` (made the `Duration` of the largest unit that represents it exactly with a 32-bit count).

        Returns:
            A `RangeSeries`.
        """
    def le(self, duration: _DurationInput) -> RangeSeries:
        """Keep the ranges at most as long as a duration.

        Writes a `durationFilterV2` node.

        Args:
            duration: The length to compare with. Accepts a `Duration` or a `datetime.timedelta` (made the `Duration` of the largest unit that represents it exactly with a 32-bit count).

        Returns:
            A `RangeSeries`.
        """
    def eq(self, duration: _DurationInput) -> RangeSeries:
        """Keep the ranges exactly as long as a duration.

        Writes a `durationFilterV2` node.

        Args:
            duration: The length to compare with. Accepts a `Duration` or a `datetime.timedelta` (made the `Duration` of the largest unit that represents it exactly with a 32-bit count).

        Returns:
            A `RangeSeries`.
        """
    def ne(self, duration: _DurationInput) -> RangeSeries:
        """Keep the ranges not exactly as long as a duration.

        Writes a `durationFilterV2` node.

        Args:
            duration: The length to compare with. Accepts a `Duration` or a `datetime.timedelta` (made the `Duration` of the largest unit that represents it exactly with a 32-bit count).

        Returns:
            A `RangeSeries`.
        """
    # -- Looking at objects --
    def __repr__(self) -> str:
        """A one-line view of the object for people: its class and its tree in a compact functional form, at most 300 characters (cut with `…`).

        Each node shows as its wire tag with its fields (`gt(threshold=10.0)`); a literal shows as its value (`2.0`, `'speed'`), a variable as `$name`, strings quoted with every control, line-breaking and bidirectional character escaped, and non-finite floats as `nan`, `inf` and `-inf`. Two different trees whose reprs are not cut never print alike. A builder shows the call that made it; a `ComputeNodeWithContext` the names it binds and its series. The cost follows the length of the text, not the size of the tree.

        Example:
        ```python
        print(repr(NumericSeries.Reference("speed") * 2))
        ```

        Returns:
            A `str`.
        """
    # -- Pickling and copying --
    def __reduce__(self) -> tuple[object, tuple[object, ...]]:
        """Support pickling: the object travels in a compact binary form of its tree, versioned and checked on loading as strictly as `from_json` checks JSON, in which a part shared within the tree is written once and loads shared again (a builder travels as the call that made it). Pickles written by earlier versions, which hold the JSON, still load."""
    def __copy__(self) -> DurationFilterBuilder:
        """Return the object itself: objects never change, so a copy is the same object."""
    def __deepcopy__(self, memo: object, /) -> DurationFilterBuilder:
        """Return the object itself: objects never change, so a copy is the same object."""

@final
class NumericEqualityBuilder:
    """A pending search for the time ranges where several numeric series are all equal, or where they are not.

    Made by `RangeSeries.NumericEquality`; `all_equal` and `not_all_equal` give the ranges. One builder can be finished several times.
    """
    # -- Ranges --
    def all_equal(self) -> RangeSeries:
        """The time ranges where several numeric series are all equal.

        Writes a `numericEqualityRangesV2` node.

        Returns:
            A `RangeSeries`.
        """
    def not_all_equal(self) -> RangeSeries:
        """The time ranges where the series are not all equal.

        Writes a `numericEqualityRangesV2` node.

        Returns:
            A `RangeSeries`.
        """
    # -- Looking at objects --
    def __repr__(self) -> str:
        """A one-line view of the object for people: its class and its tree in a compact functional form, at most 300 characters (cut with `…`).

        Each node shows as its wire tag with its fields (`gt(threshold=10.0)`); a literal shows as its value (`2.0`, `'speed'`), a variable as `$name`, strings quoted with every control, line-breaking and bidirectional character escaped, and non-finite floats as `nan`, `inf` and `-inf`. Two different trees whose reprs are not cut never print alike. A builder shows the call that made it; a `ComputeNodeWithContext` the names it binds and its series. The cost follows the length of the text, not the size of the tree.

        Example:
        ```python
        print(repr(NumericSeries.Reference("speed") * 2))
        ```

        Returns:
            A `str`.
        """
    # -- Pickling and copying --
    def __reduce__(self) -> tuple[object, tuple[object, ...]]:
        """Support pickling: the object travels in a compact binary form of its tree, versioned and checked on loading as strictly as `from_json` checks JSON, in which a part shared within the tree is written once and loads shared again (a builder travels as the call that made it). Pickles written by earlier versions, which hold the JSON, still load."""
    def __copy__(self) -> NumericEqualityBuilder:
        """Return the object itself: objects never change, so a copy is the same object."""
    def __deepcopy__(self, memo: object, /) -> NumericEqualityBuilder:
        """Return the object itself: objects never change, so a copy is the same object."""

@final
class GroupWithinRangesBuilder:
    """A pending aggregation of a numeric series within each range of a range series.

    Made by `NumericSeries.group_within_ranges`; each method names the function and gives one value per range. One builder can be finished several times.
    """
    # -- Aggregation --
    def sum(self) -> NumericSeries:
        """The sum within each range.

        Writes a `groupWithinRangesV2` node.

        Returns:
            A `NumericSeries`.
        """
    def mean(self) -> NumericSeries:
        """The mean within each range.

        Writes a `groupWithinRangesV2` node.

        Returns:
            A `NumericSeries`.
        """
    def min(self) -> NumericSeries:
        """The smallest value within each range.

        Writes a `groupWithinRangesV2` node.

        Returns:
            A `NumericSeries`.
        """
    def max(self) -> NumericSeries:
        """The largest value within each range.

        Writes a `groupWithinRangesV2` node.

        Returns:
            A `NumericSeries`.
        """
    def count(self) -> NumericSeries:
        """The number of points within each range.

        Writes a `groupWithinRangesV2` node.

        Returns:
            A `NumericSeries`.
        """
    def std(self) -> NumericSeries:
        """The standard deviation within each range.

        Writes a `groupWithinRangesV2` node.

        Returns:
            A `NumericSeries`.
        """
    def root_mean_square(self) -> NumericSeries:
        """The root mean square within each range.

        Writes a `groupWithinRangesV2` node.

        Returns:
            A `NumericSeries`.
        """
    def percentile(self, percentile: _FloatInput) -> NumericSeries:
        """A percentile of the values within each range.

        Writes a `groupWithinRangesV2` node.

        Args:
            percentile: Which percentile, from 0 to 100 (50 is the median). Accepts a `FloatConstant` or a number.

        Returns:
            A `NumericSeries`.
        """
    # -- Looking at objects --
    def __repr__(self) -> str:
        """A one-line view of the object for people: its class and its tree in a compact functional form, at most 300 characters (cut with `…`).

        Each node shows as its wire tag with its fields (`gt(threshold=10.0)`); a literal shows as its value (`2.0`, `'speed'`), a variable as `$name`, strings quoted with every control, line-breaking and bidirectional character escaped, and non-finite floats as `nan`, `inf` and `-inf`. Two different trees whose reprs are not cut never print alike. A builder shows the call that made it; a `ComputeNodeWithContext` the names it binds and its series. The cost follows the length of the text, not the size of the tree.

        Example:
        ```python
        print(repr(NumericSeries.Reference("speed") * 2))
        ```

        Returns:
            A `str`.
        """
    # -- Pickling and copying --
    def __reduce__(self) -> tuple[object, tuple[object, ...]]:
        """Support pickling: the object travels in a compact binary form of its tree, versioned and checked on loading as strictly as `from_json` checks JSON, in which a part shared within the tree is written once and loads shared again (a builder travels as the call that made it). Pickles written by earlier versions, which hold the JSON, still load."""
    def __copy__(self) -> GroupWithinRangesBuilder:
        """Return the object itself: objects never change, so a copy is the same object."""
    def __deepcopy__(self, memo: object, /) -> GroupWithinRangesBuilder:
        """Return the object itself: objects never change, so a copy is the same object."""

@final
class ThresholdRangesBuilder:
    """A pending search for the time ranges where a numeric series compares in a given way with a threshold.

    Made by `NumericSeries.threshold_ranges`, which fixes the minimum points, minimum duration and range start; each method names the comparison and gives the ranges. One builder can be finished several times.

    Example:
    ```python
    builder = NumericSeries.Reference("speed").threshold_ranges(min_points=3)
    fast, stopped = builder.gt(30.0), builder.le(0.5)
    ```
    """
    # -- Ranges --
    def gt(self, threshold: _FloatInput) -> RangeSeries:
        """The time ranges where the series is above a threshold.

        Writes a `thresholdRangesV2` node.

        Args:
            threshold: The threshold. Accepts a `FloatConstant` or a number.

        Returns:
            A `RangeSeries`.
        """
    def ge(self, threshold: _FloatInput) -> RangeSeries:
        """The time ranges where the series is at or above a threshold.

        Writes a `thresholdRangesV2` node.

        Args:
            threshold: The threshold. Accepts a `FloatConstant` or a number.

        Returns:
            A `RangeSeries`.
        """
    def lt(self, threshold: _FloatInput) -> RangeSeries:
        """The time ranges where the series is below a threshold.

        Writes a `thresholdRangesV2` node.

        Args:
            threshold: The threshold. Accepts a `FloatConstant` or a number.

        Returns:
            A `RangeSeries`.
        """
    def le(self, threshold: _FloatInput) -> RangeSeries:
        """The time ranges where the series is at or below a threshold.

        Writes a `thresholdRangesV2` node.

        Args:
            threshold: The threshold. Accepts a `FloatConstant` or a number.

        Returns:
            A `RangeSeries`.
        """
    def eq(self, threshold: _FloatInput, tolerance: _FloatInput | None = None) -> RangeSeries:
        """The time ranges where the series equals a threshold.

        Writes a `thresholdRangesV2` node.

        Args:
            threshold: The threshold. Accepts a `FloatConstant` or a number.
            tolerance: The largest difference from the threshold still counted as equal. None leaves it to the service. Accepts a `FloatConstant` or a number, or None. Optional: may be omitted or None.

        Returns:
            A `RangeSeries`.
        """
    def ne(self, threshold: _FloatInput, tolerance: _FloatInput | None = None) -> RangeSeries:
        """The time ranges where the series differs from a threshold.

        Writes a `thresholdRangesV2` node.

        Args:
            threshold: The threshold. Accepts a `FloatConstant` or a number.
            tolerance: The largest difference from the threshold still counted as equal. None leaves it to the service. Accepts a `FloatConstant` or a number, or None. Optional: may be omitted or None.

        Returns:
            A `RangeSeries`.
        """
    # -- Looking at objects --
    def __repr__(self) -> str:
        """A one-line view of the object for people: its class and its tree in a compact functional form, at most 300 characters (cut with `…`).

        Each node shows as its wire tag with its fields (`gt(threshold=10.0)`); a literal shows as its value (`2.0`, `'speed'`), a variable as `$name`, strings quoted with every control, line-breaking and bidirectional character escaped, and non-finite floats as `nan`, `inf` and `-inf`. Two different trees whose reprs are not cut never print alike. A builder shows the call that made it; a `ComputeNodeWithContext` the names it binds and its series. The cost follows the length of the text, not the size of the tree.

        Example:
        ```python
        print(repr(NumericSeries.Reference("speed") * 2))
        ```

        Returns:
            A `str`.
        """
    # -- Pickling and copying --
    def __reduce__(self) -> tuple[object, tuple[object, ...]]:
        """Support pickling: the object travels in a compact binary form of its tree, versioned and checked on loading as strictly as `from_json` checks JSON, in which a part shared within the tree is written once and loads shared again (a builder travels as the call that made it). Pickles written by earlier versions, which hold the JSON, still load."""
    def __copy__(self) -> ThresholdRangesBuilder:
        """Return the object itself: objects never change, so a copy is the same object."""
    def __deepcopy__(self, memo: object, /) -> ThresholdRangesBuilder:
        """Return the object itself: objects never change, so a copy is the same object."""

def abs(x: _NumericInput) -> NumericSeries:
    """The absolute value of every point of a series.

    The functional form of `NumericSeries.abs`; unlike the built-in of the same name, it builds a series.

    Writes an `abs` node.

    Args:
        x: A series, a number or a constant; a number gives a constant series. Accepts a `NumericSeries`, a number, a `FloatConstant` or a `ConstantNumericSeries`.

    Returns:
        A `NumericSeries`.
    """
def cos(x: _NumericInput) -> NumericSeries:
    """The cosine of every point of a series (values in radians).

    The functional form of `NumericSeries.cos`.

    Writes a `cos` node.

    Args:
        x: A series, a number or a constant; a number gives a constant series. Accepts a `NumericSeries`, a number, a `FloatConstant` or a `ConstantNumericSeries`.

    Returns:
        A `NumericSeries`.
    """
def sin(x: _NumericInput) -> NumericSeries:
    """The sine of every point of a series (values in radians).

    The functional form of `NumericSeries.sin`.

    Writes a `sin` node.

    Args:
        x: A series, a number or a constant; a number gives a constant series. Accepts a `NumericSeries`, a number, a `FloatConstant` or a `ConstantNumericSeries`.

    Returns:
        A `NumericSeries`.
    """
def tan(x: _NumericInput) -> NumericSeries:
    """The tangent of every point of a series (values in radians).

    The functional form of `NumericSeries.tan`.

    Writes a `tan` node.

    Args:
        x: A series, a number or a constant; a number gives a constant series. Accepts a `NumericSeries`, a number, a `FloatConstant` or a `ConstantNumericSeries`.

    Returns:
        A `NumericSeries`.
    """
def acos(x: _NumericInput) -> NumericSeries:
    """The arc cosine of every point of a series, in radians.

    The functional form of `NumericSeries.acos`.

    Writes an `acos` node.

    Args:
        x: A series, a number or a constant; a number gives a constant series. Accepts a `NumericSeries`, a number, a `FloatConstant` or a `ConstantNumericSeries`.

    Returns:
        A `NumericSeries`.
    """
def asin(x: _NumericInput) -> NumericSeries:
    """The arc sine of every point of a series, in radians.

    The functional form of `NumericSeries.asin`.

    Writes an `asin` node.

    Args:
        x: A series, a number or a constant; a number gives a constant series. Accepts a `NumericSeries`, a number, a `FloatConstant` or a `ConstantNumericSeries`.

    Returns:
        A `NumericSeries`.
    """
def ln(x: _NumericInput) -> NumericSeries:
    """The natural logarithm of every point of a series.

    The functional form of `NumericSeries.ln`.

    Writes a `ln` node.

    Args:
        x: A series, a number or a constant; a number gives a constant series. Accepts a `NumericSeries`, a number, a `FloatConstant` or a `ConstantNumericSeries`.

    Returns:
        A `NumericSeries`.
    """
def log10(x: _NumericInput) -> NumericSeries:
    """The base-10 logarithm of every point of a series.

    The functional form of `NumericSeries.log10`.

    Writes a `log10` node.

    Args:
        x: A series, a number or a constant; a number gives a constant series. Accepts a `NumericSeries`, a number, a `FloatConstant` or a `ConstantNumericSeries`.

    Returns:
        A `NumericSeries`.
    """
def sqrt(x: _NumericInput) -> NumericSeries:
    """The square root of every point of a series.

    The functional form of `NumericSeries.sqrt`.

    Writes a `sqrt` node.

    Args:
        x: A series, a number or a constant; a number gives a constant series. Accepts a `NumericSeries`, a number, a `FloatConstant` or a `ConstantNumericSeries`.

    Returns:
        A `NumericSeries`.
    """
def atan2(y: _NumericInput, x: _NumericInput) -> NumericSeries:
    """The angle of every point as the two-argument arc tangent of y and x, in radians.

    Writes an `atan2` node.

    Args:
        y: The y coordinate: a series, a number or a constant. Accepts a `NumericSeries`, a number, a `FloatConstant` or a `ConstantNumericSeries`.
        x: The x coordinate: a series, a number or a constant. Accepts a `NumericSeries`, a number, a `FloatConstant` or a `ConstantNumericSeries`.

    Returns:
        A `NumericSeries`.
    """
def max(inputs: Sequence[_NumericInput]) -> NumericSeries:
    """The largest value of several series at each point in time.

    The same as `NumericSeries.Max`; unlike the built-in, it takes one list of series.

    Writes a `max` node.

    Args:
        inputs: The series to combine; numbers become constant series. Accepts a sequence (not a str) of a `NumericSeries`, a number, a `FloatConstant` or a `ConstantNumericSeries`.

    Returns:
        A `NumericSeries`.
    """
def mean(inputs: Sequence[_NumericInput]) -> NumericSeries:
    """The mean of several series at each point in time.

    The same as `NumericSeries.Mean`.

    Writes a `mean` node.

    Args:
        inputs: The series to combine; numbers become constant series. Accepts a sequence (not a str) of a `NumericSeries`, a number, a `FloatConstant` or a `ConstantNumericSeries`.

    Returns:
        A `NumericSeries`.
    """
def min(inputs: Sequence[_NumericInput]) -> NumericSeries:
    """The smallest value of several series at each point in time.

    The same as `NumericSeries.Min`; unlike the built-in, it takes one list of series.

    Writes a `min` node.

    Args:
        inputs: The series to combine; numbers become constant series. Accepts a sequence (not a str) of a `NumericSeries`, a number, a `FloatConstant` or a `ConstantNumericSeries`.

    Returns:
        A `NumericSeries`.
    """
def sum(inputs: Sequence[_NumericInput]) -> NumericSeries:
    """The sum of several series at each point in time.

    The same as `NumericSeries.Sum`; unlike the built-in, it takes one list of series.

    Writes a `sum` node.

    Args:
        inputs: The series to combine; numbers become constant series. Accepts a sequence (not a str) of a `NumericSeries`, a number, a `FloatConstant` or a `ConstantNumericSeries`.

    Returns:
        A `NumericSeries`.
    """
def product(inputs: Sequence[_NumericInput]) -> NumericSeries:
    """The product of several series at each point in time.

    The same as `NumericSeries.Product`.

    Writes a `product` node.

    Args:
        inputs: The series to combine; numbers become constant series. Accepts a sequence (not a str) of a `NumericSeries`, a number, a `FloatConstant` or a `ConstantNumericSeries`.

    Returns:
        A `NumericSeries`.
    """
def numeric_if_else(condition: BooleanSeries, true_value: _NumericInput, false_value: _NumericInput) -> NumericSeries:
    """Choose point by point between two values: `true_value` where the condition holds, `false_value` elsewhere.

    The same as `NumericSeries.IfElse`.

    Writes an `ifElse` node.

    Args:
        condition: The condition, usually a comparison such as `speed > 30`. Accepts a `BooleanSeries`.
        true_value: The value where the condition holds. Accepts a `NumericSeries`, a number, a `FloatConstant` or a `ConstantNumericSeries`.
        false_value: The value where it does not. Accepts a `NumericSeries`, a number, a `FloatConstant` or a `ConstantNumericSeries`.

    Returns:
        A `NumericSeries`.
    """

@final
class ComputeNodeWithContext:
    """A whole request: a series together with the context that binds its variables and dataset references.

    Made by `with_context` on `NumericSeries`, `CategoricalSeries`, `RangeSeries` and `StructSeries`: the form in which the compute service evaluates a series. A request can itself be bound to a variable of another request.

    Example:
    ```python
    limit = FloatConstant.Reference("limit")
    template = NumericSeries.Reference("speed").threshold_ranges().gt(limit)
    request = template.with_context({"limit": 30.0}, allow_unbound=True)
    assert request.variables() == ["speed"]
    ```
    """
    # -- Templates and requests --
    def variables(self) -> list[str]:
        """The names of the variables that the request's series refers to and its context does not bind, each once, in bytewise order.

        Empty when every variable is bound; what counts as a reference to a variable is told at `NumericSeries.variables`.

        Returns:
            A new list of str, sorted by their UTF-8 bytes.
        """
    # -- Reading and writing --
    def to_json(self, indent: int | None = None) -> str:
        """Render the object as one compact line of JSON, ready to send to the compute service.

        With `indent` (an int of at least 0) the same tokens, byte for byte, are laid out on lines as `json.dumps(..., indent=indent, ensure_ascii=False)` lays them out; None (the default) keeps the compact text.

        Returns:
            A str holding the whole expression tree.

        Raises:
            MemoryError: when the text would be too large to hold.
            TypeError: when `indent` is neither None nor an int (a bool included).
            ValueError: when `indent` is negative.
        """
    @staticmethod
    def from_json(text: _JsonText, allow_unknown: bool = False) -> ComputeNodeWithContext:
        """Read an object of this class back from the JSON that `to_json()` writes, or from any JSON text with the same meaning.

        Doubles are also read from the strings "NaN", "Infinity" and "-Infinity" (and written back as null). By default a union tag, enum value or record field that this version does not know is refused. With `allow_unknown=True` it is kept and written back unchanged: an unknown union variant, anywhere in the tree, becomes an object of the expected class that combines, pickles and copies like any other; unknown enum values must have the conventions' form (upper-case letters, digits and underscores, starting with a letter); unknown fields are written after the known ones. `variables()` and `with_context` cannot see names inside an unknown variant. See the "Reading and storing" documentation.

        Args:
            text: The JSON, as text or as UTF-8 bytes. Accepts a str, or UTF-8 in bytes, a bytearray or any other bytes-like object.
            allow_unknown: Whether to keep what this version does not know rather than refuse it. Accepts True or False. Defaults to `False`.

        Returns:
            A new object that writes the same JSON (in its canonical form) and behaves like the one that wrote it.

        Raises:
            ValueError: when the text is not JSON or does not describe this kind of object; the message names the position or the JSON path.
        """
    # -- Looking at objects --
    def __repr__(self) -> str:
        """A one-line view of the object for people: its class and its tree in a compact functional form, at most 300 characters (cut with `…`).

        Each node shows as its wire tag with its fields (`gt(threshold=10.0)`); a literal shows as its value (`2.0`, `'speed'`), a variable as `$name`, strings quoted with every control, line-breaking and bidirectional character escaped, and non-finite floats as `nan`, `inf` and `-inf`. Two different trees whose reprs are not cut never print alike. A builder shows the call that made it; a `ComputeNodeWithContext` the names it binds and its series. The cost follows the length of the text, not the size of the tree.

        Example:
        ```python
        print(repr(NumericSeries.Reference("speed") * 2))
        ```

        Returns:
            A `str`.
        """
    def tree(self, max_nodes: int = 1000) -> str:
        """The tree of the object as indented text, one node per line, in the vocabulary of its repr.

        Each node shows its tag and the fields that hold no node; the fields that do follow on the lines below, indented, each with its path (`input=`, `inputs[1]=`). A node that occurs more than once is written in full the first time, with a label (`#1 ...`), and as its label after that, so a tree that shares its parts prints at the cost of its distinct nodes. `max_nodes` (an int of at least 0) is the most distinct nodes written; when more remain, the last line is "… N more nodes", N counting the distinct nodes not written.

        Example:
        ```python
        x = NumericSeries.Reference("x")
        for _ in range(3):
            x = x + x
        print(x.tree())
        ```

        Returns:
            A str of lines separated by newlines.

        Raises:
            TypeError: when `max_nodes` is not an int (a bool included).
            ValueError: when `max_nodes` is negative.
        """
    def _repr_html_(self) -> str:
        """The tree of `tree()` as HTML for notebooks: nested, collapsible `<details>` elements, the first two levels open, at most 1,000 nodes.

        Every text is escaped and the HTML holds no script.

        Returns:
            A str of HTML.
        """
    def equals(self, other: object) -> bool:
        """Whether `other` is an object of the same class that writes the same JSON.

        Compares the trees themselves, without writing them: parts shared by both are equal at once, and each pair of distinct nodes is compared at most once, so trees that share their parts compare at the cost of their distinct nodes. Never raises for any `other` (only `MemoryError` and what a signal handler raises get through). `==` is left as it is: on numeric series it builds a `BooleanSeries`.

        Example:
        ```python
        a = NumericSeries.Reference("speed") * 2
        assert a.equals(NumericSeries.from_json(a.to_json()))
        assert not a.equals(a.to_json())
        ```

        Returns:
            True or False.
        """
    # -- Pickling and copying --
    def __reduce__(self) -> tuple[object, tuple[object, ...]]:
        """Support pickling: the object travels in a compact binary form of its tree, versioned and checked on loading as strictly as `from_json` checks JSON, in which a part shared within the tree is written once and loads shared again (a builder travels as the call that made it). Pickles written by earlier versions, which hold the JSON, still load."""
    def __copy__(self) -> ComputeNodeWithContext:
        """Return the object itself: objects never change, so a copy is the same object."""
    def __deepcopy__(self, memo: object, /) -> ComputeNodeWithContext:
        """Return the object itself: objects never change, so a copy is the same object."""
