import pytest
from conftest import raises_with_note

import _compute as c

FC, IC, D, R = c.FloatConstant, c.IntegerConstant, c.Duration, c.RangeSeries
S = c.NumericSeries.Reference("s")
T = c.NumericSeries.Reference("t")
X, Y = R.Reference("x"), R.Reference("y")

RAW_X = '{"type":"raw","raw":{"name":"x"}}'
RAW_Y = '{"type":"raw","raw":{"name":"y"}}'
RAW_S = '{"type":"raw","raw":{"name":"s"}}'
RAW_T = '{"type":"raw","raw":{"name":"t"}}'
TEN_SECONDS = '{"type":"seconds","seconds":{"seconds":{"type":"literal","literal":10}}}'
THIRTY_SECONDS = '{"type":"seconds","seconds":{"seconds":{"type":"literal","literal":30}}}'
DROP = '{"type":"drop","drop":{}}'


def padded(padding):
    return '{"type":"paddedRangesV2","paddedRangesV2":{"input":%s,"duration":%s,"paddingConfiguration":"%s"}}' % (
        RAW_X,
        TEN_SECONDS,
        padding,
    )


@pytest.mark.parametrize(
    "build, json",
    [
        (lambda: R.Union([]), '{"type":"unionRange","unionRange":{}}'),
        (lambda: R.Intersect([]), '{"type":"intersectRange","intersectRange":{}}'),
        (lambda: R.Union([X]), '{"type":"unionRange","unionRange":{"inputs":[%s]}}' % RAW_X),
        (
            lambda: R.Intersect((Y, X, Y)),
            '{"type":"intersectRange","intersectRange":{"inputs":[%s,%s,%s]}}' % (RAW_Y, RAW_X, RAW_Y),
        ),
        (lambda: R.Reference(""), '{"type":"raw","raw":{"name":""}}'),
        (lambda: X.invert(), '{"type":"not","not":{"input":%s}}' % RAW_X),
        (lambda: X.invert().invert(), '{"type":"not","not":{"input":{"type":"not","not":{"input":%s}}}}' % RAW_X),
        (lambda: X.pad_start(D.Seconds(10)), padded("PAD_START")),
        (lambda: X.pad_end(D.Seconds(10)), padded("PAD_END")),
        (lambda: X.pad_both(duration=D.Seconds(10)), padded("PAD_START_AND_END")),
        (
            lambda: X.to_durations(c.UnboundedRangeBehavior.Drop()),
            '{"type":"rangeDuration","rangeDuration":{"input":%s,"unboundedRangeBehavior":%s}}' % (RAW_X, DROP),
        ),
        (
            lambda: X.to_durations(c.UnboundedRangeBehavior.Drop(), time_unit="seconds"),
            '{"type":"rangeDuration","rangeDuration":{"input":%s,"unboundedRangeBehavior":%s,"timeUnit":"SECONDS"}}'
            % (RAW_X, DROP),
        ),
        # Range methods of NumericSeries.
        (lambda: S.peaks(), '{"type":"extremaRangesV2","extremaRangesV2":{"input":%s,"selection":"PEAK"}}' % RAW_S),
        (
            lambda: S.troughs(0.5),
            '{"type":"extremaRangesV2","extremaRangesV2":{"input":%s,'
            '"minimumProminence":{"type":"literal","literal":0.5},"selection":"TROUGH"}}' % RAW_S,
        ),
        (
            lambda: S.peaks_and_troughs(minimum_prominence=FC.Reference("p")),
            '{"type":"extremaRangesV2","extremaRangesV2":{"input":%s,'
            '"minimumProminence":{"type":"variable","variable":"p"},"selection":"BOTH"}}' % RAW_S,
        ),
        (
            lambda: S.crossover_ranges(3),
            '{"type":"seriesCrossoverRangesNode","seriesCrossoverRangesNode":{"inputA":%s,"inputB":'
            '{"type":"constant","constant":{"type":"double","double":{"type":"literal","literal":3.0}}}}}' % RAW_S,
        ),
        (
            lambda: T.crossover_ranges(S),
            '{"type":"seriesCrossoverRangesNode","seriesCrossoverRangesNode":{"inputA":%s,"inputB":%s}}'
            % (RAW_T, RAW_S),
        ),
        (
            lambda: S.stale_ranges(D.Minutes(5)),
            '{"type":"numericStaleRangesV2","numericStaleRangesV2":{"input":%s,'
            '"threshold":{"type":"minutes","minutes":{"minutes":{"type":"literal","literal":5}}}}}' % RAW_S,
        ),
        (
            lambda: S.stability_ranges_absolute(0.1, D.Seconds(30)),
            '{"type":"stabilityDetectionV2","stabilityDetectionV2":{"input":%s,"window":%s,'
            '"threshold":{"type":"absolute","absolute":{"value":{"type":"literal","literal":0.1}}}}}'
            % (RAW_S, THIRTY_SECONDS),
        ),
        (
            lambda: S.stability_ranges_percentage(5, D.Seconds(30), min_points=10),
            '{"type":"stabilityDetectionV2","stabilityDetectionV2":{"input":%s,"window":%s,'
            '"minPoints":{"type":"literal","literal":10},'
            '"threshold":{"type":"percentage","percentage":{"value":{"type":"literal","literal":5.0}}}}}'
            % (RAW_S, THIRTY_SECONDS),
        ),
    ],
)
def test_json(build, json):
    assert build().to_json() == json


