"""The pure-Python peers of the benchmarks must write exactly the module's JSON."""

import sys
from pathlib import Path

import pytest

import _compute

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "benchmarks"))

import bench
import class_peer
import dict_peer
import scenarios


def speed(api):
    return api.NumericSeries.SelectNumeric(name="speed")


def other(api):
    return api.NumericSeries.SelectNumeric(name="other")


def run(api):
    return api.Dataset.Run("r1")


def ranges(api, threshold):
    return speed(api).threshold_ranges().gt(threshold)


def categories(api):
    return speed(api).value_map([api.RangeMap("low", end=1.0), api.RangeMap("high", start=1.0)])


CASES = {
    "typical call": lambda api: scenarios.typical_call(api),
    "workload aggregation": lambda api: scenarios.workload(api)[0].to_json(),
    "workload ranges": lambda api: scenarios.workload(api)[1].to_json(),
    "plus-one chain": lambda api: scenarios.plus_one_chain(api, 7).to_json(),
    "varying chain": lambda api: scenarios.varying_chain(api, 9).to_json(),
    "balanced tree": lambda api: scenarios.balanced_tree(api, 3).to_json(),
    "run": lambda api: run(api).to_json(),
    "seconds": lambda api: api.Duration.Seconds(-5).to_json(),
    "minutes": lambda api: api.Duration.Minutes(0).to_json(),
    "current tags": lambda api: api.GroupByTags.Current().to_json(),
    "every minute": lambda api: api.GroupByTimestamp.Every(api.Duration.Minutes(1)).to_json(),
    "range map with output only": lambda api: api.RangeMap("x").to_json(),
    "range map with both bounds": lambda api: api.RangeMap("x", 1, 2.5).to_json(),
    "select nothing": lambda api: api.NumericSeries.SelectNumeric().to_json(),
    "select by dataset only": lambda api: api.NumericSeries.SelectNumeric(dataset=run(api)).to_json(),
    "select by name and dataset": lambda api: api.NumericSeries.SelectNumeric("v", run(api)).to_json(),
    "add an int": lambda api: (speed(api) + 1).to_json(),
    "subtract a float": lambda api: (speed(api) - 0.25).to_json(),
    "multiply by a series": lambda api: (speed(api) * other(api)).to_json(),
    "divide by a bool": lambda api: (speed(api) / True).to_json(),
    "add a negative number": lambda api: (speed(api) + -3).to_json(),
    "derivative": lambda api: speed(api).derivative().to_json(),
    "derivative in milliseconds": lambda api: speed(api).derivative("milliseconds").to_json(),
    "filter within": lambda api: speed(api).filter_within(ranges(api, 1)).to_json(),
    "rolling mean": lambda api: speed(api).rolling_time(api.Duration.Seconds(30)).mean().to_json(),
    "grouped mean": lambda api: (
        speed(api)
        .group_by(api.GroupByTags.Current(), api.GroupByTimestamp.Every(api.Duration.Seconds(10)))
        .mean()
        .to_json()
    ),
    "threshold gt": lambda api: ranges(api, 10).to_json(),
    "threshold ge with points": lambda api: speed(api).threshold_ranges(min_points=0).ge(-1.5).to_json(),
    "threshold lt with duration": lambda api: (
        speed(api).threshold_ranges(min_duration=api.Duration.Minutes(2)).lt(0.5).to_json()
    ),
    "threshold with both settings": lambda api: speed(api).threshold_ranges(2, api.Duration.Seconds(1)).gt(3).to_json(),
    "value map without mapping": lambda api: speed(api).value_map([]).to_json(),
    "value map with default": lambda api: speed(api).value_map([api.RangeMap("a", 0, 1)], "none").to_json(),
    "value map without default": lambda api: categories(api).to_json(),
    "category ranges of no values": lambda api: categories(api).category_ranges().is_in([]).to_json(),
    "category ranges of repeated values": lambda api: (
        categories(api).category_ranges().is_in(("high", "high")).to_json()
    ),
    "empty union": lambda api: api.RangeSeries.Union([]).to_json(),
    "union of one": lambda api: api.RangeSeries.Union([ranges(api, 1)]).to_json(),
    "intersection of three": lambda api: api.RangeSeries.Intersect([ranges(api, i) for i in (1, 2, 3)]).to_json(),
    "empty intersection": lambda api: api.RangeSeries.Intersect(()).to_json(),
}


@pytest.mark.parametrize("peer", [dict_peer, class_peer], ids=["dict", "class"])
@pytest.mark.parametrize("build", CASES.values(), ids=CASES.keys())
def test_peer_writes_the_module_json(peer, build):
    assert build(peer) == build(_compute)


@pytest.mark.parametrize(
    "chain, expected_json",
    [(scenarios.plus_one_chain, bench.plus_one_chain_json), (scenarios.varying_chain, bench.varying_chain_json)],
    ids=["plus one", "varying"],
)
@pytest.mark.parametrize("operations", [0, 1, 2, 3, 8])
def test_expected_chain_text_is_the_module_json(chain, expected_json, operations):
    assert chain(_compute, operations).to_json() == expected_json(operations)


def test_msgspec_peer_writes_the_module_json():
    pytest.importorskip("msgspec")
    import msgspec_peer

    assert msgspec_peer.typical_json() == scenarios.typical_call(_compute).encode()
    assert msgspec_peer.encode_json(msgspec_peer.wide_sum(3)) == scenarios.wide_sum(_compute, 3).to_json().encode()
    derivatives = scenarios.derivative_sum(_compute, 3).to_json().encode()
    assert msgspec_peer.encode_json(msgspec_peer.derivative_sum(3)) == derivatives
    assert msgspec_peer.encode_json(msgspec_peer.decode_numeric_series(derivatives)) == derivatives
