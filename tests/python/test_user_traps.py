"""Mistakes Python lets a caller make with expressions, which must fail loudly."""

import sys

import pytest
from test_signatures import SAMPLES

import _compute as c

S = c.NumericSeries.Reference("s")
OTHER = c.NumericSeries.Reference("other")
AMBIGUOUS = (
    "the truth value of a BooleanSeries is ambiguous: combine conditions with & and | instead of and/or, "
    "invert a comparison instead of using not (s <= 1 for not s > 1), and write 1 < s < 2 as (s > 1) & (s < 2)"
)


@pytest.mark.parametrize(
    "trap",
    [
        lambda: (S > 1) and (S < 2),
        lambda: (S > 1) or (S < 2),
        lambda: 1 < S < 2,
        lambda: not (S > 1),
        lambda: "taken" if S > 30 else "not taken",
        lambda: max(S, OTHER),
        lambda: S in [OTHER],
        lambda: bool(S == 1),
    ],
    ids=["and", "or", "chained comparison", "not", "if", "builtin max", "in", "bool"],
)
def test_a_condition_has_no_truth_value(trap):
    with pytest.raises(TypeError) as raised:
        trap()
    assert str(raised.value) == AMBIGUOUS


@pytest.mark.parametrize("name", [name for name in SAMPLES if name != "BooleanSeries"])
def test_other_objects_are_true(name):
    assert bool(SAMPLES[name]) is True


@pytest.mark.skipif(sys.version_info < (3, 11), reason="exception notes")
@pytest.mark.parametrize(
    "call, parameter, accepted",
    [
        (
            lambda: S.derivative(time_unit="SECONDS"),
            "time_unit",
            "'days', 'hours', 'minutes', 'seconds', 'milliseconds', 'microseconds', 'nanoseconds'",
        ),
        (lambda: c.NumericSeries.SelectNumeric(storage="s3"), "storage", "'iceberg', 'clickhouse'"),
        (lambda: (S > 1).ranges(range_start="start"), "range_start", "'condition_start', 'persistence_start'"),
    ],
    ids=["time unit", "storage", "range start"],
)
def test_an_option_error_lists_the_accepted_texts(call, parameter, accepted):
    with pytest.raises(ValueError) as raised:
        call()
    assert raised.value.__notes__ == [f"while processing '{parameter}'", f"expected one of: {accepted}"]


@pytest.mark.skipif(sys.version_info < (3, 11), reason="exception notes")
def test_an_option_whose_text_cannot_be_read_is_not_told_the_texts():
    class Unreadable:
        def __str__(self):
            raise ValueError("no text")

    with pytest.raises(ValueError, match="no text") as raised:
        S.derivative(time_unit=Unreadable())
    assert raised.value.__notes__ == ["while processing 'time_unit'"]