def test_methods_leave_self_unchanged():
    before = X.to_json(), S.to_json()
    X.invert(), X.pad_both(D.Seconds(1)), X.duration_filter("infinity").gt(D.Seconds(1)), R.Union([X, X])
    S.peaks(), S.threshold_ranges(1).gt(2), S.crossover_ranges(S)
    assert (X.to_json(), S.to_json()) == before


@pytest.mark.parametrize(
    "call, exception, message, parameter",
    [
        (lambda: R.Union("xy"), TypeError, "Can't extract `str` to `Vec`", "inputs"),
        (lambda: R.Intersect({X}), TypeError, "'set' object is not an instance of 'Sequence'", "inputs"),
        (lambda: R.Union([X, S]), TypeError, "'NumericSeries' object is not an instance of 'RangeSeries'", "inputs"),
        (lambda: R.Reference(None), TypeError, "'None' is not an instance of 'str'", "name"),
        (lambda: X.pad_start(10), TypeError, "'int' object is not an instance of 'Duration'", "duration"),
        (
            lambda: X.to_durations("drop"),
            TypeError,
            "'str' object is not an instance of 'UnboundedRangeBehavior'",
            "unbounded_range_behavior",
        ),
        (
            lambda: X.to_durations(c.UnboundedRangeBehavior.Drop(), "SECONDS"),
            ValueError,
            "Failed to convert 'SECONDS' to TimeUnit enum: Invalid custom type: SECONDS",
            "time_unit",
        ),
        (
            lambda: X.duration_filter("INFINITY"),
            ValueError,
            "Failed to convert 'INFINITY' to UnboundedBehavior enum: Invalid custom type: INFINITY",
            "unbounded_behavior",
        ),
        # NumericSeries range methods.
        (
            lambda: S.peaks("high"),
            TypeError,
            "failed to extract enum FloatConstantInput ('Wrapped | Number')",
            "minimum_prominence",
        ),
        (
            lambda: S.crossover_ranges("t"),
            TypeError,
            "failed to extract enum NumericSeriesInput ('Wrapped | Number | FloatConstant | ConstantNumericSeries')",
            "other",
        ),
        (lambda: S.stale_ranges(5), TypeError, "'int' object is not an instance of 'Duration'", "threshold"),
        (
            lambda: S.stability_ranges_absolute(0.1, 30),
            TypeError,
            "'int' object is not an instance of 'Duration'",
            "window",
        ),
        (
            lambda: S.stability_ranges_percentage(5, D.Seconds(1), 1.5),
            TypeError,
            "failed to extract enum IntegerConstantInput ('Wrapped | Integer')",
            "min_points",
        ),
        (
            lambda: S.stability_ranges_absolute(0.1, D.Seconds(1), 2**31),
            OverflowError,
            "integer value exceeds i32 range",
            None,
        ),
    ],
)
def test_conversion_errors(call, exception, message, parameter):
    with raises_with_note(exception, message, parameter):
        call()


def test_to_durations_requires_a_behavior():
    with pytest.raises(TypeError) as info:
        X.to_durations()
    assert str(info.value) == "to_durations() missing required argument 'unbounded_range_behavior' (pos 1)"


def test_text_signatures():
    assert R.to_durations.__text_signature__ == "($self, unbounded_range_behavior, time_unit=None)"
    assert R.NumericEquality.__text_signature__ == (
        "(inputs, tolerance=None, min_points=None, min_duration=None, range_start=None)"
    )
    assert c.NumericSeries.stability_ranges_absolute.__text_signature__ == "($self, value, window, min_points=None)"
